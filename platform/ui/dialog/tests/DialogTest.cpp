/*
 * Drives ui::Dialog through scripted input rather than a screen. Each modal test first feeds `@dlg
 * CONTROL ACTION VALUE` lines into the shared InputQueue, and doModal then consumes them until the
 * dialog ends. Other tests create the dialog modeless and call performUserAction directly.
 * SampleDialog overrides OK, Cancel and the Pick command, recording what they saw in public fields
 * for the tests to check. The covered behaviour is: templates found through the current resource
 * module, template bytes round-tripping, focus and default-button keys, subclassing, and the owner
 * being disabled while the dialog runs.
 */
#include "ui/dialog/Dialog.h"

#include "hostapp/editor/Editor.h"
#include "os/Resources.h"
#include "shared/ScriptParser.h"
#include "testing/Input.h"
#include "ui/controls/Button.h"
#include "ui/controls/Edit.h"
#include "ui/dialog/Keyboard.h"
#include "ui/dialog/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

// Control ids shared by the template and the script lines, which name controls by these numbers as
// decimal text.
constexpr int kName = 1001;
constexpr int kPrint = 1002;
constexpr int kRed = 1003;
constexpr int kBlue = 1004;
constexpr int kPick = 1005;
constexpr int kNote = 1006;

// Red opens a radio group that Blue joins, and Pick opens the next group. Blue and Note lack
// WsTabStop, so Tab skips them. The first tab stop, the Name edit, takes the focus when the dialog
// is created.
ui::DialogTemplate sampleDialog(std::string caption = "Sample") {
    using ui::ControlTemplate;
    const unsigned tab = ui::WsTabStop;
    return {
        std::move(caption),
        {100, 100, 400, 300},
        ui::WsCaption | ui::WsPopup | ui::WsVisible,
        {
            ControlTemplate{kName, ui::kEditKind, "first", {10, 10, 200, 30}, tab},
            ControlTemplate{kPrint, ui::kButtonKind, "Print", {10, 40, 200, 60}, tab | ui::BsAutoCheckBox},
            ControlTemplate{
                kRed, ui::kButtonKind, "Red", {10, 70, 100, 90}, tab | ui::WsGroup | ui::BsAutoRadioButton},
            ControlTemplate{kBlue, ui::kButtonKind, "Blue", {110, 70, 200, 90}, ui::BsAutoRadioButton},
            ControlTemplate{kPick, ui::kButtonKind, "Pick <", {10, 100, 100, 120}, tab | ui::WsGroup},
            ControlTemplate{kNote, ui::kStaticKind, "note", {10, 130, 200, 150}, 0},
            ControlTemplate{ui::IdOk, ui::kButtonKind, "OK", {10, 200, 90, 220}, tab | ui::BsDefPushButton},
            ControlTemplate{ui::IdCancel, ui::kButtonKind, "Cancel", {100, 200, 190, 220}, tab},
        }};
}

// A dialog as a module writes one: it checks its input on OK and lets the user pick a text in the
// drawing with the Pick button.
class SampleDialog : public ui::Dialog {
public:
    using Dialog::Dialog;
    // Counts OK presses that onOK turned down because the name was empty.
    int refusals = 0;
    // Sampled between beginEditorInput and endEditorInput, so it tells whether the dialog was
    // hidden during the pick.
    bool visibleDuringPick = true;
    std::string picked;
    std::string nameAtOk;
    // When set, onCancel does nothing. EndsOfInputCancel shows which ways of ending still close
    // the dialog anyway.
    bool refuseCancel = false;

protected:
    bool onInitDialog() override {
        // Blue starts checked, so the scripted test's click on Red can be seen moving the check
        // (Red checked, Blue unchecked).
        checkRadioButton(kRed, kBlue, kBlue);
        return Dialog::onInitDialog();
    }
    void onOK() override {
        // Returning without calling Dialog::onOK leaves the modal loop running, so later script
        // lines still reach the dialog.
        if (dlgItemText(kName).empty()) {
            ++refusals;
            return;
        }
        nameAtOk = dlgItemText(kName);
        Dialog::onOK();
    }
    void onCancel() override {
        if (!refuseCancel)
            Dialog::onCancel();
    }
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        // Only BN_CLICKED from Pick is handled here. Every other message goes to the base
        // procedure, so OK and Cancel still reach onOK and onCancel.
        if (message == ui::WmCommand && ui::loWord(wParam) == kPick && ui::hiWord(wParam) == ui::BnClicked) {
            beginEditorInput();
            visibleDuringPick = isVisible();
            // getString takes its answer from the next line in the input queue; in
            // DialogHidesWhileTheUserPicksInTheDrawing that line is "picked text".
            cad::Editor::instance().getString(true, "\nText: ", picked);
            endEditorInput();
            setDlgItemText(kNote, picked);
            return 0;
        }
        return Dialog::windowProc(message, wParam, lParam);
    }
};

using testsupport::feed;

struct DialogFixture : ::testing::Test {
    // The singletons outlive a test, so the queue, the rejection log and any modifier key held by
    // an earlier test are reset.
    void SetUp() override {
        shared::InputQueue::instance().clear();
        ui::clearRejectedUserActions();
        ui::releaseKeys();
    }
    void TearDown() override { shared::InputQueue::instance().clear(); }
};

// Both modules register id 300 with different captions, and the ResourceScope decides which one
// the constructor finds. Id 301 is in neither module, so doModal returns -1.
TEST_F(DialogFixture, DescriptionsAreFoundThroughTheCurrentResourceModule) {
    ui::addDialogResource(os::resourceModule("DialogFirst.arx"), 300, sampleDialog("First"));
    ui::addDialogResource(os::resourceModule("DialogSecond.arx"), 300, sampleDialog("Second"));
    for (const char* module : {"DialogFirst.arx", "DialogSecond.arx"}) {
        os::ResourceScope scope(os::resourceModule(module));
        ui::Dialog dialog(300);
        ASSERT_TRUE(dialog.createModeless());
        EXPECT_EQ(dialog.text(), std::string(module) == "DialogFirst.arx" ? "First" : "Second");
        EXPECT_EQ(dialog.child(kName)->text(), "first");
    }
    ui::Dialog missing(301);
    EXPECT_EQ(missing.doModal(), -1);
}

// Serialising the parsed template must reproduce the bytes exactly. Dropping the last byte or
// overwriting the first makes the parse fail.
TEST_F(DialogFixture, DescriptionBytesRoundTripAndDamagedBytesAreRefused) {
    const ui::DialogTemplate original = sampleDialog();
    std::vector<std::uint8_t> bytes = ui::serializeDialogTemplate(original);
    const auto parsed = ui::parseDialogTemplate(bytes);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(ui::serializeDialogTemplate(*parsed), bytes);
    EXPECT_FALSE(ui::parseDialogTemplate(std::span(bytes).first(bytes.size() - 1)));
    bytes[0] = 'X';
    EXPECT_FALSE(ui::parseDialogTemplate(bytes));
}

// The dialog ends at "ok click", so doModal stops reading there and "after" stays first in the
// queue.
TEST_F(DialogFixture, ScriptedUserFillsTheDialogAndPressesOk) {
    SampleDialog dialog(sampleDialog());
    feed("@dlg 1001 text 二层 配线\n"
         "@dlg 1002 check 1\n"
         "@dlg 1003 click\n"
         "@dlg ok click\n"
         "after\n");
    EXPECT_EQ(dialog.doModal(), ui::IdOk);
    EXPECT_EQ(dialog.nameAtOk, "二层 配线");
    EXPECT_EQ(dialog.isDlgButtonChecked(kPrint), ui::BstChecked);
    EXPECT_EQ(dialog.isDlgButtonChecked(kRed), ui::BstChecked);
    EXPECT_EQ(dialog.isDlgButtonChecked(kBlue), ui::BstUnchecked);
    EXPECT_FALSE(dialog.hasWindow());
    EXPECT_EQ(shared::InputQueue::instance().pop().text, "after");
}

TEST_F(DialogFixture, OkThatRefusesKeepsTheDialogOpen) {
    SampleDialog dialog(sampleDialog());
    // "text" with no value empties the name, so the first OK is refused. The Return key on the
    // edit then presses the default OK button with the name "x".
    feed("@dlg 1001 text\n@dlg ok click\n@dlg 1001 type x\n@dlg 1001 key Return\n");
    EXPECT_EQ(dialog.doModal(), ui::IdOk);
    EXPECT_EQ(dialog.refusals, 1);
    EXPECT_EQ(dialog.nameAtOk, "x");
}

// With EsWantReturn, Return inserts "\r\n" at the caret (End has put it after "ab"), and "c"
// follows, giving "ab\r\nc". Without it, Return presses OK, the dialog ends before "type c" is
// read, and the name stays "ab".
TEST_F(DialogFixture, EnterBreaksTheLineOfAMultiLineBoxOnlyWhenItWantsReturn) {
    struct Case {
        unsigned style;
        const char* name; // the box's text when OK ended the dialog
    };
    const Case cases[] = {
        {ui::EsMultiline | ui::EsWantReturn, "ab\r\nc"},
        {ui::EsMultiline, "ab"}, // Enter goes to the default button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // A case that ends early leaves lines in the queue, which would otherwise feed the next
        // case.
        shared::InputQueue::instance().clear();
        ui::DialogTemplate description = sampleDialog();
        // front() is the Name edit, the first control of the template.
        description.controls.front().style |= c.style;
        SampleDialog dialog(description);
        feed("@dlg 1001 text ab\n@dlg 1001 key End\n@dlg 1001 key Return\n@dlg 1001 type c\n@dlg ok click\n");
        EXPECT_EQ(dialog.doModal(), ui::IdOk);
        EXPECT_EQ(dialog.nameAtOk, c.name);
    }
}

// An empty queue, a `*cancel*` item and Escape all cancel. A line not addressed to the dialog also
// cancels and is left in the queue for whoever reads next. With refuseCancel set, a non-dialog
// item or an empty queue still ends with IdCancel, while `*cancel*` is refused and the following
// OK ends the dialog.
TEST_F(DialogFixture, EndsOfInputCancel) {
    struct Case {
        const char* script;
        bool refuseCancel;
        int result;
        // Whether an item is still in the queue after doModal returns.
        bool itemLeft;
    };
    const Case cases[] = {
        {"", false, ui::IdCancel, false},
        {"*cancel*\n", false, ui::IdCancel, false},
        {"@dlg 1001 key Escape\n", false, ui::IdCancel, false},
        {"typed line\n", false, ui::IdCancel, true},
        {"(new)\n", true, ui::IdCancel, true},
        {"*cancel*\n@dlg ok click\n", true, ui::IdOk, false},
        {"", true, ui::IdCancel, false},
    };
    for (const Case& c : cases) {
        shared::InputQueue::instance().clear();
        feed(c.script);
        SampleDialog dialog(sampleDialog());
        dialog.refuseCancel = c.refuseCancel;
        EXPECT_EQ(dialog.doModal(), c.result) << c.script;
        EXPECT_EQ(shared::InputQueue::instance().peek() != nullptr, c.itemLeft) << c.script;
    }
}

TEST_F(DialogFixture, DialogHidesWhileTheUserPicksInTheDrawing) {
    SampleDialog dialog(sampleDialog());
    feed("@dlg 1005 click\n"
         "picked text\n"
         "@dlg ok click\n");
    EXPECT_EQ(dialog.doModal(), ui::IdOk);
    EXPECT_FALSE(dialog.visibleDuringPick);
    EXPECT_EQ(dialog.picked, "picked text");
    EXPECT_EQ(dialog.dlgItemText(kNote), "picked text");
}

// The six actions are: a click on a disabled control, a click on a hidden one, an unknown id, a
// name that is neither an id nor ok, typing into a static, and a wheel on the edit. Each returns
// false and logs exactly one rejection.
TEST_F(DialogFixture, HiddenDisabledAndUnknownTargetsAreRejected) {
    SampleDialog dialog(sampleDialog());
    ASSERT_TRUE(dialog.createModeless());
    dialog.child(kPrint)->enableWindow(false);
    dialog.child(kPick)->showWindow(false);
    const std::vector<shared::InputItem> rejected{
        ui::dialogAction("1002", "click"),     ui::dialogAction("1005", "click"),
        ui::dialogAction("999", "click"),      ui::dialogAction("name", "click"),
        ui::dialogAction("1006", "type", "x"), ui::dialogAction("1001", "wheel", "up"),
    };
    for (const shared::InputItem& item : rejected)
        EXPECT_FALSE(dialog.performUserAction(item)) << item.args[0] << " " << item.args[1];
    EXPECT_EQ(ui::rejectedUserActions().size(), rejected.size());
    EXPECT_EQ(dialog.isDlgButtonChecked(kPrint), ui::BstUnchecked);
    EXPECT_EQ(ui::rejectedUserActions().front().reason,
              "dialog \"Sample\" cannot take click on control 1002: the control is disabled");
}

// Tab moves forward through the tab stops. While "shift down" holds the key, Tab moves backward,
// and from the first stop it wraps to Cancel. "shift up" releases it before Return is tested.
TEST_F(DialogFixture, DialogKeysFollowTheFocusAndTheDefaultButton) {
    SampleDialog dialog(sampleDialog());
    ASSERT_TRUE(dialog.createModeless());
    EXPECT_EQ(ui::focusWindow(), dialog.child(kName));
    dialog.performUserAction(ui::dialogAction("1001", "key", "Tab"));
    EXPECT_EQ(ui::focusWindow(), dialog.child(kPrint));
    dialog.performUserAction(ui::dialogAction("0", "shift", "down"));
    dialog.performUserAction(ui::dialogAction("1002", "key", "Tab"));
    EXPECT_EQ(ui::focusWindow(), dialog.child(kName));
    dialog.performUserAction(ui::dialogAction("1001", "key", "Tab"));
    EXPECT_EQ(ui::focusWindow(), dialog.child(ui::IdCancel)) << "backwards from the first wraps to the last";
    dialog.performUserAction(ui::dialogAction("0", "shift", "up"));

    // Enter on the focused Cancel button clicks it; on the edit box it clicks the default button.
    dialog.performUserAction(ui::dialogAction("2", "key", "Return"));
    EXPECT_EQ(dialog.result(), ui::IdCancel);
    EXPECT_FALSE(dialog.isVisible());
    dialog.showWindow(true);
    dialog.performUserAction(ui::dialogAction("1001", "key", "Return"));
    EXPECT_EQ(dialog.result(), ui::IdOk);
}

// The subclassing object replaces the described control in child() and keeps its text, screen
// rectangle, focus and tab position. A second subclassDlgItem for the same id returns false.
TEST_F(DialogFixture, SubclassedControlTakesThePlaceOfTheDescribedOne) {
    struct Upper : ui::Edit {
        using Edit::Edit;
        bool subclassed = false;
        void preSubclassWindow() override { subclassed = true; }
    };
    SampleDialog dialog(sampleDialog());
    ASSERT_TRUE(dialog.createModeless());
    Upper upper{ui::Window::Deferred{}};
    ASSERT_TRUE(dialog.subclassDlgItem(kName, upper));
    EXPECT_TRUE(upper.subclassed);
    EXPECT_EQ(dialog.child(kName), &upper);
    EXPECT_EQ(upper.text(), "first");
    EXPECT_EQ(upper.windowRect(), dialog.clientToScreen(ui::Rect{10, 10, 200, 30}));
    EXPECT_EQ(ui::focusWindow(), &upper);
    dialog.performUserAction(ui::dialogAction("1001", "key", "Tab"));
    EXPECT_EQ(ui::focusWindow(), dialog.child(kPrint)) << "the tab order is kept";
    EXPECT_FALSE(dialog.subclassDlgItem(kName, upper));
    // The dialog's window goes now, while upper still exists: upper is declared after the dialog
    // and so is destroyed before it.
    dialog.destroyWindow();
}

// The owner must be disabled when onInitDialog runs and enabled again once doModal returns.
TEST_F(DialogFixture, OwnerIsDisabledWhileTheDialogRuns) {
    ui::Window frame;
    struct Probe : ui::Dialog {
        using Dialog::Dialog;
        bool ownerEnabled = true;
        bool onInitDialog() override {
            ownerEnabled = owner()->isEnabled();
            return true;
        }
    } probe(sampleDialog(), &frame);
    feed("@dlg ok click\n");
    EXPECT_EQ(probe.doModal(), ui::IdOk);
    EXPECT_FALSE(probe.ownerEnabled);
    EXPECT_TRUE(frame.isEnabled());
}

} // namespace
