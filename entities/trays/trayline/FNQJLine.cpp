/*
 * A polyline entity whose start and end points are kept in FNQJRegistry for the working database.
 * Each draw of a line with an id updates its entry, erasing removes it, and FNQJLineListCommand
 * prints the registry's entries. FNQJLineInfo::draw builds one two-vertex line per picked segment.
 * Its grips are the start, the end and their midpoint. Its binary record is the polyline's,
 * followed by one int16 that is written as 2 and skipped on read.
 */
#include "entities/trays/trayline/FNQJLine.h"

#include "entities/NumberTexts.h"
#include "entities/PardelTables.h"
#include "entities/trays/trayline/FNQJRegistry.h"

#include "toolkit/KQT.h"

#include "cad/Filer.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/session/DocumentManager.h"
#include "shared/CommandLine.h"

// Registered like every class of the module.
PARDEL_CLASS_DEFINE(FNQJLine, cad::Polyline)

const pardel::Family FNQJLine::family{.dxfName = kDxfName, .init = &rxInit, .uninit = &rxUninit};

namespace {

// The registry takes a database in every call, and this is the one passed each time.
const cad::Database* workingDatabase() {
    return cad::DocumentManager::instance().workingDatabase();
}

} // namespace

FNQJLine* FNQJLine::cast(cad::RxObject* object) {
    return cad::rxCast<FNQJLine>(object);
}

const FNQJLine* FNQJLine::cast(const cad::RxObject* object) {
    return cad::rxCast<FNQJLine>(object);
}

geom::Point3d FNQJLine::startPoint() const {
    // A polyline with no vertices gives a default-constructed point.
    geom::Point3d p;
    if (numVerts() > 0)
        getPointAt(0, p);
    return p;
}

geom::Point3d FNQJLine::endPoint() const {
    geom::Point3d p;
    if (numVerts() > 0)
        getPointAt(numVerts() - 1, p);
    return p;
}

bool FNQJLine::worldDraw(cad::WorldDraw* context) const {
    // A line with a null id is drawn but not registered. Since this runs on every draw, the entry
    // follows moves and grip edits once the line is redrawn.
    if (!objectId().isNull())
        FNQJRegistry::instance().update(workingDatabase(), objectId(), startPoint(), endPoint());
    return Polyline::worldDraw(context);
}

cad::Status FNQJLine::subErase(bool erasing) {
    FNQJRegistry::instance().remove(workingDatabase(), objectId());
    return Polyline::subErase(erasing);
}

cad::Status FNQJLine::dwgOutFields(cad::DwgFiler& filer) const {
    Polyline::dwgOutFields(filer);
    // The extra value is written after the polyline's fields. dwgInFields reads it into a
    // discarded variable, so both sides stay in step.
    filer.writeInt16(2);
    return filer.status();
}

cad::Status FNQJLine::dwgInFields(cad::DwgFiler& filer) {
    // When the base read fails, the extra field is not read.
    if (Polyline::dwgInFields(filer) != cad::Status::Ok)
        return filer.status();
    std::int16_t ignored = 0;
    filer.readInt16(ignored);
    return filer.status();
}

cad::Status FNQJLine::getGripPoints(std::vector<geom::Point3d>& points) const {
    const geom::Point3d s = startPoint();
    const geom::Point3d e = endPoint();
    points.push_back(s);
    points.push_back(e);
    // The midpoint is the third grip, index 2.
    points.push_back({(s.x + e.x) / 2, (s.y + e.y) / 2, (s.z + e.z) / 2});
    return cad::Status::Ok;
}

cad::Status FNQJLine::moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) {
    // With no index or fewer than two vertices, nothing moves.
    if (indices.empty() || numVerts() < 2)
        return cad::Status::Ok;
    const geom::Point3d s = startPoint();
    const geom::Point3d e = endPoint();
    // Only the first index counts. Index 2 moves both vertices, so the midpoint grip drags the
    // whole line; only x and y of the offset apply.
    const int index = indices.front();
    if (index == 0 || index == 2)
        setPointAt(0, geom::Point2d{s.x + offset.x, s.y + offset.y});
    if (index == 1 || index == 2)
        setPointAt(1, geom::Point2d{e.x + offset.x, e.y + offset.y});
    return cad::Status::Ok;
}

cad::Status FNQJLine::transformBy(const geom::Matrix3d& xform) {
    Polyline::transformBy(xform);
    return cad::Status::Ok;
}

bool FNQJLineInfo::draw() {
    cad::Editor& editor = cad::Editor::instance();
    geom::Point3d previous;
    if (editor.getPoint("\n第一点:", previous) != cad::RTNORM)
        return false;
    bool made = false;
    geom::Point3d next;
    // Each accepted point makes a new line from the previous one: picks A, B, C and then Enter
    // give lines AB and BC. m_id ends on the last line added.
    while (editor.getPoint(previous, "\n下一点:", next) == cad::RTNORM) {
        auto* line = new FNQJLine;
        line->addVertexAt(0, geom::Point2d{previous.x, previous.y});
        line->addVertexAt(1, geom::Point2d{next.x, next.y});
        m_id = KQT::AddToModelSpaceAndClonse(line, cad::DocumentManager::instance().workingDatabase());
        // Stays true once any line got an id, even if a later add gives a null id.
        made = made || !m_id.isNull();
        previous = next;
    }
    return made;
}

void FNQJLineDrawCommand() {
    FNQJLineInfo().draw();
}

void FNQJLineListCommand() {
    // Rows are numbered from 1. A row is the number, twelve spaces, e.g. "X=0.0 Y=0.0", fourteen
    // spaces, then the end point, each coordinate with one decimal.
    std::string text = "    线\n";
    int i = 0;
    for (const FNQJRegistry::Entry& entry : FNQJRegistry::instance().entries(workingDatabase())) {
        text += FormatString("%d", ++i) + std::string(12, ' ') +
                FormatString("X=%0.1f Y=%0.1f", entry.start.x, entry.start.y) + "  " + std::string(12, ' ') +
                FormatString("X=%0.1f Y=%0.1f", entry.end.x, entry.end.y) + "\n";
    }
    shared::CommandLine::instance().print(text);
}
