// The number line's context menu: which items a selection enables, the command each item queues,
// and "showfline" opening the dialog of the line "专业属性" chose, once.

#include "LineFixture.h"

#include "entities/lines/numbers/FNUMLEdUIContext.h"
#include "entities/lines/numbers/FNUMLine.h"

#include "testing/Input.h"

#include "cad/ObjectPtr.h"
#include "hostapp/display/DisplayRequests.h"
#include "hostapp/selection/SelectionSets.h"
#include "hostapp/session/CommandStack.h"
#include "shared/InputQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cad::ObjectId;
using Texts = std::vector<std::string>;

class LineMenu : public testsupport::LineDrawing {
protected:
    LineMenu() {
        attachNumberLineMenu();
        cad::CommandStack::instance().takeSentStrings();
        cad::clearDisplayRequests();
    }
    ~LineMenu() override {
        detachNumberLineMenu();
        cad::SelectionSets::instance().setPickFirst({});
        cad::CommandStack::instance().takeSentStrings();
    }

    // The texts queued since the last call; the menu queues each without making its document
    // current, and with echo.
    static Texts takeQueued() {
        Texts texts;
        for (const cad::SentString& sent : cad::CommandStack::instance().takeSentStrings()) {
            EXPECT_FALSE(sent.activate) << sent.text;
            EXPECT_TRUE(sent.echo) << sent.text;
            texts.push_back(sent.text);
        }
        return texts;
    }

    // The texts of the enabled command items of the menu a right-click with the selection shows.
    Texts enabledItems(const cad::ObjectIdArray& selection) {
        ui::Menu* menu = numberLineMenu()->getMenuContext(FNUMLine::desc(), selection);
        Texts enabled;
        for (const char* text : {"批量修改", "专业属性", "图块框选延长", "图块延长", "图块删除", "图块增加",
                                 "房间延长", "房间删除", "房间增加"})
            if (menu->findCommand(text) != ui::kNoMenuItem)
                enabled.push_back(text);
        return enabled;
    }

    // Whether the grid edit fed last is still the next input: no dialog took it.
    static bool inputUntouched() {
        const shared::InputItem* next = shared::InputQueue::instance().peek();
        return next && !next->args.empty() && next->args[0] == "890346";
    }

    // Right-clicks with the lines selected and chooses the item.
    void choose(const cad::ObjectIdArray& lines, const char* item) {
        cad::SelectionSets::instance().setPickFirst(lines);
        EXPECT_EQ(cad::rightClickPickFirst(item), cad::ContextMenuResult::Chosen) << item;
    }
};

TEST_F(LineMenu, OneLineEnablesItsItemsAndTwoOnlyTheRoomItems) {
    const ObjectId a = addNumberLine({{0, 0}, {100, 0}}, {"A", "B"});
    const ObjectId b = addNumberLine({{0, 500}, {100, 500}}, {"A", "B"});
    EXPECT_EQ(enabledItems({a}), (Texts{"专业属性", "图块框选延长", "图块延长", "图块删除", "图块增加",
                                        "房间延长", "房间删除", "房间增加"}));
    EXPECT_EQ(enabledItems({a, b}), (Texts{"房间延长", "房间删除", "房间增加"}));
}

TEST_F(LineMenu, EachItemQueuesItsCommandAndChangesNothingItself) {
    const ObjectId a = addNumberLine({{0, 0}, {100, 0}}, {"A", "B"});
    const ObjectId b = addNumberLine({{0, 500}, {100, 500}}, {"A", "B"});
    choose({a}, "图块延长");
    EXPECT_EQ(takeQueued(), (Texts{"kqdrawfyc\n"}));
    EXPECT_EQ(cad::displayRequests(), (Texts{"focusMainWindow", "repostCommandPrompt"}));
    const std::pair<const char*, const char*> single[] = {
        {"图块框选延长", "kqdrawfycE\n"}, {"图块删除", "kqdrawfdel\n"}, {"图块增加", "kqdrawfadd\n"}};
    for (const auto& [item, command] : single) {
        choose({a}, item);
        EXPECT_EQ(takeQueued(), (Texts{command}));
    }
    const std::pair<const char*, const char*> rooms[] = {
        {"房间延长", "kqdrawRyc\n"}, {"房间删除", "kqdrawRdel\n"}, {"房间增加", "kqdrawRadd\n"}};
    for (const auto& [item, command] : rooms) {
        choose({a, b}, item);
        EXPECT_EQ(takeQueued(), (Texts{command}));
    }
    EXPECT_TRUE(numberLineMenu()->rememberedLine().isNull());
    cad::ObjectPtr<FNUMLine> line(a, cad::OpenMode::ForRead);
    EXPECT_EQ(line->numVerts(), 2u);
}

TEST_F(LineMenu, PropertiesOpensTheDialogOfTheChosenLineOnce) {
    const ObjectId a = addNumberLine({{0, 0}, {100, 0}}, {"A", "B"});
    // Without a line chosen, showfline does nothing.
    testsupport::feed("@dlg 890346 edit 1,5 X\n@dlg ok click\n");
    showfline();
    EXPECT_TRUE(inputUntouched());
    testsupport::clearInput();

    choose({a}, "专业属性");
    EXPECT_EQ(takeQueued(), (Texts{"showfline\n"}));
    EXPECT_EQ(numberLineMenu()->rememberedLine(), a);
    testsupport::feed("@dlg 890346 edit 1,5 X\n@dlg ok click\n");
    showfline();
    EXPECT_TRUE(numberLineMenu()->rememberedLine().isNull());
    {
        cad::ObjectPtr<FNUMLine> line(a, cad::OpenMode::ForRead);
        EXPECT_EQ(line->m_data[0].countname, "X");
    }
    // Typed again, it does nothing.
    testsupport::feed("@dlg 890346 edit 1,5 Y\n@dlg ok click\n");
    showfline();
    EXPECT_TRUE(inputUntouched());
}

} // namespace
