// KQTPLLine: where lines, polylines, arcs and circles cross, piece by piece and in piece order.

#include "toolkit/KQTPLLine.h"

#include "testing/Drawing.h"
#include "testing/GeomMatchers.h"

#include "cad/RxClass.h"
#include "cad/entities/Arc.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Text.h"
#include "geom/Angles.h"

#include <map>
#include <string>
#include <vector>

// A polyline of a class of its own: the intersections take no part in it.
class TaggedPolyline : public cad::Polyline {
    CAD_RX_DECLARE(TaggedPolyline)
};
CAD_RX_DEFINE(TaggedPolyline, cad::Polyline, "KQTAGGEDPOLYLINE")

namespace {

using cad::ObjectId;
using cad::Point3dArray;
using geom::Point2d;
using geom::Point3d;
using testsupport::IsNear;

cad::Polyline* polyline(std::initializer_list<Point2d> vertices, bool closed, cad::Polyline* into = nullptr) {
    cad::Polyline* pl = into ? into : new cad::Polyline;
    for (const Point2d& v : vertices)
        pl->addVertexAt(pl->numVerts(), v);
    pl->setClosed(closed);
    return pl;
}

class KQTPLLineIntersectTest : public testsupport::WorkingDrawing {
protected:
    KQTPLLineIntersectTest() {
        TaggedPolyline::rxInit();
        ids["hline"] = add(new cad::Line({0, 0, 0}, {10, 0, 0}));
        ids["vline"] = add(new cad::Line({5, 5, 0}, {5, 1, 0}));
        ids["diag"] = add(new cad::Line({-5, -5, 0}, {5, 5, 0}));
        ids["chord"] = add(new cad::Line({-10, -3, 0}, {10, -3, 0}));
        ids["axis"] = add(new cad::Line({-10, 0, 0}, {10, 0, 0}));
        ids["tangent"] = add(new cad::Line({-10, 5, 0}, {10, 5, 0}));
        ids["short"] = add(new cad::Line({20, -5, 0}, {20, 5, 0}));
        ids["stub"] = add(new cad::Line({20, 5, 0}, {15, 5, 0}));
        ids["point"] = add(new cad::Line({3, 3, 0}, {3, 3, 0}));
        ids["square"] = add(polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true));
        ids["ell"] = add(polyline({{0, 0}, {10, 0}, {10, 10}}, false));
        ids["comb"] = add(polyline({{2, -5}, {2, 15}, {8, 15}, {8, -5}}, false));
        ids["tagged"] = add(polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, new TaggedPolyline));
        auto* bulged = new cad::Polyline;
        bulged->addVertexAt(0, {-10, -1}, 1);
        bulged->addVertexAt(1, {10, -1});
        ids["bulged"] = add(bulged);
        auto* raised = polyline({{0, 0}, {10, 0}}, false);
        raised->setElevation(5);
        ids["raised"] = add(raised);
        ids["raisedLine"] = add(new cad::Line({5, -5, 5}, {5, 5, 5}));
        // The first quadrant of the circle of radius 5 about the origin.
        ids["arc"] = add(new cad::Arc({0, 0, 0}, 5, 0, geom::kPi / 2));
        ids["arc2"] = add(new cad::Arc({6, 0, 0}, 5, geom::kPi / 2, geom::kPi));
        ids["flatArc"] = add(new cad::Arc({0, 0, 0}, 5, 1, 1));
        ids["circle"] = add(new cad::Circle({0, 0, 0}, 5));
        ids["circle2"] = add(new cad::Circle({6, 0, 0}, 5));
        ids["text"] = add(new cad::Text({5, 0, 0}, "5"));
    }
    ~KQTPLLineIntersectTest() override { TaggedPolyline::rxUninit(); }

    static void expectPoints(const Point3dArray& points, const Point3dArray& expected,
                             const std::string& what) {
        ASSERT_EQ(points.size(), expected.size()) << what;
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_THAT(points[i], IsNear(expected[i], {1e-9, 1e-9})) << what << " #" << i;
    }

    std::map<std::string, ObjectId> ids;
};

TEST_F(KQTPLLineIntersectTest, CrossingAndParallelLines) {
    const cad::ObjectId base = add(new cad::Line({0, 0, 0}, {10, 0, 0}));
    const cad::Point3dArray crossing =
        KQTPLLine::GetIntersectWith(base, add(new cad::Line({5, -5, 0}, {5, 5, 0})), 0);
    ASSERT_EQ(crossing.size(), 1u);
    EXPECT_THAT(crossing[0], IsNear({5, 0, 0}));
    EXPECT_TRUE(KQTPLLine::GetIntersectWith(base, add(new cad::Line({0, 1, 0}, {10, 1, 0})), 0).empty());
}

TEST_F(KQTPLLineIntersectTest, TwoEntitiesCrossAsTheModeExtendsThem) {
    struct Case {
        const char* first;
        const char* second;
        int mode;
        Point3dArray expected;
    };
    const Case cases[] = {
        {"hline", "vline", 0, {}},
        {"hline", "vline", 1, {}},
        {"hline", "vline", 2, {{5, 0, 0}}},
        {"hline", "vline", 3, {{5, 0, 0}}},
        {"hline", "vline", 7, {}},
        {"hline", "vline", -1, {}},
        // The closing segment of the square comes last: its corner is met twice.
        {"diag", "square", 0, {{0, 0, 0}, {0, 0, 0}}},
        {"square", "diag", 0, {{0, 0, 0}, {0, 0, 0}}},
        // The chord crosses the arc's circle but misses the arc.
        {"chord", "arc", 0, {}},
        {"chord", "arc", 1, {}},
        {"chord", "arc", 2, {{-4, -3, 0}, {4, -3, 0}}},
        {"arc", "chord", 1, {{-4, -3, 0}, {4, -3, 0}}},
        {"axis", "circle", 0, {{-5, 0, 0}, {5, 0, 0}}},
        {"circle", "axis", 0, {{-5, 0, 0}, {5, 0, 0}}},
        // Tangents touch once.
        {"tangent", "circle", 0, {{0, 5, 0}}},
        {"tangent", "arc", 0, {{0, 5, 0}}},
        // An open polyline's first segment extends into the whole line y = 0.
        {"ell", "short", 0, {}},
        {"short", "ell", 2, {{20, 0, 0}}},
        {"ell", "short", 1, {{20, 0, 0}}},
        // A closed polyline is never extended; only the line's extension meets it.
        {"square", "stub", 1, {}},
        {"square", "stub", 3, {{10, 5, 0}, {0, 5, 0}}},
        {"stub", "square", 3, {{10, 5, 0}, {0, 5, 0}}},
        // The closed polyline's segments form the outer loop whichever argument it is.
        {"comb", "square", 0, {{2, 0, 0}, {8, 0, 0}, {2, 10, 0}, {8, 10, 0}}},
        {"square", "comb", 0, {{2, 0, 0}, {8, 0, 0}, {2, 10, 0}, {8, 10, 0}}},
        {"square", "circle2", 0, {{1, 0, 0}, {10, 3, 0}}},
        {"arc", "arc2", 0, {{3, 4, 0}}},
        // Polylines are read in space, at their elevation.
        {"raised", "raisedLine", 0, {{5, 0, 5}}},
        {"raised", "vline", 2, {}},
        // Pairs not handled, and degenerate pieces.
        {"circle", "circle2", 0, {}},
        {"arc", "circle2", 3, {}},
        {"circle2", "arc", 0, {}},
        {"tagged", "diag", 0, {}},
        {"diag", "tagged", 3, {}},
        {"text", "hline", 3, {}},
        {"missing", "hline", 3, {}},
        {"hline", "missing", 3, {}},
        {"point", "diag", 0, {}},
        {"flatArc", "axis", 0, {}},
    };
    for (const Case& c : cases)
        expectPoints(KQTPLLine::GetIntersectWith(ids[c.first], ids[c.second], c.mode), c.expected,
                     std::string(c.first) + " " + c.second + " " + std::to_string(c.mode));
}

TEST_F(KQTPLLineIntersectTest, OneEntityCrossesAListOfEntitiesUnextended) {
    struct Case {
        const char* main;
        std::vector<const char*> others;
        Point3dArray expected;
    };
    const Case cases[] = {
        {"diag", {"square"}, {{0, 0, 0}, {0, 0, 0}}},
        // Entities that do not open or are of other classes add nothing; the rest come in list order.
        {"diag", {"missing", "text", "hline", "tagged", "square"}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        {"vline", {"hline"}, {}},
        // The other polyline's segments form the outer loop, also against a main polyline.
        {"comb", {"square"}, {{2, 0, 0}, {8, 0, 0}, {2, 10, 0}, {8, 10, 0}}},
        {"square", {"comb"}, {{2, 0, 0}, {2, 10, 0}, {8, 0, 0}, {8, 10, 0}}},
        {"square", {"stub"}, {}},
        // Bulges are ignored: the axis misses the chord, though it would cross the bulge's arc.
        {"axis", {"bulged"}, {}},
        {"chord", {"circle"}, {{-4, -3, 0}, {4, -3, 0}}},
        {"chord", {"arc"}, {}},
        {"arc", {"circle2", "arc2", "tangent"}, {{3, 4, 0}, {3, 4, 0}, {0, 5, 0}}},
        // A circle or an entity of another class as the main entity gives nothing.
        {"circle", {"axis"}, {}},
        {"tagged", {"diag"}, {}},
        {"missing", {"diag"}, {}},
    };
    for (const Case& c : cases) {
        cad::ObjectIdArray others;
        for (const char* name : c.others)
            others.push_back(ids[name]);
        expectPoints(KQTPLLine::GetIntersectWith(ids[c.main], others), c.expected, c.main);
    }
}

TEST_F(KQTPLLineIntersectTest, ALineThroughABulgedSegmentMeetsItsChord) {
    const ObjectId across = add(new cad::Line({0, -20, 0}, {0, 20, 0}));
    expectPoints(KQTPLLine::GetIntersectWith(across, {ids["bulged"]}), {{0, -1, 0}}, "across");
}

} // namespace
