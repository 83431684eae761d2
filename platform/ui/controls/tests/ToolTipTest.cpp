/*
 * Checks that a tool tip on a dialog shows the text of the tool under relayed mouse moves. A tool
 * can be a whole child window, or a rectangle of the dialog given with an id. A button press
 * clears the shown text, and a move outside every tool shows nothing. Deactivating the tip, or
 * deleting a tool, leaves no text, and updating a deleted tool fails.
 */
#include "ui/controls/ToolTip.h"

#include <gtest/gtest.h>

namespace {

// Builds a mouse message for `window` with `point` packed into the lParam, in that window's
// coordinates.
ui::Message mouseAt(ui::Window& window, unsigned message, ui::Point point) {
    return {&window, message, 0, ui::lParamFromPoint(point)};
}

TEST(ToolTipTest, RelayedMovesShowTheTipOfTheToolUnderTheMouse) {
    ui::Window dialog;
    dialog.setWindowPos(0, 0, 300, 200, 0);
    ui::Window button(&dialog, 1);
    button.setWindowPos(10, 10, 80, 24, 0);
    ui::ToolTip tip(&dialog);
    ASSERT_TRUE(tip.addTool(&button, "Add a row"));
    const ui::Rect area{100, 100, 150, 150};
    ASSERT_TRUE(tip.addTool(&dialog, "Preview", &area, 7));
    EXPECT_EQ(tip.toolCount(), 2);

    tip.relayEvent(mouseAt(button, ui::WmMouseMove, {5, 5}));
    EXPECT_EQ(tip.shownText(), "Add a row");
    tip.relayEvent(mouseAt(dialog, ui::WmMouseMove, {120, 120}));
    EXPECT_EQ(tip.shownText(), "Preview");
    tip.relayEvent(mouseAt(dialog, ui::WmLButtonDown, {120, 120}));
    EXPECT_EQ(tip.shownText(), "");
    tip.relayEvent(mouseAt(dialog, ui::WmMouseMove, {20, 120}));
    EXPECT_EQ(tip.shownText(), "");

    EXPECT_TRUE(tip.updateTipText("Delete", &button));
    EXPECT_EQ(tip.toolText(&button), "Delete");
    tip.activate(false);
    tip.relayEvent(mouseAt(button, ui::WmMouseMove, {5, 5}));
    EXPECT_EQ(tip.shownText(), "");
    tip.delTool(&button);
    EXPECT_EQ(tip.toolText(&button), "");
    EXPECT_FALSE(tip.updateTipText("x", &button));
}

} // namespace
