// The display update: an entity appended or modified is drawn once when the outermost command
// ends, when the graphics are flushed or the display is updated; erased entities and entities of a
// drawing that went away are not.

#include "hostapp/display/DisplayUpdate.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/graphics/WorldDraw.h"
#include "hostapp/commands/GripEditing.h"
#include "hostapp/display/DisplayRequests.h"
#include "hostapp/session/CommandStack.h"
#include "testing/ArmedFault.h"
#include "testing/Drawing.h"
#include "testing/HostTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace cad;

// Counts its world draws.
class DrawCounter : public Entity {
    CAD_RX_DECLARE(DrawCounter)
public:
    bool worldDraw(WorldDraw*) const override {
        ++draws;
        return true;
    }
    mutable int draws = 0;
};
CAD_RX_DEFINE(DrawCounter, Entity, "DRAWCOUNTER")

// A draw counter with one grip that moves nothing.
class GripCounter : public DrawCounter {
    CAD_RX_DECLARE(GripCounter)
public:
    Status getGripPoints(std::vector<geom::Point3d>& points) const override {
        points.push_back({0, 0, 0});
        return Status::Ok;
    }
    Status moveGripPointsAt(const std::vector<int>&, const geom::Vector3d&) override {
        return checkWritable();
    }
};
CAD_RX_DEFINE(GripCounter, DrawCounter, "GRIPCOUNTER")

// A module's entity whose draw throws.
class ThrowingDraw : public Entity {
    CAD_RX_DECLARE(ThrowingDraw)
public:
    bool worldDraw(WorldDraw*) const override { throw std::runtime_error("draw failed"); }
};
CAD_RX_DEFINE(ThrowingDraw, Entity, "THROWINGDRAW")

namespace {

class DisplayUpdateTest : public testsupport::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_EQ(DrawCounter::rxInit(), Status::Ok);
        drawChangedEntities(); // what earlier tests left
    }
    void TearDown() override {
        drawChangedEntities();
        DrawCounter::rxUninit();
        HostTest::TearDown();
    }
    int drawsOf(ObjectId id) {
        ObjectPtr<DrawCounter> counter(id, OpenMode::ForRead);
        return counter ? counter->draws : -1;
    }
};

TEST_F(DisplayUpdateTest, AGripEditIsDrawnWhenItEnds) {
    ASSERT_EQ(GripCounter::rxInit(), Status::Ok);
    Database db(true);
    const ObjectId id = testsupport::addEntity(db, new GripCounter);
    drawChangedEntities();
    const int before = drawsOf(id);
    std::string handle;
    {
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        handle = "#" + entity->handle().text();
    }
    EXPECT_EQ(moveEntityGrip(db, handle, "0", "10,0"), std::nullopt);
    EXPECT_EQ(drawsOf(id), before + 1);
    GripCounter::rxUninit();
}

ObjectId appendCounter(Database& db) {
    return testsupport::addEntity(db, new DrawCounter);
}

TEST_F(DisplayUpdateTest, ACommandsChangesAreDrawnOnceWhenItEnds) {
    Database db(true);
    static Database* target = nullptr;
    static ObjectId made;
    target = &db;
    CommandStack& stack = CommandStack::instance();
    ASSERT_EQ(stack.addCommand("DISPLAYTEST", "MAKE", "MAKE", CommandFlag::Modal,
                               [] {
                                   made = appendCounter(*target);
                                   ObjectPtr<DrawCounter> counter(made,
                                                                  OpenMode::ForWrite); // modified as well
                               }),
              Status::Ok);
    ASSERT_EQ(stack.invoke("MAKE"), Status::Ok);
    EXPECT_EQ(drawsOf(made), 1);
    // Nothing changed since: the next command draws nothing.
    ASSERT_EQ(stack.invoke("MAKE"), Status::Ok);
    stack.removeGroup("DISPLAYTEST");
}

TEST_F(DisplayUpdateTest, FlushingAndUpdatingTheDisplayDrawWhatChanged) {
    Database db(true);
    const ObjectId first = appendCounter(db);
    flushGraphics();
    EXPECT_EQ(drawsOf(first), 1);
    { ObjectPtr<DrawCounter> counter(first, OpenMode::ForWrite); }
    const ObjectId erased = appendCounter(db);
    {
        ObjectPtr<DrawCounter> counter(erased, OpenMode::ForWrite);
        counter->erase();
    }
    updateDisplay();
    EXPECT_EQ(drawsOf(first), 2);
    ObjectPtr<DrawCounter> gone(erased, OpenMode::ForRead, true);
    EXPECT_EQ(gone->draws, 0);
}

// The update was not made whole: its caller hears of it, once the others are drawn.
TEST_F(DisplayUpdateTest, ADrawThatThrowsLeavesTheOthersDrawnAndThrowsOn) {
    ASSERT_EQ(ThrowingDraw::rxInit(), Status::Ok);
    Database db(true);
    testsupport::addEntity(db, new ThrowingDraw);
    const ObjectId counter = appendCounter(db);
    EXPECT_THROW(updateDisplay(), std::runtime_error);
    EXPECT_EQ(drawsOf(counter), 1);
    ThrowingDraw::rxUninit();
}

TEST_F(DisplayUpdateTest, ADrawingThatGoesAwayIsForgotten) {
    {
        Database db(true);
        appendCounter(db);
    }
    // An open the update tried would fail here before it looked at the id: there must be none, for
    // every id it could try names an object of the destroyed drawing.
    const testsupport::ArmedFault opens(Database::openFault(OpenMode::ForRead), 1);
    updateDisplay();
    EXPECT_FALSE(opens.failed()) << "the update opened an object of a destroyed drawing";
}

} // namespace
