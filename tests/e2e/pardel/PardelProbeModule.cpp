// A test-only module (never part of the system): its commands do what the application's tray
// commands do, through Pardel's exports, and T_LAYOUT prints what the connection lines and
// broadcast lines draw, in the fixed form the README documents. The settings go to the script's
// project folder.

#include "../ProjectInstallationApp.h"
#include "ConnectionProbe.h"
#include "LeaderProbe.h"

#include "entities/PardelFolders.h"
#include "entities/trays/cabletray/FCQJOut.h"
#include "entities/trays/cabletray/QJLineData.h"
#include "entities/trays/equipref/FCRefInfo.h"
#include "entities/trays/equipref/FNCRef.h"
#include "entities/trays/pasline/FCPASLine.h"
#include "entities/trays/pasline/PASLineData.h"

#include "toolkit/CKQBlk.h"
#include "toolkit/CKQLineInfo.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQT.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "hostapp/editor/Editor.h"
#include "os/Resources.h"
#include "shared/CommandLine.h"
#include "ui/MessageBox.h"

#include <string>

namespace {

// The layer the application's tray system gives new trays.
constexpr const char* kTrayLayer = "KQ桥架";

void print(const std::string& text) {
    shared::CommandLine::instance().print(text);
}

std::string number(double value) {
    return KQT::double2str(value, 2);
}

std::string point(const geom::Point3d& p) {
    return "(" + number(p.x) + "," + number(p.y) + ")";
}

void drawCommand() {
    KQLayer::AddLayer(kTrayLayer, 7);
    QJLineData record;
    record.m_layer = kTrayLayer;
    record.draw();
}

void convertCommand() {
    QJLineData().pline2qj();
}

void copySettingsCommand() {
    QJLineData().qj2qj();
}

// A plain lightweight polyline through the points answered, until an empty answer, drawn as the
// toolkit's line drawing does.
void plainPolylineCommand() {
    CKQLineInfo().draw();
}

// An equipment reference of the block named, from the project's library drawing, at the point.
void insertReferenceCommand() {
    std::string name;
    geom::Point3d at;
    if (cad::Editor::instance().getString(true, "\nblock: ", name) != cad::RTNORM ||
        cad::Editor::instance().getPoint("\npoint: ", at) != cad::RTNORM)
        return;
    FCRefInfo().insterbFm(FCPathPrj() + "ZARADODI.dwg", name, at, 0, 1, 0, 0);
}

// What the status-bar item "关联" does.
void toggleLinkLinesCommand() {
    FNent_SetGL(!FNent_GetGL());
}

// As the application's command does, with the line on layer "0".
void drawBroadcastCommand() {
    PASLineData record;
    record.m_layer = "0";
    record.draw();
}

void broadcastLengthsCommand() {
    PASLineData().showlen();
}

void measureCommand() {
    FCdisline();
}

void statisticsCommand() {
    FCQJOut().doit();
}

// A broadcast line's layout: the symbols, cable pieces and labels it draws.
void printBroadcastLayout(cad::ObjectId id) {
    cad::ObjectPtr<FCPASLine> line(id, cad::OpenMode::ForRead);
    if (!line)
        return;
    std::vector<cad::BlockReference*> symbols;
    std::vector<cad::Polyline*> pieces;
    std::vector<cad::Text*> texts;
    line->GetEnts(symbols, pieces, texts);
    std::string text = "\nlayout #" + KQT::GetObjectHandle(id);
    for (cad::BlockReference* symbol : symbols) {
        text += "\n  symbol " + CKQBlk::GetBlkRecName(symbol->blockTableRecord()) + " at " +
                point(symbol->position());
        delete symbol;
    }
    for (cad::Polyline* piece : pieces) {
        text += "\n  piece ";
        for (unsigned int i = 0; i < piece->numVerts(); ++i) {
            geom::Point3d p;
            piece->getPointAt(i, p);
            text += point(p);
        }
        delete piece;
    }
    for (cad::Text* label : texts) {
        text += "\n  label " + label->textString() + " at " + point(label->alignmentPoint());
        delete label;
    }
    print(text);
}

// What the connection lines and broadcast lines of model space lay out when they draw, which the
// drawing's dump does not list (it lists what they file).
void layoutCommand() {
    cad::ObjectIdArray ids;
    FSsget().Getxss("KQGPLINE", "", ids);
    for (const cad::ObjectId id : ids)
        printConnectionLayout(id);
    ids.clear();
    FSsget().Getxss("FCPASLINE", "", ids);
    for (const cad::ObjectId id : ids)
        printBroadcastLayout(id);
}

// The resource stack's depth, to show that a dialog left it as it found it, and the message boxes
// shown since the last time.
void resourcesCommand() {
    print("\nresources " + std::to_string(os::resourceStackDepth()));
    for (const ui::ShownMessageBox& box : ui::shownMessageBoxes())
        print("\nbox:" + box.text);
    ui::clearShownMessageBoxes();
}

const char* kGroup = "PARDELPROBE";

class PardelProbeApp : public ProjectInstallationApp {
public:
    PardelProbeApp()
        : ProjectInstallationApp(
              {{kGroup, "T_DRAWQJ", "T_DRAWQJ", cad::CommandFlag::Modal, &drawCommand},
               {kGroup, "T_LQJ", "T_LQJ", cad::CommandFlag::Modal, &convertCommand},
               {kGroup, "T_QQJ", "T_QQJ", cad::CommandFlag::Modal, &copySettingsCommand},
               {kGroup, "T_TJQJ", "T_TJQJ", cad::CommandFlag::Modal, &statisticsCommand},
               {kGroup, "T_PLINE", "T_PLINE", cad::CommandFlag::Modal, &plainPolylineCommand},
               {kGroup, "T_INSREF", "T_INSREF", cad::CommandFlag::Modal, &insertReferenceCommand},
               {kGroup, "T_GLTOGGLE", "T_GLTOGGLE", cad::CommandFlag::Modal, &toggleLinkLinesCommand},
               {kGroup, "T_DRAWPAS", "T_DRAWPAS", cad::CommandFlag::Modal, &drawBroadcastCommand},
               {kGroup, "T_PASLEN", "T_PASLEN", cad::CommandFlag::Modal, &broadcastLengthsCommand},
               {kGroup, "T_DISLINE", "T_DISLINE", cad::CommandFlag::Modal, &measureCommand},
               {kGroup, "T_RESOURCES", "T_RESOURCES", cad::CommandFlag::Modal, &resourcesCommand},
               {kGroup, "T_GPLINE", "T_GPLINE", cad::CommandFlag::Modal, &connectionLineCommand},
               {kGroup, "T_GPBREAK", "T_GPBREAK", cad::CommandFlag::Modal, &breakConnectionLinesCommand},
               {kGroup, "T_GPREST", "T_GPREST", cad::CommandFlag::Modal, &restoreConnectionLinesCommand},
               {kGroup, "T_LEADER", "T_LEADER", cad::CommandFlag::Modal, &leaderCommand},
               {kGroup, "T_LAYOUT", "T_LAYOUT", cad::CommandFlag::Modal, &layoutCommand}}) {}
};

PardelProbeApp app;

} // namespace

extern "C" cad::AppResult cadModuleEntry(cad::AppMessage message, void* packet) {
    return app.dispatch(message, packet);
}
