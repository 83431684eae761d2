/*
 * Drives a CVDateTimeEdit attached to a dialog's edit control through scripted user actions, with
 * the clock fixed so that today is known. The dialog counts the registered WM_DATETIME_EDIT
 * messages the edit sends its parent. The fixture shows a date by parsing text and setting it
 * back, then places the caret. The tests cover the shown mask, typing digits over fields,
 * arrow-key steps, parsing against the mask, out-of-range dates, the VAtoi helper and a modal run
 * fed from the input queue.
 */
#include "services/CVDateTimeEdit.h"

#include "ui/MessageQueue.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

constexpr int kDate = 1001;

ui::DialogTemplate dateDialog() {
    return {"Date",
            {0, 0, 300, 200},
            ui::WsPopup | ui::WsVisible,
            {
                ui::ControlTemplate{kDate, ui::kEditKind, "", {10, 10, 200, 30}, ui::WsTabStop},
                ui::ControlTemplate{ui::IdOk, ui::kButtonKind, "OK", {10, 100, 90, 120}, ui::WsTabStop},
            }};
}

// A dialog that attaches the date edit to its control and counts what the edit tells it.
class DateDialog : public ui::Dialog {
public:
    DateDialog() : Dialog(dateDialog()) {}
    CVDateTimeEdit edit;
    int announcements = 0;

protected:
    // The edit is attached before the base initialisation, so it is in place, and already showing
    // today, when the dialog finishes setting up.
    bool onInitDialog() override {
        subclassDlgItem(kDate, edit);
        return Dialog::onInitDialog();
    }
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        // Only the message with wParam 1 and lParam 0 counts as an announcement; every message
        // still goes on to the base handler.
        if (message == ui::registerWindowMessage("WM_DATETIME_EDIT") && wParam == 1 && lParam == 0)
            ++announcements;
        return Dialog::windowProc(message, wParam, lParam);
    }
};

struct DateEditFixture : ::testing::Test {
    DateDialog dialog;

    void SetUp() override {
        // Today is fixed to 22 February 2010 at 09:30:15.500, so the date shown on attach is known
        // in advance.
        os::Clock::fix({2010, 2, 22, 9, 30, 15, 500, 1});
        ASSERT_TRUE(dialog.createModeless());
        // Pumping delivers the messages queued while the dialog was created, including the edit's
        // first announcement.
        ui::pumpMessages();
    }
    void TearDown() override {
        dialog.destroyWindow();
        os::Clock::release();
    }
    void act(const char* action, const std::string& value) {
        ASSERT_TRUE(dialog.performUserAction(ui::dialogAction("1001", action, value)))
            << action << " " << value;
    }
    void show(const std::string& text, int caret) {
        // Going through GetDateTime and SetDateTime shows the start text the way the edit itself
        // formats it.
        dialog.edit.SetDateTime(dialog.edit.GetDateTime(text));
        dialog.edit.setSel(caret, caret);
    }
};

TEST_F(DateEditFixture, AttachedEditShowsTodayAndTellsItsParent) {
    EXPECT_EQ(dialog.edit.text(), "2010-02-22");
    EXPECT_EQ(dialog.edit.GetMask(), "YYYY-MM-DD");
    EXPECT_EQ(dialog.announcements, 1);
}

TEST_F(DateEditFixture, TypingDigitsChangesOnlyToValidDates) {
    struct Case {
        const char* start;
        int caret;
        const char* typed;
        const char* shown;
        int caretAfter;
    };
    const Case cases[] = {
        {"2010-02-22", 9, "5", "2010-02-25", 10},   {"2010-02-22", 9, "2", "2010-02-22", 10},
        {"2010-02-22", 4, "7", "2010-02-22", 5},    {"2010-02-22", 5, "1", "2010-12-22", 6},
        {"2010-02-22", 8, "3", "2010-02-22", 9},  // February 32 (read as 31) is no date
        {"2010-02-22", 9, "9", "2010-02-22", 10}, // nor February 29 of 2010
        {"2012-02-22", 9, "9", "2012-02-29", 10},   {"2010-02-22", 3, "x", "2010-02-22", 5},
        {"2010-02-22", 0, "2013", "2013-02-22", 5}, {"2010-02-22", 10, "1", "2010-02-22", 10},
        {"2010-02-22", 5, "\b", "2010-02-22", 4},   {"2010-02-22", 0, "\b", "2010-02-22", 0},
        {"2010-02-22", 7, "&", "2010-02-22", 6},
    };
    for (const Case& c : cases) {
        show(c.start, c.caret);
        act("type", c.typed);
        EXPECT_EQ(dialog.edit.text(), c.shown) << c.start << " at " << c.caret << " typing " << c.typed;
        EXPECT_EQ(dialog.edit.getSel(), (ui::Edit::Selection{c.caretAfter, c.caretAfter})) << c.typed;
    }
}

TEST_F(DateEditFixture, ArrowKeysStepTheFieldAtTheCaret) {
    struct Case {
        const char* start;
        int caret;
        const char* key;
        const char* shown;
    };
    const Case cases[] = {
        {"2010-01-31", 2, "Up", "2011-01-31"},     {"2010-03-15", 5, "Down", "2010-02-15"},
        {"2010-03-15", 7, "Up", "2010-04-15"},     {"2010-01-31", 6, "Up", "2010-01-31"},
        {"2010-02-28", 9, "Up", "2010-02-28"},     {"2010-12-31", 9, "Up", "2010-12-31"},
        {"2010-03-15", 10, "Up", "2010-03-15"},    {"2010-03-15", 3, "Delete", "2010-03-15"},
        {"2010-03-15", 3, "Insert", "2010-03-15"},
    };
    for (const Case& c : cases) {
        show(c.start, c.caret);
        act("key", c.key);
        EXPECT_EQ(dialog.edit.text(), c.shown) << c.start << " at " << c.caret << " " << c.key;
        EXPECT_EQ(dialog.edit.caret(), c.caret) << c.key;
    }
    show("2010-03-15", 4);
    act("key", "Right");
    EXPECT_EQ(dialog.edit.caret(), 5) << "other keys move the caret as in any edit box";
}

TEST_F(DateEditFixture, ReadingFollowsTheMask) {
    // Only the date comes from the text; hour, minute and second come from the fixed clock, while
    // the milliseconds read as zero.
    const std::optional<os::LocalTime> read = dialog.edit.GetDateTime("2010-02-22").calendar();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (os::LocalTime{2010, 2, 22, 9, 30, 15, 0, 1}));
    // Separators must match the mask and each field must have its full width, but text after the
    // end of the mask is ignored.
    EXPECT_FALSE(dialog.edit.GetDateTime("2010/02/22").isValid());
    EXPECT_FALSE(dialog.edit.GetDateTime("2010-2-22").isValid());
    EXPECT_FALSE(dialog.edit.GetDateTime("2010-02").isValid());
    EXPECT_TRUE(dialog.edit.GetDateTime("2010-02-22 and more").isValid());
    // Years before 1900 are raised to 1900.
    EXPECT_EQ(dialog.edit.GetDateTime("1850-00-00").calendar()->year, 1900);
}

TEST_F(DateEditFixture, MasksAndInvalidDates) {
    // Changing the mask reformats the date already shown; YY still prints all four digits of the
    // year.
    dialog.edit.SetMask("YYYY-MM-DD hh:mm:ss");
    EXPECT_EQ(dialog.edit.text(), "2010-02-22 09:30:15");
    dialog.edit.SetMask("YY/MM");
    EXPECT_EQ(dialog.edit.text(), "2010/02");
    dialog.edit.SetMask("YYYY-MM-DD");
    dialog.edit.SetDateTime(os::DateTime::invalid());
    // Invalid and null dates are both shown as this placeholder, and 1850 is raised to 1900 as
    // when reading.
    EXPECT_EQ(dialog.edit.text(), "1900-01-00");
    dialog.edit.SetDateTime(os::DateTime::null());
    EXPECT_EQ(dialog.edit.text(), "1900-01-00");
    dialog.edit.SetDateTime(os::DateTime(1850, 6, 1, 0, 0, 0));
    EXPECT_EQ(dialog.edit.text(), "1900-06-01");
    ui::pumpMessages();
    // Pumping delivers the announcements queued by the mask and date changes, bringing the count
    // from the one at attach to seven.
    EXPECT_EQ(dialog.announcements, 7);
}

TEST(CVDateTimeEditTest, VAtoiReadsSignedWholeNumbers) {
    struct Case {
        const char* text;
        bool read;
        int value;
    };
    const Case cases[] = {
        {"12", true, 12}, {" 0 7", true, 7}, {"+5", true, 5},   {"-3", true, -3},
        {"", false, 99},  {"  ", false, 99}, {"2-", false, 99}, {"1a", false, 99},
    };
    for (const Case& c : cases) {
        int value = 99;
        EXPECT_EQ(CVDateTimeEdit::VAtoi(c.text, value), c.read) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(CVDateTimeEditTest, ModalDialogTakesTheDateFromTheInputStream) {
    os::Clock::fix({2010, 2, 22, 9, 30, 15, 0, 1});
    DateDialog dialog;
    shared::InputQueue::instance().clear();
    // The caret goes to 8, and typing 1 over the first day digit gives 2010-02-12 with the caret
    // at 9. Down then steps the day to 11 before OK closes the dialog.
    shared::InputQueue::instance().push(
        {ui::dialogAction("1001", "sel", "8,8"), ui::dialogAction("1001", "type", "1"),
         ui::dialogAction("1001", "key", "Down"), ui::dialogAction("ok", "click")});
    EXPECT_EQ(dialog.doModal(), ui::IdOk);
    os::Clock::release();
    // The edit keeps its text after the modal loop ends, so it can be checked once the clock is
    // released.
    EXPECT_EQ(dialog.edit.text(), "2010-02-11");
}

} // namespace
