/*
 * Each recording-polyline override appends its own name to one shared static list and then hands
 * the call to the polyline, so tests can read the virtuals the host called, in order. The text
 * helpers walk an object's entity list, which is a chain of result buffers, and format each item
 * by the storage its group code uses; shapesOf and fullDump build on them. The entity builders
 * give heap objects that addEntity hands to a drawing. The fixture registers the class once per
 * suite, gives each test a new current document, and reports a script's failure as "line:
 * message".
 */
#include "EditTestSupport.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "testing/Drawing.h"
#include "testing/Input.h"

#include <cmath>
#include <cstdio>

using cad::Status;

CAD_RX_DEFINE(RecordingPolyline, cad::Polyline, "RECORDINGPOLYLINE")

std::vector<std::string>& RecordingPolyline::calls() {
    // A function-local static, so every recording polyline in every drawing shares one list;
    // nothing clears it except the tests themselves.
    static std::vector<std::string> called;
    return called;
}

// The name is pushed before delegating, so the call is recorded even when the polyline's own
// transformBy fails.
Status RecordingPolyline::transformBy(const geom::Matrix3d& xform) {
    calls().push_back("transformBy");
    return Polyline::transformBy(xform);
}

Status RecordingPolyline::getTransformedCopy(const geom::Matrix3d& xform, cad::Entity*& copy) const {
    calls().push_back("getTransformedCopy");
    return Polyline::getTransformedCopy(xform, copy);
}

Status RecordingPolyline::explode(std::vector<cad::Entity*>& pieces) const {
    calls().push_back("explode");
    return Polyline::explode(pieces);
}

Status RecordingPolyline::getGripPoints(std::vector<geom::Point3d>& points) const {
    calls().push_back("getGripPoints");
    return Polyline::getGripPoints(points);
}

Status RecordingPolyline::moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) {
    calls().push_back("moveGripPointsAt");
    // Its grips are its vertices (the polyline's grip points), each dragged in its plane.
    for (int index : indices) {
        geom::Point3d point;
        // A negative index is caught before the cast to unsigned, which would otherwise turn it
        // into a huge index.
        if (index < 0 || getPointAt(static_cast<unsigned int>(index), point) != Status::Ok)
            return Status::InvalidIndex;
        if (const Status status = setPointAt(static_cast<unsigned int>(index), (point + offset).convert2d());
            status != Status::Ok)
            return status;
    }
    return Status::Ok;
}

Status RecordingPolyline::getOsnapPoints(cad::OsnapMode mode, int marker, const geom::Point3d& pick,
                                         const geom::Point3d& last, const geom::Matrix3d& view,
                                         std::vector<geom::Point3d>& points,
                                         std::vector<int>& geometryIds) const {
    calls().push_back("getOsnapPoints");
    // Its vertices are its ends and the middles of its segments its middles.
    if (mode != cad::OsnapMode::End && mode != cad::OsnapMode::Middle)
        return Polyline::getOsnapPoints(mode, marker, pick, last, view, points, geometryIds);
    // For End, i runs over every vertex; for Middle, it stops one short, giving one point per
    // segment. With vertices (0,10), (10,10), (10,20), End gives those three points with ids 0, 1
    // and 2, and Middle gives (5,10) and (10,15) with ids 0 and 1.
    for (unsigned int i = 0; i + (mode == cad::OsnapMode::Middle ? 1 : 0) < numVerts(); ++i) {
        geom::Point3d here;
        geom::Point3d next;
        getPointAt(i, here);
        // Halfway along the segment from vertex i to vertex i+1.
        if (mode == cad::OsnapMode::Middle && getPointAt(i + 1, next) == Status::Ok)
            here = here + (next - here) * 0.5;
        points.push_back(here);
        // The geometry id is the vertex index, which for a middle point is the index of the
        // segment's first vertex.
        geometryIds.push_back(static_cast<int>(i));
    }
    return Status::Ok;
}

void RecordingPolyline::list() const {
    calls().push_back("list");
    Polyline::list();
}

namespace testsupport {

namespace {

using namespace cad;

std::string real(double value) {
    char buffer[64];
    // Values under 5e-7 in size print as 0.000000, so a leftover such as 6e-17 from a 90-degree
    // rotation cannot show as -0.000000 and break a comparison.
    std::snprintf(buffer, sizeof buffer, "%.6f", std::abs(value) < 5e-7 ? 0.0 : value);
    return buffer;
}

std::string itemText(const ResBuf* rb) {
    std::string text = std::to_string(rb->restype) + "=";
    // Which resval member is read depends only on the storage kind of the group code.
    switch (rbStorageOf(rb->restype)) {
    case RbStorage::Real:
        return text + real(rb->resval.rreal);
    case RbStorage::Point:
        return text + real(rb->resval.rpoint[0]) + "," + real(rb->resval.rpoint[1]) + "," +
               real(rb->resval.rpoint[2]);
    case RbStorage::Short:
        return text + std::to_string(rb->resval.rint);
    case RbStorage::Long:
        return text + std::to_string(rb->resval.rlong);
    case RbStorage::Int64:
        return text + std::to_string(rb->resval.rint64);
    case RbStorage::Text:
        // A null string prints as nothing after the "=".
        return text + (rb->resval.rstring ? rb->resval.rstring : "");
    case RbStorage::Id:
        return text + rb->resval.rlname.handle().text();
    case RbStorage::Binary:
        // Binary chunks show only their length, not their bytes.
        return text + std::to_string(rb->resval.rbinary.clen) + " bytes";
    case RbStorage::None:
        break;
    }
    return text;
}

std::string listText(const DbObject& object, bool whole) {
    ResBufPtr list(object.entityList(whole));
    std::string text;
    for (const ResBuf* rb = list.get(); rb; rb = rb->rbnext)
        if (whole || (rb->restype != -1 && rb->restype != 5 && rb->restype != 330))
            text += itemText(rb) + " ";
    return text;
}

} // namespace

std::vector<std::string> shapesOf(Database& db) {
    std::vector<std::string> shapes;
    ObjectPtr<BlockTableRecord> space(db.modelSpaceId(), OpenMode::ForRead);
    for (ObjectId id : space->entityIds()) {
        ObjectPtr<DbObject> entity(id, OpenMode::ForRead);
        // An entity that cannot be opened still takes its place in the list, so counts and order
        // still line up.
        shapes.push_back(entity ? listText(*entity, false) : "cannot open");
    }
    return shapes;
}

std::vector<std::string> fullDump(Database& db) {
    std::vector<std::string> dump;
    for (ObjectId id : db.objectIds()) {
        const DbObject* object = objectIn(id);
        // Ids that give no object, and erased objects, are left out of the dump.
        if (object && !object->isErased())
            dump.push_back(object->handle().text() + ": " + listText(*object, true));
    }
    return dump;
}

cad::Entity* line(double x1, double y1, double x2, double y2) {
    return new Line({x1, y1, 0}, {x2, y2, 0});
}

cad::Entity* circle(double x, double y, double radius) {
    return new Circle({x, y, 0}, radius);
}

namespace {

cad::Entity* withVertices(Polyline* made, const std::vector<geom::Point2d>& points) {
    for (const geom::Point2d& point : points)
        made->addVertexAt(made->numVerts(), point);
    return made;
}

} // namespace

cad::Entity* polyline(const std::vector<geom::Point2d>& points) {
    return withVertices(new Polyline, points);
}

cad::Entity* recordingPolyline(const std::vector<geom::Point2d>& points) {
    return withVertices(new RecordingPolyline, points);
}

std::vector<std::string> shapesOfDrawing(const std::vector<cad::Entity*>& entities) {
    // The expected drawing is a local database, so the entities given are owned and destroyed with
    // it, and callers must not touch them after this returns.
    Database expected;
    for (cad::Entity* entity : entities)
        addEntity(expected, entity);
    return shapesOf(expected);
}

void EditCommandTest::SetUpTestSuite() {
    ASSERT_EQ(RecordingPolyline::rxInit(), Status::Ok);
}

void EditCommandTest::TearDownTestSuite() {
    RecordingPolyline::rxUninit();
}

void EditCommandTest::SetUp() {
    HostTest::SetUp();
    // db points at the new current document's database, which is the one the scripts act on.
    db = DocumentManager::instance().newDocument()->database();
}

std::string EditCommandTest::run(const std::string& script) {
    feed(script);
    // A failure becomes its line and message, such as "1: command ... could not be completed"; a
    // script that runs to its end gives "".
    const std::optional<HostFailure> failure = loop.run();
    return failure ? std::to_string(failure->line) + ": " + failure->message : "";
}

} // namespace testsupport
