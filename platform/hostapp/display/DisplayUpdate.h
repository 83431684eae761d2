#pragma once
// The host's display update: every entity appended or modified since the last update is drawn
// again (a world draw into a context that is then discarded) when a command ends, when the queued
// graphics are flushed and when the display is updated. Entities that keep derived data in step
// while they draw (a cable tray's segment records) rely on it. The changes are noted by the host's
// reactor, which every database tells of its events (Database::setHostReactor).

namespace cad {

// Draws every noted entity that still opens for read, once, and forgets them. A draw that throws
// (memory running out) leaves the others drawn; the first throw goes on once they are.
void drawChangedEntities();

// Ends the outermost command's changes in every drawing: a command that completed has them drawn,
// then kept as one step to undo; one that stopped part way has them undone, and what the undo gave
// back drawn. A draw that throws stops the command as well: its changes are undone and the throw
// goes on, so that a command whose changes could not be drawn is never taken for done.
void closeCommandChanges(bool completed);

} // namespace cad
