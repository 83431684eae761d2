#pragma once
// The host's display update: every entity appended or modified since the last update is drawn
// again (a world draw into a context that is then discarded) when a command ends, when the queued
// graphics are flushed and when the display is updated. Entities that keep derived data in step
// while they draw (a cable tray's segment records) rely on it. The changes are noted by the host's
// reactor, which every database tells of its events (Database::setHostReactor).

#include "cad/UndoLog.h"
#include "os/CleanupFailure.h"

#include <string>

namespace cad {

// Draws every noted entity that still opens for read, once, and forgets them. A draw that throws
// (memory running out) leaves the others drawn; the first throw goes on once they are.
void drawChangedEntities();

// Ends the outermost command's changes in every drawing: a command that completed has them drawn,
// then kept as one step to undo; one that stopped part way has them undone, and what the undo gave
// back drawn. A draw that throws stops the command as well: its changes are undone and the throw
// goes on, so that a command whose changes could not be drawn is never taken for done.
void closeCommandChanges(bool completed);

// Work the running command did outside the drawings that stands or falls with its changes (a
// clipboard file written): as they close, `settle` is told whether they were kept (true) or undone.
// Handed over before that work is done, so that failing to hand it over loses nothing; handed over
// once however often it is given in one command. `settle` must not throw.
using SettleOutsideWork = void (*)(bool kept) noexcept;
void settleWithCommandChanges(SettleOutsideWork settle);

// Runs what the user does to the drawings outside any command (a grip edit, a double-click edit, a
// palette's or a pane's handler) as a command's changes run: what it changes is one step to undo,
// named `name`, drawn when it returns; when it throws (memory running out, also on a scope's way
// out), or its changes cannot be drawn, they are undone and the throw goes on.
template <class Work> auto runAsOneChange(const std::string& name, Work&& work) {
    UndoLog::beginCommand(name);
    auto result = [&] {
        try {
            auto done = work();
            os::rethrowCleanupFailure();
            return done;
        } catch (...) {
            os::forgetCleanupFailure();
            closeCommandChanges(false);
            throw;
        }
    }();
    closeCommandChanges(true);
    return result;
}

} // namespace cad
