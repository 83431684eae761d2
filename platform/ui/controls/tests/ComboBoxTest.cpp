/*
 * Tests the combo box and its check-list variant. Entries are added, found, selected and deleted
 * through the control's methods, while userAction acts as the person using it. The NotifiedOwner
 * parent records, in order, the notification codes each step sends. Most tests build one control,
 * drive it, then compare its state and the owner's code list.
 */
#include "ui/controls/ComboBox.h"
#include "ui/controls/CheckListCombo.h"

#include "NotifiedOwner.h"

#include <gtest/gtest.h>

namespace {

using testsupport::NotifiedOwner;

// With CbsSort, addString places each entry in case-insensitive order and returns its index. After
// "Alpha" and "delta", "charlie" lands at 1; then "Bravo" also lands at 1, which pushes "charlie"
// to 2 and "delta" to 3.
TEST(ComboBoxTest, SortedCombosAddAtTheirPlaceIgnoringCase) {
    NotifiedOwner owner;
    ui::ComboBox combo(&owner, 10, ui::WsChild | ui::CbsDropDownList | ui::CbsSort);
    combo.addString("delta");
    combo.addString("Alpha");
    EXPECT_EQ(combo.addString("charlie"), 1);
    EXPECT_EQ(combo.addString("Bravo"), 1);
    // Insertion never sorts.
    EXPECT_EQ(combo.insertString(-1, "aardvark"), 4);
    // An index past the count (five entries here) is refused with kListError rather than appended;
    // -1 above means the end.
    EXPECT_EQ(combo.insertString(9, "x"), ui::kListError);
    EXPECT_EQ(combo.itemText(0), "Alpha");
    EXPECT_EQ(combo.itemText(3), "delta");
    EXPECT_EQ(combo.itemText(4), "aardvark");
    // An index past the last entry reads as the empty string, not as an error.
    EXPECT_EQ(combo.itemText(5), "");
}

// findString matches a case-insensitive prefix. It searches from the entry after start and wraps
// to the top, and -1 starts at entry 0. For example, start 2 with "cab" skips "pipe" and finds
// "cab" at 4, and start 4 wraps round to "Cable" at 0.
TEST(ComboBoxTest, FindsByPrefixIgnoringCaseStartingAfterAnIndexAndWrapping) {
    ui::ComboBox combo;
    for (const char* text : {"Cable", "tray", "CABLE tray", "pipe", "cab"})
        combo.addString(text);
    struct Case {
        int start;
        const char* text;
        int expected;
    };
    // An empty prefix matches the first entry searched, so start 3 gives 4. An out-of-range start
    // of 99 still finds "pipe" at 3.
    const Case cases[] = {
        {-1, "cab", 0},
        {0, "cab", 2},
        {2, "cab", 4},
        {4, "CAB", 0},
        {1, "tray", 1},
        {-1, "cable t", 2},
        {-1, "wire", ui::kListError},
        {3, "", 4},
        {99, "pipe", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(combo.findString(c.start, c.text), c.expected) << c.start << " " << c.text;
    // findStringExact needs the whole text, still ignoring case, so "CAB" passes over "Cable" and
    // "CABLE tray" and finds "cab" at 4.
    EXPECT_EQ(combo.findStringExact(-1, "CAB"), 4);
    EXPECT_EQ(combo.findStringExact(-1, "cabl"), ui::kListError);
}

// The current selection and each entry's item data are kept by position. Inserting before the
// selection moves it down and deleting before it moves it up. Deleting the selected entry clears
// both the selection and the shown text.
TEST(ComboBoxTest, SelectionFollowsInsertionsAndDeletions) {
    ui::ComboBox combo;
    combo.addString("a");
    combo.addString("b");
    combo.addString("c");
    combo.setItemData(2, 77);
    EXPECT_EQ(combo.selectString(-1, "C"), 2);
    EXPECT_EQ(combo.text(), "c");
    // A failed selectString leaves the previous selection in place.
    EXPECT_EQ(combo.selectString(-1, "z"), ui::kListError);
    EXPECT_EQ(combo.curSel(), 2);
    combo.insertString(0, "first");
    EXPECT_EQ(combo.curSel(), 3);
    EXPECT_EQ(combo.itemData(3), 77u);
    // deleteString returns the count left: four entries minus one is 3.
    EXPECT_EQ(combo.deleteString(1), 3);
    EXPECT_EQ(combo.curSel(), 2);
    EXPECT_EQ(combo.deleteString(2), 2);
    EXPECT_EQ(combo.curSel(), ui::kListError);
    EXPECT_EQ(combo.text(), "");
    EXPECT_EQ(combo.deleteString(5), ui::kListError);
    EXPECT_EQ(combo.setCurSel(9), ui::kListError);
}

// One "select" action by the user runs the whole drop-down gesture. The owner hears CbnDropDown,
// CbnSelEndOk, CbnCloseUp and CbnSelChange in that order, and the list ends closed.
TEST(ComboBoxTest, UserSelectingNotifiesInTheHostsOrder) {
    NotifiedOwner owner;
    ui::ComboBox combo(&owner, 10);
    combo.addString("red");
    combo.addString("green");
    ASSERT_TRUE(combo.userAction("select", "GREEN"));
    EXPECT_EQ(combo.curSel(), 1);
    EXPECT_EQ(combo.text(), "green");
    EXPECT_FALSE(combo.droppedState());
    EXPECT_EQ(owner.codes,
              (std::vector<unsigned>{ui::CbnDropDown, ui::CbnSelEndOk, ui::CbnCloseUp, ui::CbnSelChange}));

    owner.codes.clear();
    EXPECT_TRUE(combo.userAction("index", "0"));
    EXPECT_EQ(combo.text(), "red");
    // The "index" value must be a whole, in-range number: "2" is past the two entries and "1x" is
    // not a number.
    EXPECT_FALSE(combo.userAction("index", "2"));
    EXPECT_FALSE(combo.userAction("index", "1x"));
    EXPECT_FALSE(combo.userAction("select", "blue"));
    // A drop-down list has no edit field to type in.
    EXPECT_FALSE(combo.userAction("type", "blue"));

    owner.codes.clear();
    // Dropping and then closing without choosing reports CbnSelEndCancel instead of CbnSelEndOk
    // and keeps the selection.
    EXPECT_TRUE(combo.userAction("drop", ""));
    EXPECT_TRUE(combo.droppedState());
    EXPECT_TRUE(combo.userAction("close", ""));
    EXPECT_EQ(owner.codes, (std::vector<unsigned>{ui::CbnDropDown, ui::CbnSelEndCancel, ui::CbnCloseUp}));
    EXPECT_EQ(combo.curSel(), 0);

    // A disabled combo refuses user actions and keeps its selection.
    combo.enableWindow(false);
    EXPECT_FALSE(combo.userAction("index", "1"));
    EXPECT_EQ(combo.curSel(), 0);
}

// In a CbsDropDown combo, typing replaces the edit text and sends CbnEditUpdate before
// CbnEditChange. It also clears the selection, even when the text still prefixes an entry.
TEST(ComboBoxTest, TypingInAnEditableComboChangesTheTextAndDropsTheSelection) {
    NotifiedOwner owner;
    ui::ComboBox combo(&owner, 10, ui::WsChild | ui::CbsDropDown);
    combo.addString("Cable");
    combo.setCurSel(0);
    ASSERT_TRUE(combo.userAction("type", "Cab"));
    EXPECT_EQ(combo.text(), "Cab");
    EXPECT_EQ(combo.curSel(), ui::kListError);
    EXPECT_EQ(owner.codes, (std::vector<unsigned>{ui::CbnEditUpdate, ui::CbnEditChange}));
    // While the list is dropped it follows the typed prefix.
    combo.showDropDown(true);
    // With the list dropped, the typed "ca" selects the matching "Cable", yet the text stays as
    // typed.
    combo.userAction("type", "ca");
    EXPECT_EQ(combo.curSel(), 0);
    EXPECT_EQ(combo.text(), "ca");
    // Deleting the entries of an editable combo keeps its text.
    combo.resetContent();
    EXPECT_EQ(combo.text(), "ca");
}

// The dropped width starts at the combo's own width and never goes below it; setDroppedWidth
// returns the width in force. The height set for entry 0 is also what itemHeight reports for index
// 5, with no entries added.
TEST(ComboBoxTest, DroppedWidthIsAtLeastTheCombosWidth) {
    NotifiedOwner owner;
    ui::ComboBox combo(&owner, 10);
    combo.setWindowPos(0, 0, 120, 200, 0);
    EXPECT_EQ(combo.droppedWidth(), 120);
    EXPECT_EQ(combo.setDroppedWidth(80), 120);
    EXPECT_EQ(combo.setDroppedWidth(300), 300);
    EXPECT_EQ(combo.itemHeight(0), ui::kDefaultItemHeight);
    combo.setItemHeight(0, 20);
    EXPECT_EQ(combo.itemHeight(5), 20);
}

// WmKillFocus while the list is dropped cancels the choice: CbnSelEndCancel and CbnCloseUp come
// before CbnKillFocus.
TEST(ComboBoxTest, LosingTheFocusClosesTheListWithoutTakingAnEntry) {
    NotifiedOwner owner;
    ui::ComboBox combo(&owner, 10);
    combo.addString("a");
    combo.showDropDown(true);
    owner.codes.clear();
    combo.sendMessage(ui::WmKillFocus);
    EXPECT_FALSE(combo.droppedState());
    EXPECT_EQ(owner.codes, (std::vector<unsigned>{ui::CbnSelEndCancel, ui::CbnCloseUp, ui::CbnKillFocus}));
}

// The check-list combo is never editable, even with CbsDropDown. Its text joins the checked
// entries in list order with the separator, ";" by default, whatever order they were checked in.
TEST(CheckListComboTest, WindowTextListsTheCheckedEntries) {
    NotifiedOwner owner;
    ui::CheckListCombo combo(&owner, 20, ui::WsChild | ui::CbsDropDown);
    EXPECT_FALSE(combo.isEditable());
    for (const char* text : {"CATV", "PA", "Security"})
        combo.addString(text);
    combo.setCheck(2, true);
    combo.setCheck(0, true);
    EXPECT_EQ(combo.text(), "CATV;Security");
    EXPECT_EQ(combo.setCheck(3, true), ui::kListError);

    // A "check" value is an entry name, matched ignoring case, followed by 1 or 0, and each change
    // sends one CbnSelChange. Any other state or an unknown name fails.
    ASSERT_TRUE(combo.userAction("check", "pa 1"));
    EXPECT_EQ(combo.text(), "CATV;PA;Security");
    EXPECT_TRUE(combo.userAction("check", "CATV 0"));
    EXPECT_EQ(combo.text(), "PA;Security");
    EXPECT_EQ(owner.codes, (std::vector<unsigned>{ui::CbnSelChange, ui::CbnSelChange}));
    EXPECT_FALSE(combo.userAction("check", "PA 2"));
    EXPECT_FALSE(combo.userAction("check", "Fire 1"));

    // Deleting a checked entry drops its name from the text.
    combo.deleteString(1);
    EXPECT_EQ(combo.text(), "Security");
    combo.setSeparator(",");
    // setCheckedText splits on the current separator and checks exactly the named entries. When a
    // name matches no entry it fails and changes nothing, and an empty string unchecks everything.
    EXPECT_TRUE(combo.setCheckedText("CATV,Security"));
    EXPECT_EQ(combo.text(), "CATV,Security");
    EXPECT_TRUE(combo.getCheck(0));
    EXPECT_FALSE(combo.setCheckedText("Security,Nothing")) << "no entry is named Nothing";
    EXPECT_EQ(combo.text(), "CATV,Security");
    EXPECT_TRUE(combo.setCheckedText(""));
    EXPECT_EQ(combo.text(), "");
}

} // namespace
