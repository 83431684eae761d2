// The document manager's events as the host sends them: a reactor that records every event hears
// OPEN, NEW, their directives, a drawing that cannot be read, switching, closing, locks and
// activation switched off, each in the order of a table of expected sequences.

#include "testing/HostTest.h"
#include "testing/TempFolder.h"

#include "hostapp/session/DocManagerReactor.h"
#include "hostapp/session/HostLoop.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using cad::DocLockMode;
using cad::Document;
using cad::DocumentManager;
using cad::Status;
using testsupport::HostTest;
using testsupport::TempFolder;
using Log = std::vector<std::string>;

const char* modeName(DocLockMode mode) {
    switch (mode) {
    case DocLockMode::None:
        return "none";
    case DocLockMode::Read:
        return "read";
    case DocLockMode::Write:
        return "write";
    case DocLockMode::ExclusiveWrite:
        return "exclusive";
    }
    return "?";
}

// A document by its file's name; new drawings all go by "Drawing".
std::string label(const std::string& fileName) {
    const std::string name = std::filesystem::path(fileName).filename().string();
    return name.starts_with("Drawing") ? "Drawing" : name;
}

// Records every event as "<event> <document>" (locks with their modes and command).
class Recorder : public cad::DocManagerReactor {
public:
    explicit Recorder(Log& log) : m_log(log) {}
    void documentCreateStarted(Document* d) override { record("createStarted", d); }
    void documentCreated(Document* d) override { record("created", d); }
    void documentToBeDestroyed(Document* d) override { record("toBeDestroyed", d); }
    void documentDestroyed(const std::string& fileName) override {
        m_log.push_back("destroyed " + label(fileName));
    }
    void documentCreateCanceled(Document* d) override { record("createCanceled", d); }
    void documentLockModeWillChange(Document* d, DocLockMode current, DocLockMode next,
                                    std::string_view command) override {
        record("lockWillChange", d,
               std::string(" ") + modeName(current) + ">" + modeName(next) + " " + std::string(command));
        if (vetoWrite && next == DocLockMode::Write)
            veto();
    }
    void documentLockModeChangeVetoed(Document* d, std::string_view command) override {
        record("lockVetoed", d, " " + std::string(command));
    }
    void documentLockModeChanged(Document* d, DocLockMode previous, DocLockMode current,
                                 std::string_view command) override {
        record("lockChanged", d,
               std::string(" ") + modeName(previous) + ">" + modeName(current) + " " + std::string(command));
    }
    void documentBecameCurrent(Document* d) override { record("becameCurrent", d); }
    void documentToBeActivated(Document* d) override { record("toBeActivated", d); }
    void documentToBeDeactivated(Document* d) override { record("toBeDeactivated", d); }
    void documentActivationModified(bool enabled) override {
        m_log.push_back(std::string("activationModified ") + (enabled ? "on" : "off"));
    }
    void documentActivated(Document* d) override { record("activated", d); }

    bool vetoWrite = false;

private:
    void record(const std::string& event, Document* document, const std::string& more = {}) {
        m_log.push_back(event + " " + label(document->fileName()) + more);
    }
    Log& m_log;
};

class DocumentEventsTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        shared::HostSettings::instance().setOutputFolder(folder.path());
        for (const char* name : {"a.dwg", "b.dwg"}) {
            Document* document = manager.newDocument();
            ASSERT_EQ(manager.saveDocument(document, folder.file(name)), Status::Ok);
            ASSERT_EQ(manager.closeDocument(document), Status::Ok);
        }
    }
    void TearDown() override {
        manager.removeReactor(&recorder);
        HostTest::TearDown();
    }
    std::string run(const std::string& script) { return testsupport::runScript(loop, script); }
    Document* open(const std::string& name) {
        Document* document = nullptr;
        EXPECT_EQ(manager.openDocument(folder.file(name), &document), Status::Ok);
        return document;
    }

    TempFolder folder;
    DocumentManager& manager = DocumentManager::instance();
    cad::HostLoop loop;
    Log log;
    Recorder recorder{log};
};

TEST_F(DocumentEventsTest, EachStepTellsItsEventsInTheHostsOrder) {
    const std::vector<std::string> opened{"createStarted a.dwg", "toBeDeactivated b.dwg",
                                          "becameCurrent a.dwg", "created a.dwg",
                                          "toBeActivated a.dwg", "activated a.dwg"};
    const std::vector<std::string> commandLock{"lockWillChange b.dwg none>write ",
                                               "lockChanged b.dwg none>write "};
    const std::vector<std::string> commandUnlock{"lockWillChange b.dwg write>none ",
                                                 "lockChanged b.dwg write>none "};
    const auto locked = [&](const std::string& command, std::vector<std::string> inside) {
        Log whole;
        for (const std::string& event : commandLock)
            whole.push_back(event + command);
        whole.insert(whole.end(), inside.begin(), inside.end());
        for (const std::string& event : commandUnlock)
            whole.push_back(event + command);
        return whole;
    };
    const struct Case {
        std::string what;
        std::vector<std::string> before; // drawings open before, the last one current
        std::function<void()> step;
        Log expected;
    } cases[] = {
        {"OPEN", {"b.dwg"}, [&] { EXPECT_EQ(run("OPEN\na.dwg\n"), ""); }, locked("OPEN", opened)},
        {"(open)", {"b.dwg"}, [&] { EXPECT_EQ(run("(open \"a.dwg\")\n"), ""); }, opened},
        {"OPEN of a file that is not there",
         {"b.dwg"},
         [&] { EXPECT_EQ(run("OPEN\nmissing.dwg\n"), ""); },
         locked("OPEN", {"createStarted missing.dwg", "createCanceled missing.dwg"})},
        {"NEW with nothing open",
         {},
         [&] { EXPECT_EQ(run("NEW\n"), ""); },
         {"createStarted Drawing", "becameCurrent Drawing", "created Drawing", "toBeActivated Drawing",
          "activated Drawing"}},
        {"(new)",
         {"b.dwg"},
         [&] { EXPECT_EQ(run("(new)\n"), ""); },
         {"createStarted Drawing", "toBeDeactivated b.dwg", "becameCurrent Drawing", "created Drawing",
          "toBeActivated Drawing", "activated Drawing"}},
        {"switching",
         {"a.dwg", "b.dwg"},
         [&] { EXPECT_EQ(manager.activateDocument(manager.documents().front()), Status::Ok); },
         {"toBeDeactivated b.dwg", "toBeActivated a.dwg", "becameCurrent a.dwg", "activated a.dwg"}},
        {"closing the current drawing",
         {"a.dwg", "b.dwg"},
         [&] { EXPECT_EQ(run("(close)\n"), ""); },
         {"toBeDestroyed b.dwg", "destroyed b.dwg", "toBeActivated a.dwg", "becameCurrent a.dwg",
          "activated a.dwg"}},
        {"closing another drawing",
         {"a.dwg", "b.dwg"},
         [&] { EXPECT_EQ(manager.closeDocument(manager.documents().front()), Status::Ok); },
         {"toBeDestroyed a.dwg", "destroyed a.dwg"}},
        {"activation switched off and on",
         {"a.dwg", "b.dwg"},
         [&] {
             manager.disableDocumentActivation();
             EXPECT_EQ(manager.activateDocument(manager.documents().front()), Status::NotApplicable);
             manager.enableDocumentActivation();
         },
         {"activationModified off", "activationModified on"}},
        {"a lock outside a command",
         {"b.dwg"},
         [&] {
             EXPECT_EQ(manager.lockDocument(nullptr, DocLockMode::Read, "KQSTAT"), Status::Ok);
             EXPECT_EQ(manager.unlockDocument(manager.currentDocument()), Status::Ok);
         },
         {"lockWillChange b.dwg none>read KQSTAT", "lockChanged b.dwg none>read KQSTAT",
          "lockWillChange b.dwg read>none ", "lockChanged b.dwg read>none "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::resetHost();
        shared::HostSettings::instance().setOutputFolder(folder.path());
        for (const std::string& name : c.before)
            open(name);
        log.clear();
        manager.addReactor(&recorder);
        c.step();
        manager.removeReactor(&recorder);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(DocumentEventsTest, OpenSaysWhyADrawingCannotBeOpenedAndLeavesTheOthersAsTheyWere) {
    Document* b = open("b.dwg");
    EXPECT_EQ(run("OPEN\nmissing.dwg\nOPEN\n\n"), "");
    EXPECT_EQ(shared::CommandLine::instance().transcript(),
              "\nEnter name of drawing to open: \nThe drawing \"" + folder.file("missing.dwg") +
                  "\" cannot be opened: the file is not there (status " +
                  std::to_string(cad::statusNumber(Status::FileNotFound)) +
                  ").\nEnter name of drawing to open: ");
    EXPECT_EQ(manager.documents(), std::vector<Document*>{b});
    EXPECT_EQ(manager.currentDocument(), b);
}

TEST_F(DocumentEventsTest, AVetoedLockIsRefusedAndTheReactorsHearTheVeto) {
    open("b.dwg");
    recorder.vetoWrite = true;
    manager.addReactor(&recorder);
    EXPECT_EQ(run("OPEN\na.dwg\n"), "1: the drawing cannot be locked for command \"OPEN\" (status 2)");
    EXPECT_EQ(log, (Log{"lockWillChange b.dwg none>write OPEN", "lockVetoed b.dwg OPEN"}));
    EXPECT_EQ(manager.currentDocument()->lockMode(), DocLockMode::None);
    EXPECT_EQ(manager.documents().size(), 1u);
}

TEST_F(DocumentEventsTest, ReactorsAreToldInTheOrderAddedAndMayLeaveFromAnyEvent) {
    struct Leaving : cad::DocManagerReactor {
        explicit Leaving(Log& log) : log(log) {}
        void documentBecameCurrent(Document*) override {
            log.push_back("leaving");
            DocumentManager::instance().removeReactor(this);
        }
        Log& log;
    } leaving{log};
    manager.addReactor(&leaving);
    manager.addReactor(&recorder);
    manager.addReactor(&leaving); // added once only
    open("a.dwg");
    open("b.dwg");
    EXPECT_EQ(std::count(log.begin(), log.end(), "leaving"), 1);
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(Log(log.begin(), log.begin() + 4),
              (Log{"createStarted a.dwg", "leaving", "becameCurrent a.dwg", "created a.dwg"}));
}

} // namespace
