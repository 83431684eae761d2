#include "cad/DrawingFile.h"

#include "cad/BlockDrawnEntity.h"
#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/Dictionary.h"
#include "cad/DimStyleTable.h"
#include "cad/Entity.h"
#include "cad/FieldFiling.h"
#include "cad/HandleIds.h"
#include "cad/LayerTable.h"
#include "cad/LinetypeTable.h"
#include "cad/ObjectSlot.h"
#include "cad/Placeholder.h"
#include "cad/RbChainFiling.h"
#include "cad/TextStyleTable.h"
#include "cad/UnregisteredClass.h"
#include "cad/Varint.h"
#include "cad/entities/BasicEntity.h"
#include "cad/entities/ShownEntities.h"

#include "os/Files.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>

namespace cad {

namespace {

constexpr char kMagic[8] = {'C', 'A', 'D', 'P', 'D', 'W', 'G', '1'};
constexpr char kEndMagic[8] = {'C', 'A', 'D', 'P', 'E', 'N', 'D', '!'};
// Version 2 added the checksum before the closing mark; version 3 made records compact (a class
// table, entity lists only where a placeholder may need them, compact items); version 4 files each
// object's persistent reactors and the drawing's summary information; version 5 an entity's true
// colour and transparency (EntityAppearance.h); version 6 a dimension style's variables
// (DimStyleTable.h); version 7 a multi-line text's columns (MTextColumns.h), what makes a block an
// external reference (BlockTable.h), extended data's handles kept as references (XDataHandles.h)
// and a block reference's array (BlockReference.h); version 8 a text's generation flags (Text.h).
// Files of version 4 on are read, each record as its version wrote it; older ones, whose layout
// differs throughout, and newer ones are refused.
constexpr std::uint32_t kOldestReadVersion = 4;
// The opening mark and version; the checksum and closing mark.
constexpr std::size_t kHeadBytes = sizeof kMagic + 4;
constexpr std::size_t kTrailerBytes = 4 + sizeof kEndMagic;

// The checksum of the bytes it follows: everything from the opening mark to the record count.
std::uint32_t checksumOf(const char* data, std::size_t length) {
    uLong crc = crc32(0L, Z_NULL, 0);
    while (length > 0) {
        const uInt part = static_cast<uInt>(std::min<std::size_t>(length, 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data), part);
        data += part;
        length -= part;
    }
    return static_cast<std::uint32_t>(crc);
}

void putU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void putBytes(std::string& out, const std::vector<std::uint8_t>& bytes) {
    out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void putChunk(std::string& out, const std::vector<std::uint8_t>& bytes) {
    varint::put(out, bytes.size());
    putBytes(out, bytes);
}

// A record: how far the object's handle is past the one before it (records go in handle order, so
// this is mostly 1); its class's number in the file's class table, the class's names and flags
// following when the record is the first of its class; for classes whose objects keep their
// entity list, the length of the kept part and the part (extents and entity list); then the bytes
// the object's own filing wrote, to the record's end.
enum ClassFlags : std::uint8_t { kIsEntity = 1, kKeepsList = 2 };

// Entities of module classes may be read where their class is missing, and placeholders are
// written back as they came: only they need the entity list and an entity's extents a placeholder
// shows. A placeholder object keeps a list where it brought one (an object of another program's
// drawing); one kept of an object filed without a list is written back without it, byte for byte.
// An entity of a class no one registered is a module's too.
bool keepsEntityList(const DbObject& object) {
    if (const auto* placeholder = rxCast<PlaceholderObject>(&object))
        return placeholder->kept().entityList != nullptr;
    const RxClass* cls = object.isA();
    return asEntity(object) && (!cls || !cls->isBuiltIn() || cls == PlaceholderEntity::desc());
}

template <class Bytes> void putText(Bytes& out, const std::string& text) {
    varint::put(out, text.size());
    out.insert(out.end(), text.begin(), text.end());
}

class RecordWriter {
public:
    explicit RecordWriter(HandleIds& ids) : m_kept(FilerType::File, ids), m_fields(FilerType::File, ids) {}

    Status append(std::string& out, const DbObject& object) {
        m_prelude.clear();
        const std::uint64_t handle = object.handle().value();
        varint::put(m_prelude, handle - m_lastHandle);
        m_lastHandle = handle;
        putClass(object);
        m_kept.restart();
        if (keepsEntityList(object)) {
            const Entity* entity = asEntity(object);
            geom::Extents3d extents;
            const bool hasExtents = entity && entity->getGeomExtents(extents) == Status::Ok;
            m_kept.writeBool(hasExtents);
            if (hasExtents) {
                m_kept.writePoint3d(extents.minPoint);
                m_kept.writePoint3d(extents.maxPoint);
            }
            ResBufPtr list(object.entityList(false));
            writeRbChain(m_kept, list.get());
            varint::put(m_prelude, m_kept.bytes().size());
        }
        m_fields.restart();
        object.dwgOutFields(m_fields);
        if (m_fields.status() != Status::Ok)
            return m_fields.status();
        if (m_kept.status() != Status::Ok)
            return m_kept.status();
        varint::put(out, m_prelude.size() + m_kept.bytes().size() + m_fields.bytes().size());
        putBytes(out, m_prelude);
        putBytes(out, m_kept.bytes());
        putBytes(out, m_fields.bytes());
        return Status::Ok;
    }

private:
    // The class's number; its names and flags too when the class is new to the file. Placeholders
    // go by the names they keep, objects of classes no one registered by their C++ class's name
    // (read back where the class is registered, they are objects of it again), other objects by their
    // class.
    void putClass(const DbObject& object) {
        const RxClass* cls = object.isA();
        const bool byNames = !cls || cls == PlaceholderEntity::desc() || cls == PlaceholderObject::desc();
        if (!byNames) {
            if (auto found = m_byClass.find(cls); found != m_byClass.end()) {
                varint::put(m_prelude, found->second);
                return;
            }
        }
        const std::string className = object.className();
        const std::string dxfName = object.dxfName();
        const auto flags = static_cast<std::uint8_t>((asEntity(object) ? kIsEntity : 0) |
                                                     (keepsEntityList(object) ? kKeepsList : 0));
        // The names as they are filed, and the flags: one key per distinct class entry.
        std::vector<std::uint8_t> filed;
        putText(filed, className);
        putText(filed, dxfName);
        filed.push_back(flags);
        std::string key(filed.begin(), filed.end());
        const auto [entry, added] = m_byNames.try_emplace(std::move(key), m_byNames.size());
        if (!byNames)
            m_byClass.emplace(cls, entry->second);
        varint::put(m_prelude, entry->second);
        if (added)
            m_prelude.insert(m_prelude.end(), filed.begin(), filed.end());
    }

    std::uint64_t m_lastHandle = 0;
    std::vector<std::uint8_t> m_prelude;
    MemoryFiler m_kept;
    MemoryFiler m_fields;
    std::unordered_map<std::string, std::uint32_t> m_byNames;
    std::unordered_map<const RxClass*, std::uint32_t> m_byClass;
};

} // namespace

namespace {

// The step a write is armed to fail at (0: none) and the steps the write has taken.
int failingStep = 0;
int stepsTaken = 0;

bool writeStepFails() {
    return failingStep > 0 && ++stepsTaken == failingStep;
}

// Arms the disk's steps for one write and disarms everything when the write is over, however it ends.
class ArmedWrite {
public:
    ArmedWrite() {
        stepsTaken = 0;
        if (failingStep > 0)
            os::setWriteStepFault(&writeStepFails);
    }
    ~ArmedWrite() {
        if (failingStep > 0)
            os::setWriteStepFault(nullptr);
        failingStep = 0;
    }
    ArmedWrite(const ArmedWrite&) = delete;
    ArmedWrite& operator=(const ArmedWrite&) = delete;
};

} // namespace

void DrawingFileWriter::failNextWriteAt(int step) {
    failingStep = step > 0 ? step : 0;
}

Status DrawingFileWriter::write(Database& db, const std::string& path) {
    const ArmedWrite armed;
    HandleIds ids(db);
    std::string out(kMagic, sizeof kMagic);
    putU32(out, kDrawingFormatVersion);

    MemoryFiler header(FilerType::File, ids);
    FieldFilerOut headerOut(header);
    db.headerFields(headerOut);
    putChunk(out, header.bytes());

    std::uint32_t count = 0;
    RecordWriter records(ids);
    UnregisteredClassNotes unregistered;
    const std::vector<ObjectId> objects = db.objectIds();
    // Most records take less than this; the rest grow the buffer as usual.
    constexpr std::size_t kUsualRecordBytes = 96;
    out.reserve(out.size() + objects.size() * kUsualRecordBytes);
    for (ObjectId id : objects) {
        const DbObject* object = id.slot()->object.get();
        if (isErasedWithOwner(*object))
            continue;
        if (writeStepFails())
            return Status::FileAccessError;
        if (Status status = records.append(out, *object); status != Status::Ok)
            return status;
        unregistered.note(*object);
        ++count;
    }
    varint::put(out, 0);
    putU32(out, count);
    putU32(out, checksumOf(out.data(), out.size()));
    out.append(kEndMagic, sizeof kEndMagic);

    // The old file stays as it was until the new one is whole on the disk.
    if (!os::replaceFile(path, out))
        return Status::FileAccessError;
    unregistered.report();
    return Status::Ok;
}

bool DrawingFileWriter::reseal(std::string& bytes) {
    if (bytes.size() < kHeadBytes + kTrailerBytes)
        return false;
    const std::size_t end = bytes.size() - kTrailerBytes;
    const std::uint32_t checksum = checksumOf(bytes.data(), end);
    for (int i = 0; i < 4; ++i)
        bytes[end + i] = static_cast<char>((checksum >> (8 * i)) & 0xFF);
    return true;
}

namespace {

std::uint32_t u32At(const std::string& bytes, std::size_t pos) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
    return value;
}

// Reads a record's parts where they lie; every read is checked against the bytes left.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes)
        : m_pos(bytes.data()), m_end(bytes.data() + bytes.size()) {}
    std::size_t left() const { return static_cast<std::size_t>(m_end - m_pos); }
    bool number(std::uint64_t& value) { return varint::take(m_pos, m_end, value); }
    bool byte(std::uint8_t& value) {
        if (m_pos == m_end)
            return false;
        value = *m_pos++;
        return true;
    }
    bool part(std::uint64_t length, std::span<const std::uint8_t>& part) {
        if (length > left())
            return false;
        part = {m_pos, static_cast<std::size_t>(length)};
        m_pos += length;
        return true;
    }
    bool sizedPart(std::span<const std::uint8_t>& part) {
        std::uint64_t length = 0;
        return number(length) && this->part(length, part);
    }
    bool text(std::string& value) {
        std::span<const std::uint8_t> bytes;
        if (!sizedPart(bytes))
            return false;
        value.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return true;
    }
    std::span<const std::uint8_t> rest() const { return {m_pos, left()}; }

private:
    const std::uint8_t* m_pos;
    const std::uint8_t* m_end;
};

struct FileParts {
    std::uint32_t version = 0;
    std::span<const std::uint8_t> header;
    std::vector<std::span<const std::uint8_t>> records;
};

// Splits the file into its header and records, checking its marks, version and checksum before
// anything else.
Status splitFile(const std::string& bytes, FileParts& parts) {
    if (bytes.size() < kHeadBytes + kTrailerBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return Status::DwgNotRecoverable;
    parts.version = u32At(bytes, sizeof kMagic);
    if (parts.version < kOldestReadVersion || parts.version > kDrawingFormatVersion)
        return Status::DwgNotRecoverable;
    // The checksummed part ends at the checksum, just before the closing mark.
    const std::size_t end = bytes.size() - kTrailerBytes;
    if (std::memcmp(bytes.data() + end + 4, kEndMagic, sizeof kEndMagic) != 0 ||
        u32At(bytes, end) != checksumOf(bytes.data(), end))
        return Status::DwgNotRecoverable;
    if (end < kHeadBytes + 4)
        return Status::DwgNotRecoverable;
    // The record count stands just before the checksum.
    const std::uint32_t count = u32At(bytes, end - 4);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    Cursor cursor({data + kHeadBytes, end - 4 - kHeadBytes});
    if (!cursor.sizedPart(parts.header))
        return Status::DwgNotRecoverable;
    // Each record takes at least two bytes, so a count the bytes cannot hold is refused before
    // anything is reserved for it.
    if (count > cursor.left() / 2)
        return Status::DwgNotRecoverable;
    parts.records.reserve(count);
    for (;;) {
        std::uint64_t length = 0;
        if (!cursor.number(length))
            return Status::DwgNotRecoverable;
        if (length == 0)
            break;
        std::span<const std::uint8_t> record;
        if (!cursor.part(length, record))
            return Status::DwgNotRecoverable;
        parts.records.push_back(record);
    }
    if (count != parts.records.size() || cursor.left() != 0)
        return Status::DwgNotRecoverable;
    return Status::Ok;
}

// The file's ids: its handles. A placeholder takes an id from its kept fields only where the file
// holds an object of that handle: fields naming others (kept by an older save, after what they
// named had gone) stay the bytes they are, and the file still reads.
class FileIds : public HandleIds {
public:
    FileIds(Database& db, const FileParts& parts) : HandleIds(db), m_parts(parts) {}
    bool names(std::uint64_t number) override {
        if (number == 0)
            return true;
        if (!m_listed)
            listHandles();
        return std::ranges::binary_search(m_handles, number);
    }

private:
    // Records go in handle order, so the list comes sorted. A record whose step cannot be read
    // ends the list: the read refuses the file there anyway.
    void listHandles() {
        m_listed = true;
        m_handles.reserve(m_parts.records.size());
        std::uint64_t handle = 0;
        for (std::span<const std::uint8_t> bytes : m_parts.records) {
            Cursor record(bytes);
            std::uint64_t step = 0;
            if (!record.number(step) || step == 0 || step > ~handle)
                return;
            handle += step;
            m_handles.push_back(handle);
        }
    }

    const FileParts& m_parts;
    bool m_listed = false;
    std::vector<std::uint64_t> m_handles;
};

// A class as the file names it, and the registered class its objects are read as (null when it
// is missing here or cannot make objects of the file's kind).
struct FileClass {
    std::string className;
    std::string dxfName;
    std::uint8_t flags = 0;
    const RxClass* cls = nullptr;
};

bool readClass(Cursor& cursor, FileClass& entry) {
    if (!cursor.text(entry.className) || !cursor.text(entry.dxfName) || !cursor.byte(entry.flags) ||
        entry.flags > (kIsEntity | kKeepsList))
        return false;
    const RxClass* cls = ClassRegistry::instance().find(entry.className);
    const bool isEntity = (entry.flags & kIsEntity) != 0;
    if (cls && cls->factory() && cls->isDerivedFrom(DbObject::desc()) &&
        cls->isDerivedFrom(Entity::desc()) == isEntity)
        entry.cls = cls;
    return true;
}

// Decodes the kept extents and entity list a placeholder shows.
Status readKept(std::span<const std::uint8_t> bytes, HandleIds& ids, KeptRecord& kept) {
    if (bytes.empty())
        return Status::Ok;
    MemoryFiler in(FilerType::File, ids, bytes);
    geom::Point3d min, max;
    if (in.readBool(kept.hasExtents) == Status::Ok && kept.hasExtents && in.readPoint3d(min) == Status::Ok &&
        in.readPoint3d(max) == Status::Ok) {
        kept.extents.addPoint(min);
        kept.extents.addPoint(max);
    }
    kept.entityList.reset(readRbChain(in));
    return in.status();
}

// A placeholder kept for a standard DXF record (its class name is its DXF name, as DXFIN names a
// record of a kind the platform then lacked) opens as the platform's kind of that name where it has
// one now: the 2-D solid of a drawing saved before the solid was a kind of its own. Its head and
// common properties are the record's, its own fields those of the entity list it kept. A list the
// kind cannot take leaves the placeholder as it came.
Entity* asStandardKind(const FileClass& entry, std::unique_ptr<PlaceholderEntity> placeholder) {
    const RxClass* cls =
        entry.className == entry.dxfName ? ClassRegistry::instance().findByDxfName(entry.dxfName) : nullptr;
    if (!cls || !cls->isBuiltIn() || !cls->isDerivedFrom(BasicEntity::desc()))
        return placeholder.release();
    RxObject* made = cls->create();
    std::unique_ptr<BasicEntity> kind(rxCast<BasicEntity>(made));
    if (!kind) {
        delete made;
        return placeholder.release();
    }
    if (kind->setFieldsFromList(placeholder->kept().entityList.get()) != Status::Ok)
        return placeholder.release();
    // The record as the kind files it: the placeholder's head and common part, then the kind's
    // fields. Ids go over as they are: objects the file holds further on are not read yet.
    SlotIds ids;
    MemoryFiler out(FilerType::File, ids);
    placeholder->Entity::dwgOutFields(out);
    FieldFilerOut declared(out);
    kind->fields(declared);
    MemoryFiler in(FilerType::File, ids, out.bytes());
    if (out.status() != Status::Ok || kind->dwgInFields(in) != Status::Ok)
        return placeholder.release();
    return kind.release();
}

// Makes the object a record describes, its fields as the file's version wrote them: its class when
// registered and willing, else a placeholder. The kept entity list is decoded only for a placeholder.
DbObject* readObject(const FileClass& entry, std::span<const std::uint8_t> keptBytes,
                     std::span<const std::uint8_t> fields, std::uint32_t version, HandleIds& ids,
                     Status& status) {
    if (entry.cls) {
        RxObject* made = entry.cls->create();
        if (auto* object = rxCast<DbObject>(made)) {
            MemoryFiler in(FilerType::File, ids, fields);
            in.setFormatVersion(version);
            status = object->dwgInFields(in);
            if (status == Status::Ok)
                return object;
        }
        delete made;
        // A reader that failed for any other reason than asking to be kept means a damaged file.
        if (status != Status::Ok && status != Status::MakeMePlaceholder)
            return nullptr;
    }
    KeptRecord kept;
    kept.className = entry.className;
    kept.dxfName = entry.dxfName;
    if (status = readKept(keptBytes, ids, kept); status != Status::Ok)
        return nullptr;
    MemoryFiler in(FilerType::File, ids, fields);
    in.setFormatVersion(version);
    auto keepAs = [&](auto* placeholder) -> DbObject* {
        placeholder->keep(std::move(kept));
        status = placeholder->dwgInFields(in);
        if (status != Status::Ok) {
            delete placeholder;
            return nullptr;
        }
        return placeholder;
    };
    if (entry.flags & kIsEntity) {
        std::unique_ptr<PlaceholderEntity> placeholder(
            static_cast<PlaceholderEntity*>(keepAs(new PlaceholderEntity)));
        return placeholder ? asStandardKind(entry, std::move(placeholder)) : nullptr;
    }
    return keepAs(new PlaceholderObject);
}

// The header names tables of their kinds and current records listed in their tables.
bool headerHolds(const Database::Header& header) {
    const std::pair<ObjectId, const RxClass*> roots[] = {
        {header.blockTable, BlockTable::desc()},
        {header.layerTable, LayerTable::desc()},
        {header.textStyleTable, TextStyleTable::desc()},
        {header.linetypeTable, LinetypeTable::desc()},
        {header.regAppTable, RegAppTable::desc()},
        {header.viewTable, ViewTable::desc()},
        {header.ucsTable, UcsTable::desc()},
        {header.viewportTable, ViewportTable::desc()},
        {header.dimStyleTable, DimStyleTable::desc()},
        {header.namedObjects, Dictionary::desc()},
    };
    for (const auto& [id, kind] : roots) {
        const DbObject* object = objectIn(id);
        if (!object || !object->isKindOf(kind))
            return false;
    }
    const std::pair<ObjectId, ObjectId> currents[] = {{header.currentLayer, header.layerTable},
                                                      {header.currentTextStyle, header.textStyleTable},
                                                      {header.currentLinetype, header.linetypeTable}};
    return std::ranges::all_of(currents, [](const auto& current) {
        return rxCast<SymbolTable>(objectIn(current.second))->has(current.first);
    });
}

} // namespace

Status DrawingFileReader::read(Database& db, const std::string& path) {
    if (!db.m_slots.empty())
        return Status::InvalidInput;
    if (!os::pathExists(path))
        return Status::FileNotFound;
    // A save stopped half way left a scratch file as large as the drawing beside it.
    os::removeStaleScratchFiles(path);
    std::string bytes;
    if (os::isFolder(path) || !os::readFile(path, bytes))
        return Status::FileAccessError;
    FileParts parts;
    if (Status status = splitFile(bytes, parts); status != Status::Ok)
        return status;

    FileIds ids(db, parts);
    const auto fail = [&db](Status status) {
        db.clear();
        return status == Status::Ok ? Status::DwgNotRecoverable : status;
    };
    // The next handle read stays at least one past every handle the records bring.
    MemoryFiler header(FilerType::File, ids, parts.header);
    FieldFilerIn headerIn(header);
    db.headerFields(headerIn);
    if (header.status() != Status::Ok)
        return fail(header.status());

    db.m_byHandle.reserve(parts.records.size() + 1);
    const ObjectArena::Scope inArena(db.m_arena);
    std::vector<FileClass> classes;
    std::uint64_t handle = 0;
    for (std::span<const std::uint8_t> bytes : parts.records) {
        Cursor record(bytes);
        // Handles only go up, so no two records name one object.
        std::uint64_t step = 0;
        std::uint64_t number = 0;
        if (!record.number(step) || step == 0 || step > ~handle || !record.number(number) ||
            number > classes.size())
            return fail(Status::DwgNotRecoverable);
        handle += step;
        if (number == classes.size() && !readClass(record, classes.emplace_back()))
            return fail(Status::DwgNotRecoverable);
        const FileClass& entry = classes[number];
        std::span<const std::uint8_t> kept;
        if ((entry.flags & kKeepsList) && !record.sizedPart(kept))
            return fail(Status::DwgNotRecoverable);
        ObjectId id;
        if (db.getObjectId(id, Handle(handle), true) != Status::Ok || id.slot()->object)
            return fail(Status::DwgNotRecoverable);
        Status status = Status::Ok;
        DbObject* object = readObject(entry, kept, record.rest(), parts.version, ids, status);
        // A record its class cannot read (a value it cannot hold) is a damaged one.
        if (!object)
            return fail(Status::DwgNotRecoverable);
        object->m_slot = id.slot();
        id.slot()->object.reset(object);
    }
    // What was read must hold together: no reference names an object the file lacks, the header
    // names what it should, every reference is of the kind its owner expects, and no entity shows
    // more entities than ShownEntities::kMost through the blocks nested in its blocks.
    if (!std::ranges::all_of(db.m_slots, [](const ObjectSlot& slot) { return slot.object != nullptr; }) ||
        !headerHolds(db.m_header) ||
        !std::ranges::all_of(db.m_slots,
                             [](const ObjectSlot& slot) { return slot.object->referencesHold(); }) ||
        !ShownEntities(db).overfull().isNull())
        return fail(Status::DwgNotRecoverable);
    db.m_filename = path;
    return Status::Ok;
}

namespace {
Database::ReadHook readHook = nullptr;
} // namespace

Database::ReadHook Database::setReadHook(ReadHook hook) {
    return std::exchange(readHook, hook);
}

Status Database::readDwgFile(const std::string& path) {
    const Status status = DrawingFileReader::read(*this, path);
    // A drawing saved before its dimensions were given blocks of their own gets them as it opens.
    if (status == Status::Ok)
        BlockDrawnEntity::giveOwnBlocks(*this);
    if (status == Status::Ok && readHook)
        readHook(*this);
    return status;
}

Status DrawingFileReader::replaceWithPlaceholder(ObjectId id, DbObject* placeholder, DbObject*& replaced,
                                                 bool evenWhenOpen) {
    replaced = nullptr;
    DbObject* object = id.isNull() ? nullptr : id.slot()->object.get();
    if (!object)
        return Status::NullObjectId;
    if (!evenWhenOpen && object->m_writeOpen)
        return Status::WasOpenForWrite;
    if (!evenWhenOpen && object->m_readers > 0)
        return Status::WasOpenForRead;
    // Open for write only to be handed over: nothing of it changes, so no layer lock applies. An
    // object taken out while open keeps the open state its opener left it in.
    const bool wasOpenForWrite = object->m_writeOpen;
    object->m_writeOpen = true;
    const Status status = Database::handOverTo(object, placeholder);
    object->m_writeOpen = wasOpenForWrite;
    if (status != Status::Ok)
        return status;
    replaced = object;
    return Status::Ok;
}

} // namespace cad
