/*
 * Base behaviour shared by every stored object: a count of live instances, allocation from an
 * arena when one is in scope, the reader/writer open state, erasing, and the attachments (extended
 * data, extension dictionary, persistent reactors) kept in m_attachments. Filing writes the head
 * (owner, attachments) and then the fields a subclass declares through fields(); reading mirrors
 * that order and skips the declared fields once the head has failed. The same fields() visitor
 * also drives reference checking and the DXF-style result-buffer listing, so a subclass declares
 * its fields once for all three.
 */
#include "cad/DbObject.h"

#include "cad/Database.h"
#include "cad/Dictionary.h"
#include "cad/FieldFiling.h"
#include "cad/FieldListing.h"
#include "cad/ObjectArena.h"
#include "cad/ObjectPtr.h"
#include "cad/ObjectSlot.h"
#include "cad/RbChainFiling.h"
#include "cad/SymbolTable.h"
#include "cad/UnregisteredClass.h"
#include "cad/XDataHandles.h"
#include "os/Gbk.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace cad {

CAD_RX_DEFINE_ABSTRACT(DbObject, RxObject, "")

namespace {
// Raised by every constructor and lowered by every destructor; liveCount() reports it, so it
// counts DbObjects of any subclass that exist at the moment.
std::size_t liveObjects = 0;
} // namespace

DbObject::DbObject() {
    ++liveObjects;
}

DbObject::~DbObject() {
    --liveObjects;
}

// An arena in scope gets the first chance to supply the memory; only when it returns null does the
// global allocator take over.
void* DbObject::operator new(std::size_t size) {
    if (void* memory = ObjectArena::allocateInScope(size))
        return memory;
    return ::operator new(size);
}

// The sized form lets the arena recognise and take back its own blocks; a block it does not claim
// came from the global allocator and goes back there.
void DbObject::operator delete(void* memory, std::size_t size) {
    if (!ObjectArena::release(memory, size))
        ::operator delete(memory);
}

std::size_t DbObject::liveCount() {
    return liveObjects;
}

ObjectId DbObject::objectId() const {
    return ObjectId(m_slot);
}
Handle DbObject::handle() const {
    return m_slot ? m_slot->handle : Handle();
}
Database* DbObject::database() const {
    return m_slot ? m_slot->database : nullptr;
}

Status DbObject::setOwnerId(ObjectId owner) {
    return assign(m_ownerId, owner);
}

// A write-open object is closed whole: it runs subClose and then tells the database it was
// modified. Otherwise one reader is dropped, and with no readers left the close is refused as
// InvalidOpenState.
Status DbObject::close() {
    if (!m_slot)
        return Status::NotInDatabase;
    if (m_writeOpen) {
        m_writeOpen = false;
        subClose();
        database()->notifyModified(this);
        return Status::Ok;
    }
    if (m_readers == 0)
        return Status::InvalidOpenState;
    --m_readers;
    return Status::Ok;
}

// Only a sole reader may become the writer: with two readers the result is HadMultipleReaders and
// nothing changes. The database's refusal is asked before the undo log records anything, so a
// refused upgrade leaves no undo entry, and the log sees the object before it becomes writable.
Status DbObject::upgradeOpen() {
    if (m_writeOpen)
        return Status::WasOpenForWrite;
    if (m_readers == 0)
        return Status::InvalidOpenState;
    if (m_readers > 1)
        return Status::HadMultipleReaders;
    if (Status status = Database::writeRefusal(this); status != Status::Ok)
        return status;
    if (Database* db = database())
        db->undoLog().recordWriteOpen(*this);
    m_readers = 0;
    m_writeOpen = true;
    return Status::Ok;
}

// Leaves exactly one reader, so the caller still owes one close(); subClose and the modified
// notice run as they would for a full close.
Status DbObject::downgradeOpen() {
    if (!m_writeOpen)
        return Status::WasNotOpenForWrite;
    m_writeOpen = false;
    m_readers = 1;
    subClose();
    if (Database* db = database())
        db->notifyModified(this);
    return Status::Ok;
}

// An object in no database (no slot) may be erased without being open. Asking for the state it
// already has fails with WasErased or WasNotErased, and a subclass can veto in subErase before the
// flag changes or any reactor is told.
Status DbObject::erase(bool erasing) {
    if (m_slot && !m_writeOpen)
        return Status::NotOpenForWrite;
    if (erasing == m_erased)
        return erasing ? Status::WasErased : Status::WasNotErased;
    if (Status status = subErase(erasing); status != Status::Ok)
        return status;
    m_erased = erasing;
    if (Database* db = database())
        db->notifyErased(this, erasing);
    return Status::Ok;
}

Status DbObject::subErase(bool) {
    return Status::Ok;
}

// An object outside a database always counts as writable; a resident one must be open for write.
Status DbObject::checkWritable() const {
    return isDatabaseResident() && !isWriteEnabled() ? Status::NotOpenForWrite : Status::Ok;
}

namespace {

// The group of one application inside a stored extended-data chain: [first, end).
struct XGroup {
    const ResBuf* first;
    // Inclusive: copyGroup copies through this node, so a group holding only its application name
    // has first == last.
    const ResBuf* last;
};

// Each application-name node starts a new group and later nodes extend the latest one; nodes
// before the first name belong to no group and are dropped by every caller.
std::vector<XGroup> splitGroups(const ResBuf* chain) {
    std::vector<XGroup> groups;
    for (const ResBuf* rb = chain; rb; rb = rb->rbnext) {
        if (rb->restype == dxf::kRegAppName)
            groups.push_back({rb, rb});
        else if (!groups.empty())
            groups.back().last = rb;
    }
    return groups;
}

// Copies first through last node by node; last must be reachable from first along rbnext.
ResBuf* copyGroup(const XGroup& group) {
    RbChainHead head;
    ResBuf* tail = &head;
    for (const ResBuf* rb = group.first;; rb = rb->rbnext) {
        tail = tail->rbnext = copyRbNode(rb);
        if (rb == group.last)
            break;
    }
    return head.take();
}

// The host counts a text in its own code page: what fits there fits here.
std::size_t textBytes(const ResBuf* rb) {
    return rb->resval.rstring ? os::gbkLength(rb->resval.rstring) : 0;
}

// The size the host counts for one item of extended data.
int itemSize(const ResBuf* rb) {
    switch (valueTypeOf(rb->restype)) {
    case RTSTR:
        return 2 + static_cast<int>(textBytes(rb)) + 1;
    case RT3DPOINT:
    case RTPOINT:
        return 2 + 24;
    case RTREAL:
        return 2 + 8;
    case RTSHORT:
        return 2 + 2;
    case RTLONG:
        return 2 + 4;
    case RTENAME:
        return 2 + 8;
    default:
        return rb->restype == dxf::kXdBinaryChunk ? 2 + rb->resval.rbinary.clen + 1 : 2;
    }
}

// Rejects codes outside the extended-data range before any size check, then strings and binary
// chunks longer than their limits.
Status checkItem(const ResBuf* rb) {
    if (rb->restype < dxf::kXdAsciiString || rb->restype > dxf::kXdInteger32)
        return Status::InvalidResBuf;
    if (valueTypeOf(rb->restype) == RTSTR && textBytes(rb) > static_cast<std::size_t>(kMaxXDataStringBytes))
        return Status::XDataSizeExceeded;
    if (rb->restype == dxf::kXdBinaryChunk && rb->resval.rbinary.clen > kMaxXDataChunkBytes)
        return Status::XDataSizeExceeded;
    return Status::Ok;
}

} // namespace

// An empty name returns every group; otherwise only groups whose application name matches. The
// result is a fresh copy with stored handle references turned back into text.
ResBuf* DbObject::xData(const std::string& appName) const {
    RbChainHead head;
    ResBuf* tail = &head;
    for (const XGroup& group : splitGroups(m_attachments.get().xdata.get())) {
        if (!appName.empty() && appName != group.first->resval.rstring)
            continue;
        tail->rbnext = copyGroup(group);
        tail = lastRb(tail->rbnext);
    }
    giveXDataHandlesAsText(head.rbnext);
    return head.take();
}

std::vector<std::string> DbObject::xDataApplications() const {
    std::vector<std::string> names;
    for (const XGroup& group : splitGroups(m_attachments.get().xdata.get()))
        names.emplace_back(group.first->resval.rstring ? group.first->resval.rstring : "");
    return names;
}

// Checks run in order: writable, the chain starts with an application name, every item is valid,
// and, in a database, every named application is registered. The stored data is replaced only
// after the merged chain fits kMaxXDataBytes, so a failure at any point leaves it untouched.
Status DbObject::setXData(const ResBuf* chain) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    if (!chain || chain->restype != dxf::kRegAppName)
        return Status::InvalidInput;
    for (const ResBuf* rb = chain; rb; rb = rb->rbnext)
        if (Status status = checkItem(rb); status != Status::Ok)
            return status;

    std::vector<XGroup> incoming = splitGroups(chain);
    Database* db = database();
    // An object in no database skips the registration check; it has no table to look in.
    if (db) {
        ObjectPtr<SymbolTable> apps(db->regAppTableId(), OpenMode::ForRead);
        for (const XGroup& group : incoming)
            if (!apps || !apps->has(group.first->resval.rstring ? group.first->resval.rstring : ""))
                return Status::InvalidInput;
    }

    // The new data: every stored group the chain does not name, in place, then the chain's groups
    // that carry items (a group of its name alone removes that application's data).
    auto named = [&](const char* app) {
        for (const XGroup& group : incoming)
            if (std::strcmp(group.first->resval.rstring, app) == 0)
                return true;
        return false;
    };
    RbChainHead merged;
    ResBuf* tail = &merged;
    auto append = [&](const XGroup& group) {
        tail->rbnext = copyGroup(group);
        tail = lastRb(tail->rbnext);
    };
    for (const XGroup& group : splitGroups(m_attachments.get().xdata.get()))
        if (!named(group.first->resval.rstring))
            append(group);
    for (const XGroup& group : incoming)
        if (group.first != group.last)
            append(group);

    ResBufPtr result(merged.take());
    ResBuf* head = result.get();
    // References are settled before the size is counted, so the size is that of the data as
    // stored.
    if (db)
        keepXDataHandlesAsReferences(head, *db);
    int size = 0;
    // The whole merged chain is counted, the kept groups too, not only the incoming ones.
    for (const ResBuf* rb = head; rb; rb = rb->rbnext)
        size += itemSize(rb);
    if (size > kMaxXDataBytes)
        return Status::XDataSizeExceeded;
    m_attachments.edit().xdata = std::move(result);
    m_attachments.settle();
    return Status::Ok;
}

// A dictionary already attached and not erased blocks a new one; an erased one is replaced. The
// new dictionary is added with this object as its owner.
Status DbObject::createExtensionDictionary() {
    if (!m_slot)
        return Status::NotInDatabase;
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    if (const ObjectId existing = extensionDictionary(); !existing.isNull() && !existing.isErased())
        return Status::AlreadyInDb;
    auto dict = std::make_unique<Dictionary>();
    ObjectId id;
    // Until the database accepts it the dictionary stays owned by the unique_ptr, so a failed add
    // deletes it; after success it is released and closed.
    if (Status status = database()->addObject(dict.get(), id, objectId()); status != Status::Ok)
        return status;
    dict.release()->close();
    m_attachments.edit().extensionDictionary = id;
    return Status::Ok;
}

// Only an empty dictionary is let go: it is erased and the id cleared. A dictionary with entries
// stays attached and the call returns ContainerNotEmpty.
Status DbObject::releaseExtensionDictionary() {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    if (extensionDictionary().isNull())
        return Status::Ok;
    Dictionary* dict = nullptr;
    if (Status status = Database::openObject(dict, extensionDictionary(), OpenMode::ForWrite);
        status != Status::Ok)
        return status;
    if (dict->numEntries() > 0) {
        dict->close();
        return Status::ContainerNotEmpty;
    }
    dict->erase();
    dict->close();
    m_attachments.edit().extensionDictionary = ObjectId();
    m_attachments.settle();
    return Status::Ok;
}

// Checks only that the id is non-null, in this database, and that no live dictionary is attached;
// the object's kind and owner are not looked at.
Status DbObject::attachExtensionDictionary(ObjectId dictionary) {
    if (!m_slot)
        return Status::NotInDatabase;
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    if (dictionary.isNull())
        return Status::NullObjectId;
    if (dictionary.database() != database())
        return Status::WrongDatabase;
    if (const ObjectId existing = extensionDictionary(); !existing.isNull() && !existing.isErased())
        return Status::AlreadyInDb;
    m_attachments.edit().extensionDictionary = dictionary;
    return Status::Ok;
}

void DbObject::fields(FieldVisitor&) {}

// Adding a reactor already in the list succeeds without adding it again.
Status DbObject::addPersistentReactor(ObjectId reactor) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    if (reactor.isNull())
        return Status::NullObjectId;
    if (std::ranges::find(persistentReactors(), reactor) == persistentReactors().end())
        m_attachments.edit().reactors.push_back(reactor);
    return Status::Ok;
}

Status DbObject::removePersistentReactor(ObjectId reactor) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    std::erase(m_attachments.edit().reactors, reactor);
    m_attachments.settle();
    return Status::Ok;
}

// Unlike add/removePersistentReactor this does not require the object to be open for write; a
// resident object that is not write-open is recorded in the undo log first. Null ids and no-change
// requests return before anything is recorded.
void DbObject::changeReactorInPlace(ObjectId reactor, bool adding) {
    const bool present = std::ranges::find(persistentReactors(), reactor) != persistentReactors().end();
    if (reactor.isNull() || present == adding)
        return;
    if (Database* db = database(); db && !m_writeOpen)
        db->undoLog().recordWriteOpen(*this);
    if (adding)
        m_attachments.edit().reactors.push_back(reactor);
    else
        std::erase(m_attachments.edit().reactors, reactor);
    m_attachments.settle();
}

// sortedObjects must be sorted for binary_search; every reactor not found in it is removed.
// Without attachments there is nothing to filter.
void DbObject::keepReactorsAmong(const std::vector<ObjectId>& sortedObjects) {
    if (!m_attachments.isSet())
        return;
    std::erase_if(m_attachments.edit().reactors,
                  [&](ObjectId reactor) { return !std::ranges::binary_search(sortedObjects, reactor); });
    m_attachments.settle();
}

// The order here (owner, extension dictionary, reactor count, reactors, extended data) is the
// order readHead reads back, and the two must change together.
void DbObject::writeHead(DwgFiler& filer) const {
    filer.writeId(m_ownerId, IdKind::SoftPointer);
    const Attachments& attachments = m_attachments.get();
    filer.writeId(attachments.extensionDictionary, IdKind::HardOwnership);
    filer.writeUInt32(static_cast<std::uint32_t>(attachments.reactors.size()));
    for (ObjectId reactor : attachments.reactors)
        filer.writeId(reactor, IdKind::SoftPointer);
    // A handle given while the object was in no drawing, or read from an older file, goes out as
    // the reference it is (a null one where it names nothing).
    ResBufPtr referring;
    // Only a copy is converted, so the stored chain keeps its handle text.
    if (Database* db = database(); db && hasXDataHandleText(attachments.xdata.get())) {
        referring.reset(copyRbChain(attachments.xdata.get()));
        keepXDataHandlesAsReferences(referring.get(), *db, true);
    }
    writeRbChain(filer, referring ? referring.get() : attachments.xdata.get());
}

void DbObject::readHead(DwgFiler& filer) {
    filer.readId(m_ownerId);
    // Read aside and kept only when there is any (most objects have none of them), the extended data
    // only when the whole head was read.
    Attachments read;
    filer.readId(read.extensionDictionary);
    // Added one by one as they are read, so a damaged count reserves nothing; reactors that were
    // not written (erased ones, those of another drawing) come back null and are left out. A plain
    // copy follows nothing: no group holds it.
    std::uint32_t count = 0;
    filer.readUInt32(count);
    // Stops as soon as the filer fails, so a damaged count cannot drive a long loop.
    for (std::uint32_t i = 0; i < count && filer.status() == Status::Ok; ++i) {
        ObjectId reactor;
        if (filer.readId(reactor) == Status::Ok && !reactor.isNull() &&
            filer.filerType() != FilerType::Copy &&
            std::ranges::find(read.reactors, reactor) == read.reactors.end())
            read.reactors.push_back(reactor);
    }
    ResBufPtr xdata(readRbChain(filer));
    // When reading the chain failed, the extended data already held is kept instead of the partial
    // read.
    read.xdata = std::move(filer.status() == Status::Ok ? xdata : m_attachments.edit().xdata);
    m_attachments.set(std::move(read));
}

void DbObject::writeDeclared(DwgFiler& filer) const {
    FieldFilerOut out(filer);
    const_cast<DbObject*>(this)->fields(out);
}

// A failed head leaves the declared fields as they were.
void DbObject::readDeclared(DwgFiler& filer) {
    if (filer.status() != Status::Ok)
        return;
    FieldFilerIn in(filer);
    fields(in);
}

Status DbObject::dwgOutFields(DwgFiler& filer) const {
    writeHead(filer);
    writeDeclared(filer);
    return filer.status();
}

Status DbObject::dwgInFields(DwgFiler& filer) {
    readHead(filer);
    readDeclared(filer);
    return filer.status();
}

namespace {

// Walks the declared fields and checks the references among them: each names an object of the kind
// its field expects (records in their tables), and each object owned names its owner and is owned
// once.
class ReferenceCheck : public FieldVisitor {
public:
    explicit ReferenceCheck(const DbObject& object) : m_object(object) {}
    // No object owned twice: sorted slots side by side, without a node per id (a model space may
    // own a hundred thousand).
    bool holds() {
        // Sorts m_owned, so call it once, after the fields have been visited.
        std::ranges::sort(m_owned);
        return m_holds && std::ranges::adjacent_find(m_owned) == m_owned.end();
    }

    void format(std::int16_t) override {}
    void subclass(const char*) override {}
    void point(short, geom::Point3d&) override {}
    void point2d(short, geom::Point2d&) override {}
    void vector(short, geom::Vector3d&) override {}
    void real(short, double&) override {}
    void int16(short, std::int16_t&) override {}
    void int32(short, std::int32_t&) override {}
    void text(short, std::string&) override {}
    void flag(short, bool&) override {}
    void flagBit(short, std::int16_t, bool&) override {}
    void handle(short, std::uint64_t&) override {}
    // A null id passes. Otherwise the object must exist and be of the expected kind; an ownership
    // id must also name this object as its owner, and is then remembered for the duplicate check.
    void id(short, ObjectId& value, IdKind how, const RxClass* kind) override {
        if (value.isNull())
            return;
        const DbObject* object = objectIn(value);
        if (!object || (kind && !object->isKindOf(kind)))
            m_holds = false;
        else if ((how == IdKind::HardOwnership || how == IdKind::SoftOwnership) &&
                 object->ownerId() != m_object.objectId())
            m_holds = false;
        else if (how == IdKind::HardOwnership || how == IdKind::SoftOwnership)
            m_owned.push_back(value.slot());
    }
    // In a list a null entry fails the check, unlike a single id field.
    void ids(short code, std::vector<ObjectId>& values, IdKind how, const RxClass* kind) override {
        for (ObjectId& value : values) {
            if (value.isNull())
                m_holds = false;
            id(code, value, how, kind);
        }
    }
    // A non-null record must be a symbol table record owned by the table that the member pointer
    // picks from this object's database; an object in no database fails any non-null record.
    void recordName(short, ObjectId& record, TableOf table) override {
        const DbObject* object = objectIn(record);
        const Database* db = m_object.database();
        if (!record.isNull() &&
            (!db || !rxCast<SymbolTableRecord>(object) || object->ownerId() != (db->*table)()))
            m_holds = false;
    }
    void scale(short, Scale3d&) override {}
    void bytes(short, std::vector<std::uint8_t>&) override {}
    void chain(ResBufPtr&) override {}
    // Visits every element so that ids inside repeated groups are checked too.
    void group(std::size_t count, const std::function<void(std::size_t)>&,
               const std::function<void(std::size_t)>& element) override {
        for (std::size_t i = 0; i < count; ++i)
            element(i);
    }
    void derived(short, int) override {}

private:
    const DbObject& m_object;
    std::vector<const ObjectSlot*> m_owned;
    bool m_holds = true;
};

} // namespace

// Every persistent reactor must name an existing object, and an attached extension dictionary must
// be a Dictionary owned by this object, before the declared fields are visited.
bool DbObject::referencesHold() const {
    if (!std::ranges::all_of(persistentReactors(),
                             [](ObjectId reactor) { return objectIn(reactor) != nullptr; }))
        return false;
    if (!extensionDictionary().isNull()) {
        const DbObject* extension = objectIn(extensionDictionary());
        if (!rxCast<Dictionary>(extension) || extension->ownerId() != objectId())
            return false;
    }
    ReferenceCheck check(*this);
    const_cast<DbObject*>(this)->fields(check);
    return check.holds();
}

// Null when the id has no slot or its slot holds no object.
const DbObject* objectIn(ObjectId id) {
    return id.slot() ? id.slot()->object.get() : nullptr;
}

// A null id counts as acceptable; a non-null one must name an existing object of the kind.
bool isNullOrKind(ObjectId id, const RxClass* kind) {
    const DbObject* object = objectIn(id);
    return id.isNull() || (object && object->isKindOf(kind));
}

// Makes a new instance through this object's class factory; anything made that is not a DbObject
// is deleted and null returned.
DbObject* DbObject::newCloneTarget() const {
    RxObject* made = isA() ? isA()->create() : nullptr;
    if (auto* object = rxCast<DbObject>(made))
        return object;
    delete made;
    return nullptr;
}

// An object of a class no one registered goes by its C++ class's name, as its DXF name too: it is
// all that is known of what it is.
std::string DbObject::dxfName() const {
    const RxClass* cls = isA();
    return cls ? cls->dxfName() : cppClassName(*this);
}

std::string DbObject::className() const {
    const RxClass* cls = isA();
    return cls ? cls->name() : cppClassName(*this);
}

namespace {
ResBuf* appendNode(ResBuf*& tail, ResBuf* node) {
    tail->rbnext = node;
    tail = node;
    return node;
}
} // namespace

// With a dictionary the list runs: start, name, handle, "{ACAD_XDICTIONARY", dictionary id, "}",
// owner; without one it is start, name, owner, handle.
void DbObject::appendListHead(ResBuf*& tail) const {
    // The host's order: name and type, then the extension dictionary (when there is one) between
    // the handle and the owner, else the owner before the handle.
    appendNode(tail, newRb(dxf::kStart));
    setRbString(tail, dxfName());
    auto handleNode = [&] {
        appendNode(tail, newRb(dxf::kHandle));
        setRbString(tail, handle().text());
    };
    auto ownerNode = [&] { appendNode(tail, newRb(dxf::kSoftPointerId))->resval.rlname = m_ownerId; };
    if (extensionDictionary().isNull()) {
        ownerNode();
        handleNode();
        return;
    }
    handleNode();
    appendNode(tail, newRb(dxf::kControlString));
    setRbString(tail, "{ACAD_XDICTIONARY");
    appendNode(tail, newRb(dxf::kHardOwnershipId))->resval.rlname = extensionDictionary();
    appendNode(tail, newRb(dxf::kControlString));
    setRbString(tail, "}");
    ownerNode();
}

// The chain opens with an entity-name node carrying this object's own id, before the head items.
ResBuf* DbObject::listHead() const {
    ResBufPtr head(newRb(dxf::kEntityName));
    head->resval.rlname = objectId();
    ResBuf* tail = head.get();
    appendListHead(tail);
    return head.release();
}

void DbObject::listDeclared(ResBuf*& tail) const {
    FieldListWriter writer(tail);
    const_cast<DbObject*>(this)->fields(writer);
}

void DbObject::dumpItems(ResBuf*& tail) const {
    listDeclared(tail);
}

// Head, then declared fields, then extended data only when asked; the caller gets the chain
// released from the ResBufPtr.
ResBuf* DbObject::entityList(bool withXData) const {
    ResBufPtr head(listHead());
    ResBuf* tail = lastRb(head.get());
    listDeclared(tail);
    if (withXData)
        appendXDataSection(tail);
    return head.release();
}

// Adds nothing when there is no extended data. Otherwise a start marker is followed by a copy with
// handles given as text, and tail is moved to the copy's last node for further appends.
void DbObject::appendXDataSection(ResBuf*& tail) const {
    const ResBuf* xdata = m_attachments.get().xdata.get();
    if (!xdata)
        return;
    appendNode(tail, newRb(dxf::kXdataStart));
    tail->rbnext = copyRbChain(xdata);
    giveXDataHandlesAsText(tail->rbnext);
    tail = lastRb(tail);
}

} // namespace cad
