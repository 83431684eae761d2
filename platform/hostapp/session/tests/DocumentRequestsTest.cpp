// What a module's window asks of the document manager outside a command: closing a document after
// the host's question, opening the drawing chosen in the file dialog, walking the documents with an
// iterator, finding the host's event object by name; and the script's directives that make an open
// drawing current and load an application file's modules.
#include "hostapp/session/DocumentRequests.h"
#include "hostapp/session/DocumentIterator.h"
#include "hostapp/session/DrawingCommands.h"
#include "hostapp/session/EditorReactor.h"
#include "hostapp/session/HostLoop.h"
#include "hostapp/session/SystemRegistry.h"
#include "shared/HostServices.h"
#include "shared/ScriptParser.h"
#include "testing/HostTest.h"
#include "testing/OpenDrawings.h"
#include "testing/TempFolder.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using cad::Document;
using cad::DocumentManager;
using cad::Status;

// SetUp points the host's output folder at the temporary folder, so saved drawings and the
// relative file names in scripts resolve to it.
class DocumentRequests : public testsupport::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        shared::HostSettings::instance().setOutputFolder(folder.path());
    }

    std::string run(const std::string& script) { return testsupport::runScript(loop, script); }

    testsupport::TempFolder folder;
    DocumentManager& manager = DocumentManager::instance();
    cad::HostLoop loop;
};

// Drawings are opened as a, b, c. Closing the visited document moves the live walk past its
// neighbour: it visits a, closes it, steps to c and closes that too, so b is the only one left.
TEST_F(DocumentRequests, AWalkIsLiveSoClosingDuringItPassesOverDocuments) {
    testsupport::savedDrawing("a.dwg");
    testsupport::savedDrawing("b.dwg");
    testsupport::savedDrawing("c.dwg");
    std::vector<Document*> visited;
    for (cad::DocumentIterator it; !it.done(); it.step()) {
        visited.push_back(it.document());
        manager.closeDocument(it.document());
    }
    EXPECT_EQ(visited.size(), 2u);
    EXPECT_EQ(testsupport::openDrawingNames(), std::vector<std::string>{"b.dwg"})
        << "the walk passed over b.dwg";

    // Built while only b is open; once b closes, the same iterator reports done and a null
    // document, so it follows the list after it was made.
    cad::DocumentIterator done;
    manager.closeDocument(manager.currentDocument());
    EXPECT_TRUE(done.done());
    EXPECT_EQ(done.document(), nullptr);
}

TEST_F(DocumentRequests, IteratorsAliveArePartOfTheHostsSnapshot) {
    // Counts the entries under "document iterators" in the host's service snapshot, or 0 when that
    // key is absent.
    const auto iterators = [] {
        const shared::ServiceSnapshot snapshot = shared::HostServices::instance().snapshot();
        const auto found = snapshot.find("document iterators");
        return found == snapshot.end() ? 0u : found->second.size();
    };
    auto iterator = std::make_unique<cad::DocumentIterator>();
    EXPECT_EQ(iterators(), 1u);
    iterator.reset();
    EXPECT_EQ(iterators(), 0u);
}

// One close request: whether the drawing is marked modified, the answer the script gives, the
// expected status, whether it closed, whether the file was written again, and how many questions
// were shown.
struct CloseCase {
    const char* name;
    bool modified;
    const char* answer; // the script's answer to the question; "" for none
    Status status;
    bool closed;
    bool written; // the drawing was saved to its file again
    int questions;
};

class ClosingAsking : public DocumentRequests, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingAsking, TheHostAsksAboutChangesFirst) {
    const CloseCase& c = GetParam();
    Document* document = testsupport::savedDrawing("a.dwg");
    // The saved file is deleted at once, so `written` can only be true if closing saved the
    // drawing again.
    os::removeEntry(folder / "a.dwg");
    if (c.modified)
        document->database()->setModified(true);
    // An empty answer queues nothing, as for the unmodified drawing, which is never asked.
    if (*c.answer)
        shared::InputQueue::instance().push(shared::parseScript(c.answer).items);
    ui::clearShownMessageBoxes();

    // Yes saves and closes, No closes without saving, and Cancel keeps the drawing open and
    // returns NotApplicable; each of these shows exactly one message box.
    EXPECT_EQ(cad::closeDocumentAsking(document), c.status);
    EXPECT_EQ(manager.documents().empty(), c.closed);
    EXPECT_EQ(ui::shownMessageBoxes().size(), static_cast<std::size_t>(c.questions));
    if (c.questions == 1) {
        EXPECT_EQ(ui::shownMessageBoxes()[0].text, "Save changes to " + folder / "a.dwg" + "?");
    }
    EXPECT_EQ(os::pathExists(folder / "a.dwg"), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ClosingAsking,
    ::testing::Values(CloseCase{"Unmodified", false, "", Status::Ok, true, false, 0},
                      CloseCase{"Yes", true, "@dlg yes click", Status::Ok, true, true, 1},
                      CloseCase{"No", true, "@dlg no click", Status::Ok, true, false, 1},
                      CloseCase{"Cancel", true, "*cancel*", Status::NotApplicable, false, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentRequests, ClosingADocumentThatIsNotOpenIsRefused) {
    EXPECT_EQ(cad::closeDocumentAsking(nullptr), Status::InvalidInput);
}

TEST_F(DocumentRequests, TheFileDialogsChoiceIsOpenedAndACancelOpensNothing) {
    testsupport::savedDrawing("a.dwg");
    // Closed so that the first dialog answer opens a.dwg again.
    manager.closeDocument(manager.currentDocument());
    // Three answers are queued, and each `openDocumentChoosing` call takes one: a file that
    // exists, a cancel, and a name that is not in the folder.
    shared::InputQueue::instance().push(shared::parseScript("@dlg file choose " + folder / "a.dwg" +
                                                            "\n*cancel*\n@dlg file choose nothing.dwg")
                                            .items);
    EXPECT_EQ(cad::openDocumentChoosing(), Status::Ok);
    EXPECT_EQ(testsupport::openDrawingNames(), std::vector<std::string>{"a.dwg"});
    EXPECT_EQ(cad::openDocumentChoosing(), Status::NotApplicable);
    // A missing file is reported with a status and a line on the command line, and the open
    // drawings stay as they were.
    EXPECT_EQ(cad::openDocumentChoosing(), Status::FileNotFound);
    EXPECT_EQ(testsupport::openDrawingNames(), std::vector<std::string>{"a.dwg"});
    EXPECT_EQ(shared::CommandLine::instance().transcript(),
              "\nThe drawing \"" + folder / "nothing.dwg" +
                  "\" cannot be opened: the file is not there (status 76).");
}

TEST_F(DocumentRequests, TheEventObjectIsFoundByItsName) {
    EXPECT_EQ(dynamic_cast<cad::RxEvent*>(cad::lookUpSystemObject(cad::kEventObjectName)),
              &cad::RxEvent::instance());
    // Only the exact name constant finds the event object; a different name finds nothing.
    EXPECT_EQ(cad::lookUpSystemObject("Event"), nullptr);
}

TEST_F(DocumentRequests, TheActivateDirectiveMakesAnOpenDrawingCurrent) {
    testsupport::savedDrawing("a.dwg");
    testsupport::savedDrawing("b.dwg");
    // Matches the open a.dwg although the letter case differs, and prints nothing when it
    // succeeds.
    EXPECT_EQ(run("(activate \"A.DWG\")"), "");
    EXPECT_EQ(manager.currentDocument()->fileName(), folder / "a.dwg");
    // The name is resolved in the output folder, and a drawing that is not open is refused with a
    // status.
    EXPECT_EQ(run("(activate \"c.dwg\")"),
              "1: cannot make drawing \"" + folder / "c.dwg" + "\" current (status 22)");
}

TEST_F(DocumentRequests, AnApplicationFileLoadsTheModulesItNamesInOrder) {
    // The module list tolerates CRLF endings, blank lines and spaces around names; the modules
    // load in the order the lines give them.
    folder.write("app.vlx", "HostNoEntryModule.arx\r\n\n  HostTestModule.arx \n");
    folder.write("broken.vlx", "HostNoEntryModule.arx\nNoSuchModule.arx\nHostTestModule.arx\n");
    EXPECT_EQ(run("(vl-load-all \"app.vlx\")"), "");
    EXPECT_EQ(cad::ModuleLoader::instance().loadedModules(),
              (std::vector<std::string>{"HostNoEntryModule.arx", "HostTestModule.arx"}));
    EXPECT_EQ(shared::CommandLine::instance().transcript(),
              "\nLoaded HostNoEntryModule.arx.\n[HostTestModule] InitApp\nLoaded HostTestModule.arx.");

    testsupport::resetHost();
    // Set again after the reset, so broken.vlx is still looked up in the temporary folder.
    shared::HostSettings::instance().setOutputFolder(folder.path());
    // Loading stops at the first module that fails: the one before it stays loaded and the one
    // after it is never tried. Only the start of the message is compared.
    EXPECT_EQ(run("(vl-load-all \"broken.vlx\")").substr(0, 45),
              "1: cannot load module \"NoSuchModule.arx\" (sta");
    EXPECT_EQ(cad::ModuleLoader::instance().loadedModules(),
              std::vector<std::string>{"HostNoEntryModule.arx"});
    EXPECT_EQ(run("(vl-load-all \"none.vlx\")"),
              "1: cannot read the application \"" + folder / "none.vlx" + "\"");
}

} // namespace
