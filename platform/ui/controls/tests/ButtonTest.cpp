/*
 * Tests the scripted user's actions on buttons and static labels, recording each notification the
 * owner receives in a NotifiedOwner. Each table case builds a fresh owner and button, applies the
 * style and starting check, then checks the final check state and the owner's codes.
 */
#include "ui/controls/Button.h"
#include "ui/controls/Static.h"

#include "NotifiedOwner.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Columns are style, starting check, action, value, expected check and expected BnClicked count. A
// "check" to the state already held sends nothing. An automatic 3-state box goes from 0 to 2 with
// two clicks. A plain BsCheckBox asked for 1 is expected to report three clicks yet stay at 0.
TEST(ButtonTest, ClicksChangeAutomaticBoxesAndAlwaysTellTheOwner) {
    struct Case {
        unsigned style;
        int start;
        const char* action;
        const char* value;
        int expected;
        std::size_t clicks;
    };
    const Case cases[] = {
        {ui::BsAutoCheckBox, 0, "click", "", 1, 1},     {ui::BsAutoCheckBox, 1, "click", "", 0, 1},
        {ui::BsAutoCheckBox, 0, "check", "1", 1, 1},    {ui::BsAutoCheckBox, 1, "check", "1", 1, 0},
        {ui::BsAuto3State, 1, "click", "", 2, 1},       {ui::BsAuto3State, 2, "click", "", 0, 1},
        {ui::BsAuto3State, 0, "check", "2", 2, 2},      {ui::BsCheckBox, 0, "click", "", 0, 1},
        {ui::BsCheckBox, 0, "check", "1", 0, 3},        {ui::BsPushButton, 0, "click", "", 0, 1},
        {ui::BsAutoRadioButton, 0, "check", "0", 0, 0}, {ui::BsAutoRadioButton, 0, "check", "1", 1, 1},
    };
    for (const Case& c : cases) {
        testsupport::NotifiedOwner owner;
        ui::Button button(&owner, 1001);
        button.modifyStyle(0, c.style);
        button.setCheck(c.start);
        EXPECT_TRUE(button.userAction(c.action, c.value));
        EXPECT_EQ(button.getCheck(), c.expected) << c.style << " " << c.action << " " << c.value;
        EXPECT_EQ(owner.codes, std::vector<unsigned>(c.clicks, ui::BnClicked)) << c.style << " " << c.action;
    }
}

// A state the button cannot show, or cannot be brought to by the user's clicks, is refused untouched.
TEST(ButtonTest, ACheckTheButtonCannotTakeIsRefused) {
    const struct {
        unsigned style;
        int start;
        const char* value;
    } cases[] = {
        {ui::BsAutoRadioButton, 1, "0"}, {ui::BsAutoCheckBox, 0, "2"}, {ui::BsAutoCheckBox, 0, "x"},
        {ui::BsAutoCheckBox, 1, ""},     {ui::BsAuto3State, 0, "3"},   {ui::BsAuto3State, 1, "-1"},
        {ui::BsPushButton, 0, "1"},
    };
    // Every case must return false, leave the starting check as it was and send the owner nothing.
    for (const auto& c : cases) {
        testsupport::NotifiedOwner owner;
        ui::Button button(&owner, 1001);
        button.modifyStyle(0, c.style);
        button.setCheck(c.start);
        EXPECT_FALSE(button.userAction("check", c.value)) << c.style << " " << c.value;
        EXPECT_EQ(button.getCheck(), c.start) << c.style << " " << c.value;
        EXPECT_TRUE(owner.codes.empty()) << c.style << " " << c.value;
    }
}

// WsGroup starts a group, so radios 0 to 2 form one group and 3 and 4 another; clicking radio 2
// must uncheck radio 0 while radio 3 stays checked, giving 0,0,1,1,0.
TEST(ButtonTest, AutomaticRadioButtonsUncheckTheirGroupOnly) {
    testsupport::NotifiedOwner owner;
    std::vector<std::unique_ptr<ui::Button>> radios;
    const unsigned group[] = {ui::WsGroup, 0, 0, ui::WsGroup, 0};
    for (int i = 0; i < 5; ++i) {
        radios.push_back(std::make_unique<ui::Button>(&owner, 1000 + i));
        radios.back()->modifyStyle(0, ui::BsAutoRadioButton | group[i]);
    }
    radios[0]->setCheck(1);
    radios[3]->setCheck(1);
    radios[2]->userAction("click", "");
    std::vector<int> checks;
    for (const auto& radio : radios)
        checks.push_back(radio->getCheck());
    EXPECT_EQ(checks, (std::vector<int>{0, 0, 1, 1, 0}));
    EXPECT_FALSE(radios[1]->userAction("type", "x"));
}

// A label without SsNotify refuses the click and sends nothing; with the style it sends
// StnClicked, and "check" stays unsupported.
TEST(ButtonTest, StaticClickNotifiesOnlyWithTheNotifyStyle) {
    testsupport::NotifiedOwner owner;
    ui::Static label(&owner, 1001);
    EXPECT_FALSE(label.userAction("click", "")) << "a click on a plain label does nothing";
    EXPECT_TRUE(owner.codes.empty());
    label.modifyStyle(0, ui::SsNotify);
    EXPECT_TRUE(label.userAction("click", ""));
    EXPECT_EQ(owner.codes, std::vector<unsigned>{ui::StnClicked});
    EXPECT_FALSE(label.userAction("check", "1"));
}

} // namespace
