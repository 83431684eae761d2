// The grip and stretch points every basic kind lists, and what a grip move refuses: an index the
// entity does not offer, and an entity not open for write. (How each grip moves is checked through
// the host's grip directive, in the editing commands' tests.)

#include "testing/Drawing.h"
#include "testing/GeomMatchers.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Arc.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "cad/entities/Point.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Polyline2d.h"
#include "cad/entities/Text.h"
#include "geom/Angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace cad;
using geom::Point3d;
using testsupport::IsNear;

// Checks the grip and stretch point lists of each basic kind through a test parameterised over
// kKinds. It then checks what moveGripPointsAt refuses: a call while open for read returns
// NotOpenForWrite. After upgradeOpen, an index equal to the grip count or a negative one returns
// InvalidIndex, and an empty list succeeds. Two plain tests check stretching a line and that
// repeated indices move a point once. kDiagonal is the arc's midpoint coordinate, 5 · cos π/4.
const double kDiagonal = 5 * std::sqrt(0.5);

Entity* polyline() {
    auto* made = new Polyline;
    made->addVertexAt(0, {0, 0});
    made->addVertexAt(1, {10, 0}, 1);
    made->addVertexAt(2, {10, 10});
    made->setElevation(2);
    return made;
}

Entity* polyline2d() {
    auto* made = new Polyline2d;
    PolylineShape shape;
    // Two straight vertices at no bulge give one grip each and nothing else.
    shape.vertices = {{{0, 0}, 0, 0, 0}, {{10, 0}, 0, 0, 0}};
    made->setShape(shape);
    return made;
}

Entity* centredText() {
    auto* made = new Text({1, 2, 0}, "ABC");
    made->setHorizontalMode(TextHorzMode::Center);
    made->setAlignmentPoint({9, 2, 0});
    return made;
}

Entity* alignedText() {
    auto* made = new Text({1, 2, 0}, "ABC");
    made->setHorizontalMode(TextHorzMode::Aligned);
    made->setAlignmentPoint({9, 2, 0});
    return made;
}

Entity* mtext() {
    auto* made = new MText;
    made->setLocation({3, 3, 0});
    return made;
}

// make is a plain function pointer, so only lambdas without captures fit the table.
struct GripListCase {
    const char* name;
    Entity* (*make)();
    std::vector<Point3d> grips;
    std::vector<Point3d> stretch;
};

void PrintTo(const GripListCase& c, std::ostream* out) {
    *out << c.name;
}

// clang-format off
const GripListCase kKinds[] = {
    {"line", []() -> Entity* { return new Line({0, 0, 0}, {10, 0, 0}); },
     {{0, 0, 0}, {10, 0, 0}, {5, 0, 0}}, {{0, 0, 0}, {10, 0, 0}}},
    {"circle", []() -> Entity* { return new Circle({20, 0, 0}, 2); },
     {{20, 0, 0}, {22, 0, 0}, {20, 2, 0}, {18, 0, 0}, {20, -2, 0}}, {{20, 0, 0}}},
    {"arc", []() -> Entity* { return new Arc({0, 0, 0}, 5, 0, geom::kPi / 2); },
     {{5, 0, 0}, {0, 5, 0}, {kDiagonal, kDiagonal, 0}, {0, 0, 0}},
     {{5, 0, 0}, {0, 5, 0}, {kDiagonal, kDiagonal, 0}, {0, 0, 0}}},
    {"point", []() -> Entity* { return new Point({3, 4, 0}); }, {{3, 4, 0}}, {{3, 4, 0}}},
    {"polyline", polyline, {{0, 0, 2}, {10, 0, 2}, {10, 10, 2}}, {{0, 0, 2}, {10, 0, 2}, {10, 10, 2}}},
    {"2-D polyline", polyline2d, {{0, 0, 0}, {10, 0, 0}}, {{0, 0, 0}, {10, 0, 0}}},
    {"left text", []() -> Entity* { return new Text({1, 2, 0}, "ABC"); }, {{1, 2, 0}}, {{1, 2, 0}}},
    {"centred text", centredText, {{9, 2, 0}}, {{9, 2, 0}}},
    {"aligned text", alignedText, {{1, 2, 0}, {9, 2, 0}}, {{1, 2, 0}, {9, 2, 0}}},
    {"multi-line text", mtext, {{3, 3, 0}}, {{3, 3, 0}}},
    {"block reference", []() -> Entity* { return new BlockReference({7, 7, 0}, ObjectId()); }, {{7, 7, 0}},
     {{7, 7, 0}}},
};
// clang-format on

void expectSamePoints(const std::vector<Point3d>& actual, const std::vector<Point3d>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_THAT(actual[i], IsNear(expected[i], {1e-9, 1e-9})) << i;
}

class GripPointsTest : public testsupport::WorkingDrawing,
                       public ::testing::WithParamInterface<GripListCase> {};

TEST_P(GripPointsTest, ListsItsGripsAndStretchPointsAndRefusesWhatItCannotMove) {
    const GripListCase& c = GetParam();
    const ObjectId id = add(c.make());
    // The entity is opened for read first, so the first move must be refused for that reason
    // alone.
    ObjectPtr<Entity> entity(id, OpenMode::ForRead);
    ASSERT_TRUE(entity);
    std::vector<Point3d> grips, stretch;
    ASSERT_EQ(entity->getGripPoints(grips), Status::Ok);
    ASSERT_EQ(entity->getStretchPoints(stretch), Status::Ok);
    expectSamePoints(grips, c.grips);
    expectSamePoints(stretch, c.stretch);

    EXPECT_EQ(entity->moveGripPointsAt({0}, {1, 1, 0}), Status::NotOpenForWrite);
    ASSERT_EQ(entity->upgradeOpen(), Status::Ok);
    const int past = static_cast<int>(grips.size());
    // A list mixing the valid 0 with an index one past the last grip is refused as a whole.
    EXPECT_EQ(entity->moveGripPointsAt({0, past}, {1, 1, 0}), Status::InvalidIndex);
    EXPECT_EQ(entity->moveGripPointsAt({-1}, {1, 1, 0}), Status::InvalidIndex);
    EXPECT_EQ(entity->moveGripPointsAt({}, {1, 1, 0}), Status::Ok);
    std::vector<Point3d> after;
    entity->getGripPoints(after);
    // The unchanged grips show that none of the refused calls moved anything, not even index 0
    // from the mixed list.
    expectSamePoints(after, c.grips);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GripPointsTest, ::testing::ValuesIn(kKinds));

// Stretching a line moves the ends it catches; a stretch that catches both moves the line.
TEST(LineStretch, MovesTheCaughtEnds) {
    Line line({0, 0, 0}, {10, 0, 0});
    // Stretch index 1 is the end point, so only the end moves: (10,0) to (10,2).
    ASSERT_EQ(line.moveStretchPointsAt({1}, {0, 2, 0}), Status::Ok);
    EXPECT_EQ(line.endPoint(), (Point3d{10, 2, 0}));
    EXPECT_EQ(line.startPoint(), (Point3d{0, 0, 0}));
    // Catching both indices moves the whole line by (1,0): the start goes to (1,0) and the end
    // from (10,2) to (11,2).
    ASSERT_EQ(line.moveStretchPointsAt({0, 1}, {1, 0, 0}), Status::Ok);
    EXPECT_EQ(line.startPoint(), (Point3d{1, 0, 0}));
    EXPECT_EQ(line.endPoint(), (Point3d{11, 2, 0}));
}

// Grips listed twice, or an end with the middle, move each point once.
TEST(GripMoves, MoveEachPointOnce) {
    Line line({0, 0, 0}, {10, 0, 0});
    // Indices 0, 2, 0 are start, middle and start again. The middle moves the whole line, and the
    // start still moves only once by (1,0).
    ASSERT_EQ(line.moveGripPointsAt({0, 2, 0}, {1, 0, 0}), Status::Ok);
    EXPECT_EQ(line.startPoint(), (Point3d{1, 0, 0}));
    EXPECT_EQ(line.endPoint(), (Point3d{11, 0, 0}));
    Polyline polyline;
    polyline.addVertexAt(0, {0, 0});
    polyline.addVertexAt(1, {10, 0});
    // Vertex 1 listed twice moves once: (10,0) to (10,3), not (10,6).
    ASSERT_EQ(polyline.moveGripPointsAt({1, 1}, {0, 3, 0}), Status::Ok);
    geom::Point2d moved;
    polyline.getPoint2dAt(1, moved);
    EXPECT_EQ(moved, (geom::Point2d{10, 3}));
}

} // namespace
