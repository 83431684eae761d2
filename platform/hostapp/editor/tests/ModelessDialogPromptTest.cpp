// A prompt that waits while a module's modeless dialog shows: the script's dialog actions go to the
// dialog and the prompt waits on for its own answer; before the user answers at the command line,
// the dialog holding the focus is asked whether it keeps it.

#include "EditorTestSupport.h"

#include "cad/Vocabulary.h"
#include "hostapp/editor/DrawingViews.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/session/DocumentManager.h"
#include "shared/InputQueue.h"
#include "testing/Input.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/ModelessDialogs.h"

#include <gtest/gtest.h>

namespace {

using namespace cad;
using testsupport::feed;

constexpr int kName = 1001;
constexpr int kApply = 1002;

ui::DialogTemplate toolTemplate(std::string caption, bool withApply) {
    ui::DialogTemplate description{std::move(caption),
                                   {100, 100, 300, 200},
                                   ui::WsPopup | ui::WsCaption | ui::WsVisible,
                                   {{kName, ui::kEditKind, "", {10, 10, 150, 30}, ui::WsTabStop}}};
    if (withApply)
        description.controls.push_back({kApply, ui::kButtonKind, "Apply", {10, 40, 90, 60}, ui::WsTabStop});
    return description;
}

// A modeless dialog as a module writes one: Apply copies the name; the keep-focus query is
// answered as the test says, and counted.
class ToolDialog : public ui::Dialog {
public:
    explicit ToolDialog(std::string caption, bool withApply = true)
        : Dialog(toolTemplate(std::move(caption), withApply)) {}
    std::string applied;
    ui::LResult keepFocus = 0;
    int focusQueries = 0;

protected:
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        if (message == ui::WmKeepFocus) {
            ++focusQueries;
            return keepFocus;
        }
        if (message == ui::WmCommand && ui::loWord(wParam) == kApply) {
            applied = dlgItemText(kName);
            return 0;
        }
        return Dialog::windowProc(message, wParam, lParam);
    }
};

class ModelessDialogPromptTest : public testsupport::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        DocumentManager::instance().newDocument();
    }
    static int askPoint(geom::Point3d& point) { return Editor::instance().getPoint("\nPoint: ", point); }
};

TEST_F(ModelessDialogPromptTest, ThePromptHandsTheDialogItsActionsAndWaitsForItsOwnAnswer) {
    ToolDialog dialog("Tool");
    ASSERT_TRUE(dialog.createModeless());
    feed("@dlg 1001 text 二层\n@dlg 1002 click\n10,20\n");
    geom::Point3d point;
    ASSERT_EQ(askPoint(point), RTNORM);
    EXPECT_EQ(point, (geom::Point3d{10, 20, 0}));
    EXPECT_EQ(dialog.applied, "二层");
    // The dialog held the focus (the user clicked in it) and was asked once, before the typed
    // answer; it did not keep the focus, which went to the drawing.
    EXPECT_EQ(dialog.focusQueries, 1);
    EXPECT_EQ(ui::focusWindow(), currentDrawingView());
    EXPECT_EQ(shared::InputQueue::instance().peek(), nullptr);
}

TEST_F(ModelessDialogPromptTest, ADialogThatKeepsTheFocusKeepsItWhileTheUserAnswers) {
    ToolDialog dialog("Tool");
    dialog.keepFocus = 1;
    ASSERT_TRUE(dialog.createModeless());
    feed("@dlg 1001 text a\n5,5\n*cancel*\n");
    geom::Point3d point;
    ASSERT_EQ(askPoint(point), RTNORM);
    EXPECT_EQ(ui::focusWindow(), dialog.child(kName));
    // An escape is the user's answer at the command line too.
    EXPECT_EQ(askPoint(point), RTCAN);
    EXPECT_EQ(dialog.focusQueries, 2);
}

TEST_F(ModelessDialogPromptTest, ActionsGoToTheNewestShownDialogThatHasTheControl) {
    ToolDialog older("Older");
    ToolDialog newer("Newer", false);
    ToolDialog hidden("Hidden");
    ASSERT_TRUE(older.createModeless() && newer.createModeless() && hidden.createModeless());
    hidden.showWindow(false);
    const struct {
        const char* line;
        const ui::Dialog* taker;
    } cases[] = {
        {"@dlg 1001 text x", &newer}, {"@dlg 1002 click", &older}, // only the older one has Apply
        {"@dlg 1003 click", nullptr}, {"@dlg ok click", nullptr},
        {"@dlg 1 wait 10", &newer}, // an action that needs no control
        {"@dlg * show", &newer},    // a look at the whole dialog
        {"@dlg 1002 show", &older},
    };
    for (const auto& each : cases) {
        testsupport::clearInput();
        feed(each.line);
        EXPECT_EQ(ui::modelessDialogFor(*shared::InputQueue::instance().peek()), each.taker) << each.line;
    }
    testsupport::clearInput();
    newer.destroyWindow();
    feed("@dlg 1001 text x");
    EXPECT_EQ(ui::modelessDialogFor(*shared::InputQueue::instance().peek()), &older);
}

TEST_F(ModelessDialogPromptTest, AnActionNoModelessDialogTakesCancelsThePromptAndStays) {
    ToolDialog dialog("Tool");
    ASSERT_TRUE(dialog.createModeless());
    feed("@dlg 1009 click\n10,20\n");
    geom::Point3d point;
    EXPECT_EQ(askPoint(point), RTCAN);
    ASSERT_NE(shared::InputQueue::instance().peek(), nullptr);
    EXPECT_EQ(shared::InputQueue::instance().peek()->kind, shared::InputKind::DialogAction);
    EXPECT_EQ(dialog.focusQueries, 0);
}

} // namespace
