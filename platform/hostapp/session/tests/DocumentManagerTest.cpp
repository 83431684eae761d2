/*
 * Tests the host's document manager, which is one process-wide instance, and the locks each
 * document keeps. It covers creating, activating, closing, saving and opening documents and the
 * reactor events each of those sends. Both RecordingReactor objects append to the fixture's single
 * log vector, so one comparison checks which events were sent and the order the manager called
 * each reactor in. TearDown detaches both reactors before the base teardown, because the manager
 * outlives the fixture that owns them. The last tests push locks one after another and check that
 * each unlock undoes only the most recent one.
 */
#include "testing/HostTest.h"
#include "testing/TempFolder.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Highlighting.h"
#include "cad/entities/Line.h"
#include "hostapp/session/DocManagerReactor.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

using cad::DocLockMode;
using cad::Document;
using cad::DocumentManager;
using cad::Status;
using testsupport::HostTest;
using testsupport::TempFolder;

// Records every event as "<reactor> <event> <file name>".
class RecordingReactor : public cad::DocManagerReactor {
public:
    // Only a reference to the log is kept, so the log must outlive the reactor; in the fixture
    // `log` is declared before `first` and `second` and is therefore built first and destroyed
    // last.
    RecordingReactor(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void documentCreated(Document* document) override { record("created", document); }
    void documentToBeDestroyed(Document* document) override { record("toBeDestroyed", document); }
    void documentToBeActivated(Document* document) override { record("activated", document); }

private:
    // Reads `document->fileName()` at the time of the event, so each notification must carry a
    // live document; for toBeDestroyed the name is taken before the document goes away.
    void record(const std::string& event, Document* document) {
        m_log.push_back(m_name + " " + event + " " + document->fileName());
    }
    std::string m_name;
    // Shared by every reactor built on the same vector, so entries from `first` and `second`
    // interleave in call order.
    std::vector<std::string>& m_log;
};

class DocumentManagerTest : public HostTest {
protected:
    // The manager is process-wide and keeps plain pointers to its reactors, so they are removed
    // here before the fixture and its members are destroyed.
    void TearDown() override {
        manager.removeReactor(&first);
        manager.removeReactor(&second);
        HostTest::TearDown();
    }
    DocumentManager& manager = DocumentManager::instance();
    // Must stay declared above the two reactors, since their initializers bind to it and members
    // are built in declaration order.
    std::vector<std::string> log;
    RecordingReactor first{"first", log};
    RecordingReactor second{"second", log};
};

// Two new documents: the later one becomes current and its database becomes the working one, each
// document gets a database of its own, and `documents()` lists them in creation order.
TEST_F(DocumentManagerTest, ANewDocumentIsCurrentWithItsOwnDatabaseAndANumberedName) {
    Document* a = manager.newDocument();
    Document* b = manager.newDocument();
    EXPECT_EQ(manager.currentDocument(), b);
    EXPECT_EQ(manager.workingDatabase(), b->database());
    EXPECT_NE(a->database(), b->database());
    EXPECT_TRUE(b->isUntitled());
    EXPECT_EQ(manager.documentOf(a->database()), a);
    EXPECT_EQ(manager.documents(), (std::vector<Document*>{a, b}));
    // Names count up over the life of the process, so compare the two numbers.
    const auto number = [](const Document* document) {
        const std::string& name = document->fileName();
        EXPECT_TRUE(name.starts_with("Drawing") && name.ends_with(".dwg")) << name;
        // Skips the seven characters of "Drawing"; `std::stoi` stops at the first non-digit, so
        // "Drawing12.dwg" gives 12 and ".dwg" is ignored.
        return std::stoi(name.substr(7));
    };
    EXPECT_EQ(number(b), number(a) + 1);
}

TEST_F(DocumentManagerTest, ReactorsHearCreationActivationAndClosingInOrder) {
    // Created before the reactors are added, so neither its creation nor its activation shows up
    // in the log.
    Document* a = manager.newDocument();
    manager.addReactor(&first);
    manager.addReactor(&second);
    Document* b = manager.newDocument();
    const std::string nameA = a->fileName();
    const std::string nameB = b->fileName();

    // After `b` was created, `a` is no longer current, so this activation is logged for both
    // reactors.
    ASSERT_EQ(manager.activateDocument(a), Status::Ok);
    ASSERT_EQ(manager.activateDocument(a), Status::Ok); // already current: nothing to tell
    // Closing the current document sends toBeDestroyed for `a` and then activates `b`, which gives
    // the last pair of log entries.
    ASSERT_EQ(manager.closeDocument(a), Status::Ok);
    EXPECT_EQ(manager.currentDocument(), b);

    // Every event reaches `first` before `second`, which is the order the two were added.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "first created " + nameB,
                       "second created " + nameB, //
                       "first activated " + nameB,
                       "second activated " + nameB, //
                       "first activated " + nameA,
                       "second activated " + nameA, //
                       "first toBeDestroyed " + nameA,
                       "second toBeDestroyed " + nameA, //
                       "first activated " + nameB,
                       "second activated " + nameB,
                   }));
}

TEST_F(DocumentManagerTest, ClosingTheCurrentDocumentActivatesTheNextOneElseThePreviousOne) {
    Document* a = manager.newDocument();
    Document* b = manager.newDocument();
    Document* c = manager.newDocument();
    // `c` is current after three creations, so `b` is activated explicitly to close a document
    // that sits between the other two.
    manager.activateDocument(b);
    manager.closeDocument(b);
    EXPECT_EQ(manager.currentDocument(), c);
    manager.closeDocument(c);
    EXPECT_EQ(manager.currentDocument(), a);
    // With the last document closed there is nothing to fall back to, so both the current document
    // and the working database become null.
    manager.closeDocument(a);
    EXPECT_EQ(manager.currentDocument(), nullptr);
    EXPECT_EQ(manager.workingDatabase(), nullptr);
}

// Highlighting is a single registry shared by all drawings; the test checks that closing one
// document removes only the entries whose ids belong to that document's database.
TEST_F(DocumentManagerTest, ClosingADocumentForgetsTheHighlightsOfItsDrawingOnly) {
    const auto highlightedLine = [](Document* document) {
        // Opens model space for write for the lambda's scope; the new line is appended,
        // highlighted and then closed, and only its id survives the lambda.
        cad::ObjectPtr<cad::BlockTableRecord> space(document->database()->modelSpaceId(),
                                                    cad::OpenMode::ForWrite);
        auto* line = new cad::Line({0, 0, 0}, {1, 0, 0});
        cad::ObjectId id;
        EXPECT_EQ(space->appendEntity(line, id), Status::Ok);
        EXPECT_EQ(cad::Highlighting::instance().highlight(*line, true), Status::Ok);
        line->close();
        return id;
    };
    Document* closing = manager.newDocument();
    Document* staying = manager.newDocument();
    const cad::ObjectId gone = highlightedLine(closing);
    const cad::ObjectId kept = highlightedLine(staying);
    // `closing` was created first and `staying` is current, so this also closes a document that is
    // not current.
    ASSERT_EQ(manager.closeDocument(closing), Status::Ok);
    EXPECT_FALSE(cad::Highlighting::instance().isHighlighted(gone));
    EXPECT_TRUE(cad::Highlighting::instance().isHighlighted(kept));
    manager.closeDocument(staying);
    EXPECT_FALSE(cad::Highlighting::instance().isHighlighted(kept));
}

// The manager must let a reactor detach itself during a notification without skipping the next
// reactor, and must not notify it again afterwards.
TEST_F(DocumentManagerTest, AReactorMayRemoveItselfWhileItIsTold) {
    // Removes itself on its first call, which matters because TearDown removes only `first` and
    // `second`, and this stack object dies when the test ends.
    struct SelfRemoving : cad::DocManagerReactor {
        int calls = 0;
        void documentCreated(Document*) override {
            ++calls;
            DocumentManager::instance().removeReactor(this);
        }
    } selfRemoving;
    // Added ahead of `first`, so `first` is the reactor that follows it in the same notification.
    manager.addReactor(&selfRemoving);
    manager.addReactor(&first);
    manager.newDocument();
    manager.newDocument();
    // One call out of two creations, while `first` heard both; `first` still being told about the
    // first document shows the removal did not disturb the ongoing loop.
    EXPECT_EQ(selfRemoving.calls, 1);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& e) { return e.starts_with("first created"); }),
              2);
}

TEST_F(DocumentManagerTest, ASideDatabaseIsWorkingUntilTheHostGoesBackOrActivates) {
    Document* a = manager.newDocument();
    cad::Database side(false);
    // Replaces the working database without changing the current document.
    manager.setWorkingDatabase(&side);
    EXPECT_EQ(manager.workingDatabase(), &side);
    EXPECT_EQ(manager.currentDocument(), a);
    // Null hands the working database back to the current document.
    manager.setWorkingDatabase(nullptr);
    EXPECT_EQ(manager.workingDatabase(), a->database());

    manager.setWorkingDatabase(&side);
    // Creating a document activates it, and activation also drops the side database.
    Document* b = manager.newDocument();
    EXPECT_EQ(manager.workingDatabase(), b->database());
}

TEST_F(DocumentManagerTest, ALockedDocumentCannotBeClosed) {
    Document* a = manager.newDocument();
    ASSERT_EQ(a->lock(DocLockMode::Write), Status::Ok);
    // Any lock held on the document makes close refuse with NotApplicable and leaves the document
    // open.
    EXPECT_EQ(manager.closeDocument(a), Status::NotApplicable);
    a->unlock();
    EXPECT_EQ(manager.closeDocument(a), Status::Ok);
    // After a successful close the pointer is no longer in the manager's list, so it is rejected
    // as input and nothing is read through it.
    EXPECT_EQ(manager.closeDocument(a), Status::InvalidInput); // no longer open
}

// A document that is not open, a closed one or an address that never was a document, is refused
// by every entry point that takes a document, without being looked into.
TEST_F(DocumentManagerTest, EntryPointsRefuseADocumentThatIsNotOpen) {
    TempFolder folder;
    const std::string path = folder.file("not-open.dwg");
    const std::vector<std::pair<const char*, std::function<Status(Document*)>>> entryPoints = {
        {"activate", [this](Document* document) { return manager.activateDocument(document); }},
        {"save", [this, &path](Document* document) { return manager.saveDocument(document, path); }},
        {"close", [this](Document* document) { return manager.closeDocument(document); }},
    };
    // Memory that cannot be read, as a freed document's may not be: looking into it faults.
    const std::size_t pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // A PROT_NONE page faults on any access, so a manager that dereferenced the pointer before
    // checking it against its list would crash here instead of returning InvalidInput.
    void* const unreadable = mmap(nullptr, pageSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(unreadable, MAP_FAILED);
    // Each entry point gets a fresh open/closed pair, so `closed` is always an address that the
    // manager itself has just freed.
    for (const auto& [name, call] : entryPoints) {
        Document* open = manager.newDocument();
        Document* closed = manager.newDocument();
        // The lock makes the first close fail, which shows a refused close leaves the document
        // open, so the second close is the one that frees it.
        ASSERT_EQ(closed->lock(DocLockMode::Write), Status::Ok);
        EXPECT_EQ(manager.closeDocument(closed), Status::NotApplicable) << name;
        closed->unlock();
        ASSERT_EQ(manager.closeDocument(closed), Status::Ok) << name;
        // From here on, `closed` is a dangling address.
        manager.addReactor(&first);
        for (Document* notOpen :
             {closed, static_cast<Document*>(unreadable), static_cast<Document*>(nullptr)})
            EXPECT_EQ(call(notOpen), Status::InvalidInput) << name;
        manager.removeReactor(&first);
        // A refused call must leave everything as it was: the list of open documents, the current
        // document, the log (no events) and the disk (no file at `path`).
        EXPECT_EQ(manager.documents(), std::vector<Document*>{open}) << name;
        EXPECT_EQ(manager.currentDocument(), open) << name;
        EXPECT_TRUE(log.empty()) << name;
        EXPECT_FALSE(std::filesystem::exists(path)) << name;
        // Empties the manager again, so the next entry point starts from the same state.
        ASSERT_EQ(manager.closeDocument(open), Status::Ok) << name;
    }
    munmap(unreadable, pageSize);
}

TEST_F(DocumentManagerTest, ASavedDrawingOpensIntoANewDocumentUnderItsFileName) {
    TempFolder folder;
    Document* a = manager.newDocument();
    // An untitled document has no file of its own, so saving without a path is refused.
    EXPECT_EQ(manager.saveDocument(a), Status::InvalidInput); // untitled: a path is needed
    const std::string path = folder.file("saved.dwg");
    // Saving under a path also renames the document and clears its untitled flag, so the later
    // save with no path writes to the same file.
    ASSERT_EQ(manager.saveDocument(a, path), Status::Ok);
    EXPECT_EQ(a->fileName(), path);
    EXPECT_FALSE(a->isUntitled());
    EXPECT_EQ(manager.saveDocument(a), Status::Ok); // now its own file

    manager.addReactor(&first);
    Document* opened = nullptr;
    // Opening makes a second document next to `a`; only `first` is attached, so each event appears
    // once.
    ASSERT_EQ(manager.openDocument(path, &opened), Status::Ok);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(manager.currentDocument(), opened);
    EXPECT_EQ(opened->fileName(), path);
    EXPECT_FALSE(opened->isUntitled());
    // A non-null model space id shows that the database was filled from the file.
    EXPECT_EQ(opened->database()->modelSpaceId().isNull(), false);
    EXPECT_EQ(log, (std::vector<std::string>{"first created " + path, "first activated " + path}));
}

TEST_F(DocumentManagerTest, ADrawingThatCannotBeReadMakesNoDocument) {
    TempFolder folder;
    const std::string damaged = folder.file("damaged.dwg");
    // A file that exists but holds text, so the read fails on the content rather than on a missing
    // path.
    std::ofstream(damaged) << "not a drawing";
    manager.addReactor(&first);
    for (const std::string& path : {folder.file("missing.dwg"), damaged}) {
        // Set to a non-null value first, so the check below proves that a failed open writes
        // nullptr instead of leaving the out-parameter untouched.
        Document* opened = reinterpret_cast<Document*>(1);
        EXPECT_NE(manager.openDocument(path, &opened), Status::Ok) << path;
        EXPECT_EQ(opened, nullptr);
    }
    // A failed open leaves neither a document nor any reactor events behind.
    EXPECT_TRUE(manager.documents().empty());
    EXPECT_TRUE(log.empty());
}

// One case: locks taken in the order listed in `held`, then one `requested` lock and the status it
// should get.
struct LockCase {
    const char* name;
    std::vector<DocLockMode> held;
    DocLockMode requested;
    Status expected;
};

class DocumentLockTest : public HostTest, public ::testing::WithParamInterface<LockCase> {};

// Read and Write stack on each other, ExclusiveWrite is granted only when nothing else is held,
// and None is not a lock at all.
TEST_P(DocumentLockTest, SharedLocksNestAndAnExclusiveLockStandsAlone) {
    const LockCase& test = GetParam();
    Document* document = DocumentManager::instance().newDocument();
    for (DocLockMode mode : test.held)
        ASSERT_EQ(document->lock(mode), Status::Ok);
    EXPECT_EQ(document->lock(test.requested), test.expected);
    // The count goes up by one only when the request succeeds, so a refused lock must leave the
    // stack as it was; for example, ExclusiveOnRead expects 1.
    const int expectedCount = static_cast<int>(test.held.size()) + (test.expected == Status::Ok ? 1 : 0);
    EXPECT_EQ(document->lockCount(), expectedCount);
}

// The name lambda turns each case's `name` into the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(
    Modes, DocumentLockTest,
    ::testing::Values(
        LockCase{"ReadOnNothing", {}, DocLockMode::Read, Status::Ok},
        LockCase{"WriteOnRead", {DocLockMode::Read}, DocLockMode::Write, Status::Ok},
        LockCase{"WriteOnWrite", {DocLockMode::Write}, DocLockMode::Write, Status::Ok},
        LockCase{"ExclusiveOnNothing", {}, DocLockMode::ExclusiveWrite, Status::Ok},
        LockCase{"ExclusiveOnRead", {DocLockMode::Read}, DocLockMode::ExclusiveWrite, Status::NotApplicable},
        LockCase{"ReadOnExclusive", {DocLockMode::ExclusiveWrite}, DocLockMode::Read, Status::NotApplicable},
        LockCase{"NoneIsNoLock", {}, DocLockMode::None, Status::InvalidInput}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostTest, UnlockReleasesTheLatestLockAndAnUnlockedDocumentRefusesUnlock) {
    Document* document = DocumentManager::instance().newDocument();
    // A document with no locks refuses unlock instead of letting the count drop below zero.
    EXPECT_EQ(document->unlock(), Status::NotApplicable);
    document->lock(DocLockMode::Read);
    document->lock(DocLockMode::Write);
    // `lockMode()` reports the most recently taken lock, and each unlock brings back the one below
    // it.
    EXPECT_EQ(document->lockMode(), DocLockMode::Write);
    document->unlock();
    EXPECT_EQ(document->lockMode(), DocLockMode::Read);
    document->unlock();
    EXPECT_EQ(document->lockMode(), DocLockMode::None);
}

TEST_F(HostTest, TheManagerLocksTheCurrentDocumentAndPrintsARefusalWhenAskedTo) {
    DocumentManager& manager = DocumentManager::instance();
    shared::CommandLine& line = shared::CommandLine::instance();
    // A null document means the current one; with no document open the call fails and still prints
    // the refusal line.
    EXPECT_EQ(manager.lockDocument(nullptr), Status::InvalidInput); // no document
    EXPECT_EQ(line.transcript(), "\nThe drawing cannot be locked.");
    Document* document = manager.newDocument();
    // Cleared after the refusal above, so the empty transcript checked below covers only the calls
    // that follow.
    line.clear();
    // Locks the current document with no message, even though the call was given null.
    EXPECT_EQ(manager.lockDocument(nullptr, DocLockMode::Write, "EDIT", "EDIT"), Status::Ok);
    EXPECT_EQ(document->lockMode(), DocLockMode::Write);
    // The last argument turns off the printed refusal, which is why the transcript is still empty
    // after this failing call.
    EXPECT_EQ(manager.lockDocument(document, DocLockMode::ExclusiveWrite, {}, {}, false),
              Status::NotApplicable);
    EXPECT_EQ(line.transcript(), "");
    // With the defaults, a refusal is printed.
    EXPECT_EQ(manager.lockDocument(document, DocLockMode::ExclusiveWrite), Status::NotApplicable);
    EXPECT_EQ(line.transcript(), "\nThe drawing cannot be locked.");
    EXPECT_EQ(manager.unlockDocument(document), Status::Ok);
    EXPECT_EQ(document->lockMode(), DocLockMode::None);
    EXPECT_EQ(manager.unlockDocument(document), Status::NotApplicable);
    // Unlike `lockDocument`, a null document here is not replaced by the current one, even though
    // a document is still open.
    EXPECT_EQ(manager.unlockDocument(nullptr), Status::InvalidInput);
}

} // namespace
