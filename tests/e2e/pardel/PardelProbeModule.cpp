// A test-only module (never part of the system): its commands do what the application's tray
// commands do, through Pardel's exports, and T_DUMP prints the module's entities of model space in
// the fixed form the README documents. The settings go to the script's project folder.

#include "../ProjectInstallationApp.h"
#include "ConnectionProbe.h"
#include "LeaderProbe.h"

#include "entities/FCHelpers.h"
#include "entities/trays/cabletray/FCQJLine.h"
#include "entities/trays/cabletray/FCQJOut.h"
#include "entities/trays/cabletray/QJLineData.h"
#include "entities/trays/equipref/FCRefInfo.h"
#include "entities/trays/equipref/FNCRef.h"
#include "entities/trays/pasline/FCPASLine.h"
#include "entities/trays/pasline/PASLineData.h"

#include "toolkit/CKQBlk.h"
#include "toolkit/CKQLineInfo.h"
#include "toolkit/CXData.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQT.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/session/DocumentManager.h"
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

std::string vector(const geom::Vector3d& v) {
    return "(" + number(v.x) + "," + number(v.y) + ")";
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

// One cable tray: a head line, one line per segment record, one line of settings.
void dumpTray(cad::ObjectId id) {
    const std::string flag = CXData::GetXData(id, kTrayXData);
    cad::ObjectPtr<FCQJLine> tray(id, cad::OpenMode::ForRead);
    if (!tray)
        return;
    std::string text = "\nFCQJLINE #" + KQT::GetObjectHandle(id) + " layer=" + tray->layer() +
                       " KQLINEM=" + flag + " vertices=";
    for (const geom::Point3d& p : tray->getlinepts())
        text += point(p);
    for (std::size_t k = 0; k < tray->segments.size(); ++k) {
        const FCQJLineCfg& r = tray->segments[k];
        text += "\n  segment " + std::to_string(k) + " start=" + point(r.start) + " end=" + point(r.end) +
                " width=" + number(r.QJWEIGHT) + " height=" + number(r.QJHEIGHT) + " gcbl=" + r.GCBL +
                " show=" + (r.showText ? "1" : "0") + " bulge=" + number(r.bulge) +
                " head=" + vector(r.headOffset) + " tail=" + vector(r.tailOffset) +
                " mid=" + vector(r.midOffset);
    }
    const FCQJLine& t = *tray;
    text += "\n  settings ISSHOW=" + std::to_string(t.ISSHOW) + " SHOWMODE=" + std::to_string(t.SHOWMODE) +
            " TEXTH=" + number(t.TEXTH) + " FORMAT=" + t.FORMAT + " TEXTSTYLE=" + t.TEXTSTYLE +
            " LINEWEIGHT=" + number(t.LINEWEIGHT) + " TEXTCO=" + std::to_string(t.TEXTCO) +
            " LINECO=" + std::to_string(t.LINECO) + " LINETYPE=" + t.LINETYPE +
            " LINEBL=" + number(t.LINEBL) + " ISSHOWJT=" + std::to_string(t.ISSHOWJT) +
            " JTCO=" + std::to_string(t.JTCO) + " QJMODE=" + std::to_string(t.QJMODE) +
            " ISSANEK=" + std::to_string(t.ISSANEK) + " isautotext=" + std::to_string(t.isautotext);
    print(text);
}

// One equipment reference: block, placement and link points (block coordinates).
void dumpReference(cad::ObjectId id) {
    cad::ObjectPtr<FNCRef> ref(id, cad::OpenMode::ForRead);
    if (!ref)
        return;
    const cad::Scale3d& scale = ref->scaleFactors();
    std::string text = "\nKQNINSERT #" + KQT::GetObjectHandle(id) + " layer=" + ref->layer() +
                       " block=" + CKQBlk::GetBlkRecName(ref->blockTableRecord()) +
                       " position=" + point(ref->position()) + " scale=(" + number(scale.x) + "," +
                       number(scale.y) + "," + number(scale.z) + ") rotation=" + number(ref->rotation()) +
                       "\n  links=";
    for (const geom::Point3d& p : ref->getLinkPoint())
        text += point(p);
    print(text);
}

// One broadcast line: its fields, devices, cable pieces and labels as its layout makes them.
void dumpBroadcast(cad::ObjectId id) {
    cad::ObjectPtr<FCPASLine> line(id, cad::OpenMode::ForRead);
    if (!line)
        return;
    std::vector<cad::BlockReference*> symbols;
    std::vector<cad::Polyline*> pieces;
    std::vector<cad::Text*> texts;
    line->GetEnts(symbols, pieces, texts);
    const FCPASLine& l = *line;
    std::string text = "\nFCPASLINE #" + KQT::GetObjectHandle(id) + " layer=" + l.layer() + " vertices=";
    for (const geom::Point3d& p : l.m_pts)
        text += point(p);
    text += "\n  fields speaker=" + CKQBlk::GetBlkRecName(l.m_speaker) +
            " box=" + CKQBlk::GetBlkRecName(l.m_box) + " count=" + std::to_string(l.count) +
            " SMODE=" + std::to_string(l.SMODE) + " EMODE=" + std::to_string(l.EMODE) +
            " auto=" + std::to_string(l.m_auto) + " scale=" + number(l.scale) +
            " IFMOVWBLK=" + std::to_string(l.IFMOVWBLK) + " MOVEDIS=" + number(l.MOVEDIS) +
            " LINEWEIGHT=" + number(l.LINEWEIGHT) + " LTYPE=" + l.LTYPE + " GTYPE=" + l.GTYPE +
            " IFSHOWLEN=" + std::to_string(l.IFSHOWLEN);
    text += "\n  devices=";
    for (const geom::Point3d& p : l.m_devices)
        text += point(p);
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

// A plain lightweight polyline: its vertices.
void dumpPolyline(cad::ObjectId id) {
    cad::ObjectPtr<cad::Polyline> polyline(id, cad::OpenMode::ForRead);
    if (!polyline)
        return;
    std::string text = "\nLWPOLYLINE #" + KQT::GetObjectHandle(id) + " vertices=";
    for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
        geom::Point3d p;
        polyline->getPointAt(i, p);
        text += point(p);
    }
    print(text);
}

// The kinds T_DUMP prints, each by its own function, in this order.
struct DumpedKind {
    const char* dxfName;
    void (*dump)(cad::ObjectId id);
};
const DumpedKind kDumpedKinds[] = {
    {"FCQJLINE", &dumpTray},       {"KQGPLINE", &dumpConnectionLine}, {"FNCLEADER", &dumpLeader},
    {"FCPASLINE", &dumpBroadcast}, {"KQNINSERT", &dumpReference},     {"LWPOLYLINE", &dumpPolyline},
};

void dumpCommand() {
    for (const DumpedKind& kind : kDumpedKinds) {
        cad::ObjectIdArray ids;
        FSsget().Getxss(kind.dxfName, "", ids);
        for (const cad::ObjectId id : ids)
            kind.dump(id);
    }
    print("\nT_DUMP end");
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
               {kGroup, "T_DUMP", "T_DUMP", cad::CommandFlag::Modal, &dumpCommand}}) {}
};

PardelProbeApp app;

} // namespace

extern "C" cad::AppResult cadModuleEntry(cad::AppMessage message, void* packet) {
    return app.dispatch(message, packet);
}
