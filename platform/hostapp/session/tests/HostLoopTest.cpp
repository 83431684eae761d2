/*
 * Tests the loop that runs host scripts: commands found by name, answers taken from the input
 * queue, strings a command sends, the write lock held while a command runs, echo, and the drawing
 * and module directives. SetUp registers five commands under the group HOSTLOOP and TearDown
 * removes that group. Each command appends what it saw to g_seen, which SetUp clears, so a test
 * compares the whole sequence at once. `run` returns the first failure together with its script
 * line, and a later `loop.run()` continues after the line that failed.
 */
#include "modules/HostTestProbe.h"
#include "testing/HostTest.h"
#include "testing/TempFolder.h"

#include "hostapp/session/CommandStack.h"
#include "hostapp/session/HostLoop.h"

#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

namespace {

using cad::CommandStack;
using cad::DocLockMode;
using cad::DocumentManager;
using cad::HostLoop;
using cad::CommandFlag::Modal;
using shared::CommandLine;
using shared::InputQueue;
using testsupport::HostTest;
using testsupport::TempFolder;

// What the test commands saw, in order.
std::vector<std::string> g_seen;

// The pushes around the two sends show that sent strings do not run inside the command: HLMARK
// runs only after "still in send".
void sendTwoCommands() {
    g_seen.push_back("send");
    CommandStack::instance().sendStringToExecute("\x1b\x1b");
    CommandStack::instance().sendStringToExecute("HLMARK\n");
    g_seen.push_back("still in send");
}
void mark() {
    g_seen.push_back("mark");
}
void takeAnswer() {
    // On a cancel only the kind is recorded; otherwise the answer's text is.
    const shared::InputItem answer = InputQueue::instance().pop();
    g_seen.push_back(answer.kind == shared::InputKind::Cancel ? "answer cancel" : "answer " + answer.text);
}
void recordLock() {
    // "not locked" is also what it records when no document is open.
    const cad::Document* document = DocumentManager::instance().currentDocument();
    g_seen.push_back(document && document->lockMode() == DocLockMode::Write ? "locked" : "not locked");
}
void throwError() {
    throw std::runtime_error("broken");
}

class HostLoopTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        g_seen.clear();
        CommandStack& stack = CommandStack::instance();
        stack.addCommand("HOSTLOOP", "HLSEND", "HLSEND", Modal, &sendTwoCommands);
        stack.addCommand("HOSTLOOP", "HLMARK", "HLMARK", Modal, &mark);
        stack.addCommand("HOSTLOOP", "HLASK", "HLASK", Modal, &takeAnswer);
        stack.addCommand("HOSTLOOP", "HLLOCK", "HLLOCK", Modal, &recordLock);
        stack.addCommand("HOSTLOOP", "HLTHROW", "HLTHROW", Modal, &throwError);
    }
    void TearDown() override {
        CommandStack::instance().removeGroup("HOSTLOOP");
        HostTest::TearDown();
    }
    // Parses and runs a script; the failure message with its line, or "" when it ran to the end.
    std::string run(const std::string& script) { return testsupport::runScript(loop, script); }
    HostLoop loop;
};

TEST_F(HostLoopTest, CommandsTakeTheirAnswersFromTheScriptInOrder) {
    // The command name ignores case. The blank line runs nothing. The last HLASK finds no script
    // line left and hears a cancel.
    EXPECT_EQ(run("hlask\n10,20\n\nHLASK\n*cancel*\nHLASK\n"), "");
    EXPECT_EQ(g_seen, (std::vector<std::string>{"answer 10,20", "answer cancel", "answer cancel"}));
}

TEST_F(HostLoopTest, SentStringsRunAfterTheCommandReturnsAndBeforeTheNextScriptLine) {
    EXPECT_EQ(run("HLSEND\nHLASK\nafter\n"), "");
    EXPECT_EQ(g_seen, (std::vector<std::string>{"send", "still in send", "mark", "answer after"}));
}

TEST_F(HostLoopTest, ACommandRunsWithTheCurrentDocumentLockedForWrite) {
    // The first HLLOCK runs before any drawing exists; after the run, the lock taken for the
    // command has been released again.
    EXPECT_EQ(run("HLLOCK\n(new)\nHLLOCK\n"), "");
    EXPECT_EQ(g_seen, (std::vector<std::string>{"not locked", "locked"}));
    EXPECT_EQ(DocumentManager::instance().currentDocument()->lockMode(), DocLockMode::None);
}

// Runs out of memory hearing the first unlock after a command.
class RunningShortOnUnlock : public cad::DocManagerReactor {
public:
    // Only the first change to None throws; any later ones pass, so the script can go on.
    void documentLockModeChanged(cad::Document*, DocLockMode, DocLockMode current,
                                 std::string_view) override {
        if (current == DocLockMode::None && !m_thrown) {
            m_thrown = true;
            throw std::bad_alloc();
        }
    }

private:
    bool m_thrown = false;
};

TEST_F(HostLoopTest, ACommandWhoseUnlockRunsShortIsDoneAndTheScriptGoesOn) {
    // Run before the reactor is attached, so the first unlock it hears is the one after HLMARK.
    ASSERT_EQ(run("(new)\n"), "");
    RunningShortOnUnlock reactor;
    DocumentManager::instance().addReactor(&reactor);
    EXPECT_EQ(run("HLMARK\nHLLOCK\n"), "");
    DocumentManager::instance().removeReactor(&reactor);
    // HLLOCK still runs and still sees the lock, and afterwards the document ends with no lock, so
    // the failed notification still released it.
    EXPECT_EQ(g_seen, (std::vector<std::string>{"mark", "locked"}));
    EXPECT_EQ(DocumentManager::instance().currentDocument()->lockMode(), DocLockMode::None);
}

TEST_F(HostLoopTest, EchoShowsWhatTheScriptDid) {
    loop.setEcho(true);
    // Each line that runs is echoed with "Command: " in front of it; the blank line echoes
    // nothing.
    EXPECT_EQ(run("(new)\nHLMARK\n\n"), "");
    EXPECT_EQ(CommandLine::instance().transcript(), "\nCommand: (new)\nCommand: HLMARK");
}

TEST_F(HostLoopTest, AFailingItemStopsTheRunWithItsLineAndTheNextRunGoesOn) {
    TempFolder modules;
    // A file in the module folder, so the arxload failure can list what the folder holds.
    std::ofstream(modules.file("Something.arx")) << "not loaded";
    shared::HostSettings::instance().setModuleFolder(modules.path());
    const struct {
        std::string script;
        std::string failure;
    } cases[] = {
        {"HLMARK\nNOSUCHCOMMAND\nHLMARK\n",
         "2: unknown command \"NOSUCHCOMMAND\": neither the host nor a loaded module defines it (loaded: "
         "none); a "
         "module is loaded from the module folder with (arxload \"NAME.arx\")"},
        {"HLTHROW\nHLMARK\n",
         "1: command \"HLTHROW\" could not be completed: broken; the drawing is left as it was"},
        {"@dlg 1001 click\nHLMARK\n",
         "1: the shown palettes cannot take click on control 1001: no dialog is open and no shown palette "
         "has that control"},
        {"(save)\nHLMARK\n", "1: no drawing is open to save"},
        {"(close)\nHLMARK\n", "1: no drawing is open to close"},
        {"(readonly)\nHLMARK\n", "1: no drawing is open to make read-only"},
        {"(arxunload \"Nothing.arx\")\nHLMARK\n", "1: cannot unload module \"Nothing.arx\" (status 22)"},
        {"(arxload \"Nothing.arx\")\nHLMARK\n",
         "1: cannot load module \"Nothing.arx\": no such module file (status 76); the folder " +
             modules.path() + " has: Something.arx"},
    };
    for (const auto& test : cases) {
        g_seen.clear();
        EXPECT_EQ(run(test.script), test.failure) << test.script;
        // Picks up the same script after the line that failed; the HLMARK left behind it appends
        // "mark", and nullopt means the run reached the end.
        EXPECT_EQ(loop.run(), std::nullopt);
        EXPECT_EQ(g_seen.back(), "mark") << test.script;
    }
}

TEST_F(HostLoopTest, DrawingDirectivesCreateSaveCloseAndReopenInsideTheOutputFolder) {
    TempFolder folder;
    shared::HostSettings::instance().setOutputFolder(folder.path());
    // An untitled drawing cannot be saved without a name; the failure names the drawing and
    // suggests saveas.
    const std::string untitled = run("(new)\n(save)\n");
    EXPECT_EQ(untitled, "2: drawing \"" + DocumentManager::instance().currentDocument()->fileName() +
                            "\" has no file yet: use (saveas \"file\")");
    // A relative name is saved in the output folder; close followed by open leaves exactly one
    // document, read from that file.
    EXPECT_EQ(run("(saveas \"a.dwg\")\n(save)\n(close)\n(open \"a.dwg\")\n"), "");
    EXPECT_TRUE(std::filesystem::exists(folder.file("a.dwg")));
    ASSERT_EQ(DocumentManager::instance().documents().size(), 1u);
    EXPECT_EQ(DocumentManager::instance().currentDocument()->fileName(), folder.file("a.dwg"));

    // Each failure says what its status means.
    EXPECT_EQ(run("(open \"missing.dwg\")\n"), "1: cannot open drawing \"" + folder.file("missing.dwg") +
                                                   "\": the file is not there (status 76)");

    // A folder where a drawing is named is refused with a status; the drawing open stays as it was.
    std::filesystem::create_directory(folder.file("folder.dwg"));
    const std::string named = folder.file("folder.dwg");
    const std::string unreadable =
        "\": the file cannot be read or written (a folder, no permission, or a full disk) (status 72)";
    EXPECT_EQ(run("(open \"folder.dwg\")\n"), "1: cannot open drawing \"" + named + unreadable);
    EXPECT_EQ(run("(saveas \"folder.dwg\")\n"), "1: cannot save drawing \"" + named + unreadable);
    // Neither failure changes the open drawing.
    ASSERT_EQ(DocumentManager::instance().documents().size(), 1u);
    EXPECT_EQ(DocumentManager::instance().currentDocument()->fileName(), folder.file("a.dwg"));
}

TEST_F(HostLoopTest, DrawingPathsTakeBackslashesAndAnyLetterCase) {
    TempFolder folder;
    shared::HostSettings::instance().setOutputFolder(folder.path());
    // The folder already exists as "Plans", and every case names it in a different letter case.
    std::filesystem::create_directory(folder.file("Plans"));
    const std::string plan = folder.file("Plans/Floor.dwg");
    const std::string absolute = folder.path();
    const struct {
        std::string script;
        std::string fileName;
    } cases[] = {
        {"(new)\n(saveas \"plans\\\\Floor.dwg\")\n", plan},
        {"(open \"PLANS\\\\floor.DWG\")\n", plan},
        {"(open \"" + absolute + "\\\\plans\\\\FLOOR.dwg\")\n", plan},
        {"(new)\n(saveas \"\\\\" + absolute.substr(1) + "\\\\Plans\\\\Other.dwg\")\n",
         folder.file("Plans/Other.dwg")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(run(c.script), "");
        EXPECT_EQ(DocumentManager::instance().currentDocument()->fileName(), c.fileName);
        EXPECT_EQ(run("(close)\n"), "");
    }
    // Exactly two entries, Floor.dwg and Other.dwg, show that names differing only in case
    // resolved to the files already there instead of creating new ones.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("Plans")),
                            std::filesystem::directory_iterator()),
              2)
        << "a drawing was written beside the one meant";
}

TEST_F(HostLoopTest, ModuleDirectivesLoadAndUnloadFromTheModuleFolder) {
    // The module's command runs between load and unload, and its report reaches the transcript.
    EXPECT_EQ(
        run("(new)\n(arxload \"HostTestModule.arx\")\nHOSTTESTCMD\n(arxunload \"HostTestModule.arx\")\n"),
        "");
    EXPECT_FALSE(cad::ModuleLoader::instance().isLoaded("HostTestModule.arx"));
    EXPECT_NE(CommandLine::instance().transcript().find(testsupport::singletonReport()), std::string::npos);
}

TEST_F(HostLoopTest, TheReadOnlyDirectiveMarksTheCurrentDrawingOnly) {
    // Only the current drawing, the last one created, is marked read-only.
    EXPECT_EQ(run("(new)\n(new)\n(readonly)\n"), "");
    const std::vector<cad::Document*> open = DocumentManager::instance().documents();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_FALSE(open.front()->isReadOnly());
    EXPECT_TRUE(open.back()->isReadOnly());
}

} // namespace
