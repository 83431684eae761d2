/*
 * Holds the last command save's status in a file-local variable and writes the automatic save
 * file. The file's name comes from the document's file name, with its folder and extension
 * dropped.
 */
#include "hostapp/session/DrawingSaves.h"

#include "hostapp/session/Document.h"
#include "hostapp/session/DrawingCommands.h"
#include "os/Files.h"
#include "os/TempFiles.h"

namespace cad {

namespace {
Status lastSaveStatus = Status::Ok;
} // namespace

Status lastCommandSaveStatus() {
    return lastSaveStatus;
}

void setLastCommandSaveStatus(Status status) {
    lastSaveStatus = status;
}

std::string autoSaveFileName(const Document& document) {
    std::string name = document.fileName();
    if (const std::size_t slash = name.find_last_of('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    // dot > 0 keeps a name like ".plan" whole, giving ".plan.sv$".
    if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
        name.resize(dot);
    return os::tempFolder() + name + ".sv$";
}

Status autoSave(Document& document) {
    Database* database = document.database();
    const bool modified = database->isModified();
    const Status status = database->saveAs(autoSaveFileName(document), true);
    // The flag is read before the write and set back afterwards, so the automatic save leaves the
    // drawing's modified state as it found it.
    database->setModified(modified);
    return status;
}

} // namespace cad
