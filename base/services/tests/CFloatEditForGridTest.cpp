/*
 * Tests the grid's float edit. It formats a value rounded to its decimal count, with no zero
 * before the point and optional thousands separators. The tests check how typed keys edit that
 * text around the caret, and what defaults come from the locale. Each test sets up the text with
 * `show`, sends keys through userAction, then checks text, caret and value.
 */
#include "services/CFloatEditForGrid.h"

#include <gtest/gtest.h>

namespace {

class CFloatEditForGridTest : public ::testing::Test {
protected:
    // Shows the value with the decimals, then puts the caret at the position.
    void show(double value, int decimals, int caret, bool commas = false) {
        // Commas and decimals are set before SetValue, so the text is built with them. The caret
        // is placed last.
        edit.EnableCommas(commas ? 1 : 0);
        edit.SetDecimals(decimals);
        edit.SetValue(value);
        edit.setSel(caret, caret);
    }
    void type(const std::string& keys) { edit.userAction("type", keys); }

    ui::Window dialog;
    // The edit is a child of the dialog with id 10.
    CFloatEditForGrid edit{&dialog, 10};
};

TEST_F(CFloatEditForGridTest, TheSystemSettingsComeFromTheLocale) {
    EXPECT_EQ(edit.GetDecimalPoint(), '.');
    EXPECT_EQ(edit.GetComma(), ',');
    EXPECT_EQ(edit.GetDecimals(), 2);
    EXPECT_EQ(edit.GetValue(), 0.0);
}

TEST_F(CFloatEditForGridTest, ShowingAValueRoundsAndDropsLeadingZeros) {
    struct Case {
        double value;
        int decimals;
        bool commas;
        const char* text;
    };
    // 9.999 rounds up to "10.00", 0.5 loses its leading zero, and zero decimals give no point at
    // all.
    const Case cases[] = {
        {9.999, 2, false, "10.00"},     {0.5, 2, false, ".50"},   {-0.5, 2, false, "-.50"},
        {2.7, 0, false, "2"},           {-2.7, 0, false, "-2"},   {1234567, 2, true, "1,234,567.00"},
        {-123456, 0, true, "-123,456"}, {123, 2, true, "123.00"}, {0, 2, false, ".00"},
    };
    for (const Case& c : cases) {
        show(c.value, c.decimals, 0, c.commas);
        EXPECT_EQ(edit.text(), c.text) << c.value;
        EXPECT_EQ(edit.caret(), 0);
    }
    show(-0.5, 2, 0); // the old text -.50 keeps exactly one sign
    edit.SetValue(-0.5);
    EXPECT_EQ(edit.text(), "-.50");
}

// In the integer part a digit is inserted: 5|.00 with 3 gives 53.00, caret 2. The point moves the
// caret past itself. Decimal digits overwrite, so 75 replaces 00.
TEST_F(CFloatEditForGridTest, DigitsInsertInTheIntegerPartAndOverwriteTheDecimals) {
    show(5, 2, 1); // 5|.00
    type("3");
    EXPECT_EQ(edit.text(), "53.00");
    EXPECT_EQ(edit.caret(), 2);
    type(".");
    EXPECT_EQ(edit.caret(), 3);
    type("75");
    EXPECT_EQ(edit.text(), "53.75");
    EXPECT_DOUBLE_EQ(edit.GetValue(), 53.75);
    type("9"); // at the end: ignored
    EXPECT_EQ(edit.text(), "53.75");
    type("a ");
    EXPECT_EQ(edit.text(), "53.75");
}

TEST_F(CFloatEditForGridTest, DigitsKeepTheSeparatorsInPlace) {
    // Typing 4 regroups 1234 as "1,234.00". The caret ends at 5, after the 4, counting the comma.
    show(123, 2, 3, true); // 123|.00
    type("4");
    EXPECT_EQ(edit.text(), "1,234.00");
    EXPECT_EQ(edit.caret(), 5);
    EXPECT_DOUBLE_EQ(edit.GetValue(), 1234);
}

TEST_F(CFloatEditForGridTest, TheDecimalPointDropsTheIntegerDigitsAfterTheCaret) {
    show(1234, 2, 2); // 12|34.00
    type(".");
    EXPECT_EQ(edit.text(), "12.00");
    EXPECT_EQ(edit.caret(), 3);
}

TEST_F(CFloatEditForGridTest, BackspaceRemovesASeparatorWithItsDigitAndKeepsTheDecimals) {
    // Backspace just after the comma removes it together with the 1. In the decimals the removed
    // digit is replaced by a zero at the end: 5.2|5 gives 5.50.
    show(1234, 2, 2, true); // 1,|234.00
    type("\b");
    EXPECT_EQ(edit.text(), "234.00");
    EXPECT_EQ(edit.caret(), 0);

    show(5.25, 2, 3); // 5.2|5
    type("\b");
    EXPECT_EQ(edit.text(), "5.50");
    EXPECT_EQ(edit.caret(), 2);

    show(5.25, 2, 2); // 5.|25: the caret first steps over the point
    type("\b");
    EXPECT_EQ(edit.text(), ".25");
    EXPECT_EQ(edit.caret(), 0);
}

TEST_F(CFloatEditForGridTest, DeleteRemovesTheCharacterAfterTheCaret) {
    struct Case {
        double value;
        bool commas;
        int caret;
        const char* text;
        int caretAfter;
    };
    // Delete at 5|.25 steps over the point and removes the 2. The decimals shift left and a zero
    // pads them.
    const Case cases[] = {
        {123, false, 1, "13.00", 1},
        {5.25, false, 1, "5.50", 2}, // steps over the point into the decimals
        {1234, true, 1, "134.00", 1},
        {5.25, false, 4, "5.25", 4}, // at the end: nothing
    };
    for (const Case& c : cases) {
        show(c.value, 2, c.caret, c.commas);
        edit.userAction("key", "Delete");
        EXPECT_EQ(edit.text(), c.text) << c.value;
        EXPECT_EQ(edit.caret(), c.caretAfter) << c.value;
    }
    show(12, 2, 0);
    edit.userAction("key", "Insert");
    EXPECT_EQ(edit.text(), "12.00");
}

TEST_F(CFloatEditForGridTest, SignsToggleALeadingMinus) {
    show(12, 2, 0);
    type("-");
    EXPECT_EQ(edit.text(), "-12.00");
    EXPECT_DOUBLE_EQ(edit.GetValue(), -12);
    type("-");
    EXPECT_EQ(edit.text(), "12.00");
    type("+");
    EXPECT_EQ(edit.text(), "12.00");
    show(0, 2, 0);
    type("-"); // a typed sign survives the value 0
    EXPECT_EQ(edit.text(), "-.00");
    type("5");
    EXPECT_EQ(edit.text(), "-5.00");
}

// The selected "12" is removed first, then 9 is inserted at the caret.
TEST_F(CFloatEditForGridTest, ASelectionIsRemovedBeforeAKey) {
    show(1234.5, 2, 0);
    edit.setSel(0, 2); // 12 of 1234.50
    type("9");
    EXPECT_EQ(edit.text(), "934.50");
    EXPECT_EQ(edit.caret(), 1);
}

TEST_F(CFloatEditForGridTest, ATextThatIsNoNumberIsReadWhenTheFirstKeyArrives) {
    // Text that is no number is replaced by the value of the typed digit.
    edit.setWindowText("abc");
    edit.setSel(0, 0);
    type("5");
    EXPECT_EQ(edit.text(), "5.00");
    EXPECT_DOUBLE_EQ(edit.GetValue(), 5);
}

} // namespace
