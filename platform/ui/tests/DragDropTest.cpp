// The drag loop of a data source: a release already queued ends it at once; otherwise it follows
// the scripted user's moves over the windows of the drag's top-level window to the drop on a
// window that takes drops, escape, or the first item that is no part of the drag. Every drag is
// logged with what it offered and what became of it.

#include "ui/DragDrop.h"

#include "shared/InputQueue.h"
#include "ui/MessageQueue.h"
#include "ui/Window.h"
#include "ui/dialog/Keyboard.h"
#include "ui/dialog/ScriptedUser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A window that takes drops at x below 50 (copies only with Control held) and records what it is
// told, one line each.
class Bin : public ui::Window, public ui::DropTarget {
public:
    // Sits at x 100 to 200 of its parent and registers itself as its own drop target; the
    // destructor revokes that registration.
    Bin(ui::Window* parent, int id) : Window(parent, id) {
        setWindowPos(100, 0, 100, 100, ui::NoZOrder);
        ui::registerDropTarget(*this, *this);
    }
    ~Bin() override { ui::revokeDropTarget(*this); }
    std::vector<std::string> told;

    ui::DropEffect dragOver(const ui::DataSource&, unsigned allowed, unsigned keys,
                            ui::Point point) override {
        // Points arrive in the bin's client coordinates, as the case for the label inside it
        // shows.
        told.push_back("over " + std::to_string(point.x) + "," + std::to_string(point.y));
        // From x 50 rightward nothing is accepted, which the case "released where the bin takes
        // nothing" relies on.
        if (point.x >= 50)
            return ui::DropEffectNone;
        // Copy when Control is held or move is not allowed, else move. With Copy|Move allowed and
        // no keys this gives Move, the first case's effect.
        return (keys & ui::MkControl) || !(allowed & ui::DropEffectMove) ? ui::DropEffectCopy
                                                                         : ui::DropEffectMove;
    }
    void dragLeave() override { told.push_back("leave"); }
    bool drop(const ui::DataSource& data, ui::DropEffect effect, ui::Point point) override {
        // The effect is logged as its number: the cases show 1 for a copy and 2 for a move.
        told.push_back("drop " + data.data().at(ui::CfText) + " " + std::to_string(effect) + " at " +
                       std::to_string(point.x) + "," + std::to_string(point.y));
        // Every drop offered here is reported as taken.
        return true;
    }
};

class DragDropTest : public ::testing::Test {
protected:
    // Drag log, held keys and input queue are process-wide, so each test starts with them empty
    // and TearDown empties them again.
    void SetUp() override {
        ui::clearDragLog();
        ui::releaseKeys();
        shared::InputQueue::instance().clear();
        top.setWindowPos(0, 0, 400, 300, ui::NoZOrder);
    }
    void TearDown() override {
        ui::releaseKeys();
        shared::InputQueue::instance().clear();
    }

    // Drags "泵" from the source, the mouse held in it, through the actions.
    ui::DropEffect drag(const std::vector<shared::InputItem>& actions, unsigned allowed) {
        // Queued before the drag starts, so the loop reads these scripted moves from the input
        // queue.
        shared::InputQueue::instance().push(actions);
        // The drag begins as if the left button were held down in the source, which has the
        // capture. Every case expects the capture released afterwards.
        source.setCapture();
        ui::setKeyDown(ui::VkLButton, true);
        ui::DataSource data;
        data.cacheText(ui::CfText, "泵");
        // Returns the effect the drag ended with, or DropEffectNone when nothing was dropped.
        return data.doDragDrop(allowed);
    }

    ui::Window top;
    ui::Window source{&top, 1};
    Bin bin{&top, 2};
    // A window inside the bin: a drag over it is over the bin.
    ui::Window label{&bin, 3};
};

TEST_F(DragDropTest, AReleaseAlreadyQueuedEndsTheLoopWithNoDrop) {
    ui::Window other;
    // The button-up already queued for another window ends the drag before any scripted item is
    // read. The drag takes that button-up and leaves the earlier mouse move queued.
    source.setCapture();
    other.postMessage(ui::WmMouseMove);
    other.postMessage(ui::WmLButtonUp);
    shared::InputQueue::instance().push(ui::dialogAction("2", "lbuttonup", "10,10"));
    ui::DataSource data;
    data.cacheText(ui::CfText, "泵");
    EXPECT_EQ(data.doDragDrop(ui::DropEffectCopy), ui::DropEffectNone);
    EXPECT_EQ(ui::captureWindow(), nullptr);
    ui::Message left;
    EXPECT_FALSE(ui::peekMessage(left, nullptr, ui::WmLButtonUp, ui::WmLButtonUp, false));
    EXPECT_TRUE(ui::peekMessage(left, nullptr, ui::WmMouseMove, ui::WmMouseMove, true));
    EXPECT_TRUE(bin.told.empty());
    EXPECT_NE(shared::InputQueue::instance().peek(), nullptr) << "the user's actions stay";

    // A drag that ends at once is still logged, with its data, its allowed effects and that the
    // button was released.
    ASSERT_EQ(ui::dragLog().size(), 1u);
    EXPECT_EQ(ui::dragLog()[0].data.at(ui::CfText), "泵");
    EXPECT_TRUE(ui::dragLog()[0].released);
    EXPECT_EQ(ui::dragLog()[0].allowedEffects, unsigned{ui::DropEffectCopy});
    ui::clearDragLog();
    EXPECT_TRUE(ui::dragLog().empty());
}

TEST_F(DragDropTest, TheLoopFollowsTheUserToTheDropEscapeOrTheFirstItemThatIsNoPartOfIt) {
    using ui::dialogAction;
    // released records a button release rather than a cancel, a key or a foreign item. itemsLeft
    // counts the input items the drag left in the queue. A typed line, or an action on control 9,
    // which the top window lacks, ends the drag and stays queued. A cancel or the Escape key ends
    // it and is taken.
    const struct {
        const char* name;
        std::vector<shared::InputItem> actions;
        unsigned allowed;
        ui::DropEffect effect;
        std::vector<std::string> told;
        bool released;
        std::size_t itemsLeft;
    } cases[] = {
        {"moved over the bin and released there: a move",
         {dialogAction("1", "mousemove", "5,5"), dialogAction("2", "mousemove", "10,20"),
          dialogAction("2", "lbuttonup", "12,20")},
         ui::DropEffectCopy | ui::DropEffectMove,
         ui::DropEffectMove,
         {"over 10,20", "over 12,20", "drop 泵 2 at 12,20"},
         true,
         0},
        {"Control held meanwhile: a copy",
         {dialogAction("2", "ctrl", "down"), dialogAction("2", "lbuttonup", "12,20")},
         ui::DropEffectCopy | ui::DropEffectMove,
         ui::DropEffectCopy,
         {"over 12,20", "drop 泵 1 at 12,20"},
         true,
         0},
        {"over a window inside the bin, in the bin's coordinates",
         {dialogAction("3", "lbuttonup", "1,2")},
         ui::DropEffectCopy,
         ui::DropEffectCopy,
         {"over 1,2", "drop 泵 1 at 1,2"},
         true,
         0},
        {"released where the bin takes nothing",
         {dialogAction("2", "mousemove", "10,20"), dialogAction("2", "lbuttonup", "60,20")},
         ui::DropEffectCopy,
         ui::DropEffectNone,
         {"over 10,20", "over 60,20", "leave"},
         true,
         0},
        {"moved off the bin and released elsewhere",
         {dialogAction("2", "mousemove", "10,20"), dialogAction("1", "lbuttonup", "5,5")},
         ui::DropEffectCopy,
         ui::DropEffectNone,
         {"over 10,20", "leave"},
         true,
         0},
        {"escape",
         {dialogAction("2", "mousemove", "10,20"), shared::InputItem::cancel()},
         ui::DropEffectCopy,
         ui::DropEffectNone,
         {"over 10,20", "leave"},
         false,
         0},
        {"the Escape key",
         {dialogAction("1", "key", "Escape")},
         ui::DropEffectCopy,
         ui::DropEffectNone,
         {},
         false,
         0},
        {"a typed line ends the drag and stays",
         {dialogAction("2", "mousemove", "10,20"), shared::InputItem::typed("LINE")},
         ui::DropEffectCopy,
         ui::DropEffectNone,
         {"over 10,20", "leave"},
         false,
         1},
        {"a control the drag's window lacks ends it and stays",
         {dialogAction("9", "lbuttonup", "10,20")},
         ui::DropEffectCopy,
         ui::DropEffectNone,
         {},
         false,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case resets the bin's record, the log, the queue and the keys, so a Control left
        // down by one case does not change the next.
        bin.told.clear();
        ui::clearDragLog();
        shared::InputQueue::instance().clear();
        ui::releaseKeys();
        EXPECT_EQ(drag(c.actions, c.allowed), c.effect);
        EXPECT_EQ(bin.told, c.told);
        ASSERT_EQ(ui::dragLog().size(), 1u);
        EXPECT_EQ(ui::dragLog()[0].released, c.released);
        EXPECT_EQ(ui::dragLog()[0].effect, c.effect);
        EXPECT_EQ(ui::captureWindow(), nullptr);
        // Drains the queue and counts what the drag left, so the next case also starts empty.
        std::size_t left = 0;
        while (shared::InputQueue::instance().peek()) {
            shared::InputQueue::instance().pop();
            ++left;
        }
        EXPECT_EQ(left, c.itemsLeft);
    }
}

TEST_F(DragDropTest, ADisabledOrRevokedWindowTakesNoDrop) {
    // The bin is disabled, then enabled but revoked; neither time is it asked about the drag, and
    // the release over it drops nothing.
    bin.enableWindow(false);
    EXPECT_EQ(drag({ui::dialogAction("2", "lbuttonup", "10,20")}, ui::DropEffectCopy), ui::DropEffectNone);
    bin.enableWindow(true);
    ui::revokeDropTarget(bin);
    EXPECT_EQ(drag({ui::dialogAction("2", "lbuttonup", "10,20")}, ui::DropEffectCopy), ui::DropEffectNone);
    EXPECT_TRUE(bin.told.empty());
}

} // namespace
