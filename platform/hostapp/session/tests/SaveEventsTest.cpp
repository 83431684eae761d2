// The host's save, close and clipboard sequences as the reactors hear them: a recording reactor of
// each kind (editor, event, document manager, database) logs every event with its arguments while
// cadhost scripts run through the host loop, and each log is compared with the sequence the host
// sends.

#include "testing/Drawing.h"
#include "testing/HostTest.h"
#include "testing/TempFolder.h"

#include "cad/BlockTable.h"
#include "cad/DatabaseReactor.h"
#include "cad/DrawingFile.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "hostapp/commands/Clipboard.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/editor/SysVarTable.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocManagerReactor.h"
#include "hostapp/session/DrawingSaves.h"
#include "hostapp/session/EditorReactor.h"
#include "hostapp/session/HostLoop.h"
#include "shared/CommandLine.h"
#include "shared/ScriptParser.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace cad;
using testsupport::HostTest;
using testsupport::TempFolder;

// Every reactor appends one "kind:event arguments" line here, where kind is ed, ev, dm or db.
// Tests clear it just before the script whose events they check.
std::vector<std::string> g_log;
// The names the log gives databases: "A" for the test's first drawing, "B" for the next one made;
// any other database (the clipboard's) is "side".
std::map<const Database*, std::string> g_labels;

// Any database without a label, such as the clipboard's, is logged as "side".
std::string labelOf(const Database* database) {
    const auto found = g_labels.find(database);
    return found == g_labels.end() ? "side" : found->second;
}

// A file as the log names it: its name without folders; the clipboard's files as "<clipboard>".
std::string fileLabel(const std::string& path) {
    // find_last_of gives npos for a name with no '/', and npos + 1 wraps to 0, so the whole name
    // is kept. For example, "/tmp/x/a.dwg" becomes "a.dwg". The generated clipboard file names
    // become "<clipboard>" so that the log does not depend on them.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    return name.starts_with("cadclip-") ? "<clipboard>" : name;
}

void log(const std::string& line) {
    g_log.push_back(line);
}

// Logs each command's start and its one ending (ended, cancelled or failed), and each save's begin
// and completion with the database and file labels.
class RecordingEditorReactor : public EditorReactor {
public:
    void commandWillStart(const std::string& name) override { log("ed:commandWillStart " + name); }
    void commandEnded(const std::string& name) override { log("ed:commandEnded " + name); }
    void commandCancelled(const std::string& name) override { log("ed:commandCancelled " + name); }
    void commandFailed(const std::string& name) override { log("ed:commandFailed " + name); }
    void beginSave(Database* db, const std::string& name) override {
        log("ed:beginSave " + labelOf(db) + " " + fileLabel(name));
    }
    void saveComplete(Database* db, const std::string& name) override {
        log("ed:saveComplete " + labelOf(db) + " " + fileLabel(name));
    }
};

// Logs only the save completion, with the "ev:" prefix, so each save shows where this notice falls
// beside the editor's own.
class RecordingEventReactor : public EventReactor {
public:
    void saveComplete(Database* db, const std::string& name) override {
        log("ev:saveComplete " + labelOf(db) + " " + fileLabel(name));
    }
};

class RecordingDatabaseReactor : public DatabaseReactor {
public:
    void objectAppended(const Database* db, const DbObject* object) override {
        note("objectAppended", db, object);
    }
    void objectModified(const Database* db, const DbObject* object) override {
        note("objectModified", db, object);
    }
    void objectErased(const Database* db, const DbObject* object, bool erased) override {
        // A single callback carries both directions; the flag selects the event name that is
        // logged.
        note(erased ? "objectErased" : "objectUnErased", db, object);
    }
    void databaseToBeDestroyed(const Database* db) override {
        log("db:databaseToBeDestroyed " + labelOf(db));
    }

private:
    // Logs the object's DXF name, for example "db:objectErased A LINE".
    static void note(const std::string& event, const Database* db, const DbObject* object) {
        log("db:" + event + " " + labelOf(db) + " " + object->dxfName());
    }
};

// One instance serves every database. SetUp adds it to A, documentCreated adds it to each new one,
// and TearDown removes it from every document still open.
RecordingDatabaseReactor g_databaseReactor;

// Watches every drawing made while it is added: the next one is "B", and its database reactor
// records it too.
class RecordingDocReactor : public DocManagerReactor {
public:
    // A database seen for the first time is labelled "B" and gets the database reactor. A database
    // that already has a label keeps it, so it is not relabelled or watched twice.
    void documentCreated(Document* document) override {
        if (!g_labels.contains(document->database())) {
            g_labels[document->database()] = "B";
            document->database()->addReactor(&g_databaseReactor);
        }
        log("dm:documentCreated " + labelOf(document->database()));
    }
    void documentToBeDestroyed(Document* document) override {
        log("dm:documentToBeDestroyed " + labelOf(document->database()));
    }
    void documentToBeActivated(Document* document) override {
        log("dm:documentToBeActivated " + labelOf(document->database()));
    }
};

std::string handleText(ObjectId id) {
    return "#" + id.handle().text();
}

// A script with "{line}" standing for the handle of drawing A's line.
std::string withHandle(std::string script, ObjectId line) {
    // The search starts again from the front after each replacement. The inserted "#..." text
    // holds no "{line}", so the loop ends. 6 is the length of "{line}".
    for (std::size_t at = script.find("{line}"); at != std::string::npos; at = script.find("{line}"))
        script.replace(at, 6, handleText(line));
    return script;
}

// Drawing A, saved as "a.dwg" in the test's output folder and unmodified: a line (0,0)-(10,0) and
// a circle. Every reactor records from then on.
class SaveEventsTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // Saves named without a folder, such as "a.dwg", go into the test's temporary folder.
        shared::HostSettings::instance().setOutputFolder(folder.path());
        // The automatic save and clipboard files go to the user's temporary folder: the test's own.
        if (const char* tmp = std::getenv("TMPDIR"))
            savedTmpdir = tmp;
        ::setenv("TMPDIR", folder.path().c_str(), 1);
        document = DocumentManager::instance().newDocument();
        db = document->database();
        line = testsupport::addEntity(*db, new Line({0, 0, 0}, {10, 0, 0}));
        testsupport::addEntity(*db, new Circle({20, 0, 0}, 2));
        // Saving here gives A its file name and leaves it unmodified before any reactor is added.
        EXPECT_EQ(run("(saveas \"a.dwg\")\n"), "");
        // The log is cleared and A is labelled only after the setup save, so the setup events are
        // never recorded.
        g_log.clear();
        g_labels = {{db, "A"}};
        db->addReactor(&g_databaseReactor);
        EditorEvents::instance().addReactor(&editorReactor);
        RxEvent::instance().addReactor(&eventReactor);
        DocumentManager::instance().addReactor(&docReactor);
    }
    void TearDown() override {
        EditorEvents::instance().removeReactor(&editorReactor);
        RxEvent::instance().removeReactor(&eventReactor);
        DocumentManager::instance().removeReactor(&docReactor);
        // A test may have made drawing B or closed A, so the reactor is removed from whatever
        // documents remain open.
        for (Document* open : DocumentManager::instance().documents())
            open->database()->removeReactor(&g_databaseReactor);
        clearClipboard();
        // TMPDIR is set back to its earlier value, or unset if it had none.
        if (savedTmpdir)
            ::setenv("TMPDIR", savedTmpdir->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        HostTest::TearDown();
        g_labels.clear();
    }
    // Runs the script through the host loop; the failure, or "" when it ran to its end.
    std::string run(const std::string& script) {
        // A parse error fails the test but does not stop it; whatever items were parsed are still
        // queued.
        const shared::ParsedScript parsed = shared::parseScript(script);
        EXPECT_FALSE(parsed.error) << script;
        shared::InputQueue::instance().push(parsed.items);
        // A fresh HostLoop runs until the queued input is used up or a line fails; the failure's
        // message is returned.
        const std::optional<HostFailure> failure = HostLoop().run();
        return failure ? failure->message : "";
    }

    TempFolder folder;
    std::optional<std::string> savedTmpdir;
    Document* document = nullptr;
    Database* db = nullptr;
    ObjectId line;
    RecordingEditorReactor editorReactor;
    RecordingEventReactor eventReactor;
    RecordingDocReactor docReactor;
};

struct SequenceCase {
    const char* name;
    const char* script;
    std::vector<std::string> expected;
    // True when the script is expected to end with a failure message rather than "".
    bool fails = false;
    // Run before the log starts: a script, then (where set) a new drawing "B" made current.
    const char* before = "";
    bool inNewDrawing = false;
};

// Makes gtest print a case by its name instead of its raw bytes.
void PrintTo(const SequenceCase& c, std::ostream* out) {
    *out << c.name;
}

// A save of drawing A to the file, told as the host tells it.
std::vector<std::string> savedAs(const std::string& file) {
    // A completed save, in the order the host sends it: the editor's begin and completion, then
    // the event reactor's completion.
    return {"ed:beginSave A " + file, "ed:saveComplete A " + file, "ev:saveComplete A " + file};
}

// Wraps events in the command's start and its ending. Cases pass "commandCancelled" or
// "commandFailed" where the command does not end normally.
std::vector<std::string> inCommand(const std::string& name, const std::vector<std::string>& events,
                                   const std::string& end = "commandEnded") {
    std::vector<std::string> sequence{"ed:commandWillStart " + name};
    sequence.insert(sequence.end(), events.begin(), events.end());
    sequence.push_back("ed:" + end + " " + name);
    return sequence;
}

// Takes the left side by value and appends to it, so sequences can be chained with +.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Erasing the line first makes drawing A modified.
const std::vector<std::string> kEraseLine =
    inCommand("ERASE", {"db:objectErased A LINE", "db:objectModified A LINE"});
// Closing A destroys the document before its database.
const std::vector<std::string> kCloseA = {"dm:documentToBeDestroyed A", "db:databaseToBeDestroyed A"};
// A clone of the line appended, closed, then moved in the drawing.
std::vector<std::string> lineCloned(const std::string& drawing) {
    // One clone: it is appended, then modified twice, once as the clone is closed and once as it
    // is moved.
    return {"db:objectAppended " + drawing + " LINE", "db:objectModified " + drawing + " LINE",
            "db:objectModified " + drawing + " LINE"};
}
// COPYCLIP writes the selection to a clipboard file from a database that has no label.
const std::vector<std::string> kClipboardSaved = {
    "ed:beginSave side <clipboard>", "ed:saveComplete side <clipboard>", "ev:saveComplete side <clipboard>"};

// Traced cases: underscore forms log the command without the underscore, and "(save)" logs QSAVE.
// "_SAVEAS" with "c" writes c.dwg. The automatic save runs outside any command and writes a.sv$. A
// failed write logs only beginSave before commandFailed. COPY with one second point makes one
// clone, and CO with two second points makes two. The paste case first copies the line from A,
// then pastes into the new drawing B. The escaped paste appends the clone to A, then erases it
// when cancelled.
const SequenceCase kSequences[] = {
    {"Save", "SAVE\n", inCommand("SAVE", savedAs("a.dwg"))},
    {"UnderscoreSave", "_SAVE\n", inCommand("SAVE", savedAs("a.dwg"))},
    {"QSave", "QSAVE\n", inCommand("QSAVE", savedAs("a.dwg"))},
    {"UnderscoreQSave", "_QSAVE\n", inCommand("QSAVE", savedAs("a.dwg"))},
    {"SaveAsAsksForTheFile", "SAVEAS\nb.dwg\n", inCommand("SAVEAS", savedAs("b.dwg"))},
    {"UnderscoreSaveAsAddsTheExtension", "_SAVEAS\nc\n", inCommand("SAVEAS", savedAs("c.dwg"))},
    {"SaveAsDirective", "(saveas \"d.dwg\")\n", inCommand("SAVEAS", savedAs("d.dwg"))},
    {"SaveDirective", "(save)\n", inCommand("QSAVE", savedAs("a.dwg"))},
    {"SaveAsEscaped", "SAVEAS\n*cancel*\n", inCommand("SAVEAS", {}, "commandCancelled")},
    {"AutomaticSave", "(autosave)\n", savedAs("a.sv$")},
    {"FailedWrite", "(failsave 1)\nQSAVE\n", inCommand("QSAVE", {"ed:beginSave A a.dwg"}, "commandFailed"),
     true},
    {"FailedWriteOnTheDisk", "(failsave 4)\nSAVEAS\ne.dwg\n",
     inCommand("SAVEAS", {"ed:beginSave A e.dwg"}, "commandFailed"), true},
    {"CloseUnmodified", "CLOSE\n", inCommand("CLOSE", {}) + kCloseA},
    {"CloseModifiedSaved", "ERASE\n{line}\n\nCLOSE\n@dlg yes click\n",
     kEraseLine + inCommand("CLOSE", savedAs("a.dwg")) + kCloseA},
    {"CloseModifiedNotSaved", "ERASE\n{line}\n\nCLOSE\n@dlg no click\n",
     kEraseLine + inCommand("CLOSE", {}) + kCloseA},
    {"CloseCancelled", "ERASE\n{line}\n\nCLOSE\n*cancel*\n",
     kEraseLine + inCommand("CLOSE", {}, "commandCancelled")},
    {"QuitSavesAndEndsTheHost", "ERASE\n{line}\n\nQUIT\n@dlg yes click\n(new)\n",
     kEraseLine + inCommand("QUIT", savedAs("a.dwg")) + kCloseA},
    {"Copy", "COPY\n{line}\n\n0,0\n0,5\n\n", inCommand("COPY", lineCloned("A"))},
    {"CoTwice", "CO\n{line}\n\n0,0\n0,5\n0,10\n\n", inCommand("CO", lineCloned("A") + lineCloned("A"))},
    {"CopyClip", "COPYCLIP\n{line}\n\n", inCommand("COPYCLIP", kClipboardSaved)},
    {"CutClip", "CUTCLIP\n{line}\n\n",
     inCommand("CUTCLIP", kClipboardSaved + std::vector<std::string>{"db:objectErased A LINE",
                                                                     "db:objectModified A LINE"})},
    {"PasteClipIntoAnotherDrawing", "PASTECLIP\n100,100\n", inCommand("PASTECLIP", lineCloned("B")), false,
     "COPYCLIP\n{line}\n\n", true},
    {"PasteClipEscaped", "COPYCLIP\n{line}\n\nPASTECLIP\n*cancel*\n",
     inCommand("COPYCLIP", kClipboardSaved) +
         inCommand("PASTECLIP",
                   {"db:objectAppended A LINE", "db:objectModified A LINE", "db:objectErased A LINE",
                    "db:objectModified A LINE"},
                   "commandCancelled")},
};

class SaveSequenceTest : public SaveEventsTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(SaveSequenceTest, TheReactorsHearTheHostsSequence) {
    const SequenceCase& c = GetParam();
    // The "before" script runs with the reactors attached, but its events, and the creation of B
    // below, are cleared at 725. B is still labelled and watched.
    ASSERT_EQ(run(withHandle(c.before, line)), "");
    if (c.inNewDrawing)
        DocumentManager::instance().newDocument();
    g_log.clear();
    const std::string failure = run(withHandle(c.script, line));
    // The presence of a failure message must match what the case expects.
    EXPECT_EQ(!failure.empty(), c.fails) << failure;
    EXPECT_EQ(g_log, c.expected);
}

// Each test is named after its case, so the names in the table must be valid gtest identifiers:
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Sequences, SaveSequenceTest, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

// Every save names the file it wrote, with its full path, where the file then is; in turn, so
// each save starts from the drawing's file the one before left.
TEST_F(SaveEventsTest, EverySaveNamesTheFileItWrote) {
    // The sub-folder must exist for "plans\second" to be saved into it. The backslash is taken as
    // a folder separator, and ".dwg" is added.
    std::filesystem::create_directory(folder.file("plans"));
    const struct {
        const char* script;
        const char* written;
    } saves[] = {
        {"(save)\n", "a.dwg"},
        {"SAVE\n", "a.dwg"},
        {"QSAVE\n", "a.dwg"},
        {"(saveas \"first.dwg\")\n", "first.dwg"},
        {"SAVEAS\nplans\\second\n", "plans/second.dwg"},
        {"_QSAVE\n", "plans/second.dwg"},
        {"ERASE\n{line}\n\nCLOSE\n@dlg yes click\n", "plans/second.dwg"},
    };
    // The saves run in table order. After the SAVEAS into plans, _QSAVE and the close that answers
    // yes both write plans/second.dwg.
    for (const auto& save : saves) {
        SCOPED_TRACE(save.script);
        const std::string path = folder.file(save.written);
        // The file is deleted first, so the check at 761 proves that this save wrote it.
        std::filesystem::remove(path);
        shared::CommandLine::instance().clear();
        ASSERT_EQ(run(withHandle(save.script, line)), "");
        const std::string transcript = shared::CommandLine::instance().transcript();
        // The message carries the full path. For example, for the SAVEAS case it reads "Drawing
        // written to \"<folder>/plans/second.dwg\".".
        const std::string named = "\nDrawing written to \"" + path + "\".";
        EXPECT_NE(transcript.find(named), std::string::npos) << transcript;
        // The first and last places match, so "written to" appears only once.
        EXPECT_EQ(transcript.find("written to"), transcript.rfind("written to"))
            << "named once: " << transcript;
        EXPECT_TRUE(std::filesystem::is_regular_file(path));
    }
}

TEST_F(SaveEventsTest, QuitEndsTheLoopWithEveryDrawingClosed) {
    EXPECT_EQ(run("QUIT\n(new)\n"), "");
    EXPECT_TRUE(HostLoop::quitRequested());
    EXPECT_TRUE(DocumentManager::instance().documents().empty());
}

TEST_F(SaveEventsTest, SavingClearsTheModifiedStateAndCloseThenAsksNothing) {
    // Erasing the line makes A modified.
    ASSERT_EQ(run(withHandle("ERASE\n{line}\n\n", line)), "");
    EXPECT_TRUE(db->isModified());
    ASSERT_EQ(run("QSAVE\n"), "");
    EXPECT_FALSE(db->isModified());
    // The script has no answer for a dialog, so this CLOSE must close without asking.
    ASSERT_EQ(run("CLOSE\n"), "");
    EXPECT_TRUE(DocumentManager::instance().documents().empty());
}

TEST_F(SaveEventsTest, AnEscapedCloseKeepsTheDrawingOpen) {
    ASSERT_EQ(run(withHandle("ERASE\n{line}\n\nCLOSE\n*cancel*\n", line)), "");
    EXPECT_EQ(DocumentManager::instance().currentDocument(), document);
    // Exactly one message box, the save question, was shown, and it names the drawing's full path.
    ASSERT_EQ(ui::shownMessageBoxes().size(), 1u);
    EXPECT_EQ(ui::shownMessageBoxes().back().text, "Save changes to " + folder.file("a.dwg") + "?");
}

TEST_F(SaveEventsTest, TheAutomaticSaveWritesTheSaveFileAndLeavesTheDrawingAsItWas) {
    // The buffer is made as a string result and filled by getVar. ResBufPtr owns it.
    ResBufPtr value(newRb(RTSTR));
    ASSERT_EQ(SysVarTable::instance().getVar("SAVEFILE", value.get()), RTNORM);
    ASSERT_EQ(value->restype, RTSTR);
    const std::string saveFile = value->resval.rstring;
    EXPECT_EQ(saveFile, autoSaveFileName(*document));
    // Both SetUp's output folder and TMPDIR are the temporary folder, so the automatic save file
    // also lies there.
    EXPECT_EQ(saveFile, folder.file("a.sv$"));
    // The automatic save must change neither the drawing's file name nor its modified state.
    ASSERT_EQ(run(withHandle("ERASE\n{line}\n\n(autosave)\n", line)), "");
    EXPECT_TRUE(os::pathExists(saveFile));
    EXPECT_EQ(document->fileName(), folder.file("a.dwg"));
    EXPECT_EQ(db->filename(), folder.file("a.dwg"));
    EXPECT_TRUE(db->isModified());
    // The automatic save file is removed at the end of the test.
    os::removeEntry(saveFile);
}

// A module's command that runs the transparent ZOOM inside itself, and one that throws.
void zoomInside() {
    // A chain of two string arguments, "ZOOM" then "E", which runs ZOOM with its "E" answer.
    ResBufPtr arguments(buildRbChain({{RTSTR, std::string("ZOOM")}, {RTSTR, std::string("E")}}));
    Editor::instance().runCommand(arguments.get());
}
void throwInside() {
    throw std::runtime_error("broken");
}

TEST_F(SaveEventsTest, TransparentCommandsInsideOthersAndCommandsThatThrowAreTold) {
    CommandStack::instance().addCommand("SAVETEST", "ZOOMINSIDE", "ZOOMINSIDE", CommandFlag::Modal,
                                        &zoomInside);
    CommandStack::instance().addCommand("SAVETEST", "THROWS", "THROWS", CommandFlag::Modal, &throwInside);
    const std::string zoomed = run("ZOOMINSIDE\n");
    const std::string thrown = run("THROWS\n");
    // The commands are removed right after the runs, before any check.
    CommandStack::instance().removeGroup("SAVETEST");
    EXPECT_EQ(zoomed, "");
    EXPECT_EQ(thrown, "command \"THROWS\" could not be completed: broken; the drawing is left as it was");
    // The nested ZOOM starts and ends inside ZOOMINSIDE. A command that throws gets commandFailed,
    // never commandEnded.
    EXPECT_EQ(g_log, (std::vector<std::string>{"ed:commandWillStart ZOOMINSIDE", "ed:commandWillStart ZOOM",
                                               "ed:commandEnded ZOOM", "ed:commandEnded ZOOMINSIDE",
                                               "ed:commandWillStart THROWS", "ed:commandFailed THROWS"}));
}

// Reads the name the saved drawing's document has when the save completes.
class DocumentNameReactor : public EventReactor {
public:
    void saveComplete(Database* saved, const std::string&) override {
        // documentOf may find no document for the saved database; that case is recorded as "(no
        // document)".
        const Document* owner = DocumentManager::instance().documentOf(saved);
        name = owner ? owner->fileName() : "(no document)";
    }
    std::string name;
};

TEST_F(SaveEventsTest, TheDocumentCarriesItsNewNameWhenTheSaveCompletes) {
    DocumentNameReactor reactor;
    RxEvent::instance().addReactor(&reactor);
    const std::string failure = run("SAVEAS\nrenamed.dwg\n");
    RxEvent::instance().removeReactor(&reactor);
    ASSERT_EQ(failure, "");
    // The full new path shows the document was renamed before the save completion was sent.
    EXPECT_EQ(reactor.name, folder.file("renamed.dwg"));
}

// Several editor reactors side by side are told in the order they were added, and one may take
// itself away inside its own notification.
class SelfRemovingReactor : public EditorReactor {
public:
    explicit SelfRemovingReactor(std::string name) : m_name(std::move(name)) {}
    void commandWillStart(const std::string& command) override {
        log(m_name + " start " + command);
        // After removing itself, this reactor gets no commandEnded for ZOOM and nothing for QSAVE.
        EditorEvents::instance().removeReactor(this);
    }
    void commandEnded(const std::string& command) override { log(m_name + " end " + command); }

private:
    std::string m_name;
};

class StayingReactor : public EditorReactor {
public:
    explicit StayingReactor(std::string name) : m_name(std::move(name)) {}
    void commandWillStart(const std::string& command) override { log(m_name + " start " + command); }
    void commandEnded(const std::string& command) override { log(m_name + " end " + command); }

private:
    std::string m_name;
};

TEST_F(SaveEventsTest, ReactorsAreToldInOrderAndMayLeaveInsideTheirNotification) {
    // The recording editor reactor is taken out so that only the three named ones log editor
    // events. The event reactor still logs, which is where "ev:saveComplete A a.dwg" comes from.
    EditorEvents::instance().removeReactor(&editorReactor);
    StayingReactor first("first");
    SelfRemovingReactor leaving("leaving");
    StayingReactor last("last");
    for (EditorReactor* reactor : std::vector<EditorReactor*>{&first, &leaving, &last})
        EditorEvents::instance().addReactor(reactor);
    g_log.clear();
    // The empty line answers ZOOM's prompt.
    ASSERT_EQ(run("ZOOM\n\nQSAVE\n"), "");
    // "leaving" already removed itself, so only the other two are removed here.
    EditorEvents::instance().removeReactor(&first);
    EditorEvents::instance().removeReactor(&last);
    EXPECT_EQ(g_log, (std::vector<std::string>{"first start ZOOM", "leaving start ZOOM", "last start ZOOM",
                                               "first end ZOOM", "last end ZOOM", "first start QSAVE",
                                               "last start QSAVE", "ev:saveComplete A a.dwg",
                                               "first end QSAVE", "last end QSAVE"}));
}

// Inside begin save a reactor puts a reference of block "MARK" in place of the line on a new
// current layer; at save complete it takes all of it back.
class SwappingReactor : public EditorReactor {
public:
    Database* drawing = nullptr;
    ObjectId line, block, savingLayer;

    // Acts only on the drawing under test, so saves of other databases, such as the clipboard's,
    // are left alone.
    void beginSave(Database* saved, const std::string&) override {
        if (saved != drawing)
            return;
        auto* reference = new BlockReference({5, 5, 0}, block);
        m_reference = testsupport::addEntity(*drawing, reference);
        ObjectPtr<Entity>(line, OpenMode::ForWrite)->erase();
        // The current layer is kept so that saveComplete can restore it.
        m_layer = drawing->clayer();
        drawing->setClayer(savingLayer);
    }
    void saveComplete(Database* saved, const std::string&) override {
        if (saved != drawing)
            return;
        ObjectPtr<Entity>(m_reference, OpenMode::ForWrite)->erase();
        // The line is erased at this point, so it is opened with the extra true argument before
        // erase(false) restores it.
        ObjectPtr<Entity>(line, OpenMode::ForWrite, true)->erase(false);
        drawing->setClayer(m_layer);
    }

private:
    ObjectId m_reference, m_layer;
};

// Erased objects stay in objectIds() but are not counted, so the erased reference and the restored
// line leave the count unchanged.
std::size_t liveObjects(const Database& database) {
    std::size_t count = 0;
    for (ObjectId id : database.objectIds())
        count += id.isErased() ? 0 : 1;
    return count;
}

// The DXF names of model space's entities, in order.
std::vector<std::string> modelSpaceKinds(const Database& database) {
    std::vector<std::string> kinds;
    ObjectPtr<BlockTableRecord> space(database.modelSpaceId(), OpenMode::ForRead);
    for (ObjectId id : space->entityIds()) {
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        // Any id that cannot be opened is listed as "?".
        kinds.push_back(entity ? entity->dxfName() : "?");
    }
    return kinds;
}

TEST_F(SaveEventsTest, TheFileHoldsTheDrawingAsBeginSaveLeftIt) {
    SwappingReactor swapping;
    swapping.drawing = db;
    swapping.line = line;
    swapping.block = testsupport::addBlock(*db, "MARK", {new Circle({0, 0, 0}, 1)});
    swapping.savingLayer = testsupport::addLayer(*db, {"SAVING"});
    EditorEvents::instance().addReactor(&swapping);
    // Counted after the block and layer are added, so only what the reactor did is compared.
    const std::size_t before = liveObjects(*db);

    const std::string failure = run("SAVEAS\nswapped.dwg\n");
    EditorEvents::instance().removeReactor(&swapping);
    ASSERT_EQ(failure, "");

    Database saved(false);
    ASSERT_EQ(saved.readDwgFile(folder.file("swapped.dwg")), Status::Ok);
    // The file holds the drawing as beginSave left it: the line gone, the INSERT appended after
    // the circle, and SAVING current.
    EXPECT_EQ(modelSpaceKinds(saved), (std::vector<std::string>{"CIRCLE", "INSERT"}));
    EXPECT_EQ(symbolRecordName(saved.clayer()), "SAVING");

    // In memory, saveComplete has put everything back: the line, layer "0", and the same live
    // count.
    EXPECT_EQ(modelSpaceKinds(*db), (std::vector<std::string>{"LINE", "CIRCLE"}));
    EXPECT_EQ(symbolRecordName(db->clayer()), "0");
    EXPECT_EQ(liveObjects(*db), before);
}

TEST_F(SaveEventsTest, AWriteFailingAtAnyStepLeavesTheOldFileByteForByte) {
    // Erasing the line makes A modified, so each QSAVE has something to write.
    ASSERT_EQ(run(withHandle("ERASE\n{line}\n\n", line)), "");
    const std::string before = testsupport::readBytes(folder.file("a.dwg"));
    const std::vector<std::string> entries = testsupport::entriesOf(folder.path());
    ASSERT_FALSE(before.empty());
    int step = 1;
    // Each step fails in turn, counting up from 1. The first run that does not fail ends the loop;
    // 1000 caps it.
    for (; step < 1000; ++step) {
        SCOPED_TRACE("failing at step " + std::to_string(step));
        g_log.clear();
        const std::string failure = run("(failsave " + std::to_string(step) + ")\nQSAVE\n");
        if (failure.empty())
            break;
        // A failed write sends beginSave and commandFailed but no completion. It changes no byte
        // of a.dwg, leaves no extra entry in the folder, and leaves A modified.
        EXPECT_EQ(g_log, inCommand("QSAVE", {"ed:beginSave A a.dwg"}, "commandFailed"));
        EXPECT_EQ(testsupport::readBytes(folder.file("a.dwg")), before);
        EXPECT_EQ(testsupport::entriesOf(folder.path()), entries);
        EXPECT_TRUE(db->isModified());
    }
    // Every object record and every step of putting the file on the disk could fail.
    EXPECT_GT(step, 10);
    // The run that ended the loop is a full save: the file's bytes change and A is no longer
    // modified.
    EXPECT_EQ(g_log, inCommand("QSAVE", savedAs("a.dwg")));
    EXPECT_NE(testsupport::readBytes(folder.file("a.dwg")), before);
    EXPECT_FALSE(db->isModified());
}

} // namespace
