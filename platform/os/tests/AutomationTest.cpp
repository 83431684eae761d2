// Automation through the registry's classes root: a program name's class, its local server started
// as a child process with its input on a pipe, the host's objects answering calls by dispatch
// number, the log of every step, the class library's retry after an invalid argument, and the
// counted initialisation. The servers here are shells that copy their input into a file.
#include "os/Automation.h"
#include "os/ChildProcess.h"
#include "os/Registry.h"
#include "testing/ScratchRegistry.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using os::AutomationResult;
using os::AutomationValue;
using os::DispatchKind;

// Each case pairs a command line with the words splitCommandLine must give. Runs of blanks and
// tabs separate words, quotes group them and vanish, and an empty quoted pair is still a word.
TEST(CommandLineWords, BlanksSeparateAndQuotesKeepBlanksInside) {
    struct Case {
        std::string line;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"", {}},
        {"cadhost --modules /m", {"cadhost", "--modules", "/m"}},
        {"\"C:/Program Files/x.exe\"  -a\t b", {"C:/Program Files/x.exe", "-a", "b"}},
        {"sh -c \"cat > out\"", {"sh", "-c", "cat > out"}},
        {"a \"\" b", {"a", "", "b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(os::splitCommandLine(c.line), c.words) << c.line;
}

TEST(ChildProcess, ReadsWhatIsWrittenToItsInputUntilTheInputCloses) {
    testsupport::TempFolder folder;
    // The path is single-quoted inside the double-quoted sh argument, so it stays one word for the
    // shell.
    auto child = os::ChildProcess::start("sh -c \"cat > '" + folder / "out" + "'\"");
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->writeInput("one\n"));
    EXPECT_TRUE(child->writeInput("two"));
    // Closing the input ends cat's input, so cat finishes and wait can return its exit status 0.
    child->closeInput();
    EXPECT_EQ(child->wait(), 0);
    // Both writes arrive in order and unchanged, with no line ending added after the second.
    EXPECT_EQ(folder.read("out"), "one\ntwo");
    EXPECT_FALSE(child->writeInput("late")) << "the input is closed";
}

TEST(ChildProcess, AProgramThatCannotStartGivesNoChildAndAnEndedChildTakesNoInput) {
    EXPECT_EQ(os::ChildProcess::start("/no/such/program"), nullptr);
    // A line of blanks has no program word, so it starts nothing.
    EXPECT_EQ(os::ChildProcess::start("   "), nullptr);
    // true exits without reading its input.
    auto child = os::ChildProcess::start("true");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->wait(), 0);
    // Writing to a child that no longer reads fails, and this process goes on.
    EXPECT_FALSE(child->writeInput(std::string(1 << 16, 'x')));
}

class Automation : public ::testing::Test {
protected:
    // Each server is a shell that copies its input into the file "input" in the work folder.
    std::string copyingServer() const { return testsupport::copyingServer(work, "input"); }

    // Checks the result code inside the helper, so a call meant to fail still returns whatever
    // value invoke left.
    static AutomationValue call(const os::AutomationPtr& object, int id, DispatchKind kind,
                                std::vector<AutomationValue> arguments = {},
                                AutomationResult expected = AutomationResult::Ok) {
        AutomationValue result;
        EXPECT_EQ(object->invoke(id, kind, arguments, result), expected);
        return result;
    }

    // Declared first, so the servers' scripts outlive them.
    testsupport::TempFolder work;
    // Its end waits for the servers still running.
    testsupport::ScratchRegistry registry;
};

TEST_F(Automation, TheHostsObjectsAnswerByDispatchNumberAndTheActiveDocumentTypesIntoTheServer) {
    registry.registerServer("host.Application", "{C1}", copyingServer());
    std::string classId;
    ASSERT_EQ(os::classIdFromProgramName("host.Application", classId), AutomationResult::Ok);
    EXPECT_EQ(classId, "{C1}");
    os::AutomationPtr application;
    ASSERT_EQ(os::createInstance(classId, os::AllContexts, application), AutomationResult::Ok);

    // Objects are numbered in the log in the order they are handed out. The application is object
    // 1, so the two gets that follow give objects 2 and 3.
    call(application, 1, DispatchKind::PropertyPut, {true});
    const AutomationValue other = call(application, 32, DispatchKind::PropertyGet);
    const auto document = std::get<os::AutomationPtr>(call(application, 5, DispatchKind::PropertyGet));
    const auto files = std::get<os::AutomationPtr>(call(document, 9, DispatchKind::PropertyGet));
    call(files, 2, DispatchKind::Method, {std::string("ASDF")});
    call(document, 63, DispatchKind::Method, {std::string("(line \"one\")\n")});
    // The same method given a boolean answers InvalidArgument, and the log records the refusal.
    call(document, 63, DispatchKind::Method, {true}, AutomationResult::InvalidArgument);
    EXPECT_TRUE(std::holds_alternative<os::AutomationPtr>(other));

    // Text arguments appear quoted, with inner quotes and the line feed escaped. A put logs no
    // result, while a call that answers an object logs that object's number.
    const std::vector<std::string> expected = {
        "class of \"host.Application\": {C1}",
        "create {C1} in all contexts: object 1, server \"" + copyingServer() + "\"",
        "object 1: put 1 true",
        "object 1: get 32 -> object 2",
        "object 1: get 5 -> object 3",
        "object 3: get 9 -> object 4",
        "object 4: method 2 \"ASDF\" -> object 5",
        "object 3: method 63 \"(line \\\"one\\\")\\n\"",
        "object 3: method 63 true: invalid argument",
    };
    EXPECT_EQ(os::automationLog(), expected);
}

TEST_F(Automation, TheLastObjectReleasedClosesTheServersInput) {
    registry.registerServer("host.Application", "{C1}", copyingServer());
    {
        os::AutomationPtr application;
        // The application is released before the document, and the server's input stays open until
        // the document also goes at the end of the block.
        ASSERT_EQ(os::createInstance("{C1}", os::LocalServer, application), AutomationResult::Ok);
        const auto document = std::get<os::AutomationPtr>(call(application, 5, DispatchKind::PropertyGet));
        application.reset();
        call(document, 63, DispatchKind::Method, {std::string("typed\n")});
    }
    // Waiting lets the shell finish writing before the file is read.
    os::waitForAutomationServers();
    EXPECT_EQ(work.read("input"), "typed\n");
}

TEST_F(Automation, ClassesWithoutAServerThatRunsAreRefusedAndLogged) {
    // An empty server command means no local server, so this class is refused as unregistered,
    // like an unknown program name.
    registry.registerServer("host.NoServer", "{C2}", "");
    registry.registerServer("host.Broken", "{C3}", "/no/such/program --flag");
    registry.registerServer("host.Application", "{C1}", copyingServer());
    std::string classId;
    os::AutomationPtr object;
    EXPECT_EQ(os::classIdFromProgramName("host.Missing", classId), AutomationResult::ClassNotRegistered);
    // A failed lookup leaves classId empty.
    EXPECT_EQ(classId, "");
    EXPECT_EQ(os::createInstance("{C2}", os::AllContexts, object), AutomationResult::ClassNotRegistered);
    // Asking only for an in-process server of a class that has just a local one is refused the
    // same way.
    EXPECT_EQ(os::createInstance("{C1}", os::InProcessServer, object), AutomationResult::ClassNotRegistered);
    // A registered command that fails to start gives ServerNotStarted, and object stays null
    // throughout.
    EXPECT_EQ(os::createInstance("{C3}", os::AllContexts, object), AutomationResult::ServerNotStarted);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(os::automationLog(),
              (std::vector<std::string>{"class of \"host.Missing\": none",
                                        "create {C2} in all contexts: no local server",
                                        "create {C1} in in-process server: no local server",
                                        "create {C3} in all contexts: server \"/no/such/program --flag\" "
                                        "not started"}));
}

TEST_F(Automation, TheDispatchDriverRetriesInTheNarrowerContextsAfterAnInvalidArgument) {
    registry.registerServer("host.Application", "{C1}", copyingServer());
    // Makes the next creation answer InvalidArgument, so the driver's first attempt in all
    // contexts fails and its retry runs.
    os::answerNextCreationWithInvalidArgument();
    os::DispatchDriver driver;
    ASSERT_TRUE(driver.createDispatch("{C1}"));
    EXPECT_EQ(driver.setProperty(1, true), AutomationResult::Ok);
    // The retry asks for the three narrower contexts together and is logged as one creation.
    EXPECT_EQ(os::automationLog(),
              (std::vector<std::string>{"create {C1} in all contexts: invalid argument",
                                        "create {C1} in in-process server, in-process handler, local server: "
                                        "object 1, server \"" +
                                            copyingServer() + "\"",
                                        "object 1: put 1 true"}));
    driver.releaseDispatch();
    AutomationValue result;
    // After releaseDispatch the driver holds no object, so a call answers InvalidArgument.
    EXPECT_EQ(driver.invoke(5, DispatchKind::PropertyGet, {}, result), AutomationResult::InvalidArgument);
    os::DispatchDriver none;
    // A class id that is not registered gives no dispatch.
    EXPECT_FALSE(none.createDispatch("{C9}"));
}

TEST_F(Automation, InitialisationIsCountedAndAResetStartsOver) {
    os::initializeAutomation();
    os::initializeAutomation();
    os::uninitializeAutomation();
    // Two initialisations and one uninitialisation leave a count of one.
    EXPECT_EQ(os::automationInitializations(), 1);
    os::uninitializeAutomation();
    os::uninitializeAutomation();
    EXPECT_EQ(os::automationInitializations(), 0) << "an unbalanced uninitialisation counts nothing";
    os::initializeAutomation();
    // resetAutomation clears both the count and the log, whatever was left in them.
    os::resetAutomation();
    EXPECT_EQ(os::automationInitializations(), 0);
    EXPECT_TRUE(os::automationLog().empty());
}

} // namespace
