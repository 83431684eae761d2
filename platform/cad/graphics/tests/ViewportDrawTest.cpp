// Viewport draw: an entity whose world draw leaves something to each view draws it for the view
// being drawn, on its own and inside a block reference; the built-in kinds, and a class whose world
// draw says it has drawn everything, draw nothing more.

#include "GraphicsTestSupport.h"

#include "cad/entities/BlockReference.h"
#include "cad/entities/Polyline.h"
#include "cad/graphics/ViewportDraw.h"
#include "testing/GeomMatchers.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

// A polyline that marks its start with a small circle facing the view, in every view.
class ViewMarkedPolyline : public cad::Polyline {
    CAD_RX_DECLARE(ViewMarkedPolyline)
public:
    bool worldDraw(cad::WorldDraw* context) const override {
        cad::Polyline::worldDraw(context);
        return false;
    }
    void viewportDraw(cad::ViewportDraw* context) const override {
        geom::Point3d start;
        if (getPointAt(0, start) == cad::Status::Ok)
            context->geometry().circle(start, 1, context->viewDirection());
    }
};
CAD_RX_DEFINE(ViewMarkedPolyline, cad::Polyline, "VIEWMARKEDPOLYLINE")

// The same mark, but its world draw (the polyline's) says all is drawn: no view asks for the mark.
class UnaskedMarkPolyline : public cad::Polyline {
    CAD_RX_DECLARE(UnaskedMarkPolyline)
public:
    void viewportDraw(cad::ViewportDraw* context) const override {
        context->geometry().circle({0, 0, 0}, 1, context->viewDirection());
    }
};
CAD_RX_DEFINE(UnaskedMarkPolyline, cad::Polyline, "UNASKEDMARKPOLYLINE")

namespace {

using namespace cad;
using namespace testsupport;
using geom::Point3d;
using Kind = shared::PrimitiveKind;

Polyline* run(Polyline* polyline) {
    polyline->addVertexAt(0, {2, 3});
    polyline->addVertexAt(1, {12, 3});
    return polyline;
}

struct ViewportCase {
    const char* name;
    std::function<Polyline*()> make;
    // Drawn by a block reference at this point; on its own in model space when null.
    std::optional<Point3d> referenceAt;
    std::vector<Kind> kinds;
    // Where the mark's circle lands, when there is one.
    Point3d markCenter;
};

void PrintTo(const ViewportCase& c, std::ostream* out) {
    *out << c.name;
}

const ViewportCase kCases[] = {
    {"built-in polyline", [] { return run(new Polyline); }, std::nullopt, {Kind::Polyline}, {}},
    {"derived, on its own",
     [] { return run(new ViewMarkedPolyline); },
     std::nullopt,
     {Kind::Polyline, Kind::Arc},
     {2, 3, 0}},
    {"derived, inside a block reference",
     [] { return run(new ViewMarkedPolyline); },
     Point3d{100, 50, 0},
     {Kind::Polyline, Kind::Arc},
     {102, 53, 0}},
    {"derived, its world draw drawing all",
     [] { return run(new UnaskedMarkPolyline); },
     std::nullopt,
     {Kind::Polyline},
     {}},
};

class ViewportDrawTest : public ::testing::TestWithParam<ViewportCase> {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(ViewMarkedPolyline::rxInit(), Status::Ok);
        ASSERT_EQ(UnaskedMarkPolyline::rxInit(), Status::Ok);
    }
    static void TearDownTestSuite() {
        UnaskedMarkPolyline::rxUninit();
        ViewMarkedPolyline::rxUninit();
    }
    Database db;
};

TEST_P(ViewportDrawTest, TheViewAsksForWhatWorldDrawLeavesToIt) {
    const ViewportCase& c = GetParam();
    if (c.referenceAt) {
        const ObjectId block = addBlock(db, "MARKED", {c.make()});
        addEntity(db, new BlockReference(*c.referenceAt, block));
    } else {
        addEntity(db, c.make());
    }
    const shared::RecordedGraphics graphics = recordModelSpace(db);
    ASSERT_EQ(kindsOf(graphics), c.kinds);
    if (graphics.size() > 1) {
        const shared::RecordedArc& mark = graphics[1].arc;
        EXPECT_THAT(mark.center, IsNear(c.markCenter));
        EXPECT_NEAR(mark.majorAxis.length(), 1, 1e-9);
        EXPECT_NEAR(mark.majorAxis.z, 0, 1e-9) << "the mark faces the view, seen in plan";
    }
}

INSTANTIATE_TEST_SUITE_P(Entities, ViewportDrawTest, ::testing::ValuesIn(kCases));

} // namespace
