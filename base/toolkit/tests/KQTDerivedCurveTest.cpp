// The toolkit's curve helpers ask the entity's own curve queries and best-fit extents, so a class
// derived from the lightweight polyline that measures itself differently is measured as it says.
// Each probe runs on a plain polyline and on the derived one of the same shape.

#include "toolkit/CKQEnt.h"
#include "toolkit/KQT.h"
#include "toolkit/KQTCurve.h"
#include "toolkit/KQTPLLine.h"

#include "testing/Drawing.h"

#include "cad/entities/Polyline.h"

#include <cstdio>
#include <functional>
#include <string>

using cad::Status;
using geom::Point3d;

// A polyline counted from its second vertex on (as a module's run whose first stretch is a lead-in
// that does not count): its parameter starts at 1, its start point, length and distances leave the
// first stretch out, and its best-fit extents cover the counted part only.
class CountedFromSecond : public cad::Polyline {
    CAD_RX_DECLARE(CountedFromSecond)
public:
    Status getStartParam(double& param) const override {
        param = 1;
        return Status::Ok;
    }
    Status getStartPoint(Point3d& point) const override { return getPointAt(1, point); }
    Status getLength(double& length) const override {
        double whole = 0;
        if (Polyline::getLength(whole) != Status::Ok)
            return Status::InvalidInput;
        length = whole - leadIn();
        return Status::Ok;
    }
    Status getDistAtPoint(const Point3d& point, double& dist) const override {
        double param = 0, whole = 0;
        if (Polyline::getParamAtPoint(point, param) != Status::Ok || param < 1 ||
            Polyline::getDistAtPoint(point, whole) != Status::Ok)
            return Status::InvalidInput;
        dist = whole - leadIn();
        return Status::Ok;
    }
    Status getPointAtDist(double dist, Point3d& point) const override {
        return dist < 0 ? Status::InvalidInput : Polyline::getPointAtDist(dist + leadIn(), point);
    }
    Status geomExtentsBestFit(geom::Extents3d& extents, const geom::Matrix3d& = {}) const override {
        extents = geom::Extents3d{};
        for (unsigned int i = 1; i < numVerts(); ++i) {
            Point3d vertex;
            getPointAt(i, vertex);
            extents.addPoint(vertex);
        }
        return Status::Ok;
    }

private:
    double leadIn() const {
        double dist = 0;
        Polyline::getDistAtParam(1, dist);
        return dist;
    }
};

CAD_RX_DEFINE(CountedFromSecond, cad::Polyline, "COUNTEDFROMSECOND")

namespace {

using cad::ObjectId;
using geom::Point3d;

std::string text(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

std::string text(const Point3d& p) {
    return "(" + text(p.x) + "," + text(p.y) + ")";
}

// What a probe reports of the curve `id`.
using Probe = std::function<std::string(ObjectId id)>;

struct DerivedCase {
    const char* name;
    Probe probe;
    std::string plain;
    std::string derived;
};

// The polyline runs (0,0) (10,0) (10,10); the derived one counts from (10,0) on.
const DerivedCase kCases[] = {
    {"start and end points",
     [](ObjectId id) {
         Point3d start{-1, -1, 0}, end{-1, -1, 0};
         KQTCurve::GetLineStartEnd(id, start, end);
         return text(start) + text(end);
     },
     "(0,0)(10,10)", "(10,0)(10,10)"},
    {"whether a point is an end",
     [](ObjectId id) {
         return text(KQTCurve::IsLineStartEnd(id, {0, 0, 0})) + " " +
                text(KQTCurve::IsLineStartEnd(id, {10, 0, 0}));
     },
     "1 0", "0 1"},
    {"distance along to a point",
     [](ObjectId id) {
         Point3d pt{10, 5, 0};
         return text(KQTCurve::DisPtInCurve(pt, id));
     },
     "15", "5"},
    {"distance along to a point on the lead-in",
     [](ObjectId id) {
         Point3d pt{5, 0, 0};
         return text(KQTCurve::DisPtInCurve(pt, id));
     },
     "5", "-1"},
    {"polyline distance from its start",
     [](ObjectId id) {
         double dist = -1;
         const int found = KQTPLLine::getDisFromPoint(id, {10, 5, 0}, dist);
         return text(found) + " " + text(dist);
     },
     "1 15", "1 5"},
    {"direction at the end stops at the curve's own length",
     [](ObjectId id) {
         Point3d pt{10, 10, 0};
         return text(KQTCurve::perpVector(pt, id));
     },
     "4.71239", "4.71239"},
    {"points sorted along it; one on the lead-in is refused",
     [](ObjectId id) {
         cad::Point3dArray pts{{10, 5, 0}, {5, 0, 0}};
         const int sorted = KQTPLLine::SortPtInCurve(pts, id);
         return text(sorted) + " " + text(pts[0]) + text(pts[1]);
     },
     "1 (5,0)(10,5)", "0 (10,5)(5,0)"},
    {"extents",
     [](ObjectId id) {
         geom::Extents3d box;
         KQT::GetEntExtents(id, box);
         return text(box.minPoint) + text(box.maxPoint);
     },
     "(0,0)(10,10)", "(10,0)(10,10)"},
    {"inside a box around the counted part",
     [](ObjectId id) {
         geom::Extents3d box;
         box.addPoint({9, -1, 0}).addPoint({11, 11, 0});
         const cad::ObjectIdArray inside = CKQEnt::GetEntInExtents({id}, box, 0);
         return std::string(inside.empty() ? "missed" : "found");
     },
     "missed", "found"},
};

void PrintTo(const DerivedCase& c, std::ostream* out) {
    *out << c.name;
}

class KQTDerivedCurveTest : public testsupport::WorkingDrawing,
                            public ::testing::WithParamInterface<DerivedCase> {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(CountedFromSecond::rxInit(), Status::Ok); }
    static void TearDownTestSuite() { CountedFromSecond::rxUninit(); }

    // The polyline (0,0) (10,0) (10,10) of the given class, in the working drawing.
    ObjectId addRun(cad::Polyline* polyline) {
        polyline->addVertexAt(0, {0, 0});
        polyline->addVertexAt(1, {10, 0});
        polyline->addVertexAt(2, {10, 10});
        return add(polyline);
    }
};

TEST_P(KQTDerivedCurveTest, HelpersAskTheCurvesOwnQueries) {
    const DerivedCase& c = GetParam();
    EXPECT_EQ(c.probe(addRun(new cad::Polyline)), c.plain) << "plain polyline";
    EXPECT_EQ(c.probe(addRun(new CountedFromSecond)), c.derived) << "derived polyline";
}

INSTANTIATE_TEST_SUITE_P(Probes, KQTDerivedCurveTest, ::testing::ValuesIn(kCases));

} // namespace
