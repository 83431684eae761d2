#pragma once
// The drawing file: a versioned container of length-prefixed object records. Each record holds the
// object's handle, its class (class name and DXF name, given once per file), for entities of module
// classes and for placeholders (entities and objects) their entity list and an entity's extents,
// and the bytes its own binary filing wrote. The file is read whole in one go and its records
// decoded where they lie. A checksum before the closing mark covers everything else. A file of an
// older version is read as that version wrote it (what later versions added takes its default); a
// file of a version too old or too new to read, a cut or damaged one, or one whose objects do not hold
// together (references to missing objects or of the wrong kind, owners that do not own what they list) is
// refused whole (DwgNotRecoverable).

#include "cad/ObjectId.h"
#include "cad/Status.h"

#include <string>

namespace cad {

class Database;
class DbObject;

class DrawingFileWriter {
public:
    // Writes a new file beside the old one and renames it over it only when all of it was written,
    // so a failed save (FileAccessError) leaves the old file as it was.
    static Status write(Database& db, const std::string& path);
    // Makes the next write fail at its n-th step (from 1; 0 disarms), for tests and the script's
    // (failsave n): each object record written is one step, then each step of putting the file on
    // the disk (os::replaceFile). The failure is FileAccessError and leaves the old file as it was;
    // a write with fewer steps succeeds. Either way the next write is armed no more.
    static void failNextWriteAt(int step);
    // Makes the checksum of a drawing file's bytes match the rest of them again, for files patched
    // on purpose (to show what the reader makes of a file whose structure does not hold). False
    // when the bytes are too few to be a drawing file.
    static bool reseal(std::string& bytes);
};

class DrawingFileReader {
public:
    // Reads into an empty database; on failure the database is left empty. FileNotFound for a path
    // that names nothing, FileAccessError for one that cannot be read (a folder), DwgNotRecoverable
    // for a file refused.
    static Status read(Database& db, const std::string& path);
    // Puts the placeholder in the place of the closed object of that id, as the reader puts one in
    // the place of a record whose class is missing, whatever layer the object is on; the placeholder
    // is left open for write. The object replaced leaves the database and is the caller's to
    // delete. WasOpenForWrite or WasOpenForRead when the object is open, unless `evenWhenOpen`: an
    // open object then leaves the database still open (its close does nothing more). NullObjectId
    // for no object.
    static Status replaceWithPlaceholder(ObjectId id, DbObject* placeholder, DbObject*& replaced,
                                         bool evenWhenOpen = false);
};

} // namespace cad
