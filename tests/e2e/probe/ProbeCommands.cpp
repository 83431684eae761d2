#include "ProbeCommands.h"

#include "ProbeCalls.h"
#include "ProbeMarker.h"
#include "ProbePolyline.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/Vocabulary.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/session/DocumentManager.h"
#include "shared/CommandLine.h"

#include <memory>
#include <string>

namespace probe {

namespace {

using cad::ObjectPtr;
using cad::OpenMode;

void print(const std::string& text) {
    shared::CommandLine::instance().print(text);
}

// Appends the entity to model space of the working drawing with the drawing's defaults; the
// entity is deleted when it cannot be appended.
void addToModelSpace(std::unique_ptr<cad::Entity> entity) {
    cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    ObjectPtr<cad::BlockTableRecord> space(db ? db->modelSpaceId() : cad::ObjectId(), OpenMode::ForWrite);
    if (!space) {
        print("\nThe entity could not be added.");
        return;
    }
    entity->setDatabaseDefaults(db);
    cad::ObjectId id;
    if (space->appendEntity(entity.get(), id) != cad::Status::Ok) {
        print("\nThe entity could not be added.");
        return;
    }
    entity.release()->close();
}

// PROBEPLINE: a tag (no blanks), then vertices until Enter, two at least; the keyword Bulge gives
// the segment that starts at the last vertex a bulge.
void drawPolyline() {
    cad::Editor& editor = cad::Editor::instance();
    std::string tag;
    if (editor.getString(false, "\nTag: ", tag) != cad::RTNORM)
        return;
    auto polyline = std::make_unique<ProbePolyline>();
    polyline->setTag(tag);
    for (;;) {
        const unsigned count = polyline->numVerts();
        geom::Point3d point;
        editor.initGet(0, count == 0 ? "" : "Bulge");
        const int status =
            editor.getPoint(count == 0 ? "\nFirst point: " : "\nNext point or [Bulge] <done>: ", point);
        if (status == cad::RTNORM) {
            polyline->addVertexAt(count, point.convert2d());
            continue;
        }
        double bulge = 0;
        if (status != cad::RTKWORD || editor.getReal("\nBulge: ", bulge) != cad::RTNORM)
            break;
        polyline->setBulgeAt(count - 1, bulge);
    }
    if (polyline->numVerts() < 2) {
        print("\nA polyline needs two points.");
        return;
    }
    addToModelSpace(std::move(polyline));
}

// PROBEMARKER: centre, size (positive), text (blanks allowed).
void drawMarker() {
    cad::Editor& editor = cad::Editor::instance();
    geom::Point3d center;
    double size = 0;
    std::string text;
    if (editor.getPoint("\nCenter: ", center) != cad::RTNORM)
        return;
    editor.initGet(cad::InputFlag::NoNull | cad::InputFlag::NoZero | cad::InputFlag::NoNegative);
    if (editor.getReal("\nSize: ", size) != cad::RTNORM ||
        editor.getString(true, "\nText: ", text) != cad::RTNORM)
        return;
    addToModelSpace(std::make_unique<ProbeMarker>(center, size, text));
}

// PROBECALLS: the calls noted since the last time, one a line between markers, then forgets them.
void printCalls() {
    std::string text = "\n[calls]\n";
    for (const std::string& call : recordedCalls())
        text += call + "\n";
    print(text + "[end calls]");
    recordedCalls().clear();
}

} // namespace

std::vector<cad::CommandEntry> commandTable() {
    return {
        {"PROBE", "PROBEPLINE", "PROBEPLINE", cad::CommandFlag::Modal, &drawPolyline},
        {"PROBE", "PROBEMARKER", "PROBEMARKER", cad::CommandFlag::Modal, &drawMarker},
        {"PROBE", "PROBECALLS", "PROBECALLS", cad::CommandFlag::Modal, &printCalls},
    };
}

} // namespace probe
