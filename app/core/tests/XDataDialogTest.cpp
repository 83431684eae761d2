// Command kqsetxdata: picked entities get the text group the dialog names, in place of that
// application's group and beside the others; OK with an empty name, or one the drawing cannot
// register, says so in a message box and keeps the dialog open.

#include "VossikFixture.h"

#include "app/core/DLGXDATASET.h"

#include "toolkit/CXData.h"

#include "cad/entities/Line.h"
#include "os/Resources.h"
#include "shared/ScriptParser.h"
#include "ui/MessageBox.h"

#include <string>
#include <vector>

namespace {

using XDataDialog = testsupport::VossikHost;

// Three horizontal lines, 100 units long, at y 0, 10 and 20.
std::vector<cad::ObjectId> threeLines() {
    std::vector<cad::ObjectId> lines;
    for (double y : {0.0, 10.0, 20.0})
        lines.push_back(testsupport::addEntity(*cad::DocumentManager::instance().workingDatabase(),
                                               new cad::Line({0, y, 0}, {100, y, 0})));
    return lines;
}

// Queues the script's answers for the command's prompts and dialog. A script that fails to parse
// ends the test before anything is queued.
void answer(const std::string& script) {
    const shared::ParsedScript parsed = shared::parseScript(script);
    ASSERT_FALSE(parsed.error);
    shared::InputQueue::instance().push(parsed.items);
}

TEST_F(XDataDialog, TheGroupReplacesThatApplicationsGroupOnEveryPickedEntity) {
    newDrawingWith({});
    const std::vector<cad::ObjectId> lines = threeLines();
    CXData::SetXData(lines[0], "KQTKLINE", "old");
    // The first line already has the group being written and one of another application, so
    // replacement and keeping can both be checked.
    CXData::SetXData(lines[0], "OTHER", "kept");
    // The name box holds "KQTKLINE" when the dialog opens.
    answer("#" + lines[0].handle().text() + "\n#" + lines[1].handle().text() + "\n#" +
           lines[2].handle().text() + "\n\n@dlg 205 type W0\n@dlg ok click\n");
    kqsetxdata();
    for (cad::ObjectId line : lines) {
        cad::StringArray texts;
        // Exactly one text remains in the group on every line, so the old value is replaced rather
        // than added to.
        EXPECT_EQ(CXData::GetXData(line, "KQTKLINE", texts), 1);
        EXPECT_EQ(texts, cad::StringArray{"W0"});
    }
    EXPECT_EQ(CXData::GetXData(lines[0], "OTHER"), "kept");
    EXPECT_EQ(os::resourceStackDepth(), 0u) << "the resources are given back";
}

TEST_F(XDataDialog, ANameThatCannotTagKeepsTheDialogOpenWithAMessage) {
    newDrawingWith({});
    const std::vector<cad::ObjectId> lines = threeLines();
    ui::clearShownMessageBoxes();
    // An empty name is tried first, then "a<b", each followed by two OK clicks. The last attempt
    // uses the valid name 好名字 with the text 1 in box 205.
    answer("#" + lines[0].handle().text() + "\n\n@dlg 223 type \n@dlg ok click\n@dlg ok click\n" +
           "@dlg 223 type a<b\n@dlg ok click\n@dlg ok click\n@dlg 223 type 好名字\n@dlg 205 type 1\n@dlg ok "
           "click\n");
    kqsetxdata();
    const std::vector<ui::ShownMessageBox>& shown = ui::shownMessageBoxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "请输入名称");
    EXPECT_EQ(shown[1].text, "名称\"a<b\"不能用作应用名称");
    EXPECT_EQ(shown[1].caption, "数据设置");
    EXPECT_EQ(CXData::GetXData(lines[0], "好名字"), "1");
    // Since the name box was changed, the KQTKLINE group is never written.
    EXPECT_EQ(CXData::GetXData(lines[0], "KQTKLINE"), "");
}

TEST_F(XDataDialog, CancellingTheDialogOrTheSelectionWritesNothing) {
    newDrawingWith({});
    const std::vector<cad::ObjectId> lines = threeLines();
    // Cancelling inside the dialog, then cancelling at the selection prompt.
    for (const std::string& script :
         {"#" + lines[0].handle().text() + "\n\n@dlg cancel click\n", std::string("*cancel*\n")}) {
        answer(script);
        kqsetxdata();
        EXPECT_EQ(CXData::GetXData(lines[0], "KQTKLINE"), "");
        // Nothing may be left in the input queue, so the command used every queued answer in
        // either cancel path.
        EXPECT_TRUE(shared::InputQueue::instance().peek() == nullptr) << script;
    }
}

} // namespace
