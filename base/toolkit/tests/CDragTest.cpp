// The move jig driven from script text: the ghosts each sample draws while the entities are hidden,
// the click that moves them, every other end of the drag that erases them, entities that do not
// open, the entry points that do not drag, and the matrix callbacks.

#include "testing/Drawing.h"
#include "testing/GeomMatchers.h"
#include "testing/Input.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "geom/Angles.h"
#include "hostapp/editor/Jig.h"
#include "shared/CommandLine.h"
#include "shared/InputQueue.h"
#include "shared/ScriptParser.h"
#include "toolkit/CDrag.h"

#include <optional>

namespace {

using namespace cad;
using geom::Point3d;
using testsupport::IsNear;

// The prompt every drag prints; transcript checks compare against it exactly.
const char* const kPrompt = "\n请选择插入点:";

class CDragTest : public testsupport::WorkingDrawing {
protected:
    // Input is cleared before and after each test, so leftover script lines neither feed this test
    // nor leak into the next.
    void SetUp() override { testsupport::clearInput(); }
    void TearDown() override { testsupport::clearInput(); }

    // A reference at the origin of a block holding a circle of radius 1, with one attribute at
    // (1, 0).
    ObjectId addReference() {
        auto* record = new BlockTableRecord;
        // The counter gives each call its own block name (B1, B2, …), so several references in one
        // test do not share a name.
        record->setName("B" + std::to_string(++m_blocks));
        ObjectId block;
        {
            ObjectPtr<BlockTable> table(db.blockTableId(), OpenMode::ForWrite);
            EXPECT_EQ(table->add(record, block), Status::Ok);
        }
        auto* circle = new Circle({0, 0, 0}, 1);
        EXPECT_EQ(record->appendEntity(circle), Status::Ok);
        circle->close();
        record->close();
        const ObjectId reference = add(new BlockReference({0, 0, 0}, block));
        ObjectPtr<BlockReference> opened(reference, OpenMode::ForWrite);
        // Text V, tag T, at (1, 0). Its position shows whether a move carried the attribute along
        // with its reference.
        auto* attribute = new AttributeReference({1, 0, 0}, "V", "T");
        ObjectId attributeId;
        EXPECT_EQ(opened->appendAttribute(attribute, attributeId), Status::Ok);
        attribute->close();
        return reference;
    }

    static ObjectId attributeOf(ObjectId reference) {
        ObjectPtr<BlockReference> opened(reference, OpenMode::ForRead);
        // A reference that does not open, or has no attributes, gives a null id.
        return opened && !opened->attributeIds().empty() ? opened->attributeIds().front() : ObjectId();
    }

    // Where the entity is (a line's start, a reference's or an attribute's position) and whether
    // it is shown; nothing when it is erased.
    struct State {
        Point3d at;
        bool visible;
        bool operator==(const State&) const = default;
    };
    static std::optional<State> stateOf(ObjectId id) {
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        if (!entity)
            return std::nullopt;
        Point3d at;
        // Any other kind keeps a default point, so its state compares on visibility alone.
        if (const auto* line = rxCast<Line>(entity.get()))
            at = line->startPoint();
        else if (const auto* attribute = rxCast<AttributeReference>(entity.get()))
            at = attribute->position();
        else if (const auto* reference = rxCast<BlockReference>(entity.get()))
            at = reference->position();
        return State{at, entity->visible()};
    }

private:
    // Counts the blocks this fixture instance has made, for unique names.
    int m_blocks = 0;
};

TEST_F(CDragTest, GhostsFollowTheSamplesAndTheClickMovesTheEntities) {
    const ObjectId line = addLine();
    const ObjectId reference = addReference();
    // The two "~" lines are cursor samples that pick nothing; "10,20" is the click. "next" stays
    // queued, showing the drag read no further.
    testsupport::feed("~5,0\n~5,5\n10,20\nnext\n");
    Point3d picked;
    EXPECT_EQ(CDrag::Move(picked, ObjectIdArray{line, reference}, kPrompt, {0, 0, 0}), 1);
    // Base (0,0) to click (10,20) moves everything by (10,20), so the attribute at (1,0) lands at
    // (11,20).
    EXPECT_EQ(picked, (Point3d{10, 20, 0}));
    EXPECT_EQ(stateOf(line), (State{{10, 20, 0}, true}));
    EXPECT_EQ(stateOf(reference), (State{{10, 20, 0}, true}));
    EXPECT_EQ(stateOf(attributeOf(reference)), (State{{11, 20, 0}, true}));
    // Only the prompt is printed; samples and the click add nothing.
    EXPECT_EQ(shared::CommandLine::instance().transcript(), kPrompt);
    EXPECT_EQ(shared::InputQueue::instance().peek()->text, "next");

    // Each frame shows the ghost line and the ghost circle, and nothing of the hidden entities or
    // the hidden attribute.
    const std::vector<Point3d> offsets{{5, 0, 0}, {5, 5, 0}, {10, 20, 0}};
    const std::vector<shared::RecordedGraphics>& frames = Jig::lastDragFrames();
    // One frame per sample, the click included: three.
    ASSERT_EQ(frames.size(), offsets.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // The ghost line is the line shifted by the frame's offset, running from the offset to the
        // offset plus (1,1). The ghost circle is centred on the offset.
        ASSERT_EQ(frames[i].size(), 2u);
        EXPECT_EQ(frames[i][0].kind, shared::PrimitiveKind::Polyline);
        EXPECT_EQ(frames[i][0].points,
                  (std::vector<Point3d>{offsets[i], offsets[i] + geom::Vector3d{1, 1, 0}}));
        EXPECT_EQ(frames[i][1].kind, shared::PrimitiveKind::Arc);
        EXPECT_EQ(frames[i][1].arc.center, offsets[i]);
    }
}

// A module's entity whose class is not loaded, kept as a placeholder, cannot be moved: the click
// leaves it where it was, shown again and named on the command line, and moves the rest.
TEST_F(CDragTest, TheClickLeavesAnEntityThatCannotBeMovedAndNamesIt) {
    const geom::Extents3d box{{20, 0, 0}, {25, 5, 0}};
    const ObjectId run = add(testsupport::keptPlaceholder("KqTrayRun", "KQTRAYRUN", box));
    const ObjectId line = addLine();
    // A click with no samples before it.
    testsupport::feed("10,20\n");
    Point3d picked;
    EXPECT_EQ(CDrag::Move(picked, ObjectIdArray{run, line}, kPrompt, {0, 0, 0}), 1);
    EXPECT_EQ(stateOf(line), (State{{10, 20, 0}, true}));
    testsupport::expectLeftWholeAndNamed(run, box, kPrompt);
}

TEST_F(CDragTest, EveryOtherEndOfTheDragErasesTheEntities) {
    struct Case {
        const char* script;
        const char* printed;
    };
    // Cancel, an empty line and running out of input each end the drag without a point. In the
    // last case, a word prints "Invalid point." and the cancel after it ends the drag.
    const Case cases[] = {
        {"~3,3\n*cancel*\n", kPrompt},
        {"~3,3\n\n", kPrompt},
        {"~3,3\n", kPrompt}, // the input ends
        // The drag arms no keyword: a word is refused and the drag goes on.
        {"E\n*cancel*\n", "\n请选择插入点:\nInvalid point."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Cleared per case, so a case's unread lines cannot feed the next.
        testsupport::clearInput();
        const ObjectId line = addLine();
        const ObjectId reference = addReference();
        const ObjectId attribute = attributeOf(reference);
        testsupport::feed(c.script);
        // Seeded with (7,7,7) to show a drag without a point leaves it untouched.
        Point3d picked{7, 7, 7};
        EXPECT_EQ(CDrag::Move(picked, ObjectIdArray{line, reference}, kPrompt, {0, 0, 0}), 0);
        EXPECT_EQ(picked, (Point3d{7, 7, 7}));
        EXPECT_FALSE(stateOf(line));
        EXPECT_FALSE(stateOf(reference));
        // The hidden attribute is erased along with its reference.
        EXPECT_FALSE(stateOf(attribute));
        EXPECT_EQ(shared::CommandLine::instance().transcript(), c.printed);
    }
}

TEST_F(CDragTest, ClickingTheBasePointLeavesTheEntitiesWhereTheyWere) {
    const ObjectId reference = addReference();
    // A zero offset: the reference and its attribute stay where they were but are shown again.
    testsupport::feed("0,0\n");
    Point3d picked{7, 7, 7};
    EXPECT_EQ(CDrag::Move(picked, reference, kPrompt, {0, 0, 0}), 1);
    EXPECT_EQ(picked, (Point3d{0, 0, 0}));
    EXPECT_EQ(stateOf(reference), (State{{0, 0, 0}, true}));
    EXPECT_EQ(stateOf(attributeOf(reference)), (State{{1, 0, 0}, true}));
}

TEST_F(CDragTest, EntitiesThatDoNotOpenAreNeitherHiddenMovedNorErased) {
    const ObjectId locked = addLine();
    // The locked layer keeps this line from opening, so it is never hidden, moved or erased.
    lockEntitysLayer(locked);
    const ObjectId free = addLine();
    testsupport::feed("4,4\n");
    // The point form returns the pick itself.
    EXPECT_EQ(CDrag::Move(ObjectIdArray{locked, free}, kPrompt, {0, 0, 0}), (Point3d{4, 4, 0}));
    EXPECT_EQ(stateOf(locked), (State{{0, 0, 0}, true}));
    EXPECT_EQ(stateOf(free), (State{{4, 4, 0}, true}));

    testsupport::feed("*cancel*\n");
    // On cancel the point form returns the origin, and only the free line is erased.
    EXPECT_EQ(CDrag::Move(ObjectIdArray{locked, free}, kPrompt, {0, 0, 0}), (Point3d{0, 0, 0}));
    EXPECT_EQ(stateOf(locked), (State{{0, 0, 0}, true}));
    EXPECT_FALSE(stateOf(free));
}

TEST_F(CDragTest, PointFormsGiveThePickOrTheOrigin) {
    const ObjectId line = addLine();
    testsupport::feed("~1,1\n2,3,4\n");
    // Base (1,1,1) to pick (2,3,4) is an offset of (1,2,3), so the line's start moves from the
    // origin to (1,2,3).
    EXPECT_EQ(CDrag::Move(line, kPrompt, {1, 1, 1}), (Point3d{2, 3, 4}));
    EXPECT_EQ(stateOf(line), (State{{1, 2, 3}, true}));
    testsupport::feed("\n");
    // An empty line ends the drag: the origin is returned and the line is erased.
    EXPECT_EQ(CDrag::Move(line, kPrompt, {1, 1, 1}), (Point3d{0, 0, 0}));
    EXPECT_FALSE(stateOf(line));
}

TEST_F(CDragTest, RotateAndScaleOnlyKeepTheBasePoint) {
    const ObjectId line = addLine();
    testsupport::feed("5,5\n");
    Point3d picked{7, 7, 7};
    // Rotate and Scale read no input: they return 1 or the origin, print nothing and leave picked,
    // the line and the queued "5,5" alone. Each only sets m_ptBase.
    EXPECT_EQ(CDrag::Rotate(picked, ObjectIdArray{line}, kPrompt, {1, 2, 3}), 1);
    EXPECT_EQ(CDrag::m_ptBase, (Point3d{1, 2, 3}));
    EXPECT_EQ(CDrag::Scale(picked, line, kPrompt, {4, 5, 6}), 1);
    EXPECT_EQ(CDrag::m_ptBase, (Point3d{4, 5, 6}));
    EXPECT_EQ(CDrag::Rotate(line, kPrompt, {7, 8, 9}), (Point3d{0, 0, 0}));
    EXPECT_EQ(CDrag::Scale(ObjectIdArray{line}, kPrompt, {1, 1, 0}), (Point3d{0, 0, 0}));
    EXPECT_EQ(CDrag::m_ptBase, (Point3d{1, 1, 0}));
    EXPECT_EQ(picked, (Point3d{7, 7, 7}));
    EXPECT_EQ(stateOf(line), (State{{0, 0, 0}, true}));
    EXPECT_EQ(shared::CommandLine::instance().transcript(), "");
    EXPECT_EQ(shared::InputQueue::instance().peek()->text, "5,5");
}

TEST_F(CDragTest, MatrixCallbacksTransformAboutTheKeptBasePoint) {
    struct Case {
        int (*callback)(const double[3], double[4][4]);
        Point3d cursor;
        Point3d from;
        Point3d to;
    };
    // Base point (1, 2, 0).
    const Case cases[] = {
        {CDrag::DragMove, {4, 6, 1}, {0, 0, 0}, {3, 4, 1}},
        {CDrag::DragRotate, {1, 5, 0}, {2, 2, 0}, {1, 3, 0}},
        {CDrag::DragRotate, {0, 2, 0}, {2, 2, 5}, {0, 2, 5}},
        {CDrag::DragScale, {3, 2, 0}, {2, 3, 0}, {3, 4, 0}},
    };
    // A null id with an empty prompt only sets the base point (1,2,0) that the callbacks read.
    CDrag::Rotate(ObjectId(), "", {1, 2, 0});
    // Move: cursor minus base is (3,4,1), so the origin goes to (3,4,1). Rotate: cursor (1,5) lies
    // 90° from the base, so (2,2) goes to (1,3). Cursor (0,2) lies 180° from the base, so (2,2,5)
    // goes to (0,2,5), keeping z. Scale: cursor (3,2) is 2 from the base, so (2,3) goes to (3,4).
    for (const Case& c : cases) {
        const double cursor[3] = {c.cursor.x, c.cursor.y, c.cursor.z};
        geom::Matrix3d xform;
        // The callback fills xform's 4×4 entries and returns RTNORM.
        EXPECT_EQ(c.callback(cursor, xform.entry), RTNORM);
        EXPECT_THAT(c.from.transformedBy(xform), IsNear(c.to)) << c.cursor.x << "," << c.cursor.y;
    }
}

} // namespace
