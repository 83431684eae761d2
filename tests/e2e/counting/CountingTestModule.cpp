// A test-only module (never part of the system): it exposes the counting-line workers as commands
// so that end-to-end scripts can drive them, builds counting lines with given records, and points the
// settings at the script's project folder.

#include "../ProjectInstallationApp.h"

#include "entities/lines/counting/FCountLine.h"
#include "entities/lines/counting/FCountLineData.h"
#include "entities/lines/counting/FCountOut.h"

#include "toolkit/CSysVar.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQT.h"

#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/session/DocumentManager.h"
#include "os/NumberText.h"
#include "shared/CommandLine.h"
#include "ui/MessageBox.h"

#include <string>

namespace {

void print(const std::string& text) {
    shared::CommandLine::instance().print(text);
}

// Formats with two decimals through the toolkit; checkCommand prints the view centre and size in
// this form.
std::string number(double value) {
    return KQT::double2str(value, 2);
}

// Each command builds a fresh FCountLineData or FCountOut, so no state in this module carries from
// one command to the next.
void drawCommand() {
    print("\ndraw returned " + std::to_string(FCountLineData().draw()));
}

void retypeCommand() {
    // Re-types to "PDS" with the single name "UTP"; copyCommand calls the same method with no
    // arguments.
    cad::StringArray names{"UTP"};
    FCountLineData().formatline("PDS", names);
}

void copyCommand() {
    FCountLineData().formatline();
}

void showCommand() {
    cad::ObjectId id;
    geom::Point3d picked;
    // Only a pick that returns RTNORM reaches show(); a cancelled or missed pick does nothing.
    if (cad::Editor::instance().getEntity("\nline: ", id, picked) == cad::RTNORM)
        FCountLineData().show(id);
}

void statisticsCommand() {
    FCountOut().doit();
}

void deleteCommand() {
    FCountOut().del();
}

// The duplicate check, then the message boxes it showed and the view it left.
void checkCommand() {
    // Clearing first means the boxes printed below are only those the check itself showed, not
    // ones left from earlier commands.
    ui::clearShownMessageBoxes();
    FCountOut().checkdoit();
    for (const ui::ShownMessageBox& box : ui::shownMessageBoxes())
        print("\nbox:" + box.text);
    geom::Point3d centre;
    double size = 0;
    CSysVar::Get("VIEWCTR", centre);
    CSysVar::Get("VIEWSIZE", size);
    print("\nview " + number(centre.x) + "," + number(centre.y) + " " + number(size));
}

// A counting line from a start point: vertices at the start, 10001.234 to the right and 5000 up
// from there; then the header's items ("UTP,KBG20") and sections, one per answer
// ("start,end,label,name,block,value,value..."), until an empty answer.
constexpr double kRun = 10001.234;

void lineCommand() {
    cad::Editor& editor = cad::Editor::instance();
    geom::Point3d start;
    std::string items;
    if (editor.getPoint("\nstart: ", start) != cad::RTNORM ||
        editor.getString(false, "\nitems: ", items) != cad::RTNORM)
        return;
    // Example: a start of (100,200) gives (100,200), (10101.234,200) and (10101.234,5200); the
    // second and third points take z 0 whatever the start's z.
    cad::Point3dArray points{start, {start.x + kRun, start.y, 0}, {start.x + kRun, start.y + 5000, 0}};
    FCountLineData lines;
    // Without a drawn line there is no m_id to read or write, so the command stops here.
    if (!lines.draw(points))
        return;
    FCountData data;
    {
        // The block limits the read-open to copying the data, so it is released before SetData is
        // called below.
        cad::ObjectPtr<FCountLine> line(lines.m_id, cad::OpenMode::ForRead);
        data = line->data();
    }
    FCountRecord header;
    KQT::Str2Arr(items, ",", header.values);
    // The header replaces whatever records the drawn line had, so the sections answered are the
    // only other records.
    data.records = {header};
    std::string text;
    // An empty answer or any result other than RTNORM ends the loop; either way the records
    // gathered so far are written.
    while (editor.getString(false, "\nsection: ", text) == cad::RTNORM && !text.empty()) {
        cad::StringArray parts;
        KQT::Str2Arr(text, ",", parts);
        // Answers with fewer than five fields are skipped and the prompt repeats.
        if (parts.size() < 5)
            continue;
        FCountRecord record;
        record.startIndex = static_cast<std::int16_t>(os::parseInt(parts[0]));
        record.endIndex = static_cast<std::int16_t>(os::parseInt(parts[1]));
        record.labelSegment = static_cast<std::int16_t>(os::parseInt(parts[2]));
        record.name = parts[3];
        record.blockName = parts[4];
        // Every field after the fifth becomes a value: "0,2,1,A,B,3,4" gives start 0, end 2, label
        // 1, name A, block B and values {"3","4"}; "0,2,1,A,B" gives no values.
        record.values.assign(parts.begin() + 5, parts.end());
        data.records.push_back(record);
    }
    lines.SetData(lines.m_id, data);
    // The handle printed lets a script refer to the line afterwards.
    print("\nline " + KQT::GetObjectHandle(lines.m_id));
}

// Puts the picked entity on the layer "锁定" and locks that layer.
void lockCommand() {
    cad::ObjectId id;
    geom::Point3d picked;
    if (cad::Editor::instance().getEntity("\nlock: ", id, picked) != cad::RTNORM)
        return;
    cad::ObjectId layer;
    // The entity is moved onto the layer (colour 7) before the layer is locked.
    KQLayer::AddLayer("锁定", layer, 7);
    KQLayer::SetEntLayer(id, layer);
    // If the record cannot be opened for write, the layer stays unlocked but the entity stays on
    // it.
    cad::ObjectPtr<cad::LayerTableRecord> record(layer, cad::OpenMode::ForWrite);
    if (record)
        record->setIsLocked(true);
}

// A closed lightweight polyline and a line, for re-typing.
void plainCommand() {
    // Vertices (0,20000), (1000,20000), (1000,21000), closed back to the first; the line below
    // runs from (0,30000) to (2000,30000).
    auto* polyline = new cad::Polyline;
    polyline->addVertexAt(0, {0, 20000});
    polyline->addVertexAt(1, {1000, 20000});
    polyline->addVertexAt(2, {1000, 21000});
    polyline->setClosed(true);
    cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    // Both entities are created with new and handed to the toolkit; they are never deleted here.
    KQT::AddToModelSpaceAndClonse(polyline, db);
    KQT::AddToModelSpaceAndClonse(new cad::Line({0, 30000, 0}, {2000, 30000, 0}), db);
}

// All ten commands register under this group, each with the same global and local name.
const char* kGroup = "COUNTINGTEST";

class CountingTestApp : public ProjectInstallationApp {
public:
    // Through ProjectInstallationApp, loading points the module folder at "<project>/arx" before
    // the base initialisation, and unloading clears it.
    CountingTestApp()
        : ProjectInstallationApp({{kGroup, "CDRAW", "CDRAW", cad::CommandFlag::Modal, &drawCommand},
                                  {kGroup, "CFORMAT", "CFORMAT", cad::CommandFlag::Modal, &retypeCommand},
                                  {kGroup, "CCOPY", "CCOPY", cad::CommandFlag::Modal, &copyCommand},
                                  {kGroup, "CSHOW", "CSHOW", cad::CommandFlag::Modal, &showCommand},
                                  {kGroup, "CSTAT", "CSTAT", cad::CommandFlag::Modal, &statisticsCommand},
                                  {kGroup, "CDEL", "CDEL", cad::CommandFlag::Modal, &deleteCommand},
                                  {kGroup, "CCHECK", "CCHECK", cad::CommandFlag::Modal, &checkCommand},
                                  {kGroup, "CLINE", "CLINE", cad::CommandFlag::Modal, &lineCommand},
                                  {kGroup, "CLOCK", "CLOCK", cad::CommandFlag::Modal, &lockCommand},
                                  {kGroup, "CPLAIN", "CPLAIN", cad::CommandFlag::Modal, &plainCommand}}) {}
};

// The module's single instance; cadModuleEntry passes every host message to it.
CountingTestApp app;

} // namespace

extern "C" cad::AppResult cadModuleEntry(cad::AppMessage message, void* packet) {
    return app.dispatch(message, packet);
}
