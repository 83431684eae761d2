/*
 * Tests the edit box through its methods, user actions and messages. Each fixture test starts from
 * "hello", with the owner's code list cleared and no keys held, because the key state is global
 * and would leak between tests. Typed characters pass the parent's preTranslateMessage before the
 * box sees them, and positions are byte offsets into the stored text. The later group checks
 * multiline boxes, whose CR LF line breaks count as one character for moves and deletes.
 */
#include "ui/controls/Edit.h"

#include "ui/dialog/Keyboard.h"

#include "NotifiedOwner.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A parent that records the notifications of its controls and can swallow typed characters.
class Recorder : public testsupport::NotifiedOwner {
public:
    // The character code the parent swallows; 0 by default.
    unsigned swallowedChar = 0;

    // Returning true consumes the message so the edit never sees it. Only WmChar with the chosen
    // code is swallowed.
    bool preTranslateMessage(ui::Message& message) override {
        return message.id == ui::WmChar && message.wParam == swallowedChar;
    }
};

struct EditFixture : ::testing::Test {
    Recorder dialog;
    ui::Edit edit{&dialog, 1001};

    void SetUp() override {
        // The shared key state is released both before and after each test.
        ui::releaseKeys();
        edit.setWindowText("hello");
        // Clearing after setWindowText drops the EnUpdate and EnChange it sent, so each test sees
        // only its own codes.
        dialog.codes.clear();
    }
    void TearDown() override { ui::releaseKeys(); }
};

// Each typed character is a separate edit, so there is one EnUpdate, EnChange pair per letter. "E"
// replaces "ell" (1..4), giving "hEo", then "L" goes in at 2, leaving the caret at 3.
TEST_F(EditFixture, TypingReplacesTheSelectionAndTellsTheOwner) {
    edit.setSel(1, 4);
    ASSERT_TRUE(edit.userAction("type", "EL"));
    EXPECT_EQ(edit.text(), "hELo");
    EXPECT_EQ(edit.getSel(), (ui::Edit::Selection{3, 3}));
    EXPECT_EQ(dialog.codes, (std::vector<unsigned>{ui::EnUpdate, ui::EnChange, ui::EnUpdate, ui::EnChange}));
    EXPECT_EQ(edit.scrolledTo(), 3);
}

TEST_F(EditFixture, SettingTheTextPutsTheCaretAtTheStart) {
    edit.setSel(2, 5);
    edit.setWindowText("abc");
    EXPECT_EQ(edit.text(), "abc");
    EXPECT_EQ(edit.getSel(), (ui::Edit::Selection{0, 0}));
    EXPECT_EQ(dialog.codes, (std::vector<unsigned>{ui::EnUpdate, ui::EnChange}));
}

// Without Shift, Left or Right on a selection collapses it to its start or end. With Shift the
// anchor stays and the caret moves to the key's target. Moves stop at 0 and at the text length, 5,
// and none of them changes the text or notifies.
TEST_F(EditFixture, KeysMoveTheCaretAndShiftExtendsTheSelection) {
    struct Case {
        int start, end;
        const char* key;
        bool shift;
        ui::Edit::Selection expected;
        int caret;
    };
    const Case cases[] = {
        {2, 2, "Left", false, {1, 1}, 1}, {0, 0, "Left", false, {0, 0}, 0},
        {1, 4, "Left", false, {1, 1}, 1}, {1, 4, "Right", false, {4, 4}, 4},
        {2, 2, "Home", true, {0, 2}, 0},  {2, 2, "End", true, {2, 5}, 5},
        {2, 3, "Right", true, {2, 4}, 4}, {5, 5, "Right", false, {5, 5}, 5},
    };
    for (const Case& c : cases) {
        // Shift is set or cleared for every case, because the key state persists across
        // iterations.
        ui::setKeyDown(ui::VkShift, c.shift);
        edit.setSel(c.start, c.end);
        ASSERT_TRUE(edit.userAction("key", c.key));
        EXPECT_EQ(edit.getSel(), c.expected) << c.key << " from " << c.start << "," << c.end;
        EXPECT_EQ(edit.caret(), c.caret) << c.key;
    }
    EXPECT_EQ(edit.text(), "hello");
    EXPECT_TRUE(dialog.codes.empty());
}

TEST_F(EditFixture, BackspaceAndDeleteRemoveOneCharacterOrTheSelection) {
    // The non-ASCII character spans bytes 1 to 3, so caret 4 sits after it. Backspace removes all
    // of its bytes, leaving caret 1.
    edit.setWindowText("a二b");
    edit.setSel(4, 4);
    edit.userAction("type", "\b");
    EXPECT_EQ(edit.text(), "ab");
    EXPECT_EQ(edit.caret(), 1);
    edit.userAction("key", "Delete");
    EXPECT_EQ(edit.text(), "a");
    // An end of -1 selects to the end of the text.
    edit.setSel(0, -1);
    edit.userAction("key", "Delete");
    EXPECT_EQ(edit.text(), "");
    // Backspace in empty text does nothing.
    edit.userAction("type", "\b");
    EXPECT_EQ(edit.text(), "");
}

// The "Back" key acts as the backspace character, just like typing "\b".
TEST_F(EditFixture, TheBackspaceKeyTypesItsCharacter) {
    edit.setWindowText("ab");
    edit.setSel(2, 2);
    ASSERT_TRUE(edit.userAction("key", "Back"));
    EXPECT_EQ(edit.text(), "a");
}

// Positions inside a multi-byte character snap down to its start. Each of the two characters takes
// three bytes, so 1 becomes 0 and 5 becomes 3, and Right moves over a whole character.
TEST_F(EditFixture, PositionsStayOnCharacterBoundaries) {
    edit.setWindowText("二三");
    edit.setSel(1, 5);
    EXPECT_EQ(edit.getSel(), (ui::Edit::Selection{0, 3}));
    edit.setSel(0, 0);
    edit.userAction("key", "Right");
    EXPECT_EQ(edit.caret(), 3);
}

// The limit counts the text's GBK size, in which the character after "a" takes two bytes. "a" plus
// that character fills the limit of 3, the rest is dropped, and EnMaxText is sent. replaceSel from
// code is also cut to the limit.
TEST_F(EditFixture, TheLimitCountsGbkBytes) {
    edit.setWindowText("");
    edit.setLimitText(3);
    edit.userAction("type", "a二三b");
    EXPECT_EQ(edit.text(), "a二");
    EXPECT_EQ(dialog.codes.back(), ui::EnMaxText);
    edit.setSel(0, -1);
    edit.replaceSel("xyz1");
    EXPECT_EQ(edit.text(), "xyz");
}

// Read-only blocks user typing and whole-text replacement, yet a key action still reports true.
// replaceSel from the program still writes.
TEST_F(EditFixture, ReadOnlyBoxRefusesTheUserButNotTheProgram) {
    edit.setReadOnly(true);
    edit.setSel(0, -1);
    EXPECT_FALSE(edit.userAction("type", "x"));
    EXPECT_FALSE(edit.userAction("text", "typed"));
    EXPECT_TRUE(edit.userAction("key", "Delete")) << "a key is pressed, whatever it does";
    EXPECT_EQ(edit.text(), "hello");
    edit.replaceSel("set");
    EXPECT_EQ(edit.text(), "set");
}

TEST_F(EditFixture, TheUserReplacingTheTextNotifiesOnce) {
    // A "text" action replaces everything in one step, so it sends one EnUpdate, EnChange pair and
    // puts the caret at the end, 8.
    ASSERT_TRUE(edit.userAction("text", "new text"));
    EXPECT_EQ(edit.text(), "new text");
    EXPECT_EQ(edit.caret(), 8);
    EXPECT_EQ(dialog.codes, (std::vector<unsigned>{ui::EnUpdate, ui::EnChange}));
}

TEST_F(EditFixture, TypedCharactersPassThePreTranslationFirst) {
    // With 'x' swallowed by the parent, only "a" and "b" reach the box.
    dialog.swallowedChar = 'x';
    edit.setSel(5, 5);
    edit.userAction("type", "axb");
    EXPECT_EQ(edit.text(), "helloab");
}

TEST_F(EditFixture, GetTextCopiesWhatFitsTheBuffer) {
    char buffer[4] = {'?', '?', '?', '?'};
    // WmGetText copies at most the buffer size minus one byte for the terminator and returns the
    // count copied: 3 bytes of "hello" into a 4-byte buffer.
    EXPECT_EQ(edit.sendMessage(ui::WmGetText, sizeof buffer, ui::toLParam(buffer)), 3);
    EXPECT_STREQ(buffer, "hel");
    // A single-line box asks the dialog only for arrow keys and characters.
    EXPECT_EQ(edit.sendMessage(ui::WmGetDlgCode), ui::DlgcWantArrows | ui::DlgcWantChars);
}

TEST_F(EditFixture, SelectionActionAndUnknownActions) {
    // A "sel" value is two comma-separated integers; -1 as the end means the text length, 5.
    ASSERT_TRUE(edit.userAction("sel", "1,3"));
    EXPECT_EQ(edit.getSel(), (ui::Edit::Selection{1, 3}));
    EXPECT_FALSE(edit.userAction("sel", "2"));
    EXPECT_FALSE(edit.userAction("sel", "a,b"));
    ASSERT_TRUE(edit.userAction("sel", "2,-1"));
    EXPECT_EQ(edit.getSel(), (ui::Edit::Selection{2, 5}));
    // Unknown keys and unknown actions both report false.
    EXPECT_FALSE(edit.userAction("key", "NoSuchKey"));
    EXPECT_FALSE(edit.userAction("click", ""));
}

// An editor that closes on Enter and deletes its own object, as in-place editors do.
class SelfClosingEdit : public ui::Edit {
public:
    using Edit::Edit;
    // Counts deletions across all instances; the test resets it before use.
    static inline int deleted = 0;

protected:
    // Enter, whether it arrives as a character or as a key, destroys the window from inside its
    // own windowProc.
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        if ((message == ui::WmChar && wParam == '\r') ||
            (message == ui::WmKeyDown && wParam == ui::VkReturn)) {
            destroyWindow();
            return 0;
        }
        return Edit::windowProc(message, wParam, lParam);
    }
    // The object deletes itself here, so nothing may touch it once destroyWindow has run.
    void postNcDestroy() override {
        ++deleted;
        delete this;
    }
};

TEST(EditTest, InputStopsAtAnEditorThatClosedItself) {
    Recorder parent;
    SelfClosingEdit::deleted = 0;
    // Input must stop after "\r", because the object is deleted and "b" must not be delivered to
    // it. userAction still reports true, and the test never deletes these objects itself.
    EXPECT_TRUE((new SelfClosingEdit(&parent, 1))->userAction("type", "a\rb"));
    EXPECT_TRUE((new SelfClosingEdit(&parent, 2))->userAction("key", "Return"));
    EXPECT_EQ(SelfClosingEdit::deleted, 2);
    // Destroyed children leave the parent's child list.
    EXPECT_TRUE(parent.children().empty());
}

} // namespace

namespace {

// One multiline key case: the starting text and caret, the key, and the expected text and caret.
struct MultilineCase {
    const char* text;
    int caret;
    const char* key;
    const char* expected;
    int expectedCaret;
};

// EsWantReturn makes Return insert CR LF. Up and Down keep the column, clamped to the target
// line's length. From 7 (column 2 of "def") Up goes to 2, and from 3 in "abc" Down lands on 6, the
// end of "d".
TEST(MultilineEditTest, EnterBreaksLinesAndKeysMoveBetweenThem) {
    testsupport::NotifiedOwner dialog;
    ui::Edit edit{&dialog, 1001};
    edit.modifyStyle(0, ui::EsMultiline | ui::EsWantReturn);
    const MultilineCase cases[] = {
        {"ab", 1, "Return", "a\r\nb", 3},
        {"abc\r\nd", 3, "Down", "abc\r\nd", 6}, // the column clamped to the shorter line
        {"abc\r\ndef", 7, "Up", "abc\r\ndef", 2},
        {"abc\r\ndef", 5, "Up", "abc\r\ndef", 0},
        {"abc\r\ndef", 2, "Up", "abc\r\ndef", 2}, // no line above
        {"abc\r\ndef", 6, "Home", "abc\r\ndef", 5},
        {"abc\r\ndef", 1, "End", "abc\r\ndef", 3},
        {"a\r\nb", 3, "Back", "ab", 1}, // a line break is one character
        {"a\r\nb", 1, "Delete", "ab", 1},
        {"a\r\nb", 3, "Left", "a\r\nb", 1},
    };
    for (const MultilineCase& c : cases) {
        // The trace tags each failure with the key and starting caret, since every case shares the
        // one box.
        SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.caret));
        edit.setWindowText(c.text);
        edit.setSel(c.caret, c.caret);
        ASSERT_TRUE(edit.userAction("key", c.key));
        EXPECT_EQ(edit.text(), c.expected);
        EXPECT_EQ(edit.caret(), c.expectedCaret);
    }
}

TEST(MultilineEditTest, LinesOfTheText) {
    ui::Edit edit{nullptr, 1001};
    edit.modifyStyle(0, ui::EsMultiline);
    edit.setWindowText("一层\r\n\r\nend");
    EXPECT_EQ(edit.lineCount(), 3);
    EXPECT_EQ(edit.lineText(0), "一层");
    EXPECT_EQ(edit.lineText(1), "");
    EXPECT_EQ(edit.lineText(2), "end");
    // An index past the last line reads as empty, and lineIndex gives -1 for it.
    EXPECT_EQ(edit.lineText(3), "");
    EXPECT_EQ(edit.lineIndex(2), 10);
    EXPECT_EQ(edit.lineIndex(3), -1);
    // Offset 8 is the start of the empty line, right after the first CR LF.
    EXPECT_EQ(edit.lineFromChar(8), 1);
    EXPECT_EQ(edit.lineFromChar(10), 2);
    edit.setSel(11, 11);
    EXPECT_EQ(edit.lineIndex(), 10);
    // Enter without EsWantReturn still breaks the line when the key reaches the box; what the
    // dialog does with it is the dialog's: the box does not ask for Enter.
    EXPECT_EQ(edit.sendMessage(ui::WmGetDlgCode, ui::VkReturn) & ui::DlgcWantAllKeys, 0);
    edit.modifyStyle(0, ui::EsWantReturn);
    EXPECT_NE(edit.sendMessage(ui::WmGetDlgCode, ui::VkReturn) & ui::DlgcWantAllKeys, 0);
    // A single-line box is one line, and Enter types nothing into it.
    ui::Edit single{nullptr, 1002};
    single.setWindowText("a");
    single.setSel(1, 1);
    single.userAction("key", "Return");
    EXPECT_EQ(single.text(), "a");
    EXPECT_EQ(single.lineCount(), 1);
    EXPECT_EQ(single.lineText(0), "a");
}

} // namespace
