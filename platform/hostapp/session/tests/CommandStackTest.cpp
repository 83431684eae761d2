#include "hostapp/session/CommandStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cad::CommandStack;
using cad::Status;
using cad::CommandFlag::Modal;
using cad::CommandFlag::Transparent;

// Command functions take no arguments, so the tests observe them through this log.
std::vector<std::string> g_log;
Status g_nestedStatus = Status::Ok;

void logA() {
    g_log.push_back("A");
}
void logB() {
    g_log.push_back("B");
}
void invokeModalInside() {
    g_log.push_back("outer");
    g_nestedStatus = CommandStack::instance().invoke("CSTMODAL");
}
void invokeTransparentInside() {
    g_log.push_back("outer");
    g_nestedStatus = CommandStack::instance().invoke("cstTransparent");
}
void removeOwnGroup() {
    g_log.push_back("removing");
    CommandStack::instance().removeGroup("CST_SELF");
}
void recordActive() {
    for (const cad::Command& command : CommandStack::instance().activeCommands())
        g_log.push_back(command.globalName);
}

class CommandStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        g_nestedStatus = Status::Ok;
        CommandStack::instance().takeSentStrings();
    }
    void TearDown() override {
        for (const char* group : {"CST1", "CST2", "CST_SELF"})
            stack.removeGroup(group);
    }
    CommandStack& stack = CommandStack::instance();
};

TEST_F(CommandStackTest, FindsCommandsByGlobalOrLocalNameWithoutRegardToCase) {
    ASSERT_EQ(stack.addCommand("CST1", "CSTLINE", "cstlocal", Modal, &logA), Status::Ok);
    for (const char* name : {"CSTLINE", "cstline", "CstLine", "CSTLOCAL", "cstLocal"}) {
        const cad::Command* found = stack.lookup(name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found->globalName, "CSTLINE");
        EXPECT_EQ(found->group, "CST1");
    }
    EXPECT_EQ(stack.lookup("CSTLIN"), nullptr);
}

TEST_F(CommandStackTest, AnUnderscoreAsksForTheGlobalNameAndADotForTheHostsOwnCommand) {
    ASSERT_EQ(stack.addCommand("CST1", "CSTLINE", "cstlocal", Modal, &logA), Status::Ok);
    const struct {
        const char* name;
        bool found;
    } cases[] = {
        {"_CSTLINE", true},  {"_.cstline", true},  {"._CSTLINE", true},   {".CSTLINE", true},
        {".cstlocal", true}, {"_cstlocal", false}, {"_._CSTLINE", false}, {"..CSTLINE", false},
        {"_", false},        {"._", false},
    };
    for (const auto& each : cases) {
        const cad::Command* found = stack.lookup(each.name);
        EXPECT_EQ(found != nullptr, each.found) << each.name;
        if (found) {
            EXPECT_EQ(found->globalName, "CSTLINE") << each.name;
        }
    }
}

TEST_F(CommandStackTest, RefusesADuplicateNameInOneGroupAndBadEntries) {
    ASSERT_EQ(stack.addCommand("CST1", "CSTA", "CSTA", Modal, &logA), Status::Ok);
    EXPECT_EQ(stack.addCommand("CST1", "csta", "other", Modal, &logB), Status::DuplicateKey);
    EXPECT_EQ(stack.addCommand("CST1", "other", "CSTA", Modal, &logB), Status::DuplicateKey);
    EXPECT_EQ(stack.addCommand("CST1", "", "x", Modal, &logB), Status::InvalidInput);
    EXPECT_EQ(stack.addCommand("CST1", "CSTNULL", "CSTNULL", Modal, nullptr), Status::InvalidInput);
    ASSERT_EQ(stack.invoke("CSTA"), Status::Ok);
    EXPECT_EQ(g_log, std::vector<std::string>{"A"});
}

TEST_F(CommandStackTest, TheGroupAddedLastIsFoundFirstUntilItIsRemoved) {
    ASSERT_EQ(stack.addCommand("CST1", "CSTSAME", "CSTSAME", Modal, &logA), Status::Ok);
    ASSERT_EQ(stack.addCommand("CST2", "CSTSAME", "CSTSAME", Modal, &logB), Status::Ok);
    stack.invoke("CSTSAME");
    ASSERT_EQ(stack.removeGroup("cst2"), Status::Ok);
    stack.invoke("CSTSAME");
    EXPECT_EQ(g_log, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(stack.removeGroup("CST2"), Status::KeyNotFound);
}

TEST_F(CommandStackTest, RemovesOneCommandOfAGroup) {
    stack.addCommand("CST1", "CSTA", "CSTA", Modal, &logA);
    stack.addCommand("CST1", "CSTB", "CSTB", Modal, &logB);
    EXPECT_EQ(stack.removeCommand("CST1", "cstA"), Status::Ok);
    EXPECT_EQ(stack.lookup("CSTA"), nullptr);
    EXPECT_NE(stack.lookup("CSTB"), nullptr);
    EXPECT_EQ(stack.removeCommand("CST1", "CSTA"), Status::KeyNotFound);
    EXPECT_EQ(stack.removeCommand("NOGROUP", "CSTB"), Status::KeyNotFound);
}

TEST_F(CommandStackTest, AGroupGoesWithItsLastCommandAndComesBackAsANewGroup) {
    const std::vector<std::string> before = stack.groups();
    ASSERT_EQ(stack.addCommand("CST1", "CSTSAME", "CSTSAME", Modal, &logA), Status::Ok);
    ASSERT_EQ(stack.addCommand("CST2", "CSTSAME", "CSTSAME", Modal, &logB), Status::Ok);
    ASSERT_EQ(stack.removeCommand("CST1", "CSTSAME"), Status::Ok);
    EXPECT_EQ(stack.groups().size(), before.size() + 1) << "CST1 stays without commands";
    // Added again, the group is the newest: its command is found first.
    ASSERT_EQ(stack.addCommand("CST1", "CSTSAME", "CSTSAME", Modal, &logA), Status::Ok);
    stack.invoke("CSTSAME");
    EXPECT_EQ(g_log, std::vector<std::string>{"A"});
    ASSERT_EQ(stack.removeCommand("CST1", "CSTSAME"), Status::Ok);
    ASSERT_EQ(stack.removeCommand("CST2", "CSTSAME"), Status::Ok);
    EXPECT_EQ(stack.groups(), before);
}

TEST_F(CommandStackTest, AnUnknownCommandDoesNotRun) {
    EXPECT_EQ(stack.invoke("CSTNOWHERE"), Status::KeyNotFound);
}

TEST_F(CommandStackTest, OnlyATransparentCommandStartsWhileAnotherRuns) {
    stack.addCommand("CST1", "CSTOUTER1", "CSTOUTER1", Modal, &invokeModalInside);
    stack.addCommand("CST1", "CSTOUTER2", "CSTOUTER2", Modal, &invokeTransparentInside);
    stack.addCommand("CST1", "CSTMODAL", "CSTMODAL", Modal, &logA);
    stack.addCommand("CST1", "CSTTRANSPARENT", "CSTTRANSPARENT", Transparent, &recordActive);

    stack.invoke("CSTOUTER1");
    EXPECT_EQ(g_nestedStatus, Status::NotApplicable);
    EXPECT_EQ(g_log, std::vector<std::string>{"outer"});

    g_log.clear();
    stack.invoke("CSTOUTER2");
    EXPECT_EQ(g_nestedStatus, Status::Ok);
    EXPECT_EQ(g_log, (std::vector<std::string>{"outer", "CSTOUTER2", "CSTTRANSPARENT"}));
    EXPECT_FALSE(stack.isCommandActive());
}

TEST_F(CommandStackTest, ACommandMayRemoveItsOwnGroupWhileItRuns) {
    stack.addCommand("CST_SELF", "CSTSELF", "CSTSELF", Modal, &removeOwnGroup);
    EXPECT_EQ(stack.invoke("CSTSELF"), Status::Ok);
    EXPECT_EQ(g_log, std::vector<std::string>{"removing"});
    EXPECT_EQ(stack.lookup("CSTSELF"), nullptr);
    EXPECT_FALSE(stack.isCommandActive());
}

TEST_F(CommandStackTest, SentStringsWaitInOrderUntilTheHostTakesThem) {
    stack.sendStringToExecute("\x1b\x1b");
    stack.sendStringToExecute("KQFOO\n");
    std::vector<std::string> texts;
    for (const cad::SentString& sent : stack.takeSentStrings())
        texts.push_back(sent.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"\x1b\x1b", "KQFOO\n"}));
    EXPECT_TRUE(stack.takeSentStrings().empty());
}

} // namespace
