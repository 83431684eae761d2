#pragma once
// A drawing database: its objects by id and handle, the open/close rules, the symbol tables, the
// named-object dictionary, the header variables, and reading and writing drawing files.

#include "cad/DbObject.h"
#include "cad/FaultCountdown.h"
#include "cad/IdMapping.h"
#include "cad/ObjectArena.h"
#include "cad/ObjectId.h"
#include "cad/ReactorList.h"
#include "cad/Status.h"
#include "cad/SummaryInfo.h"
#include "cad/UndoLog.h"
#include "geom/Point3d.h"

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace cad {

class DatabaseReactor;
class FieldVisitor;
struct ObjectSlot;

class Database {
public:
    // A working drawing gets the default tables and records (model and paper space, layer "0", the
    // line types ByBlock, ByLayer and Continuous, text style "Standard", application "ACAD"); a side
    // database made with false is empty until a drawing file is read into it.
    explicit Database(bool buildDefaultDrawing = true);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Takes ownership of a new object, gives it the next handle and leaves it open for write.
    Status addObject(DbObject* object, ObjectId& id, ObjectId owner = {});
    // The same for an id that was referred to before its object came (getObjectId with create), as
    // a reader of a file that names objects ahead of them does: the object takes that id's empty
    // slot. InvalidInput for an id of another database or one whose slot holds an object.
    Status addObjectAt(DbObject* object, ObjectId id, ObjectId owner = {});
    // Opens an object of this or any database: a second write open, a read while open for write and
    // a write on an entity whose layer is locked are refused; erased objects need openErased.
    static Status openObject(DbObject*& object, ObjectId id, OpenMode mode, bool openErased = false);
    template <class T>
    static Status openObject(T*& object, ObjectId id, OpenMode mode, bool openErased = false);
    // For tests: the open in that mode that fails next, of any object of any database, as if another
    // opener held the object for write (WasOpenForWrite); it fails before the id is looked at. One
    // countdown per mode, so a test can reach the one write open among many reads.
    static FaultCountdown& openFault(OpenMode mode);
    // For tests: the open, in any mode, that throws std::bad_alloc next, as an allocation that fails
    // inside an operation does: what calls it stops part way.
    static FaultCountdown& allocationFault();

    // The drawing the host works in, as the document layer reports it through the source it sets
    // (null until it does): the database kernel itself knows no documents.
    static Database* working();
    static void setWorkingSource(Database* (*source)());
    // Every database alive in the process, documents' and side databases alike, in the order they
    // were made: what reaches all objects of a class (a module's unload) goes through them.
    static std::vector<Database*> liveDatabases();
    // Whether the database is one of them (asked without allocating, as a destructor may).
    static bool isLive(const Database* db) noexcept;

    // Why an object may not be opened for write now: OnLockedLayer for an entity on a locked
    // layer (except while its drawing's undo files states back), else Ok.
    static Status writeRefusal(const DbObject* object);
    // Puts `newObject`, which is in no database, in the place of `oldObject`, which is open for
    // write: it takes over the id, handle, owner, extended data, extension dictionary and persistent
    // reactors and is left open for write. The old object leaves the database, closed; the caller
    // deletes it.
    static Status handOverTo(DbObject* oldObject, DbObject* newObject);

    // The id of a handle; with create, an unknown handle gets an empty slot that a later object of
    // that handle fills (forward references while reading).
    Status getObjectId(ObjectId& id, Handle handle, bool create = false);
    ObjectId handleToId(Handle handle) const;
    // Every id holding an object, in handle order.
    std::vector<ObjectId> objectIds() const;
    Handle handseed() const { return Handle(m_nextHandle); }

    ObjectId blockTableId() const { return m_header.blockTable; }
    ObjectId layerTableId() const { return m_header.layerTable; }
    ObjectId textStyleTableId() const { return m_header.textStyleTable; }
    ObjectId linetypeTableId() const { return m_header.linetypeTable; }
    ObjectId regAppTableId() const { return m_header.regAppTable; }
    ObjectId viewTableId() const { return m_header.viewTable; }
    ObjectId ucsTableId() const { return m_header.ucsTable; }
    ObjectId viewportTableId() const { return m_header.viewportTable; }
    ObjectId dimStyleTableId() const { return m_header.dimStyleTable; }
    ObjectId namedObjectsDictionaryId() const { return m_header.namedObjects; }
    ObjectId modelSpaceId() const;
    ObjectId paperSpaceId() const;
    ObjectId byLayerLinetype() const;
    ObjectId byBlockLinetype() const;
    ObjectId continuousLinetype() const;

    // Header variables.
    ObjectId clayer() const { return m_header.currentLayer; }
    Status setClayer(ObjectId layer);
    ObjectId textstyle() const { return m_header.currentTextStyle; }
    Status setTextstyle(ObjectId style);
    ObjectId celtype() const { return m_header.currentLinetype; }
    Status setCeltype(ObjectId linetype);
    // The base point the drawing is inserted by when it becomes a block of another drawing.
    const geom::Point3d& insbase() const { return m_insbase; }
    void setInsbase(const geom::Point3d& point) { m_insbase = point; }
    // The drawing's summary information, saved with it: a copy to read or change, put back whole.
    const SummaryInfo& summaryInfo() const { return m_summaryInfo; }
    void setSummaryInfo(const SummaryInfo& info) { m_summaryInfo = info; }

    // Cloning. Objects are copied through their own filing (each written once and read once);
    // objects they own come along, and their references follow the id map. A deep clone copies
    // within one drawing; a wblock clone copies into another, bringing the named records (layers,
    // line types, text styles, blocks) the clones refer to, by name.
    static Status deepCloneObjects(const std::vector<ObjectId>& ids, ObjectId owner, IdMapping& map);
    static Status wblockCloneObjects(const std::vector<ObjectId>& ids, ObjectId owner, IdMapping& map,
                                     DuplicateRecordCloning drc = DuplicateRecordCloning::Ignore);
    // Makes a block of this drawing from the model space of `source` (a block of that name is
    // defined again); the source is left as it was.
    Status insert(ObjectId& blockId, const std::string& blockName, Database* source);
    // Copies the block `sourceBlockName` of `source` into this drawing as `destBlockName`.
    Status insert(ObjectId& blockId, const std::string& sourceBlockName, const std::string& destBlockName,
                  Database* source);
    // A new drawing whose model space holds copies of the block's entities; the caller owns it.
    Status wblock(Database*& out, ObjectId blockId);

    // Writes every object but the erased ones and what they own to a drawing file, which becomes the
    // database's file name unless `keepFileName` (a copy written elsewhere: the automatic save).
    // Objects must not be open for write. The old file is replaced only once the new one is written
    // whole; otherwise it stays as it was and the failure is returned. The save hooks hear the save
    // begin (before anything is written, so what they change is written) and complete (after a whole
    // write).
    Status saveAs(const std::string& path, bool keepFileName = false);
    // Told around every save of every database, working drawing or side database: the session layer
    // sets them so the editor's reactors hear each save (the kernel itself knows no editor).
    struct SaveHooks {
        void (*beginSave)(Database&, const std::string& intendedName) = nullptr;
        void (*saveComplete)(Database&, const std::string& actualName) = nullptr;
    };
    static void setSaveHooks(SaveHooks hooks);
    // Whether anything was appended, changed or erased since the drawing was made, read or last
    // saved by its document (the document layer clears it after such a save).
    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }
    // A count that moves with every event of an object that is not of model or paper space: what
    // could change what a block definition draws (its entities, nested blocks, text styles, ...).
    // The entities of the layouts, and what they own, leave it as it is. What is measured from
    // block definitions is kept against it.
    std::uint64_t definitionStamp() const { return m_definitionStamp; }
    // Reads a drawing file into an empty database (one made with false). A file that is missing, a
    // folder, damaged or of another format version is refused with a status and the database left
    // empty.
    Status readDwgFile(const std::string& path);
    // Told after every drawing file is read whole into a database: the host sets it to index the
    // drawing's entities as it loads rather than at the first question (the kernel itself knows no
    // index). Gives the hook set before, null for none.
    using ReadHook = void (*)(Database&);
    static ReadHook setReadHook(ReadHook hook);
    const std::string& filename() const { return m_filename; }
    // Declares the header the drawing file stores, once: the next handle, the tables and the
    // named-object dictionary, the current layer, text style and line type (listed by name), the
    // insertion base and the summary information. Visitors that set fields are the drawing file reader's.
    void headerFields(FieldVisitor& visitor);

    // Takes erased objects out of the drawing for good, as nothing can give them back, each with
    // everything it owns: an object must be erased and named by its owner's list (a block's entity,
    // a table's record); it and what it owns must be closed, followed by no other object (persistent
    // reactors) and have no state in the undo history (what was appended while the command running
    // now runs has none: undoing would only erase it again). Objects that do not qualify stay as
    // they are. The ids of what went open as PermanentlyErased; references to them that other
    // objects hold are the caller's to answer for. The number of objects taken out.
    std::size_t dropErased(const std::vector<ObjectId>& ids);

    // What the commands changed, to undo them command by command.
    UndoLog& undoLog() { return m_undoLog; }

    void addReactor(DatabaseReactor* reactor);
    void removeReactor(DatabaseReactor* reactor);
    // The reactors added, in the order they are told.
    const std::vector<DatabaseReactor*>& reactors() const { return m_reactors.reactors(); }
    // The host's reactor, told of every database's events without being added to any: of each
    // object event before the database's own reactors, of a database's end after them (what they
    // change as it goes included). The host sets it to keep its display up to date; the kernel
    // itself knows no display. Gives the reactor set before, null for none.
    static DatabaseReactor* setHostReactor(DatabaseReactor* reactor);

    // Event delivery, used by objects as they change.
    void notifyAppended(const DbObject* object);
    void notifyModified(const DbObject* object);
    void notifyErased(const DbObject* object, bool erased);

    // The ids of the header, as the drawing file stores them.
    struct Header {
        ObjectId blockTable, layerTable, textStyleTable, linetypeTable, regAppTable, viewTable, ucsTable,
            viewportTable, dimStyleTable, namedObjects;
        ObjectId currentLayer, currentTextStyle, currentLinetype;
    };

private:
    friend class DrawingFileReader;
    friend class DrawingFileWriter;
    friend class Cloner;
    void buildDefaultDrawing();
    // Takes every object out, with its handle, and forgets what the drawing file's header held: the
    // database is empty again, as one made with false is, which is how a read that fails leaves it.
    void clear();
    // Marks the change of an object for the definition stamp.
    void noteChange(const DbObject* object);
    ObjectSlot* newSlot(Handle handle);

    // The slot of a handle; null when the handle has none.
    ObjectSlot* slotOf(std::uint64_t handle) const;

    // Before the slots: the objects they hold go back to it as they go.
    ObjectArena m_arena;
    std::deque<ObjectSlot> m_slots; // stable addresses: ids point into it
    // Handles to slots: a vector indexed by handle for the handles a drawing hands out (they count
    // up from 1, so the vector stays about as long as there are slots), and a hash for handles far
    // beyond them, so a file naming a huge handle costs no more than any other.
    std::vector<ObjectSlot*> m_byHandle;
    std::unordered_map<std::uint64_t, ObjectSlot*> m_farHandles;
    std::uint64_t m_nextHandle = 1;
    Header m_header;
    geom::Point3d m_insbase;
    SummaryInfo m_summaryInfo;
    std::string m_filename;
    ReactorList<DatabaseReactor> m_reactors;
    UndoLog m_undoLog;
    std::uint64_t m_definitionStamp = 0;
    bool m_modified = false;
};

template <class T> Status Database::openObject(T*& object, ObjectId id, OpenMode mode, bool openErased) {
    object = nullptr;
    DbObject* raw = nullptr;
    Status status = openObject(raw, id, mode, openErased);
    if (status != Status::Ok)
        return status;
    object = rxCast<T>(raw);
    if (!object) {
        raw->close();
        return Status::NotThatKindOfClass;
    }
    return Status::Ok;
}

} // namespace cad
