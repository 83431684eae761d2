// CKQBlkAtt's moving of single attributes and its layouts of attribute groups in columns and rows.

#include "BlockDrawing.h"

#include "cad/ObjectPtr.h"
#include "toolkit/CKQBlkAtt.h"

namespace {

using namespace cad;
using geom::Point3d;

// Each test starts with an empty block "EQ" and one reference to it at the origin. The helpers
// attach attributes to whatever `ref` currently holds.
class CKQBlkAttLayoutTest : public testsupport::BlockDrawing {
protected:
    void SetUp() override {
        BlockDrawing::SetUp();
        block = addBlock("EQ", {});
        ref = addReference(block, {0, 0, 0});
    }

    // A left-aligned attribute at `at` of that height.
    ObjectId attribute(const std::string& tag, const std::string& text, Point3d at, double height = 2.5) {
        // The attribute goes onto the current `ref`, so a test that replaces `ref` gives later
        // attributes to the new reference.
        return addAttribute(ref, new AttributeReference(at, text, tag, height));
    }

    // A snapshot of an attribute's placement.
    struct Placed {
        Point3d position;
        Point3d alignment;
        TextHorzMode horizontal;
        double width;
        double height;
    };
    // Width and height come from the geometric extents, so they measure the drawn text rather than
    // the nominal height. A failing extents call shows up as a test failure instead of passing
    // unnoticed.
    static Placed placed(ObjectId att) {
        ObjectPtr<AttributeReference> open(att, OpenMode::ForRead);
        geom::Extents3d box;
        EXPECT_EQ(open->getGeomExtents(box), Status::Ok);
        return {open->position(), open->alignmentPoint(), open->horizontalMode(),
                box.maxPoint.x - box.minPoint.x, box.maxPoint.y - box.minPoint.y};
    }
    // Each coordinate is compared on its own, within 1e-9.
    static void expectNear(Point3d actual, Point3d expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-9);
        EXPECT_NEAR(actual.y, expected.y, 1e-9);
        EXPECT_NEAR(actual.z, expected.z, 1e-9);
    }

    ObjectId block;
    ObjectId ref;
};

// The three MoveTag overloads treat alignment differently. Moving by an offset shifts a
// right-aligned attribute's alignment point along with its position, (5, 1) to (7, 4), but leaves
// a left-aligned one's at (1, 1). Moving to a point sets the position of a left-aligned attribute
// but the alignment point of a right-aligned one, whose position then stays at (3, 4).
TEST_F(CKQBlkAttLayoutTest, MovesTheAlignmentPointOnlyWhereItPlacesTheText) {
    const ObjectId left = attribute("L", "x", {1, 1, 0});
    auto* right = new AttributeReference({1, 1, 0}, "x", "R");
    right->setHorizontalMode(TextHorzMode::Right);
    right->setAlignmentPoint({5, 1, 0});
    const ObjectId rightId = addAttribute(ref, right);

    CKQBlkAtt::MoveTag(left, 2, 3);
    CKQBlkAtt::MoveTag(rightId, geom::Vector3d{2, 3, 0});
    expectNear(placed(left).position, {3, 4, 0});
    expectNear(placed(left).alignment, {1, 1, 0});
    expectNear(placed(rightId).position, {3, 4, 0});
    expectNear(placed(rightId).alignment, {7, 4, 0});

    // Each write-open pointer is closed before placed() opens the same attribute again for
    // reading.
    ObjectPtr<AttributeReference> openLeft(left, OpenMode::ForWrite);
    CKQBlkAtt::MoveTag(openLeft.get(), Point3d{10, 10, 0});
    openLeft.close();
    ObjectPtr<AttributeReference> openRight(rightId, OpenMode::ForWrite);
    CKQBlkAtt::MoveTag(openRight.get(), Point3d{20, 20, 0});
    openRight.close();
    expectNear(placed(left).position, {10, 10, 0});
    expectNear(placed(rightId).alignment, {20, 20, 0});
    expectNear(placed(rightId).position, {3, 4, 0});
}

// Every spec whose leading field is not "2" stacks upwards, including "0", "x" and "-2". Each
// attribute keeps its x, and the first one stays put. For "2*A*B*C*", with A measured at height h,
// B moves to y = 10 - h and C moves to 10 - h - height of B.
TEST_F(CKQBlkAttLayoutTest, AColumnStacksEachAttributeByTheHeightOfTheOneBefore) {
    struct Case {
        const char* spec;
        double direction; // -1 downwards, +1 upwards
    };
    for (const Case& c :
         {Case{"2*A*B*C*", -1}, Case{"0*A*B*C", 1}, Case{"x*A*B*C*", 1}, Case{"-2*A*B*C*", 1}}) {
        SCOPED_TRACE(c.spec);
        // A fresh reference per case keeps earlier moves from carrying over. The attributes of
        // earlier cases stay on the old reference.
        ref = addReference(block, {0, 0, 0});
        const ObjectId a = attribute("A", "first", {4, 10, 0}, 2.5);
        const ObjectId b = attribute("B", "second", {7, 0, 0}, 1);
        const ObjectId cId = attribute("C", "third", {9, -3, 0}, 3);
        // The heights are taken before the move, since the expected positions are derived from
        // them.
        const Placed before[] = {placed(a), placed(b), placed(cId)};
        // The empty first spec is passed over, and the layout in the second still runs and returns
        // 1.
        StringArray specs{"", c.spec};
        EXPECT_EQ(CKQBlkAtt::MoveAllTag(ref, specs), 1);
        const double bY = 10 + c.direction * before[0].height;
        expectNear(placed(a).position, {4, 10, 0});
        expectNear(placed(b).position, {7, bY, 0});
        expectNear(placed(cId).position, {9, bY + c.direction * before[1].height, 0});
    }
}

// The first attribute sets the row's mode and baseline. Each following attribute becomes
// right-aligned, and its alignment point sits one preceding width further left: B at 50 - widthA
// and C at 50 - widthA - widthB, all at y 20. The spec works without a trailing asterisk.
TEST_F(CKQBlkAttLayoutTest, ARightAlignedRowRunsLeftwardsOnTheFirstAttributesBaseLine) {
    auto* first = new AttributeReference({0, 0, 0}, "first", "A");
    first->setHorizontalMode(TextHorzMode::Right);
    first->setAlignmentPoint({50, 20, 0});
    const ObjectId a = addAttribute(ref, first);
    const ObjectId b = attribute("B", "second", {3, 4, 0});
    const ObjectId cId = attribute("C", "third", {5, 6, 0});
    const double widthA = placed(a).width;
    const double widthB = placed(b).width;
    StringArray specs{"1*A*B*C"};
    EXPECT_EQ(CKQBlkAtt::MoveAllTag(ref, specs), 1);
    for (ObjectId id : {a, b, cId})
        EXPECT_EQ(placed(id).horizontal, TextHorzMode::Right);
    expectNear(placed(a).alignment, {50, 20, 0});
    expectNear(placed(b).alignment, {50 - widthA, 20, 0});
    expectNear(placed(cId).alignment, {50 - widthA - widthB, 20, 0});
}

// A left-aligned first attribute makes the row run rightwards. B is switched from centred to
// left-aligned, and its position becomes A's x plus A's width at A's y.
TEST_F(CKQBlkAttLayoutTest, ALeftAlignedRowRunsRightwards) {
    const ObjectId a = attribute("A", "first", {1, 2, 0});
    auto* second = new AttributeReference({0, 0, 0}, "second", "B");
    second->setHorizontalMode(TextHorzMode::Center);
    second->setAlignmentPoint({30, 30, 0});
    const ObjectId b = addAttribute(ref, second);
    const double widthA = placed(a).width;
    StringArray specs{"3*A*B*"};
    EXPECT_EQ(CKQBlkAtt::MoveAllTag(ref, specs), 1);
    EXPECT_EQ(placed(b).horizontal, TextHorzMode::Left);
    expectNear(placed(a).position, {1, 2, 0});
    expectNear(placed(b).position, {1 + widthA, 2, 0});
}

TEST_F(CKQBlkAttLayoutTest, LeavesAttributesWithoutTextAndNegativeOddModesAlone) {
    const ObjectId a = attribute("A", "first", {0, 10, 0});
    const ObjectId empty = attribute("B", "", {5, 5, 0});
    const ObjectId c = attribute("C", "third", {7, 0, 0});
    // The spec "-1" moves nothing, yet the call still reports 1.
    StringArray ignored{"-1*A*C*"};
    EXPECT_EQ(CKQBlkAtt::MoveAllTag(ref, ignored), 1);
    expectNear(placed(c).position, {7, 0, 0});

    const double heightA = placed(a).height;
    // B has no text, so it keeps (5, 5). C is stacked directly under A, at 10 - heightA, as if B
    // were not in the list.
    StringArray column{"2*A*B*C*"};
    EXPECT_EQ(CKQBlkAtt::MoveAllTag(ref, column), 1);
    expectNear(placed(empty).position, {5, 5, 0});
    expectNear(placed(c).position, {7, 10 - heightA, 0});
}

// MoveAllTag returns 0 when every spec is empty, when the id is a line and when the id is null.
TEST_F(CKQBlkAttLayoutTest, NothingIsLaidOutWithoutALayoutOrAReference) {
    attribute("A", "first", {0, 10, 0});
    StringArray none{"", ""};
    EXPECT_EQ(CKQBlkAtt::MoveAllTag(ref, none), 0);
    StringArray specs{"2*A*"};
    EXPECT_EQ(CKQBlkAtt::MoveAllTag(addLine(), specs), 0);
    EXPECT_EQ(CKQBlkAtt::MoveAllTag(ObjectId(), specs), 0);
}

} // namespace
