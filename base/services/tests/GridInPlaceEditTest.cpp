/*
 * Tests the grid's in-place editor as it opens and closes. Each test opens one editor as child 8
 * of a recording dialog, for row 2 and column 3. The test then drives it with key actions, typed
 * characters, EndEdit or a focus change. The checks cover the end-of-edit notifications the dialog
 * collects.
 */
#include "testing/GridNotifications.h"

#include "services/CGridInPlaceEdit.h"
#include "ui/MessageQueue.h"

#include <gtest/gtest.h>

namespace {

class GridInPlaceEditTest : public ::testing::Test {
protected:
    // The pump runs the messages the constructor posted, such as the starting key, so the editor's
    // text and selection are settled before the test reads them.
    CGridInPlaceEdit* open(unsigned firstKey, const std::string& text = "5.00") {
        ui::Rect rect{10, 10, 90, 30};
        auto* editor = new CGridInPlaceEdit(&dialog, rect, 0, 8, 2, 3, text, firstKey);
        ui::pumpMessages();
        return editor;
    }
    // The editor is looked up by its id, 8, so a closed editor reads as gone.
    bool isOpen() const { return dialog.child(8) != nullptr; }
    void key(const std::string& name) {
        if (ui::Window* editor = dialog.child(8))
            editor->userAction("key", name);
    }

    testsupport::NotifyRecorder dialog{800, 600};
};

TEST_F(GridInPlaceEditTest, StartedByAClickItSelectsAllAndArrowKeysMoveTheCaret) {
    CGridInPlaceEdit* editor = open(ui::VkLButton);
    EXPECT_EQ(ui::focusWindow(), editor);
    // A click start selects the whole text: "5.00" has 4 characters, so the selection is 0 to 4.
    EXPECT_EQ(editor->getSel(), (ui::Edit::Selection{0, 4}));
    EXPECT_NE(editor->style() & ui::WsBorder, 0u);
    // Unlike a typed start (next test), an edit started by a click keeps arrow keys inside the
    // editor.
    key("Left");
    ASSERT_TRUE(isOpen());
    editor->EndEdit();
    EXPECT_FALSE(isOpen());
    ASSERT_EQ(dialog.ends.size(), 1u);
    EXPECT_EQ(dialog.ends[0].item.text, "5.00");
    // A param of 0 marks an end that no key caused.
    EXPECT_EQ(dialog.ends[0].item.param, 0);
    EXPECT_EQ(dialog.ends[0].header.idFrom, 8);
}

TEST_F(GridInPlaceEditTest, StartedByADigitItTypesTheDigitAndTheFirstArrowEnds) {
    CGridInPlaceEdit* editor = open('7');
    EXPECT_EQ(editor->text(), "7.00");
    EXPECT_DOUBLE_EQ(editor->GetValue(), 7);
    key("Left");
    EXPECT_FALSE(isOpen());
    ASSERT_EQ(dialog.ends.size(), 1u);
    EXPECT_EQ(dialog.ends[0].item.row, 2);
    EXPECT_EQ(dialog.ends[0].item.col, 3);
    EXPECT_EQ(dialog.ends[0].item.text, "7.00");
    // The ending key travels in the notification's param.
    EXPECT_EQ(dialog.ends[0].item.param, ui::LParam{ui::VkLeft});
}

TEST_F(GridInPlaceEditTest, EscapeReportsTheInitialText) {
    CGridInPlaceEdit* editor = open('7');
    editor->userAction("type", "8");
    editor->userAction("type", "\x1b");
    EXPECT_FALSE(isOpen());
    ASSERT_EQ(dialog.ends.size(), 1u);
    // Escape reports the opening text even though "8" was typed after the "7".
    EXPECT_EQ(dialog.ends[0].item.text, "5.00");
    EXPECT_EQ(dialog.ends[0].item.param, ui::LParam{ui::VkEscape});
}

TEST_F(GridInPlaceEditTest, BackspaceAndEnterStartsPutTheCaretAtTheEnd) {
    CGridInPlaceEdit* editor = open(ui::VkReturn, "12.50");
    // "12.50" has 5 characters, so the caret sits at 5 with nothing selected.
    EXPECT_EQ(editor->getSel(), (ui::Edit::Selection{5, 5}));
    editor->EndEdit();
    // After EndEdit, child 8 is gone, so a second editor can take the same id.
    editor = open(ui::VkBack, "12.55");
    EXPECT_EQ(editor->text(), "12.50"); // the posted Backspace took the last decimal
    editor->userAction("type", "\t");
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(dialog.ends.back().item.param, ui::LParam{ui::VkTab});
}

TEST_F(GridInPlaceEditTest, LosingTheFocusEndsTheEditOnce) {
    open(ui::VkLButton);
    dialog.setFocus();
    EXPECT_FALSE(isOpen());
    // Losing the focus yields exactly one notification, not one per closing path.
    EXPECT_EQ(dialog.ends.size(), 1u);
}

} // namespace
