#include "cad/DbObject.h"

#include "cad/Database.h"
#include "cad/Dictionary.h"
#include "cad/ObjectPtr.h"
#include "cad/ObjectSlot.h"
#include "cad/RbChainFiling.h"
#include "cad/SymbolTable.h"
#include "os/Gbk.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace cad {

CAD_RX_DEFINE_ABSTRACT(DbObject, RxObject, "")

DbObject::~DbObject() = default;

ObjectId DbObject::objectId() const { return ObjectId(m_slot); }
Handle DbObject::handle() const { return m_slot ? m_slot->handle : Handle(); }
Database* DbObject::database() const { return m_slot ? m_slot->database : nullptr; }

Status DbObject::setOwnerId(ObjectId owner) {
    return assign(m_ownerId, owner);
}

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

Status DbObject::upgradeOpen() {
    if (m_writeOpen)
        return Status::WasOpenForWrite;
    if (m_readers == 0)
        return Status::InvalidOpenState;
    if (m_readers > 1)
        return Status::HadMultipleReaders;
    if (Status status = Database::writeRefusal(this); status != Status::Ok)
        return status;
    m_readers = 0;
    m_writeOpen = true;
    return Status::Ok;
}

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

Status DbObject::subErase(bool) { return Status::Ok; }

Status DbObject::checkWritable() const {
    return isDatabaseResident() && !isWriteEnabled() ? Status::NotOpenForWrite : Status::Ok;
}

namespace {

// The group of one application inside a stored extended-data chain: [first, end).
struct XGroup {
    const ResBuf* first;
    const ResBuf* last;
};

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

ResBuf* copyGroup(const XGroup& group) {
    ResBuf* head = nullptr;
    ResBuf* tail = nullptr;
    for (const ResBuf* rb = group.first;; rb = rb->rbnext) {
        ResBuf* node = copyRbNode(rb);
        (tail ? tail->rbnext : head) = node;
        tail = node;
        if (rb == group.last)
            break;
    }
    return head;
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

ResBuf* DbObject::xData(const std::string& appName) const {
    ResBuf* head = nullptr;
    ResBuf* tail = nullptr;
    for (const XGroup& group : splitGroups(m_xdata.get())) {
        if (!appName.empty() && appName != group.first->resval.rstring)
            continue;
        ResBuf* copy = copyGroup(group);
        (tail ? tail->rbnext : head) = copy;
        tail = lastRb(copy);
    }
    return head;
}

std::vector<std::string> DbObject::xDataApplications() const {
    std::vector<std::string> names;
    for (const XGroup& group : splitGroups(m_xdata.get()))
        names.emplace_back(group.first->resval.rstring ? group.first->resval.rstring : "");
    return names;
}

Status DbObject::setXData(const ResBuf* chain) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    if (!chain || chain->restype != dxf::kRegAppName)
        return Status::InvalidInput;
    for (const ResBuf* rb = chain; rb; rb = rb->rbnext)
        if (Status status = checkItem(rb); status != Status::Ok)
            return status;

    std::vector<XGroup> incoming = splitGroups(chain);
    const Database* db = database();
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
    ResBuf* head = nullptr;
    ResBuf* tail = nullptr;
    auto append = [&](const XGroup& group) {
        ResBuf* copy = copyGroup(group);
        (tail ? tail->rbnext : head) = copy;
        tail = lastRb(copy);
    };
    for (const XGroup& group : splitGroups(m_xdata.get()))
        if (!named(group.first->resval.rstring))
            append(group);
    for (const XGroup& group : incoming)
        if (group.first != group.last)
            append(group);

    ResBufPtr result(head);
    int size = 0;
    for (const ResBuf* rb = head; rb; rb = rb->rbnext)
        size += itemSize(rb);
    if (size > kMaxXDataBytes)
        return Status::XDataSizeExceeded;
    m_xdata = std::move(result);
    return Status::Ok;
}

Status DbObject::createExtensionDictionary() {
    if (!m_slot)
        return Status::NotInDatabase;
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    if (!m_extensionDictionary.isNull() && !m_extensionDictionary.isErased())
        return Status::AlreadyInDb;
    auto* dict = new Dictionary;
    ObjectId id;
    Status status = database()->addObject(dict, id, objectId());
    if (status != Status::Ok) {
        delete dict;
        return status;
    }
    dict->close();
    m_extensionDictionary = id;
    return Status::Ok;
}

Status DbObject::releaseExtensionDictionary() {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    if (m_extensionDictionary.isNull())
        return Status::Ok;
    Dictionary* dict = nullptr;
    if (Status status = Database::openObject(dict, m_extensionDictionary, OpenMode::ForWrite); status != Status::Ok)
        return status;
    if (dict->numEntries() > 0) {
        dict->close();
        return Status::ContainerNotEmpty;
    }
    dict->erase();
    dict->close();
    m_extensionDictionary = ObjectId();
    return Status::Ok;
}

Status DbObject::dwgOutFields(DwgFiler& filer) const {
    filer.writeId(m_ownerId, IdKind::SoftPointer);
    filer.writeId(m_extensionDictionary, IdKind::HardOwnership);
    writeRbChain(filer, m_xdata.get());
    return filer.status();
}

Status DbObject::dwgInFields(DwgFiler& filer) {
    filer.readId(m_ownerId);
    filer.readId(m_extensionDictionary);
    ResBuf* xdata = readRbChain(filer);
    if (filer.status() == Status::Ok)
        m_xdata.reset(xdata);
    return filer.status();
}

bool DbObject::referencesHold() const {
    if (m_extensionDictionary.isNull())
        return true;
    const DbObject* extension = objectIn(m_extensionDictionary);
    return rxCast<Dictionary>(extension) && extension->ownerId() == objectId();
}

const DbObject* objectIn(ObjectId id) {
    return id.slot() ? id.slot()->object.get() : nullptr;
}

bool isNullOrKind(ObjectId id, const RxClass* kind) {
    const DbObject* object = objectIn(id);
    return id.isNull() || (object && object->isKindOf(kind));
}

bool ownsAll(const DbObject& owner, const std::vector<ObjectId>& ids, const RxClass* kind) {
    for (ObjectId id : ids) {
        const DbObject* object = objectIn(id);
        if (!object || !object->isKindOf(kind) || object->ownerId() != owner.objectId())
            return false;
    }
    // No object listed twice: sorted slots side by side, without a node per id (a model space may
    // list a hundred thousand).
    std::vector<const ObjectSlot*> slots;
    slots.reserve(ids.size());
    for (ObjectId id : ids)
        slots.push_back(id.slot());
    std::ranges::sort(slots);
    return std::ranges::adjacent_find(slots) == slots.end();
}

DbObject* DbObject::newCloneTarget() const {
    RxObject* made = isA() ? isA()->create() : nullptr;
    if (auto* object = rxCast<DbObject>(made))
        return object;
    delete made;
    return nullptr;
}

std::string DbObject::dxfName() const {
    const RxClass* cls = isA();
    return cls ? cls->dxfName() : std::string();
}

std::string DbObject::className() const {
    const RxClass* cls = isA();
    return cls ? cls->name() : std::string();
}

namespace {
ResBuf* appendNode(ResBuf*& tail, ResBuf* node) {
    tail->rbnext = node;
    tail = node;
    return node;
}
} // namespace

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
    if (m_extensionDictionary.isNull()) {
        ownerNode();
        handleNode();
        return;
    }
    handleNode();
    appendNode(tail, newRb(dxf::kControlString));
    setRbString(tail, "{ACAD_XDICTIONARY");
    appendNode(tail, newRb(dxf::kHardOwnershipId))->resval.rlname = m_extensionDictionary;
    appendNode(tail, newRb(dxf::kControlString));
    setRbString(tail, "}");
    ownerNode();
}

ResBuf* DbObject::entityList(bool withXData) const {
    ResBuf* head = newRb(dxf::kEntityName);
    head->resval.rlname = objectId();
    ResBuf* tail = head;
    appendListHead(tail);
    if (withXData)
        appendXDataSection(tail);
    return head;
}

void DbObject::appendXDataSection(ResBuf*& tail) const {
    if (!m_xdata)
        return;
    appendNode(tail, newRb(dxf::kXdataStart));
    tail->rbnext = copyRbChain(m_xdata.get());
    tail = lastRb(tail);
}

} // namespace cad
