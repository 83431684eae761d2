// The host's save and close commands, registered with the platform: SAVE and QSAVE write the
// current drawing to its file (an untitled drawing asks for one), SAVEAS asks for the file and
// names the drawing after it; CLOSE and QUIT ask "Save changes to <name>?" for a modified drawing,
// save it on Yes as SAVE does, and close the drawing (QUIT every drawing, then the host ends) once
// the command has returned and released it. A save that wrote names the file written; a write that
// fails leaves the old file as it was and fails the command.

#include "cad/Vocabulary.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/DrawingCommands.h"
#include "hostapp/session/DrawingSaves.h"
#include "hostapp/session/HostLoop.h"
#include "shared/CommandLine.h"
#include "ui/MessageBox.h"

#include <string>

namespace cad {

namespace {

void print(const std::string& text) {
    shared::CommandLine::instance().print(text);
}

// "Save drawing as <default>: ": Enter takes the default; a name without an extension gets
// ".dwg"; a relative name lies in the output folder. False when no name was given (cancelled).
bool askFileName(const Document& document, std::string& path) {
    const std::string proposed = drawingPath(document.fileName());
    std::string typed;
    const int status = Editor::instance().getString(true, "\nSave drawing as <" + proposed + ">: ", typed);
    if (status == RTNONE || (status == RTNORM && typed.empty())) {
        path = proposed;
        return true;
    }
    if (status != RTNORM)
        return false;
    path = typedDrawingPath(typed);
    return true;
}

// Saves the document to its file, or to the one asked for when `ask` is set or it has none yet.
// False when no name was given or the write failed (the command then fails).
bool saveDocument(Document& document, bool ask) {
    std::string path = document.fileName();
    if ((ask || document.isUntitled()) && !askFileName(document, path))
        return false;
    const Status status = DocumentManager::instance().saveDocument(&document, path);
    setLastCommandSaveStatus(status);
    if (status == Status::Ok) {
        shared::CommandLine::instance().printWritten("Drawing", path);
        return true;
    }
    print("\nThe drawing could not be saved to \"" + path + "\" (status " +
          std::to_string(statusNumber(status)) + ").");
    CommandStack::instance().failCommand();
    return false;
}

void saveCurrent(bool ask) {
    Document* document = DocumentManager::instance().currentDocument();
    if (!document) {
        print("\nNo drawing is open.");
        CommandStack::instance().failCommand();
        return;
    }
    saveDocument(*document, ask);
}

void qsaveCommand() {
    saveCurrent(false);
}
void saveasCommand() {
    saveCurrent(true);
}

} // namespace

bool askToSaveChanges(Document& document) {
    if (!document.database()->isModified())
        return true;
    switch (ui::messageBox("Save changes to " + document.fileName() + "?", "cadhost",
                           ui::Buttons::YesNoCancel, ui::Icon::Warning)) {
    case ui::Answer::Yes:
        return saveDocument(document, false);
    case ui::Answer::No:
        return true;
    default:
        CommandStack::instance().noteAnswer(true);
        return false;
    }
}

namespace {

void closeCommand() {
    Document* document = DocumentManager::instance().currentDocument();
    if (!document || !askToSaveChanges(*document))
        return;
    // The command holds the drawing; it closes once the command has returned.
    CommandStack::instance().afterCommand(
        [document] { DocumentManager::instance().closeDocument(document); });
}

void quitCommand() {
    DocumentManager& documents = DocumentManager::instance();
    for (Document* document : documents.documents()) {
        if (!document->database()->isModified())
            continue;
        documents.activateDocument(document);
        if (!askToSaveChanges(*document))
            return;
    }
    CommandStack::instance().afterCommand([] {
        for (Document* document : DocumentManager::instance().documents())
            DocumentManager::instance().closeDocument(document);
        HostLoop::requestQuit();
    });
}

bool registerAll() {
    CommandStack& stack = CommandStack::instance();
    struct Entry {
        const char* name;
        CommandFunction function;
    };
    // SAVE writes the drawing to its file as QSAVE does; only an untitled drawing asks.
    const Entry entries[] = {{"SAVE", &qsaveCommand},
                             {"QSAVE", &qsaveCommand},
                             {"SAVEAS", &saveasCommand},
                             {"CLOSE", &closeCommand},
                             {"QUIT", &quitCommand}};
    bool ok = true;
    for (const Entry& entry : entries)
        ok = stack.addCommand("CADHOST", entry.name, entry.name, CommandFlag::Modal, entry.function) ==
                 Status::Ok &&
             ok;
    return ok;
}

// The platform's own commands exist as soon as the platform is loaded, as a host's do.
const bool kRegistered = registerAll();

} // namespace

} // namespace cad
