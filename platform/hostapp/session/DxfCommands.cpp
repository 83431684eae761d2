// The host's DXFOUT and DXFIN commands: each asks for a file name (".dxf" is added to a name that does
// not end in it, so that "plan-0.5" names "plan-0.5.dxf"; a relative name lies in the output folder,
// as drawings' names do). DXFOUT writes the current drawing; DXFIN reads the file into a new drawing
// that becomes current, so a file that cannot be read leaves every open drawing as it was; what a
// file read leaves out of it is printed as warnings, one a line. A file that cannot be written or
// read fails the command, as a failed save does; so does a drawing read whose graphics cannot be
// made.
#include "cad/Vocabulary.h"
#include "cad/dxf/DxfFile.h"
#include "hostapp/display/DisplayUpdate.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/DrawingCommands.h"
#include "os/AsciiCase.h"
#include "shared/CommandLine.h"

#include <algorithm>

namespace cad {

namespace {

void print(std::string_view text) {
    shared::CommandLine::instance().print(text);
}

bool askFileName(std::string& path) {
    if (Editor::instance().getString(true, "\nDXF file name: ", path) != RTNORM || path.empty())
        return false;
    constexpr std::string_view kExtension = ".dxf";
    if (path.size() < kExtension.size() ||
        !os::equalsIgnoringCase(std::string_view(path).substr(path.size() - kExtension.size()), kExtension))
        path += kExtension;
    path = drawingPath(path);
    return true;
}

void dxfOut() {
    Document* document = DocumentManager::instance().currentDocument();
    std::string path;
    if (!document) {
        print("\nNo drawing is open.");
        return;
    }
    if (!askFileName(path))
        return;
    std::string message;
    if (writeDxfFile(*document->database(), path, message) != Status::Ok) {
        print("\n" + message);
        CommandStack::instance().failCommand();
        return;
    }
    shared::CommandLine::instance().printWritten("DXF file", path);
}

void dxfIn() {
    std::string path;
    if (!askFileName(path))
        return;
    std::unique_ptr<Database> db;
    std::string message;
    if (readDxfFile(path, db, message) != Status::Ok) {
        print("\nThe DXF file was not read: " + message);
        CommandStack::instance().failCommand();
        return;
    }
    // What was left out of the file is said before the drawing opens; one warning a line.
    for (std::size_t start = 0; start < message.size();) {
        const std::size_t end = std::min(message.find('\n', start), message.size());
        print("\nWarning: " + message.substr(start, end - start));
        start = end + 1;
    }
    // The drawing read is drawn before it opens: one whose graphics cannot be made (memory running
    // out) never opens, and the command fails with every open drawing as it was.
    drawChangedEntities();
    DocumentManager::instance().adoptDrawing(std::move(db));
    shared::CommandLine::instance().printDone({"\nDXF file \"", path, "\" read into a new drawing."});
}

const bool kRegistered = CommandStack::instance().addCommand("CADHOST", "DXFOUT", "DXFOUT",
                                                             CommandFlag::Modal, &dxfOut) == Status::Ok &&
                         CommandStack::instance().addCommand("CADHOST", "DXFIN", "DXFIN", CommandFlag::Modal,
                                                             &dxfIn) == Status::Ok;

} // namespace

} // namespace cad
