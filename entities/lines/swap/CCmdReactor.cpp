/*
 * Sorts each editor command by its global name into a copy group, a save group or neither, and
 * keeps the reactor's flags in step with it. A copy-group command calls fent_setauto(false) and
 * sets the copy flag for its run; a save-group command sets the save flag. Every way a command can
 * finish (ended, cancelled or failed) goes through commandOver, which undoes what commandWillStart
 * did, and a save command's finish also restores the swapped entities. The single reactor lives in
 * a function-local pointer that attach and detach create and register, or unregister and destroy.
 */
#include "entities/lines/swap/CCmdReactor.h"

#include "entities/lines/swap/DocReactor.h"
#include "entities/trays/equipref/FNCRef.h"
#include "os/AsciiCase.h"

#include <memory>
#include <string_view>

namespace pardel {

namespace {

enum class CommandGroup { Other, Copy, Save };

// The copy group is looked at first.
CommandGroup groupOf(const std::string& globalName) {
    // Matching ignores case, so "copyclip" falls in the copy group; no name appears in both lists.
    static constexpr std::string_view kCopy[] = {"CO", "_COPY", "COPY", "COPYCLIP", "PASTECLIP", "CUTCLIP"};
    static constexpr std::string_view kSave[] = {"SAVE", "_SAVE", "_QSAVE", "QSAVE", "SAVEAS", "_SAVEAS"};
    for (std::string_view name : kCopy)
        if (os::equalsIgnoringCase(globalName, name))
            return CommandGroup::Copy;
    for (std::string_view name : kSave)
        if (os::equalsIgnoringCase(globalName, name))
            return CommandGroup::Save;
    return CommandGroup::Other;
}

std::unique_ptr<CCmdReactor>& theReactor() {
    // Function-local static: the pointer exists from first use and stays null until
    // attachCommandReactor fills it.
    static std::unique_ptr<CCmdReactor> reactor;
    return reactor;
}

} // namespace

void CCmdReactor::commandWillStart(const std::string& globalName) {
    switch (groupOf(globalName)) {
    case CommandGroup::Copy:
        fent_setauto(false);
        m_copy = true;
        break;
    case CommandGroup::Save:
        m_save = true;
        break;
    case CommandGroup::Other:
        break;
    }
}

void CCmdReactor::commandOver(const std::string& globalName) {
    switch (groupOf(globalName)) {
    case CommandGroup::Copy:
        fent_setauto(true);
        m_copy = false;
        break;
    case CommandGroup::Save:
        // A write that failed heard no save complete: the drawing gets its entities back now.
        RestoreAfterSave();
        m_save = false;
        break;
    case CommandGroup::Other:
        break;
    }
}

// PASTECLIP is also in the copy group, so the rebuild runs while the copy flag is still set, and
// only then does commandOver call fent_setauto(true) and clear the flag.
void CCmdReactor::commandEnded(const std::string& globalName) {
    // What was pasted may hold marked references.
    if (os::equalsIgnoringCase(globalName, "PASTECLIP"))
        DocReactor::RebuildMarkedEntities();
    commandOver(globalName);
}

void CCmdReactor::commandCancelled(const std::string& globalName) {
    commandOver(globalName);
}

void CCmdReactor::commandFailed(const std::string& globalName) {
    commandOver(globalName);
}

CCmdReactor* commandReactor() {
    return theReactor().get();
}

void attachCommandReactor() {
    // A second attach does nothing, so the host never gets the same reactor twice.
    if (theReactor())
        return;
    theReactor() = std::make_unique<CCmdReactor>();
    cad::EditorEvents::instance().addReactor(theReactor().get());
}

void detachCommandReactor() {
    if (!theReactor())
        return;
    // The reactor is taken off the host's editor before it is destroyed, so the editor is left
    // holding no pointer to it.
    cad::EditorEvents::instance().removeReactor(theReactor().get());
    theReactor().reset();
}

} // namespace pardel
