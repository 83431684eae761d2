/*
 * Keeps a drawing's objects in slots held by a deque; ids point at slots, and handles reach them
 * through a vector indexed by handle or, for handles far past the slot count, a hash map.
 * addObject and addObjectAt put an object in a slot, left open for write, then record it for undo
 * and tell the reactors; openObject allows one writer or up to 256 readers and refuses erased
 * objects and entities on locked layers. Every database shares this file's state: the live list,
 * the working source, the save hooks and the host reactor. Each event marks the drawing modified
 * and moves the definition stamp, except for objects under a layout.
 */
#include "cad/Database.h"

#include "cad/BlockTable.h"
#include "cad/DatabaseReactor.h"
#include "cad/Dictionary.h"
#include "cad/DimStyleTable.h"
#include "cad/DrawingFile.h"
#include "cad/Entity.h"
#include "cad/FieldVisitor.h"
#include "cad/LayerTable.h"
#include "cad/LinetypeTable.h"
#include "cad/ObjectPtr.h"
#include "cad/ObjectSlot.h"
#include "cad/TextStyleTable.h"
#include "shared/HostServices.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

namespace cad {

namespace {
// Set by setWorkingSource; while it is null, working() gives null.
Database* (*workingSource)() = nullptr;
// One set for all databases; a hook is called only when it is not null.
Database::SaveHooks saveHooks;
// Told of every database's events; setHostReactor swaps it.
DatabaseReactor* hostReactor = nullptr;
} // namespace

// Replaces the whole struct, so a hook left null in `hooks` clears the one set before.
void Database::setSaveHooks(SaveHooks hooks) {
    saveHooks = hooks;
}

// With a failed write, m_filename stays as it was and saveComplete is not called; beginSave runs
// before the write, so what it changes is saved.
Status Database::saveAs(const std::string& path, bool keepFileName) {
    if (saveHooks.beginSave)
        saveHooks.beginSave(*this, path);
    // The new name is made before the file is written: once it is, the save stands.
    std::string name = keepFileName ? m_filename : path;
    const Status status = DrawingFileWriter::write(*this, path);
    if (status != Status::Ok)
        return status;
    // With keepFileName, `name` is a copy of m_filename, so the swap leaves the name as it was;
    // otherwise the database takes `path`.
    m_filename.swap(name);
    if (saveHooks.saveComplete)
        saveHooks.saveComplete(*this, path);
    return status;
}

Database* Database::working() {
    return workingSource ? workingSource() : nullptr;
}

void Database::setWorkingSource(Database* (*source)()) {
    workingSource = source;
}

namespace {
// The most readers one object may have at once, as the host allows.
constexpr int kMaxReaders = 256;

// Looks into the slot without opening the object, so it adds no reader or write open and makes no
// undo record; null for an id with no slot, an empty slot or an object that rxCast does not give
// as T.
template <class T> T* peek(ObjectId id) {
    return id.slot() ? rxCast<T>(id.slot()->object.get()) : nullptr;
}
} // namespace

namespace {
// Never destroyed: databases may outlive the end of main in static objects.
std::vector<Database*>& live() {
    static auto* databases = new std::vector<Database*>;
    return *databases;
}

// Made as the platform loads, so that asking whether a database is live never allocates.
[[maybe_unused]] const bool kLiveMade = (live(), true);
} // namespace

// The database joins the live list before it builds, so isLive is true while the default records
// are appended.
Database::Database(bool buildDefault) {
    live().push_back(this);
    try {
        if (buildDefault)
            buildDefaultDrawing();
    } catch (...) {
        // Made part way (memory running out): it is never one of the live databases, and the host
        // forgets what it heard of it.
        if (hostReactor)
            hostReactor->databaseToBeDestroyed(this);
        std::erase(live(), this);
        throw;
    }
    // The appends in buildDefaultDrawing set it through noteChange; a new drawing starts
    // unmodified.
    m_modified = false;
}

// Its own reactors hear first, then the host's reactor; the database stays in the live list until
// both are done.
Database::~Database() {
    m_reactors.notify([this](DatabaseReactor& reactor) { reactor.databaseToBeDestroyed(this); });
    if (hostReactor)
        hostReactor->databaseToBeDestroyed(this);
    std::erase(live(), this);
}

// The file name, the reactors, the undo log, the modified flag and the definition stamp are left
// as they are; handles count from 1 again.
void Database::clear() {
    // The handles first, then the objects, and only then the memory the objects took.
    m_byHandle.clear();
    m_farHandles.clear();
    m_slots.clear();
    m_arena.clear();
    m_header = {};
    m_insbase = {};
    m_summaryInfo = {};
    m_nextHandle = 1;
}

// A copy taken now, so databases made or destroyed while a caller walks it do not change what it
// walks.
std::vector<Database*> Database::liveDatabases() {
    return live();
}

// A linear search of a vector that exists from load time, so nothing is allocated.
bool Database::isLive(const Database* db) noexcept {
    return std::ranges::find(live(), db) != live().end();
}

namespace {
// Handles up to twice the number of slots, and some, go in the vector: the vector never grows to
// more than a small multiple of what the database holds, whatever handles a file names.
constexpr std::uint64_t kDenseSpare = 1024;
} // namespace

// A null entry in the vector still falls through to the hash map. For example, handle 3000, named
// while there is one slot, goes to the map (3000 ≥ 2 × (1 + 1024)); a later resize can make the
// vector longer than 3000 with a null entry there.
ObjectSlot* Database::slotOf(std::uint64_t handle) const {
    if (handle < m_byHandle.size() && m_byHandle[handle])
        return m_byHandle[handle];
    // Skips hashing when no handle was ever far.
    if (m_farHandles.empty())
        return nullptr;
    auto it = m_farHandles.find(handle);
    return it == m_farHandles.end() ? nullptr : it->second;
}

// m_slots.size() already counts the new slot. Example: the first slot, handle 5: 5 < 2 × (1 +
// 1024) = 2050, so the vector grows to max(6, 0) = 6 entries; handle 5000 at that point goes to
// the map instead.
ObjectSlot* Database::newSlot(Handle handle) {
    ObjectSlot& slot = m_slots.emplace_back();
    slot.database = this;
    slot.handle = handle;
    const std::uint64_t value = handle.value();
    if (value < 2 * (m_slots.size() + kDenseSpare)) {
        if (value >= m_byHandle.size())
            m_byHandle.resize(std::max<std::size_t>(value + 1, m_byHandle.size() * 3 / 2));
        m_byHandle[value] = &slot;
    } else {
        m_farHandles.emplace(value, &slot);
    }
    // The next handle handed out is always past every handle that has a slot, including handles a
    // file named ahead of their objects.
    m_nextHandle = std::max(m_nextHandle, value + 1);
    return &slot;
}

// Both checks come before newSlot, so a refused object uses up no handle or slot.
Status Database::addObject(DbObject* object, ObjectId& id, ObjectId owner) {
    if (!object)
        return Status::NullObjectPointer;
    if (object->isDatabaseResident())
        return Status::AlreadyInDb;
    id = ObjectId(newSlot(Handle(m_nextHandle)));
    return addObjectAt(object, id, owner);
}

Status Database::addObjectAt(DbObject* object, ObjectId id, ObjectId owner) {
    if (!object)
        return Status::NullObjectPointer;
    if (object->isDatabaseResident())
        return Status::AlreadyInDb;
    ObjectSlot* slot = id.slot();
    // The slot must belong to this database and be empty; a slot made by getObjectId with create
    // is filled here.
    if (!slot || slot->database != this || slot->object)
        return Status::InvalidInput;
    slot->object.reset(object);
    object->m_slot = slot;
    object->m_ownerId = owner;
    object->m_writeOpen = true;
    try {
        // The undo record is made before any reactor hears of the object.
        m_undoLog.recordAppended(*object);
        notifyAppended(object);
    } catch (...) {
        // Noting it ran short: the object leaves again, its caller's as it was before the call.
        m_undoLog.forgetAppended(*object);
        // release, not reset: the object is not deleted, and it goes back to the caller, who owns
        // it again.
        slot->object.release();
        object->m_slot = nullptr;
        object->m_ownerId = {};
        object->m_writeOpen = false;
        throw;
    }
    return Status::Ok;
}

// Only entities can be refused; any other object, and an entity whose layer id gives no layer
// record, is Ok. The layer is peeked, not opened, so a layer open for write does not stop the
// check.
Status Database::writeRefusal(const DbObject* object) {
    const auto* entity = rxCast<Entity>(object);
    // An undo gives objects back the states a command left behind, whatever has been locked since.
    if (!entity || (entity->database() && entity->database()->undoLog().undoing()))
        return Status::Ok;
    const auto* layer = peek<LayerTableRecord>(entity->layerId());
    return layer && layer->isLocked() ? Status::OnLockedLayer : Status::Ok;
}

// Function-local statics shared by every database, one countdown for each mode's integer value.
FaultCountdown& Database::openFault(OpenMode mode) {
    static FaultCountdown faults[3];
    return faults[static_cast<int>(mode)];
}

FaultCountdown& Database::allocationFault() {
    static FaultCountdown fault;
    return fault;
}

// `object` is nulled first, so any refusal leaves it null. The order of checks sets which status
// wins: a write open refuses even a read, and the fault countdowns come before the id's slot is
// read.
Status Database::openObject(DbObject*& object, ObjectId id, OpenMode mode, bool openErased) {
    object = nullptr;
    if (id.isNull())
        return Status::NullObjectId;
    if (allocationFault().fails())
        throw std::bad_alloc();
    if (openFault(mode).fails())
        return Status::WasOpenForWrite;
    DbObject* target = id.slot()->object.get();
    if (!target)
        return Status::PermanentlyErased;
    if (target->m_erased && !openErased)
        return Status::WasErased;
    if (target->m_writeOpen)
        return Status::WasOpenForWrite;
    if (mode == OpenMode::ForWrite) {
        if (target->m_readers > 0)
            return Status::WasOpenForRead;
        if (Status status = writeRefusal(target); status != Status::Ok)
            return status;
        // The undo record is made before m_writeOpen is set, so it sees the object as it stood
        // before this open.
        if (Database* db = target->database())
            db->m_undoLog.recordWriteOpen(*target);
        target->m_writeOpen = true;
    } else {
        // Example: with 256 readers the next read is refused with AtMaxReaders; each close is
        // needed to bring the count back down.
        if (target->m_readers >= kMaxReaders)
            return Status::AtMaxReaders;
        ++target->m_readers;
    }
    object = target;
    return Status::Ok;
}

Status Database::handOverTo(DbObject* oldObject, DbObject* newObject) {
    if (!oldObject || !newObject)
        return Status::NullObjectPointer;
    if (!oldObject->isDatabaseResident())
        return Status::NotInDatabase;
    if (newObject->isDatabaseResident())
        return Status::AlreadyInDb;
    if (!oldObject->m_writeOpen)
        return Status::NotOpenForWrite;
    ObjectSlot* slot = oldObject->m_slot;
    // The slot gives up the old object without deleting it; the caller deletes it.
    static_cast<void>(slot->object.release());
    slot->object.reset(newObject);
    newObject->m_slot = slot;
    newObject->m_ownerId = oldObject->m_ownerId;
    newObject->m_attachments = std::move(oldObject->m_attachments);
    newObject->m_writeOpen = true;
    oldObject->m_slot = nullptr;
    oldObject->m_ownerId = {};
    oldObject->m_writeOpen = false;
    return Status::Ok;
}

// With create, newSlot also moves m_nextHandle past the handle, so a handle named ahead of its
// object is never handed to another object.
Status Database::getObjectId(ObjectId& id, Handle handle, bool create) {
    if (handle.isNull())
        return Status::NullHandle;
    if (ObjectSlot* slot = slotOf(handle.value())) {
        id = ObjectId(slot);
        return Status::Ok;
    }
    if (!create)
        return Status::UnknownHandle;
    id = ObjectId(newSlot(handle));
    return Status::Ok;
}

// Unlike getObjectId, an empty slot made ahead of its object gives a null id here.
ObjectId Database::handleToId(Handle handle) const {
    ObjectSlot* slot = slotOf(handle.value());
    return !slot || !slot->object ? ObjectId() : ObjectId(slot);
}

// The vector is already in handle order, so sorting is needed only once far handles are appended
// after it; m_slots.size() bounds the count.
std::vector<ObjectId> Database::objectIds() const {
    std::vector<ObjectId> ids;
    ids.reserve(m_slots.size());
    for (ObjectSlot* slot : m_byHandle)
        if (slot && slot->object)
            ids.emplace_back(slot);
    if (m_farHandles.empty())
        return ids;
    for (const auto& [handle, slot] : m_farHandles)
        if (slot->object)
            ids.emplace_back(slot);
    std::ranges::sort(ids, {}, [](ObjectId id) { return id.handle().value(); });
    return ids;
}

namespace {
// Peeks the table without opening it; a missing table gives a null id.
ObjectId recordOf(ObjectId table, const char* name) {
    const auto* records = peek<SymbolTable>(table);
    ObjectId id;
    if (records)
        records->getAt(name, id);
    return id;
}

// On success the record is closed, since add leaves it open for write; on failure the unique_ptr
// deletes it.
template <class Record>
ObjectId addRecord(SymbolTable* table, const char* name,
                   std::unique_ptr<Record> record = std::make_unique<Record>()) {
    record->setName(name);
    ObjectId id;
    if (table->add(record.get(), id) == Status::Ok)
        record.release()->close();
    return id;
}
} // namespace

ObjectId Database::modelSpaceId() const {
    return recordOf(m_header.blockTable, kModelSpace);
}
ObjectId Database::paperSpaceId() const {
    return recordOf(m_header.blockTable, kPaperSpace);
}
ObjectId Database::byLayerLinetype() const {
    return recordOf(m_header.linetypeTable, "ByLayer");
}
ObjectId Database::byBlockLinetype() const {
    return recordOf(m_header.linetypeTable, "ByBlock");
}
ObjectId Database::continuousLinetype() const {
    return recordOf(m_header.linetypeTable, "Continuous");
}

namespace {
// Writes the new id into the header field passed by reference and closes the table, which
// addObject left open for write.
template <class Table> ObjectId tableIdOf(Database* db, ObjectId& header) {
    auto table = std::make_unique<Table>();
    if (db->addObject(table.get(), header) == Status::Ok)
        table.release()->close();
    return header;
}

// The id must name an object of that record class that is not erased. Example: a text style id
// passed to setClayer gives InvalidInput and leaves the current layer as it was.
template <class Record> Status setCurrent(ObjectId id, ObjectId& current) {
    if (!peek<Record>(id) || id.isErased())
        return Status::InvalidInput;
    current = id;
    return Status::Ok;
}
} // namespace

Status Database::setClayer(ObjectId layer) {
    return setCurrent<LayerTableRecord>(layer, m_header.currentLayer);
}
Status Database::setTextstyle(ObjectId style) {
    return setCurrent<TextStyleTableRecord>(style, m_header.currentTextStyle);
}
Status Database::setCeltype(ObjectId linetype) {
    return setCurrent<LinetypeTableRecord>(linetype, m_header.currentLinetype);
}

void Database::buildDefaultDrawing() {
    tableIdOf<BlockTable>(this, m_header.blockTable);
    tableIdOf<LayerTable>(this, m_header.layerTable);
    tableIdOf<TextStyleTable>(this, m_header.textStyleTable);
    tableIdOf<LinetypeTable>(this, m_header.linetypeTable);
    tableIdOf<ViewTable>(this, m_header.viewTable);
    tableIdOf<UcsTable>(this, m_header.ucsTable);
    tableIdOf<ViewportTable>(this, m_header.viewportTable);
    tableIdOf<RegAppTable>(this, m_header.regAppTable);
    tableIdOf<DimStyleTable>(this, m_header.dimStyleTable);
    // The dictionary stays open for write from addObject until the group dictionary is added, and
    // is closed at the end.
    auto made = std::make_unique<Dictionary>();
    addObject(made.get(), m_header.namedObjects);
    Dictionary* named = made.release();

    // Each header id was just given a table of a SymbolTable class, so the cast matches what the
    // slot holds.
    auto open = [](ObjectId id) {
        DbObject* object = nullptr;
        openObject(object, id, OpenMode::ForWrite);
        return static_cast<SymbolTable*>(object);
    };
    SymbolTable* linetypes = open(m_header.linetypeTable);
    addRecord<LinetypeTableRecord>(linetypes, "ByBlock");
    // ByLayer becomes the current line type.
    m_header.currentLinetype = addRecord<LinetypeTableRecord>(linetypes, "ByLayer");
    auto continuous = std::make_unique<LinetypeTableRecord>();
    continuous->setComments("Solid line");
    ObjectId continuousId = addRecord(linetypes, "Continuous", std::move(continuous));
    linetypes->close();

    SymbolTable* layers = open(m_header.layerTable);
    // Layer "0" takes Continuous's id, so the line types must be made before the layers.
    auto zero = std::make_unique<LayerTableRecord>();
    zero->setLinetypeObjectId(continuousId);
    m_header.currentLayer = addRecord(layers, "0", std::move(zero));
    layers->close();

    SymbolTable* styles = open(m_header.textStyleTable);
    m_header.currentTextStyle = addRecord<TextStyleTableRecord>(styles, "Standard");
    styles->close();

    SymbolTable* blocks = open(m_header.blockTable);
    addRecord<BlockTableRecord>(blocks, kModelSpace);
    addRecord<BlockTableRecord>(blocks, kPaperSpace);
    blocks->close();

    SymbolTable* apps = open(m_header.regAppTable);
    addRecord<RegAppTableRecord>(apps, "ACAD");
    apps->close();
    SymbolTable* dimStyles = open(m_header.dimStyleTable);
    addRecord<DimStyleTableRecord>(dimStyles, "Standard");
    dimStyles->close();
    SymbolTable* viewports = open(m_header.viewportTable);
    addRecord<ViewportTableRecord>(viewports, "*Active");
    viewports->close();

    ObjectId groupsId;
    auto groups = std::make_unique<Dictionary>();
    if (named->setAt("ACAD_GROUP", groups.get(), groupsId) == Status::Ok)
        groups.release()->close();
    named->close();
}

void Database::addReactor(DatabaseReactor* reactor) {
    m_reactors.addReactor(reactor);
}

void Database::removeReactor(DatabaseReactor* reactor) {
    m_reactors.removeReactor(reactor);
}

DatabaseReactor* Database::setHostReactor(DatabaseReactor* reactor) {
    return std::exchange(hostReactor, reactor);
}

namespace {

// True for a layout, for an entity of one and for what such an entity owns (a reference's
// attributes, an extension dictionary and its records), found up the owner chain without opening.
bool belongsToLayout(const DbObject* object) {
    // A chain deeper than eight owners, or a cycle, counts as not belonging to a layout. Example:
    // an attribute, its block reference, then model space's record, is found at the third step.
    constexpr int kMaxOwnerDepth = 8;
    for (int depth = 0; object && depth < kMaxOwnerDepth; ++depth) {
        if (const auto* block = rxCast<BlockTableRecord>(object))
            return block->isLayout();
        object = objectIn(object->ownerId());
    }
    return false;
}

} // namespace

// The drawing is marked modified for any object; the definition stamp moves only for objects
// outside a layout.
void Database::noteChange(const DbObject* object) {
    m_modified = true;
    if (!belongsToLayout(object))
        ++m_definitionStamp;
}

// Reactors may add or remove reactors while they are told; each event goes to the ones present
// when it started.
void Database::notifyAppended(const DbObject* object) {
    // noteChange runs first, so each reactor sees the new stamp and modified flag; the host's
    // reactor hears before the database's own.
    noteChange(object);
    if (hostReactor)
        hostReactor->objectAppended(this, object);
    m_reactors.notify([&](DatabaseReactor& reactor) { reactor.objectAppended(this, object); });
}

void Database::notifyModified(const DbObject* object) {
    noteChange(object);
    if (hostReactor)
        hostReactor->objectModified(this, object);
    m_reactors.notify([&](DatabaseReactor& reactor) { reactor.objectModified(this, object); });
}

// `erased` is passed to each reactor as it was given.
void Database::notifyErased(const DbObject* object, bool erased) {
    noteChange(object);
    if (hostReactor)
        hostReactor->objectErased(this, object, erased);
    m_reactors.notify([&](DatabaseReactor& reactor) { reactor.objectErased(this, object, erased); });
}

// Reading and writing go through this one list, so a field declared here is both written and read.
void Database::headerFields(FieldVisitor& visitor) {
    visitor.handle(dxf::kHandle, m_nextHandle);
    const std::pair<ObjectId*, const RxClass*> roots[] = {{&m_header.blockTable, BlockTable::desc()},
                                                          {&m_header.layerTable, LayerTable::desc()},
                                                          {&m_header.textStyleTable, TextStyleTable::desc()},
                                                          {&m_header.linetypeTable, LinetypeTable::desc()},
                                                          {&m_header.regAppTable, RegAppTable::desc()},
                                                          {&m_header.viewTable, ViewTable::desc()},
                                                          {&m_header.ucsTable, UcsTable::desc()},
                                                          {&m_header.viewportTable, ViewportTable::desc()},
                                                          {&m_header.dimStyleTable, DimStyleTable::desc()},
                                                          {&m_header.namedObjects, Dictionary::desc()}};
    for (const auto& [id, kind] : roots)
        visitor.id(dxf::kHardPointerId, *id, IdKind::HardPointer, kind);
    // The current records are filed by name and looked up in the table that the member function
    // gives.
    visitor.recordName(dxf::kLayerName, m_header.currentLayer, &Database::layerTableId);
    visitor.recordName(dxf::kTextStyleName, m_header.currentTextStyle, &Database::textStyleTableId);
    visitor.recordName(dxf::kLinetypeName, m_header.currentLinetype, &Database::linetypeTableId);
    visitor.point(10, m_insbase);
    m_summaryInfo.fields(visitor);
}

namespace {

// Drawings go with their documents or their owners; their reactors with whoever added them.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "database reactors",
    .order = 93,
    .reset = shared::nothingToReset,
    .snapshot =
        [](shared::ServiceSnapshot& lines) {
            // One line per reactor, under "reactors", for each live database; a database with no
            // reactors adds none.
            for (const Database* db : Database::liveDatabases())
                for (const DatabaseReactor* reactor : db->reactors())
                    lines["reactors"].push_back("database @ " + shared::snapshotAddress(db) + " : " +
                                                shared::snapshotAddress(reactor));
        },
});

} // namespace

} // namespace cad
