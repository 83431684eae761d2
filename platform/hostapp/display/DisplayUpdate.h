#pragma once
// The host's display update: every entity appended or modified since the last update is drawn
// again (a world draw into a context that is then discarded) when a command ends, when the queued
// graphics are flushed and when the display is updated. Entities that keep derived data in step
// while they draw (a cable tray's segment records) rely on it. The changes are noted by the host's
// reactor, which every database tells of its events (Database::setHostReactor).

namespace cad {

// Draws every noted entity that still opens for read, once, and forgets them.
void drawChangedEntities();

} // namespace cad
