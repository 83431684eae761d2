// Texts sent to execute: typed only after the running command or notification returns, in the
// order sent; an escape at the idle prompt cancels nothing and takes no answer of the script; the
// call's options are recorded and act (activate the document, echo); CMDACTIVE shows a command
// running.

#include "testing/HostTest.h"

#include "cad/Vocabulary.h"
#include "hostapp/editor/SysVarTable.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocManagerReactor.h"
#include "hostapp/session/HostLoop.h"

#include <string>
#include <vector>

namespace {

using cad::CommandStack;
using cad::Document;
using cad::DocumentManager;
using cad::SentString;
using cad::Status;
using cad::CommandFlag::Modal;
using cad::CommandFlag::Transparent;
using shared::InputQueue;
using testsupport::HostTest;

// Records what each command did, in call order; SetUp clears it before each test.
std::vector<std::string> g_seen;

// Reads CMDACTIVE from the system variable table; the restype is set to RTSHORT before the read,
// and the short is returned from rint.
int cmdActive() {
    cad::ResBuf value;
    value.restype = cad::RTSHORT;
    // EXPECT rather than ASSERT, because the helper returns a value; a failed read is reported,
    // but the value is still returned.
    EXPECT_EQ(cad::SysVarTable::instance().getVar("CMDACTIVE", &value), cad::RTNORM);
    return value.resval.rint;
}

// Both texts are sent while SSFIRST is still running, so they queue and run only after it returns.
void first() {
    g_seen.push_back("first");
    CommandStack::instance().sendStringToExecute("SSSECOND\n");
    CommandStack::instance().sendStringToExecute("SSMARK\n");
}
void second() {
    g_seen.push_back("second");
    // Sent while the texts sent before it wait: it runs after them.
    CommandStack::instance().sendStringToExecute("SSLAST\n");
}
void mark() {
    g_seen.push_back("mark");
}
void last() {
    g_seen.push_back("last");
}
// Sends a lone escape byte with no newline, to check that a cancel at the idle prompt is harmless.
void escape() {
    g_seen.push_back("escape");
    CommandStack::instance().sendStringToExecute("\x1b");
}
// Takes the next input item straight from the queue, so it sees exactly what a command prompt
// would receive next.
void ask() {
    const shared::InputItem answer = InputQueue::instance().pop();
    g_seen.push_back(answer.kind == shared::InputKind::Cancel ? "answer cancel" : "answer " + answer.text);
}
void transparent() {
    g_seen.push_back("transparent " + std::to_string(cmdActive()));
}
// Invokes the transparent command from inside this modal one, so that CMDACTIVE can be read at
// both depths.
void outer() {
    g_seen.push_back("outer " + std::to_string(cmdActive()));
    CommandStack::instance().invoke("SSTRANS");
}
void whichDocument() {
    const Document* current = DocumentManager::instance().currentDocument();
    g_seen.push_back(current ? current->fileName() : "none");
}

class SentStringsTest : public HostTest {
protected:
    // Every test command goes in the group "SENT", so TearDown removes them all with a single
    // removeGroup.
    void SetUp() override {
        HostTest::SetUp();
        g_seen.clear();
        CommandStack& stack = CommandStack::instance();
        stack.addCommand("SENT", "SSFIRST", "SSFIRST", Modal, &first);
        stack.addCommand("SENT", "SSSECOND", "SSSECOND", Modal, &second);
        stack.addCommand("SENT", "SSMARK", "SSMARK", Modal, &mark);
        stack.addCommand("SENT", "SSLAST", "SSLAST", Modal, &last);
        stack.addCommand("SENT", "SSESC", "SSESC", Modal, &escape);
        stack.addCommand("SENT", "SSASK", "SSASK", Modal, &ask);
        stack.addCommand("SENT", "SSOUTER", "SSOUTER", Modal, &outer);
        stack.addCommand("SENT", "SSTRANS", "SSTRANS", Transparent, &transparent);
        stack.addCommand("SENT", "SSDOC", "SSDOC", Modal, &whichDocument);
    }
    void TearDown() override {
        CommandStack::instance().removeGroup("SENT");
        HostTest::TearDown();
    }
    std::string run(const std::string& script) { return testsupport::runScript(loop, script); }
    cad::HostLoop loop;
};

// Trace: SSFIRST queues SSSECOND and SSMARK. SSSECOND then queues SSLAST behind SSMARK. Only then
// does the script's own SSMARK run, giving first, second, mark, last, mark.
TEST_F(SentStringsTest, TextsRunAfterTheCommandInTheOrderTheyWereSentBeforeTheScriptGoesOn) {
    EXPECT_EQ(run("(new)\nSSFIRST\nSSMARK\n"), "");
    EXPECT_EQ(g_seen, (std::vector<std::string>{"first", "second", "mark", "last", "mark"}));
}

TEST_F(SentStringsTest, AnEscapeAtTheIdlePromptCancelsNothingAndTakesNoAnswer) {
    // Each SSESC queues an escape at the idle prompt. SSASK still pops the script's next line,
    // 10,20 and later "there", never a cancel.
    EXPECT_EQ(run("(new)\nSSESC\nSSASK\n10,20\nSSESC\nSSESC\nSSASK\nthere\n"), "");
    EXPECT_EQ(g_seen,
              (std::vector<std::string>{"escape", "answer 10,20", "escape", "escape", "answer there"}));
}

TEST_F(SentStringsTest, TextsSentByANotificationWaitForItToReturn) {
    // "told" is pushed after the send, yet comes before "mark", showing that a text sent from
    // inside the notification runs only after it returns.
    struct Sender : cad::DocManagerReactor {
        void documentCreated(Document* document) override {
            CommandStack::instance().sendStringToExecute(document, "SSMARK\n", true, false, false);
            g_seen.push_back("told");
        }
    } sender;
    // The reactor is a local object, so it is removed before it goes out of scope.
    DocumentManager::instance().addReactor(&sender);
    EXPECT_EQ(run("(new)\nSSLAST\n"), "");
    DocumentManager::instance().removeReactor(&sender);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"told", "mark", "last"}));
}

TEST_F(SentStringsTest, TheOptionsOfEachCallAreRecordedAndActivateAndEchoAct) {
    // Echo is turned on so that the echoed text reaches the command-line transcript read below.
    loop.setEcho(true);
    DocumentManager& manager = DocumentManager::instance();
    Document* a = manager.newDocument();
    Document* b = manager.newDocument();
    CommandStack& stack = CommandStack::instance();
    // The three flags after the text are activate, wrapUpInactiveDoc and echo, as the logged
    // fields checked below show.
    EXPECT_EQ(stack.sendStringToExecute(a, "SSDOC\n", true, false, false), Status::Ok);
    EXPECT_EQ(stack.sendStringToExecute(b, "SSDOC\n", false, true, true), Status::Ok);
    // The log records each accepted call with its options, whether or not the text has run yet.
    ASSERT_EQ(stack.sentLog().size(), 2u);
    const SentString& logged = stack.sentLog().front();
    EXPECT_EQ(logged.document, a);
    EXPECT_EQ(logged.text, "SSDOC\n");
    EXPECT_TRUE(logged.activate);
    EXPECT_FALSE(logged.wrapUpInactiveDoc);
    EXPECT_FALSE(logged.echo);
    EXPECT_TRUE(stack.sentLog().back().wrapUpInactiveDoc);

    // The first text activates a; the second waits until b is current again, and is echoed.
    EXPECT_EQ(run("SSMARK\n"), "");
    EXPECT_EQ(g_seen, (std::vector<std::string>{a->fileName(), "mark"}));
    // The first text, sent with activate set, made a current and left it current.
    EXPECT_EQ(manager.currentDocument(), a);
    manager.activateDocument(b);
    // An empty script only lets the loop run the text still waiting for b.
    EXPECT_EQ(run(""), "");
    EXPECT_EQ(g_seen.back(), b->fileName());
    const std::string transcript = shared::CommandLine::instance().transcript();
    // The first SSDOC was sent with echo off, so only the script's SSMARK and the echoed SSDOC
    // appear.
    EXPECT_EQ(transcript, "\nCommand: SSMARK\nCommand: SSDOC");

    // A document that is not open is refused.
    EXPECT_EQ(stack.sendStringToExecute(reinterpret_cast<Document*>(&g_seen), "X\n"), Status::InvalidInput);
    // The refused call is not added to the log.
    EXPECT_EQ(stack.sentLog().size(), 2u);
}

TEST_F(SentStringsTest, CmdactiveShowsACommandAndATransparentOneInsideIt) {
    EXPECT_EQ(cmdActive(), 0);
    EXPECT_EQ(run("SSOUTER\n"), "");
    // Inside the modal command CMDACTIVE is 1; with the transparent command nested inside it, it
    // reads 3.
    EXPECT_EQ(g_seen, (std::vector<std::string>{"outer 1", "transparent 3"}));
    EXPECT_EQ(cmdActive(), 0);
    cad::ResBufPtr value(cad::buildRbChain({{cad::RTSHORT, short{1}}}));
    // CMDACTIVE cannot be set, so setVar must return something other than RTNORM.
    EXPECT_NE(cad::SysVarTable::instance().setVar("CMDACTIVE", value.get()), cad::RTNORM);
}

} // namespace
