// A window-polygon selection with a type and block-name filter, as a count per frame makes it,
// finds through the drawing's spatial index exactly what testing every entity of the drawing
// finds, in the same order: rectangles, concave outlines, outlines that touch the references'
// boxes and outlines that reach past the drawing.

#include "testing/Drawing.h"
#include "testing/HostTest.h"
#include "testing/SelectionDrawing.h"

#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "hostapp/editor/EntityPicking.h"
#include "hostapp/selection/RegionTest.h"
#include "hostapp/selection/SelectionModes.h"
#include "hostapp/selection/SelectionSets.h"

namespace {

using namespace cad;

struct PolygonCase {
    const char* name;
    Point3dArray corners;
};

void PrintTo(const PolygonCase& c, std::ostream* out) {
    *out << c.name;
}

// The references stand on a grid of 4 units, 0..36 in x and y, each a circle of radius 1.
const PolygonCase kCases[] = {
    {"rectangle", {{-2, -2, 0}, {21, -2, 0}, {21, 13, 0}, {-2, 13, 0}}},
    {"rectangle drawn clockwise", {{3, 3, 0}, {3, 30, 0}, {30, 30, 0}, {30, 3, 0}}},
    {"concave: a U open at the top",
     {{-2, -2, 0}, {30, -2, 0}, {30, 30, 0}, {22, 30, 0}, {22, 6, 0}, {6, 6, 0}, {6, 30, 0}, {-2, 30, 0}}},
    {"concave: an L", {{-2, -2, 0}, {38, -2, 0}, {38, 10, 0}, {10, 10, 0}, {10, 38, 0}, {-2, 38, 0}}},
    {"edges on the boxes of a row and a column", {{7, 7, 0}, {17, 7, 0}, {17, 17, 0}, {7, 17, 0}}},
    {"edges through the boxes", {{8, 8, 0}, {16, 8, 0}, {16, 16, 0}, {8, 16, 0}}},
    {"partly outside the drawing", {{-100, -50, 0}, {14, -50, 0}, {14, 500, 0}, {-100, 500, 0}}},
    {"triangle", {{-5, -5, 0}, {45, -5, 0}, {-5, 45, 0}}},
    {"round the whole drawing", {{-10, -10, 0}, {50, -10, 0}, {50, 50, 0}, {-10, 50, 0}}},
};

class SelectionPolygonIndexTest : public testsupport::HostTest,
                                  public ::testing::WithParamInterface<PolygonCase> {
protected:
    void SetUp() override {
        HostTest::SetUp();
        DocumentManager::instance().setWorkingDatabase(&m_db);
        const ObjectId frozen = testsupport::addLayer(m_db, {.name = "FROZEN", .frozen = true});
        const ObjectId blocks[] = {
            testsupport::addBlock(m_db, "EQ1", {new Circle({0, 0, 0}, 1)}),
            testsupport::addBlock(m_db, "EQ2", {new Circle({0, 0, 0}, 1)}),
            testsupport::addBlock(m_db, "OTHER", {new Circle({0, 0, 0}, 1)}),
        };
        int next = 0;
        for (int x = 0; x <= 36; x += 4)
            for (int y = 0; y <= 36; y += 4) {
                auto* reference = new BlockReference({double(x), double(y), 0}, blocks[next++ % 3]);
                if (next % 7 == 0)
                    reference->setLayer(frozen);
                testsupport::addEntity(m_db, reference);
                testsupport::addEntity(
                    m_db, new Line({double(x), double(y) + 2, 0}, {double(x) + 1, double(y) + 2, 0}));
            }
    }
    void TearDown() override {
        DocumentManager::instance().setWorkingDatabase(nullptr);
        HostTest::TearDown();
    }

    // What testing every pickable entity of the drawing against the polygon and the filter finds.
    ObjectIdArray scanned(const Point3dArray& corners, const ResBuf* chain) {
        const std::optional<SelectionFilter> filter = SelectionFilter::fromChain(chain);
        const PlanPolygon region = polygonRegion(corners);
        ObjectIdArray found;
        visitPickableEntities(m_db, [&](const Entity& entity, const PlanOutline& outline) {
            if (outlineInside(outline, region) && filter->accepts(entity))
                found.push_back(entity.objectId());
        });
        return found;
    }

    Database m_db;
};

TEST_P(SelectionPolygonIndexTest, FindsWhatAScanOfEveryEntityFinds) {
    const ResBufPtr filter =
        testsupport::chainOf({{0, std::string("*INSERT,KQINSERT")}, {2, std::string("EQ1,EQ2")}});
    const ObjectIdArray expected = scanned(GetParam().corners, filter.get());
    EXPECT_FALSE(expected.empty()) << "the polygon holds references of the filter's blocks";
    EXPECT_EQ(testsupport::selectedIds("WP", GetParam().corners, filter.get()), expected);
    EXPECT_EQ(testsupport::selectedIds("WP", GetParam().corners), scanned(GetParam().corners, nullptr))
        << "without a filter";
}

INSTANTIATE_TEST_SUITE_P(Polygons, SelectionPolygonIndexTest, ::testing::ValuesIn(kCases));

} // namespace
