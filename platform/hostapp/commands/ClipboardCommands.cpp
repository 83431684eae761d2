// The host's clipboard commands, registered with the platform: COPYCLIP, CUTCLIP and PASTECLIP.
// The clipboard is a drawing file: a copy writes the selection's wblock clone to a new one (the save
// told to the editor's reactors as any save, naming the clipboard's database), a cut then erases
// the originals, and the new file is the clipboard's once the command is done; a paste reads the file into a
// side database (entities of missing classes come in as placeholders) and clones its model space into the
// working drawing (named blocks and applications merged by name, anonymous blocks numbered afresh, extended
// data kept), then moves the clones from the clipboard's base point to the point given.

#include "hostapp/commands/Clipboard.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/Vocabulary.h"
#include "geom/FiniteExtents.h"
#include "hostapp/commands/EditSelection.h"
#include "hostapp/display/DisplayUpdate.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocumentManager.h"
#include "os/Files.h"
#include "os/TempFiles.h"
#include "shared/CommandLine.h"
#include "shared/HostServices.h"

#include <string>
#include <unistd.h>

namespace cad {

namespace {

// Removes the file named, if any, and forgets its name; never allocates.
void removeFile(std::string& file) noexcept {
    os::removeMadeFile(file);
    file.clear();
}

// The clipboard's file, and the one a copy wrote while its command runs: that one becomes the
// clipboard's once the command's changes are kept, and goes when they are undone, so that a copy
// that stops part way leaves the clipboard and the temporary folder as they were. Both are removed
// when the process ends: no other process reads them.
struct ClipboardFiles {
    std::string current;
    std::string written;
    ~ClipboardFiles() {
        removeFile(written);
        removeFile(current);
    }
};

ClipboardFiles& files() {
    static ClipboardFiles clipboard;
    return clipboard;
}

void settleCopy(bool kept) noexcept {
    ClipboardFiles& clipboard = files();
    if (clipboard.written.empty())
        return;
    if (kept)
        clipboard.current.swap(clipboard.written);
    // The file no longer wanted: the clipboard's old one, or the copy's.
    removeFile(clipboard.written);
}

void print(const std::string& text) {
    shared::CommandLine::instance().print(text);
}

void fail(const std::string& message) {
    print(message);
    CommandStack::instance().failCommand();
}

// Each copy gets a new file (named after the process, so hosts running side by side keep apart);
// the previous one is removed once the copy's command is done.
std::string newClipboardPath() {
    static int count = 0;
    return os::tempFolder() + "cadclip-" + std::to_string(::getpid()) + "-" + std::to_string(++count) +
           ".dwg";
}

// The lower-left corner of the entities' extents: the clipboard's base point.
geom::Point3d lowerLeftOf(const ObjectIdArray& entities) {
    geom::Extents3d extents;
    bool any = false;
    for (ObjectId id : entities) {
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        geom::Extents3d one;
        if (entity && entity->getGeomExtents(one) == Status::Ok) {
            extents.addExt(geom::finitePart(one));
            any = true;
        }
    }
    return any ? extents.minPoint : geom::Point3d();
}

void copyToClipboard(bool cut) {
    if (!DocumentManager::instance().workingDatabase()) {
        fail("\nNo drawing is open.");
        return;
    }
    const ObjectIdArray entities = selectObjectsToEdit();
    if (entities.empty())
        return;
    Database clipboard(true);
    clipboard.setInsbase(lowerLeftOf(entities));
    IdMapping map(DeepCloneType::Wblock);
    if (Database::wblockCloneObjects(entities, clipboard.modelSpaceId(), map) != Status::Ok) {
        fail("\nThe selection could not be copied to the clipboard.");
        return;
    }
    // The file is the command's until its changes close (a cut's erasing among them).
    settleWithCommandChanges(&settleCopy);
    std::string& written = files().written;
    removeFile(written);
    written = newClipboardPath();
    if (clipboard.saveAs(written) != Status::Ok) {
        fail("\nThe clipboard file \"" + written + "\" could not be written.");
        removeFile(written);
        return;
    }
    if (cut)
        editEach(entities, [](Entity& entity) { return entity.erase(); });
}

void copyclipCommand() {
    copyToClipboard(false);
}
void cutclipCommand() {
    copyToClipboard(true);
}

ObjectIdArray modelSpaceEntities(const Database& database) {
    ObjectPtr<BlockTableRecord> space(database.modelSpaceId(), OpenMode::ForRead);
    return space ? space->entityIds() : ObjectIdArray();
}

void pasteclipCommand() {
    Database* working = DocumentManager::instance().workingDatabase();
    if (!working) {
        fail("\nNo drawing is open.");
        return;
    }
    const std::string path = files().current;
    if (path.empty() || !os::pathExists(path)) {
        print("\nThe clipboard is empty.");
        return;
    }
    Database clipboard(false);
    if (const Status status = clipboard.readDwgFile(path); status != Status::Ok) {
        fail("\nThe clipboard file \"" + path + "\" cannot be read (status " +
             std::to_string(statusNumber(status)) + ").");
        return;
    }
    const ObjectIdArray source = modelSpaceEntities(clipboard);
    if (source.empty())
        return;
    IdMapping map(DeepCloneType::Insert);
    if (Database::wblockCloneObjects(source, working->modelSpaceId(), map) != Status::Ok) {
        fail("\nThe clipboard's content could not be pasted.");
        return;
    }
    ObjectIdArray pasted;
    for (const IdPair& pair : map.pairs())
        if (pair.isPrimary && pair.isCloned)
            pasted.push_back(pair.value);
    geom::Point3d at;
    if (askWorldPoint("\nSpecify insertion point: ", at) != RTNORM) {
        // Nothing is pasted without a place for it.
        editEach(pasted, [](Entity& entity) { return entity.erase(); });
        return;
    }
    // The pasted entities came in where their originals stand: they drag nothing from there.
    transformEach(pasted, geom::Matrix3d::translation(at - clipboard.insbase()), true);
}

bool registerAll() {
    CommandStack& stack = CommandStack::instance();
    const int flags = CommandFlag::Modal | CommandFlag::UsePickSet;
    return stack.addCommand("CADHOST", "COPYCLIP", "COPYCLIP", flags, &copyclipCommand) == Status::Ok &&
           stack.addCommand("CADHOST", "CUTCLIP", "CUTCLIP", flags, &cutclipCommand) == Status::Ok &&
           stack.addCommand("CADHOST", "PASTECLIP", "PASTECLIP", CommandFlag::Modal, &pasteclipCommand) ==
               Status::Ok;
}

// The platform's own commands exist as soon as the platform is loaded, as a host's do.
const bool kRegistered = registerAll();

} // namespace

std::string clipboardFile() {
    return files().current;
}

void clearClipboard() {
    removeFile(files().written);
    removeFile(files().current);
}

namespace {

[[maybe_unused]] const bool kClipboardRegistered = shared::registerHostService({
    .name = "clipboard",
    .order = 35,
    .reset = clearClipboard,
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace cad
