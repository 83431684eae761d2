#pragma once
// The host's display update: every entity appended or modified since the last update is drawn
// again (a world draw into a context that is then discarded) when a command ends, when the queued
// graphics are flushed and when the display is updated. Entities that keep derived data in step
// while they draw (a cable tray's segment records) rely on it.

namespace cad {

class Database;
class DbObject;

// Notes an appended or modified object of the database; only entities are drawn.
void noteDisplayChange(const Database* db, const DbObject* object);
// Forgets what was noted for a database that goes away.
void forgetDisplayChanges(const Database* db);
// Draws every noted entity that still opens for read, once, and forgets them.
void drawChangedEntities();

} // namespace cad
