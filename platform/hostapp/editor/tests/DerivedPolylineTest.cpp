// A module class derived from the lightweight polyline overrides its extents, intersections, snaps,
// grips, listing and its curve's start parameter, and inherits the rest: picks, windows, crossings, ZOOM
// extents, intersections, offsets and the curve queries ask the entity, so each honours what the class
// overrides and keeps the polyline's behaviour for what it does not. Each probe runs on a plain
// polyline and on the derived one of the same shape.

#include "EditorTestSupport.h"
#include "testing/Drawing.h"

#include "cad/ObjectPtr.h"
#include "cad/curves/OffsetCurves.h"
#include "cad/entities/EntityIntersections.h"
#include "cad/entities/EntityPlane.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "hostapp/editor/DocumentViews.h"
#include "hostapp/editor/EntityPicking.h"
#include "hostapp/editor/ViewZoom.h"
#include "hostapp/selection/SelectionModes.h"
#include "shared/CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace cad;

// A polyline that stands only for its first stretch where it is measured and met (as a module's
// tray whose extents cover its centre line only), with its parameter starting at 1.
class FirstStretch : public Polyline {
    // Declares the runtime-type members that CAD_RX_DEFINE below supplies; the suite's
    // SetUpTestSuite initialises them with rxInit before any FirstStretch is made.
    CAD_RX_DECLARE(FirstStretch)
public:
    // The box spans only vertices 0 and 1. For the test shape (0,0) (10,0) (10,10) that is the
    // flat box (0,0)-(10,0), so the point (10,5) on the second stretch lies outside it. If either
    // vertex cannot be read, the caller's extents are left untouched and NotApplicable is
    // returned.
    Status getGeomExtents(geom::Extents3d& extents) const override {
        geom::Point3d start, end;
        if (getPointAt(0, start) != Status::Ok || getPointAt(1, end) != Status::Ok)
            return Status::NotApplicable;
        // Reset first, so whatever the caller's extents already held cannot widen the box.
        extents = geom::Extents3d{};
        extents.addPoint(start).addPoint(end);
        return Status::Ok;
    }

    // The polyline's own points, kept where they lie on the first stretch.
    Status intersectWith(const Entity& other, Intersect mode, std::vector<geom::Point3d>& points,
                         const geom::Plane* projection) const override {
        // The full set goes into a local vector so the filter sees only this call's points;
        // matches are then appended after anything already in `points`.
        std::vector<geom::Point3d> all;
        const Status status = Polyline::intersectWith(other, mode, all, projection);
        for (const geom::Point3d& point : all) {
            double param = 0;
            // Parameters 0 to 1 cover the first segment, including the vertex (10,0). For the line
            // (2,-2)-(14,10), the hits are (4,0) at 0.4 and (10,6) at 1.6, so only (4,0) is kept.
            // A point whose parameter lookup fails is dropped.
            if (Polyline::getParamAtPoint(point, param) == Status::Ok && param <= 1)
                points.push_back(point);
        }
        // The base call's status is passed on even when the filter kept no point.
        return status;
    }

    // Its ends snap; every other mode is the polyline's.
    Status getOsnapPoints(OsnapMode mode, int marker, const geom::Point3d& pick, const geom::Point3d& last,
                          const geom::Matrix3d& view, std::vector<geom::Point3d>& points,
                          std::vector<int>& geometryIds) const override {
        // Every mode except End is the polyline's own, with all arguments passed through.
        if (mode != OsnapMode::End)
            return Polyline::getOsnapPoints(mode, marker, pick, last, view, points, geometryIds);
        // Appends vertices 0 and 1, here (0,0) and (10,0). getPointAt's status is not checked.
        for (unsigned int i = 0; i < 2; ++i)
            getPointAt(i, points.emplace_back());
        return Status::Ok;
    }

    // A single fixed grip at (5,0,0), whatever the vertices are. It is the middle of the first
    // stretch in the test shape.
    Status getGripPoints(std::vector<geom::Point3d>& points) const override {
        points.push_back({5, 0, 0});
        return Status::Ok;
    }

    // The common lines, then its own.
    void list() const override {
        // Calls Entity::list directly, bypassing Polyline::list. The expected transcript shows
        // that the header carries the registered name FIRSTSTRETCH.
        Entity::list();
        shared::CommandLine::instance().print("  First stretch only\n");
    }

    // Only the start moves to 1. The end parameter, length and distance queries stay the
    // polyline's, so both classes report "2 20 (10,5)".
    Status getStartParam(double& param) const override {
        param = 1;
        return Status::Ok;
    }
};

// Registers the class under Polyline with the name "FIRSTSTRETCH"; this is the name that list()
// prints.
CAD_RX_DEFINE(FirstStretch, Polyline, "FIRSTSTRETCH")

namespace {

using geom::Point3d;

// Prints x and y only, with %g, so (4,0,0) reads "(4,0)" and z never shows.
std::string text(const Point3d& p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%g,%g)", p.x, p.y);
    return buffer;
}

// Concatenated with no separator; an empty vector gives "".
std::string text(const std::vector<Point3d>& points) {
    std::string out;
    for (const Point3d& p : points)
        out += text(p);
    return out;
}

// %g drops trailing zeros, so 2.0 reads "2".
std::string text(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

// What a probe reports of the entity `id` in the database `db`.
using Probe = std::function<std::string(Database& db, ObjectId id)>;

std::string whetherFound(bool found) {
    return found ? "found" : "missed";
}

// Reports whether `id` is among the entities selected by the rectangle a-b, as a window or, when
// `crossing` is set, as a crossing.
bool inRegion(Database& db, ObjectId id, const Point3d& a, const Point3d& b, bool crossing) {
    const ObjectIdArray ids = entitiesInRegion(db, windowRegion(a, b), crossing, SelectionFilter());
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// An empty pointer (the open failed, or the object is no Curve) gives "no curve" instead of
// calling the query.
std::string curveQuery(ObjectId id, const std::function<std::string(const Curve&)>& query) {
    ObjectPtr<Curve> curve(id, OpenMode::ForRead);
    return curve ? query(*curve) : "no curve";
}

// Uses OnBothOperands, so only points lying on both the entity and the line count. A failure
// reports the status's numeric value.
std::string meetsLine(ObjectId id, const Line& line) {
    ObjectPtr<Entity> entity(id, OpenMode::ForRead);
    std::vector<Point3d> points;
    const Status status = intersectWith(*entity, line, Intersect::OnBothOperands, points);
    return status == Status::Ok ? text(points) : "status " + std::to_string(static_cast<int>(status));
}

// One probe and the text it should give on the plain polyline and on the derived one.
struct DerivedCase {
    const char* name;
    Probe probe;
    std::string plain;
    std::string derived;
};

// Lets gtest name a failing parameter by its case name instead of dumping the struct's bytes.
void PrintTo(const DerivedCase& c, std::ostream* out) {
    *out << c.name;
}

// The polyline runs (0,0) (10,0) (10,10); the derived one counts only (0,0) (10,0).
const DerivedCase kCases[] = {
    {"pick on the first stretch",
     [](Database& db, ObjectId id) {
         return whetherFound(pickEntityAt(db, {5, 0, 0}) == id);
     },
     "found", "found"},
    {"pick on the second stretch, outside the extents",
     [](Database& db, ObjectId id) {
         // (10,5) lies on the second stretch. The plain polyline is found; the derived one's
         // extents stop at y=0, and the expected result is a miss.
         return whetherFound(pickEntityAt(db, {10, 5, 0}) == id);
     },
     "found", "missed"},
    {"window around the first stretch",
     [](Database& db, ObjectId id) {
         // The window (-1,-1)-(11,1) encloses only the first stretch. The plain polyline reaches
         // y=10 and is not inside it; the derived one's extents are.
         return whetherFound(inRegion(db, id, {-1, -1, 0}, {11, 1, 0}, false));
     },
     "missed", "found"},
    {"crossing over the second stretch",
     [](Database& db, ObjectId id) {
         // This crossing touches only the second stretch, so the result follows what the entity
         // says it covers.
         return whetherFound(inRegion(db, id, {9, 4, 0}, {11, 6, 0}, true));
     },
     "found", "missed"},
    {"crossing over the first stretch",
     [](Database& db, ObjectId id) {
         return whetherFound(inRegion(db, id, {4, -1, 0}, {6, 1, 0}, true));
     },
     "found", "found"},
    {"ZOOM extents centres the view on the extents",
     [](Database&, ObjectId) {
         // zoomExtents takes no database; it acts on the current document. Plain extents
         // (0,0)-(10,10) centre the view at (5,5); the derived (0,0)-(10,0) gives (5,0).
         EXPECT_EQ(zoomExtents(), Status::Ok);
         const ViewState view = DocumentViews::instance().currentView();
         return text(Point3d{view.center.x, view.center.y, 0});
     },
     "(5,5)", "(5,0)"},
    {"a line across both stretches meets it where the entity says",
     [](Database&, ObjectId id) {
         // The line runs y = x - 4. It meets y=0 at (4,0) and x=10 at (10,6); the derived class
         // drops (10,6).
         return meetsLine(id, Line({2, -2, 0}, {14, 10, 0}));
     },
     "(4,0)(10,6)", "(4,0)"},
    {"intersection on the first stretch",
     [](Database&, ObjectId id) {
         // x=5 meets only the first stretch, so both classes agree on (5,0).
         return meetsLine(id, Line({5, -5, 0}, {5, 5, 0}));
     },
     "(5,0)", "(5,0)"},
    {"start parameter",
     [](Database&, ObjectId id) {
         return curveQuery(id, [](const Curve& curve) {
             // Starts at -1 so that a call writing nothing would show as "-1".
             double param = -1;
             curve.getStartParam(param);
             return text(param);
         });
     },
     "0", "1"},
    {"end parameter, length and the point at a distance are the polyline's",
     [](Database&, ObjectId id) {
         return curveQuery(id, [](const Curve& curve) {
             double end = 0, length = 0;
             Point3d point;
             curve.getEndParam(end);
             curve.getLength(length);
             // Distance 15 is 10 along the first stretch and 5 up the second: (10,5). This holds
             // even though the derived start parameter is 1.
             curve.getPointAtDist(15, point);
             return text(end) + " " + text(length) + " " + text(point);
         });
     },
     "2 20 (10,5)", "2 20 (10,5)"},
    {"plane",
     [](Database&, ObjectId id) {
         ObjectPtr<Entity> entity(id, OpenMode::ForRead);
         geom::Plane plane;
         Planarity planarity = Planarity::NonPlanar;
         // "planar" needs three things together: the call succeeds, it reports Planar, and the
         // entity's own isPlanar agrees.
         const Status status = getPlane(*entity, plane, planarity);
         return status == Status::Ok && planarity == Planarity::Planar && entity->isPlanar() ? "planar"
                                                                                             : "not planar";
     },
     "planar", "planar"},
    {"end snaps",
     [](Database&, ObjectId id) {
         ObjectPtr<Entity> entity(id, OpenMode::ForRead);
         std::vector<Point3d> points;
         std::vector<int> geometryIds;
         const Status status =
             entity->getOsnapPoints(OsnapMode::End, 0, {5, 0, 0}, {}, {}, points, geometryIds);
         return status == Status::Ok ? text(points) : "no snaps";
     },
     "(0,0)(10,0)(10,10)", "(0,0)(10,0)"},
    {"grips",
     [](Database&, ObjectId id) {
         ObjectPtr<Entity> entity(id, OpenMode::ForRead);
         std::vector<Point3d> points;
         entity->getGripPoints(points);
         return text(points);
     },
     "(0,0)(10,0)(10,10)", "(5,0)"},
    {"list",
     [](Database&, ObjectId id) {
         // Clearing first leaves only this listing in the transcript that takeTranscript returns.
         shared::CommandLine::instance().clear();
         ObjectPtr<Entity>(id, OpenMode::ForRead)->list();
         return shared::CommandLine::instance().takeTranscript();
     },
     "\nLWPOLYLINE  Layer: \"0\"\n  Space: Model space\n  Handle = 16\n",
     "\nFIRSTSTRETCH  Layer: \"0\"\n  Space: Model space\n  Handle = 16\n  First stretch only\n"},
    {"offset to the right is a plain polyline",
     [](Database&, ObjectId id) {
         ObjectPtr<Entity> entity(id, OpenMode::ForRead);
         std::vector<Entity*> offsets;
         // Distance 1 gives the right-hand side (0,-1)(11,-1)(11,10). Anything other than exactly
         // one result reports "no offset".
         if (offsetCurves(*entity, 1, offsets) != Status::Ok || offsets.size() != 1)
             return std::string("no offset");
         // The unique_ptr takes the single result offsetCurves handed back and deletes it at scope
         // end.
         std::unique_ptr<Entity> offset(offsets.front());
         // rxCast yields null for a non-polyline; the loop then never runs and the vertex text is
         // empty.
         const auto* polyline = rxCast<Polyline>(offset.get());
         std::vector<Point3d> vertices;
         for (unsigned int i = 0; polyline && i < polyline->numVerts(); ++i)
             polyline->getPointAt(i, vertices.emplace_back());
         return std::string(offset->isA()->name()) + " " + text(vertices);
     },
     "Polyline (0,-1)(11,-1)(11,10)", "Polyline (0,-1)(11,-1)(11,10)"},
};

class DerivedPolylineTest : public testsupport::EditorTest,
                            public ::testing::WithParamInterface<DerivedCase> {
protected:
    // The class is initialised once for the whole suite and uninitialised after its last test.
    static void SetUpTestSuite() { ASSERT_EQ(FirstStretch::rxInit(), Status::Ok); }
    static void TearDownTestSuite() { FirstStretch::rxUninit(); }

    // A drawing holding the polyline (0,0) (10,0) (10,10) of the given class, alone.
    ObjectId drawingWith(Polyline* polyline) {
        // Each call opens a new document and repoints `db` at its database, so the probes never
        // see an earlier drawing.
        db = DocumentManager::instance().newDocument()->database();
        polyline->addVertexAt(0, {0, 0});
        polyline->addVertexAt(1, {10, 0});
        polyline->addVertexAt(2, {10, 10});
        // The polyline is handed to the database; the test keeps only its id.
        return testsupport::addEntity(*db, polyline);
    }

    Database* db = nullptr;
};

TEST_P(DerivedPolylineTest, HonoursWhatTheClassOverridesAndKeepsThePolylinesOwnBehaviour) {
    const DerivedCase& c = GetParam();
    // The plain drawing is probed first. Its document is then closed, so the derived drawing
    // becomes current for document-wide calls such as zoomExtents.
    const ObjectId plain = drawingWith(new Polyline);
    EXPECT_EQ(c.probe(*db, plain), c.plain) << "plain polyline";
    DocumentManager::instance().closeDocument(DocumentManager::instance().currentDocument());
    const ObjectId derived = drawingWith(new FirstStretch);
    EXPECT_EQ(c.probe(*db, derived), c.derived) << "derived polyline";
}

// One test per entry of kCases, each running both classes.
INSTANTIATE_TEST_SUITE_P(Probes, DerivedPolylineTest, ::testing::ValuesIn(kCases));

} // namespace
