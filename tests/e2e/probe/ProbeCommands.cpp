#include "ProbeCommands.h"

#include "ProbeCalls.h"
#include "ProbeMarker.h"
#include "ProbePolyline.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/Vocabulary.h"
#include "cad/editor/Editor.h"
#include "cad/session/DocumentManager.h"
#include "shared/CommandLine.h"

#include <memory>
#include <string>

namespace probe {

namespace {

using cad::ObjectPtr;
using cad::OpenMode;

void print(const std::string& text) {
    cad::CommandLine::instance().print(text);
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

std::string itemText(const cad::ResBuf* rb) {
    switch (cad::rbStorageOf(rb->restype)) {
    case cad::RbStorage::Real:
        return realText(rb->resval.rreal);
    case cad::RbStorage::Point:
        return pointText({rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]});
    case cad::RbStorage::Short:
        return std::to_string(rb->resval.rint);
    case cad::RbStorage::Long:
        return std::to_string(rb->resval.rlong);
    case cad::RbStorage::Int64:
        return std::to_string(rb->resval.rint64);
    case cad::RbStorage::Text:
        return "\"" + std::string(rb->resval.rstring ? rb->resval.rstring : "") + "\"";
    case cad::RbStorage::Id:
        return rb->resval.rlname.handle().text();
    case cad::RbStorage::Binary:
        return std::to_string(rb->resval.rbinary.clen) + " bytes";
    case cad::RbStorage::None:
        break;
    }
    return "";
}

// PROBEDUMP: every entity of model space in drawing order, one a line: its handle, its class
// (PlaceholderEntity where the class is absent) and its entity list with its extended data, without
// the name, handle, owner, subclass-marker and layout items, as code=value.
void dumpModelSpace() {
    cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    ObjectPtr<cad::BlockTableRecord> space(db ? db->modelSpaceId() : cad::ObjectId(), OpenMode::ForRead);
    std::string text = "\n[dump]\n";
    for (cad::ObjectId id : space ? space->entityIds() : std::vector<cad::ObjectId>{}) {
        ObjectPtr<cad::Entity> entity(id, OpenMode::ForRead);
        if (!entity) {
            text += id.handle().text() + " (does not open)\n";
            continue;
        }
        text += entity->handle().text() + " " + entity->isA()->name() + ":";
        cad::ResBufPtr list(entity->entityList(true));
        for (const cad::ResBuf* rb = list.get(); rb; rb = rb->rbnext)
            if (rb->restype != -1 && rb->restype != 5 && rb->restype != 330 && rb->restype != 100 &&
                rb->restype != 410)
                text += " " + std::to_string(rb->restype) + "=" + itemText(rb);
        text += "\n";
    }
    print(text + "[end dump]");
}

} // namespace

std::vector<cad::CommandEntry> commandTable() {
    return {
        {"PROBE", "PROBEPLINE", "PROBEPLINE", cad::CommandFlag::Modal, &drawPolyline},
        {"PROBE", "PROBEMARKER", "PROBEMARKER", cad::CommandFlag::Modal, &drawMarker},
        {"PROBE", "PROBECALLS", "PROBECALLS", cad::CommandFlag::Modal, &printCalls},
        {"PROBE", "PROBEDUMP", "PROBEDUMP", cad::CommandFlag::Modal, &dumpModelSpace},
    };
}

} // namespace probe
