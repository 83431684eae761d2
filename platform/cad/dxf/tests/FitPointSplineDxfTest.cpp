// Another program's splines given by fit points alone (with or without end tangents) are the cubic
// through those points an independent reader (ezdxf) makes of them: their extents are its boxes,
// also after MOVE, ROTATE, SCALE and MIRROR, and a pick where its curve swings away from the fit
// points finds them.
#include "cad/BlockTable.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "hostapp/editor/EntityPicking.h"

#include "DxfInHostTest.h"
#include "EzdxfScript.h"
#include "TransformCases.h"
#include "testing/GeomMatchers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include <time.h>

namespace {

using namespace cad;
using geom::Point3d;
using testsupport::IsNear;

// One spline each, 1000 units apart along x: its fit points and its start and end tangents.
// A straight run's curve is the run itself; ezdxf makes none of it (it divides by zero), so the
// comparison takes the box of its fit points there.
constexpr const char* kMakeDrawing = R"(import math, sys, ezdxf
doc = ezdxf.new('R2010')
msp = doc.modelspace()
wave = [(0, 0, 0), (10, 20, 0), (30, -10, 0), (50, 40, 0), (60, 0, 0)]
cases = [
    (wave, None, None),
    (wave, (1, 0, 0), (0, -1, 0)),
    (wave, (3, 4, 0), None),
    ([(0, 0, 0), (40, 30, 0)], (0, 1, 0), (1, 0, 0)),
    ([(0, 0, 0), (40, 30, 0), (80, 0, 0)], None, None),
    ([(0, 0, 0), (40, 0, 0), (40, 40, 0), (0, 40, 0), (0, 0, 0)], None, None),
    ([(0, 0, 0), (30, 15, 20), (60, 0, -25), (75, 24, 27)], None, None),
    ([(0, 0, 5), (30, 15, 25), (60, 0, -20)], (0, 0, 1), (1, 1, 1)),
    ([(i * 20, 60 * math.sin(i * 0.9) + i, 5 * math.cos(i)) for i in range(40)], None, None),
    ([(0, 0, 0), (10, 10, 0), (50, 50, 0), (60, 60, 0)], None, None),
    ([(0, 0, 0), (70, 20, 0)], None, None),
]
for i, (points, start, end) in enumerate(cases):
    spline = msp.add_spline([(x + 1000 * i, y, z) for x, y, z in points])
    if start:
        spline.dxf.start_tangent = start
    if end:
        spline.dxf.end_tangent = end
doc.saveas(sys.argv[1])
)";

// Prints for each spline of the drawing (its argument), moved by the ezdxf matrix `m`: its box, and
// the point of its curve farthest in plan from the lines through its fit points, with that distance
// ("straight" for a straight run without tangents).
constexpr const char* kMeasure = R"(
from ezdxf import bbox
from ezdxf.math import BoundingBox, Vec3, distance_point_line_2d
def off_chords(point, fit):
    return min(point.vec2.distance(a.vec2) if a.isclose(b) else
               max(distance_point_line_2d(point.vec2, a.vec2, b.vec2),
                   0 if 0 <= (point - a).dot(b - a) <= (b - a).magnitude_square else point.vec2.distance(a.vec2))
               for a, b in zip(fit, fit[1:]))
for e in doc.modelspace():
    e.transform(m)
    fit = [Vec3(p) for p in e.fit_points]
    along = max((p - fit[0] for p in fit), key=lambda v: v.magnitude)
    tangents = e.dxf.hasattr('start_tangent') and e.dxf.hasattr('end_tangent')
    if not tangents and all((p - fit[0]).cross(along).is_null for p in fit):
        box = BoundingBox(fit)
        print(*box.extmin, *box.extmax, 'straight')
        continue
    box = bbox.extents([e])
    curve = e.construction_tool()
    far = max((curve.point(i / 2000) for i in range(2001)), key=lambda p: off_chords(p, fit))
    print(*box.extmin, *box.extmax, *far, off_chords(far, fit))
)";

class FitPointSplineDxfTest : public testsupport::DxfInHostTest {
protected:
    void SetUp() override {
        DxfInHostTest::SetUp();
        readInTheirs(kMakeDrawing);
    }

    // What ezdxf measures of each spline of the drawing read in, moved by `matrix`.
    struct Measured {
        geom::Extents3d box;
        // The point of the curve farthest from the lines through the fit points, and that distance;
        // none for a straight run.
        std::optional<std::pair<Point3d, double>> far;
    };
    std::vector<Measured> measured(const std::string& matrix) {
        const testsupport::ScriptRun read = testsupport::runPython(
            folder,
            testsupport::kReadAndAudit + "import math\nfrom ezdxf.math import Matrix44\nm = " + matrix +
                kMeasure,
            folder / "drawing.dxf");
        EXPECT_EQ(read.status, 0) << read.output;
        std::vector<Measured> all;
        std::istringstream lines(read.output);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            Measured one;
            geom::Extents3d& box = one.box;
            fields >> box.minPoint.x >> box.minPoint.y >> box.minPoint.z >> box.maxPoint.x >>
                box.maxPoint.y >> box.maxPoint.z;
            Point3d far;
            double distance = 0;
            if (fields >> far.x >> far.y >> far.z >> distance)
                one.far = std::pair(far, distance);
            all.push_back(one);
        }
        return all;
    }
};

class FitPointSplineExtents : public FitPointSplineDxfTest,
                              public ::testing::WithParamInterface<testsupport::TransformCase> {};

TEST_P(FitPointSplineExtents, AreTheIndependentReadersBoxes) {
    run(GetParam().command);
    const std::vector<Measured> theirs = measured(GetParam().matrix);
    const std::vector<ObjectId> ids = modelSpaceEntities();
    ASSERT_EQ(theirs.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        geom::Extents3d mine;
        ASSERT_EQ(ObjectPtr<Entity>(ids[i], OpenMode::ForRead)->getGeomExtents(mine), Status::Ok) << i;
        // Both find the curve's extreme points themselves (not from samples): what is left is rounding.
        const geom::Extents3d& box = theirs[i].box;
        const double slack = 1e-9 * box.minPoint.distanceTo(box.maxPoint);
        EXPECT_THAT(mine.minPoint, IsNear(box.minPoint, {slack, slack})) << "spline " << i;
        EXPECT_THAT(mine.maxPoint, IsNear(box.maxPoint, {slack, slack})) << "spline " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, FitPointSplineExtents, ::testing::ValuesIn(testsupport::kTransformCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FitPointSplineDxfTest, APickWhereTheCurveSwingsAwayFromItsFitPointsFindsIt) {
    const std::vector<Measured> theirs = measured("Matrix44()");
    const std::vector<ObjectId> ids = modelSpaceEntities();
    ASSERT_EQ(theirs.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (!theirs[i].far)
            continue;
        const auto& [point, distance] = *theirs[i].far;
        // Well beyond the pick aperture from the lines through the fit points.
        ASSERT_GT(distance, 2 * kPickAperture) << "spline " << i;
        EXPECT_EQ(pickEntityAt(db(), point), ids[i]) << "spline " << i << " at " << point.x << "," << point.y;
    }
}

// A spline of `count` fit points along a wave, as another program writes it (ezdxf counts 100,000
// of them past 16 bits).
std::string longSplineDrawing(int count) {
    return R"(import math, sys, ezdxf
doc = ezdxf.new('R2010')
doc.modelspace().add_spline([(i, 10 * math.sin(i / 10), 0) for i in range()" +
           std::to_string(count) + R"()])
doc.saveas(sys.argv[1])
)";
}

// The process's CPU time in seconds: what other work on the machine moves least.
double cpuSeconds() {
    timespec spec{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spec);
    return static_cast<double>(spec.tv_sec) + static_cast<double>(spec.tv_nsec) * 1e-9;
}

class LongFitPointSpline : public testsupport::DxfInHostTest {
protected:
    // The CPU seconds DXFIN takes to read and draw a spline of `count` fit points, which it opens as
    // the current drawing.
    double secondsToReadIn(int count) {
        const std::string name = "spline" + std::to_string(count) + ".dxf";
        const testsupport::ScriptRun made =
            testsupport::runPython(folder, longSplineDrawing(count), folder / name);
        EXPECT_EQ(made.status, 0) << made.output;
        const double start = cpuSeconds();
        readIn(name);
        return cpuSeconds() - start;
    }
};

// DXFIN reads and draws a spline in time that grows with its fit points: ten times as many take
// about ten times as long, where a cost growing with their square takes a hundred times. The time
// itself is the benchmark's to measure, since it depends on the machine and the build (the sanitizers
// slow it several times); their ratio does not. The shorter spline is read twice and its quicker
// time taken, so that what the first reading alone pays does not count.
TEST_F(LongFitPointSpline, IsReadAndDrawnInTimeGrowingWithItsFitPoints) {
    if (!testsupport::hasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    const double shorter = std::min(secondsToReadIn(10000), secondsToReadIn(10000));
    const double longer = secondsToReadIn(100000);
    EXPECT_LT(longer, 20 * shorter) << "10,000 fit points in " << shorter << " s, 100,000 in " << longer
                                    << " s";
    // All of it: the curve runs from the first fit point to the last, between the wave's crests.
    const std::vector<ObjectId> ids = modelSpaceEntities();
    ASSERT_EQ(ids.size(), 1u);
    geom::Extents3d box;
    ASSERT_EQ(ObjectPtr<Entity>(ids[0], OpenMode::ForRead)->getGeomExtents(box), Status::Ok);
    EXPECT_TRUE(box.minPoint.isEqualTo({0, -10, 0}, {1e-2, 1e-2}) &&
                box.maxPoint.isEqualTo({99999, 10, 0}, {1e-2, 1e-2}))
        << box.minPoint.x << "," << box.minPoint.y << " " << box.maxPoint.x << "," << box.maxPoint.y;
}

} // namespace
