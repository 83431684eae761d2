/*
 * Tests the colour combo box, which lists ByBlock, ByLayer, the standard colours, recent colours
 * and an "Other colours..." entry. Each entry maps to a colour index. The colour palette behind
 * "Other colours..." reads its answer from the InputQueue singleton, so the fixture clears that
 * queue before and after each test to keep items from passing between tests.
 */
#include "ui/controls/ColorComboBox.h"
#include "ui/controls/ColorPalette.h"
#include "ui/dialog/Dialog.h"

#include "NotifiedOwner.h"
#include "gfx/AciPalette.h"
#include "shared/InputQueue.h"

#include <gtest/gtest.h>

namespace {

using testsupport::NotifiedOwner;

// Builds a dialog-action item "color pick VALUE", the form the palette takes as its answer.
shared::InputItem pickColor(const std::string& value) {
    return {shared::InputKind::DialogAction, {}, {"color", "pick", value}, {}, 0};
}

class ColorComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override { shared::InputQueue::instance().clear(); }
    void TearDown() override { shared::InputQueue::instance().clear(); }
};

std::vector<std::string> entryTexts(const ui::ComboBox& combo) {
    std::vector<std::string> texts;
    for (int item = 0; item < combo.count(); ++item)
        texts.push_back(combo.itemText(item));
    return texts;
}

// ByBlock maps to index 0, ByLayer to 256 and white (entry 8) to 7. Green, index 3, sits at entry
// 4 behind ByBlock, ByLayer and red. "Other colours..." has no index, and index 30 is not listed
// at all.
TEST_F(ColorComboBoxTest, ListsByBlockByLayerTheStandardColoursAndOtherColours) {
    NotifiedOwner owner;
    ui::ColorComboBox combo(&owner, 256);
    EXPECT_EQ(entryTexts(combo),
              (std::vector<std::string>{"ByBlock", "ByLayer", "red", "yellow", "green", "cyan", "blue",
                                        "magenta", "white", "Other colours..."}));
    EXPECT_EQ(combo.itemColorIndex(0), 0);
    EXPECT_EQ(combo.itemColorIndex(1), 256);
    EXPECT_EQ(combo.itemColorIndex(8), 7);
    EXPECT_EQ(combo.itemColorIndex(9), ui::kListError);
    EXPECT_EQ(combo.findItemByColorIndex(3), 4);
    EXPECT_EQ(combo.findItemByColorIndex(30), ui::kListError);
    EXPECT_EQ(gfx::aciColorName(30), "30");
}

// The flags are set on a deferred combo before create, so the list is filled without ByBlock and
// ByLayer and starts at red.
TEST_F(ColorComboBoxTest, FlagsDecideTheEntriesWhenTheComboIsFilled) {
    NotifiedOwner owner;
    ui::ColorComboBox combo{ui::Window::Deferred{}};
    combo.setUseByBlock(false);
    combo.setUseByLayer(false);
    ASSERT_TRUE(combo.create(&owner, {0, 0, 100, 200}, 259, ui::WsChild | ui::CbsDropDownList));
    EXPECT_EQ(combo.itemText(0), "red");
    EXPECT_EQ(combo.findItemByColorIndex(256), ui::kListError);
}

// Subclassing an existing dialog control fills it too; with only ByBlock turned off, ByLayer comes
// first.
TEST_F(ColorComboBoxTest, AComboThatTakesOverADialogsControlIsFilled) {
    ui::Dialog dialog(ui::DialogTemplate{"colours",
                                         {0, 0, 200, 200},
                                         ui::WsPopup,
                                         {{259, "combobox", "", {0, 0, 100, 200}, ui::CbsDropDownList}}});
    ASSERT_TRUE(dialog.createModeless());
    ui::ColorComboBox combo{ui::Window::Deferred{}};
    combo.setUseByBlock(false);
    ASSERT_TRUE(dialog.subclassDlgItem(259, combo));
    EXPECT_EQ(entryTexts(combo), (std::vector<std::string>{"ByLayer", "red", "yellow", "green", "cyan",
                                                           "blue", "magenta", "white", "Other colours..."}));
    dialog.destroyWindow();
}

// Indexes 257 and -1 are refused. The recent entries go between white and "Other colours...", so
// entries 9 and 10 hold 140 then 30, and "Other colours..." moves to 11. A current colour outside
// the list shows its number as the text.
TEST_F(ColorComboBoxTest, RecentColoursFollowTheStandardOnesMostRecentFirst) {
    ui::ColorComboBox combo;
    EXPECT_TRUE(combo.addColorToRecent(30));
    EXPECT_TRUE(combo.addColorToRecent(140));
    EXPECT_TRUE(combo.addColorToRecent(30));
    EXPECT_TRUE(combo.addColorToRecent(5));
    EXPECT_FALSE(combo.addColorToRecent(257));
    EXPECT_FALSE(combo.addColorToRecent(-1));
    EXPECT_EQ(combo.itemText(9), "140");
    EXPECT_EQ(combo.itemText(10), "30");
    EXPECT_EQ(combo.itemText(11), "Other colours...");
    EXPECT_TRUE(combo.setCurrentColor(77));
    EXPECT_EQ(combo.currentColor(), 77);
    EXPECT_EQ(combo.text(), "77");
}

TEST_F(ColorComboBoxTest, UserChoosesAStandardColour) {
    NotifiedOwner owner;
    ui::ColorComboBox combo(&owner, 256);
    ASSERT_TRUE(combo.userAction("select", "green"));
    EXPECT_EQ(combo.currentColor(), 3);
    EXPECT_EQ(owner.codes.back(), ui::CbnSelChange);
}

// Choosing "Other colours..." consumes the queued pick. Colour 30 becomes current and is listed at
// entry 9, and the owner hears drop-down, end-ok, close-up and selection change in that order.
TEST_F(ColorComboBoxTest, OtherColoursTakesTheColourFromThePalette) {
    NotifiedOwner owner;
    ui::ColorComboBox combo(&owner, 256);
    combo.setCurrentColor(1);
    shared::InputQueue::instance().push(pickColor("30"));
    ASSERT_TRUE(combo.userAction("select", "Other colours..."));
    EXPECT_EQ(combo.currentColor(), 30);
    EXPECT_EQ(combo.text(), "30");
    EXPECT_EQ(combo.itemText(9), "30");
    EXPECT_EQ(owner.codes,
              (std::vector<unsigned>{ui::CbnDropDown, ui::CbnSelEndOk, ui::CbnCloseUp, ui::CbnSelChange}));

    // A cancelled palette keeps the selection and sends no selection change.
    owner.codes.clear();
    shared::InputQueue::instance().push(shared::InputItem::cancel());
    ASSERT_TRUE(combo.userAction("select", "Other colours..."));
    EXPECT_EQ(combo.currentColor(), 30);
    EXPECT_EQ(owner.codes, (std::vector<unsigned>{ui::CbnDropDown, ui::CbnSelEndCancel, ui::CbnCloseUp}));
}

// Each palette starts at colour 9. Values 0 and 256 count only when ByBlock and ByLayer are
// offered, while 257, "12a" and the empty string never count; a refused answer leaves colour 9 and
// stays in the queue.
TEST_F(ColorComboBoxTest, PaletteTakesOnlyItsOwnAnswers) {
    struct Case {
        std::string value;
        bool offerByBlockByLayer;
        bool picked;
        int color;
    };
    const Case cases[] = {
        {"1", false, true, 1},    {"255", false, true, 255}, {"0", false, false, 9},
        {"256", false, false, 9}, {"0", true, true, 0},      {"256", true, true, 256},
        {"257", true, false, 9},  {"12a", false, false, 9},  {"", false, false, 9},
    };
    for (const Case& c : cases) {
        shared::InputQueue& queue = shared::InputQueue::instance();
        queue.clear();
        queue.push(pickColor(c.value));
        ui::ColorPalette palette(9, c.offerByBlockByLayer);
        EXPECT_EQ(palette.pick(), c.picked) << c.value;
        EXPECT_EQ(palette.color(), c.color) << c.value;
        // An item that is no answer stays for what follows.
        EXPECT_EQ(queue.peek() != nullptr, !c.picked) << c.value;
    }
    // An exhausted stream cancels.
    shared::InputQueue::instance().clear();
    ui::ColorPalette palette(9);
    EXPECT_FALSE(palette.pick());
}

} // namespace
