/*
 * Shows that file dialogs and the folder browser answer from the shared input queue instead of a
 * screen. `file choose PATH` picks a path, `ok click` accepts the proposed name when there is one,
 * and anything else cancels. Each dialog shown is recorded in shownFileDialogs, and SetUp clears
 * that record so indices start at zero.
 */
#include "ui/dialog/FileDialog.h"

#include "shared/InputQueue.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

struct FileDialogFixture : ::testing::Test {
    void SetUp() override {
        shared::InputQueue::instance().clear();
        ui::clearShownFileDialogs();
    }
    void TearDown() override { shared::InputQueue::instance().clear(); }
    void push(const shared::InputItem& item) { shared::InputQueue::instance().push(item); }
};

TEST_F(FileDialogFixture, AnswersFromTheInputStream) {
    // The fields are: open or save, default extension, proposed name, flags, the one queued
    // answer, the expected result and paths, and whether the answer is still queued afterwards.
    struct Case {
        bool open;
        const char* extension;
        const char* proposed;
        unsigned flags;
        shared::InputItem answer;
        int result;
        std::vector<std::string> paths;
        bool itemLeft;
    };
    // '|' splits paths only under OfnAllowMultiSelect; otherwise "a.dwg|b.dwg" is one path. Saving
    // "out/report" with extension "xls" gives "out/report.xls". OK with an empty proposed name
    // cancels. A typed line or a control action cancels and stays in the queue.
    const Case cases[] = {
        {true,
         "",
         "",
         0,
         ui::dialogAction("file", "choose", "/p/配线配管表.xls"),
         ui::IdOk,
         {"/p/配线配管表.xls"},
         false},
        {true,
         "",
         "",
         ui::OfnAllowMultiSelect,
         ui::dialogAction("file", "choose", "a.dwg|b.dwg"),
         ui::IdOk,
         {"a.dwg", "b.dwg"},
         false},
        {true,
         "",
         "",
         0,
         ui::dialogAction("file", "choose", "a.dwg|b.dwg"),
         ui::IdOk,
         {"a.dwg|b.dwg"},
         false},
        {false,
         "xls",
         "",
         0,
         ui::dialogAction("file", "choose", "out/report"),
         ui::IdOk,
         {"out/report.xls"},
         false},
        {false, "xls", "old.xls", 0, ui::dialogAction("ok", "click"), ui::IdOk, {"old.xls"}, false},
        {false, "xls", "", 0, ui::dialogAction("ok", "click"), ui::IdCancel, {}, false},
        {true, "", "x.xls", 0, shared::InputItem::cancel(), ui::IdCancel, {}, false},
        {true, "", "x.xls", 0, shared::InputItem::typed("a line"), ui::IdCancel, {}, true},
        {true, "", "x.xls", 0, ui::dialogAction("1001", "click"), ui::IdCancel, {}, true},
    };
    for (const Case& c : cases) {
        shared::InputQueue::instance().clear();
        push(c.answer);
        ui::FileDialog dialog(c.open, c.extension, c.proposed, c.flags, "Excel File|*.xls|");
        EXPECT_EQ(dialog.doModal(), c.result);
        EXPECT_EQ(dialog.pathNames(), c.paths);
        EXPECT_EQ(shared::InputQueue::instance().peek() != nullptr, c.itemLeft);
    }
    // One record per doModal. Index 4 is the save case that proposed "old.xls".
    ASSERT_EQ(ui::shownFileDialogs().size(), std::size(cases));
    EXPECT_EQ(ui::shownFileDialogs()[4].proposedName, "old.xls");
    EXPECT_EQ(ui::shownFileDialogs()[4].kind, ui::FileDialogKind::Save);
}

TEST_F(FileDialogFixture, FolderBrowser) {
    push(ui::dialogAction("file", "choose", "/project/dwg"));
    EXPECT_EQ(ui::browseForFolder("请选择路径: "), "/project/dwg");
    // The queue is now empty, so the second browse returns "" and records an empty choice.
    EXPECT_EQ(ui::browseForFolder("请选择路径: "), "");
    ASSERT_EQ(ui::shownFileDialogs().size(), 2u);
    EXPECT_EQ(ui::shownFileDialogs()[0].title, "请选择路径: ");
    EXPECT_TRUE(ui::shownFileDialogs()[1].chosen.empty());
}

} // namespace
