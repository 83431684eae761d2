// The host's OPEN and NEW commands. OPEN asks for the drawing's file; a file that cannot be read
// leaves every open drawing as it was and says why.
#include "hostapp/session/DrawingCommands.h"

#include "cad/Vocabulary.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocumentManager.h"
#include "os/Paths.h"
#include "shared/CommandLine.h"
#include "shared/HostSettings.h"

namespace cad {

std::string drawingPath(const std::string& path) {
    const std::string& folder = shared::HostSettings::instance().outputFolder();
    const std::string normalized = os::normalizeSeparators(path);
    // Skips the output folder for a path that starts with a separator after normalizing (so a
    // leading backslash counts) or when no folder is set; e.g. "plans/a.dwg" with folder "/out"
    // resolves "/out/plans/a.dwg".
    if (folder.empty() || normalized.starts_with('/'))
        return os::resolvePath(normalized);
    return os::resolvePath(folder + "/" + normalized);
}

std::string typedDrawingPath(std::string typed) {
    const std::size_t slash = typed.find_last_of("/\\");
    // The dot is looked for only after the last separator, so "dir.v2/plan" still gets ".dwg"
    // while "plan.dxf" keeps its extension.
    if (typed.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos)
        typed += ".dwg";
    return drawingPath(typed);
}

Status openDrawing(const std::string& path, std::string& resolved) {
    resolved = drawingPath(path);
    return DocumentManager::instance().openDocument(resolved);
}

std::string fileStatusText(Status status) {
    // The number part is built once and ends each message; a status with no plain meaning returns
    // it alone, beginning with a space so it can follow text directly.
    const std::string number = " (status " + std::to_string(statusNumber(status)) + ")";
    switch (status) {
    case Status::FileNotFound:
        return ": the file is not there" + number;
    case Status::FileAccessError:
        return ": the file cannot be read or written (a folder, no permission, or a full disk)" + number;
    case Status::DwgNotRecoverable:
        return ": the file is damaged or is no drawing" + number;
    default:
        return number;
    }
}

Status openDrawingReporting(const std::string& path) {
    std::string resolved;
    const Status status = openDrawing(path, resolved);
    // openDrawing fills `resolved` even on failure, so the message names the path that was
    // actually tried.
    if (status != Status::Ok)
        shared::CommandLine::instance().print("\nThe drawing \"" + resolved + "\" cannot be opened" +
                                              fileStatusText(status) + ".");
    return status;
}

Status activateDrawing(const std::string& path, std::string& resolved) {
    resolved = drawingPath(path);
    DocumentManager& manager = DocumentManager::instance();
    // The resolved path must equal the document's file name exactly; the first open document that
    // matches is activated.
    for (Document* document : manager.documents())
        if (document->fileName() == resolved)
            return manager.activateDocument(document);
    return Status::KeyNotFound;
}

Document* newDrawing() {
    return DocumentManager::instance().newDocument();
}

namespace {

void openCommand() {
    std::string path;
    // A cancelled prompt or an empty answer ends the command with nothing opened; the name is
    // opened as typed, with no ".dwg" added.
    if (Editor::instance().getString(true, "\nEnter name of drawing to open: ", path) != RTNORM ||
        path.empty())
        return;
    openDrawingReporting(path);
}

void newCommand() {
    newDrawing();
}

// Both commands are registered during static initialization, as modal commands of the CADHOST
// group; because of the short-circuiting &&, NEW is tried only when OPEN's registration returned
// Ok.
const bool kRegistered = CommandStack::instance().addCommand("CADHOST", "OPEN", "OPEN", CommandFlag::Modal,
                                                             &openCommand) == Status::Ok &&
                         CommandStack::instance().addCommand("CADHOST", "NEW", "NEW", CommandFlag::Modal,
                                                             &newCommand) == Status::Ok;

} // namespace

} // namespace cad
