#include "cad/DrawingFile.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/Dictionary.h"
#include "cad/Entity.h"
#include "cad/FieldFiling.h"
#include "cad/LayerTable.h"
#include "cad/LinetypeTable.h"
#include "cad/ObjectSlot.h"
#include "cad/Placeholder.h"
#include "cad/RbChainFiling.h"
#include "cad/TextStyleTable.h"

#include "os/Files.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace cad {

namespace {

constexpr char kMagic[8] = {'C', 'A', 'D', 'P', 'D', 'W', 'G', '1'};
constexpr char kEndMagic[8] = {'C', 'A', 'D', 'P', 'E', 'N', 'D', '!'};
// Version 2 added the checksum before the closing mark.
constexpr std::uint32_t kFormatVersion = 2;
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

// Ids travel as their handles inside one database. Ids of other databases, and of objects that
// are not written (erased ones), go out as null: a reader could not find them.
class HandleIds : public IdTranslator {
public:
    explicit HandleIds(Database& db) : m_db(db) {}
    std::uint64_t idToNumber(ObjectId id, IdKind) override {
        return !id.isValid() || id.isErased() || id.database() != &m_db ? 0 : id.handle().value();
    }
    ObjectId numberToId(std::uint64_t number) override {
        ObjectId id;
        if (number != 0)
            m_db.getObjectId(id, Handle(number), true);
        return id;
    }

private:
    Database& m_db;
};

void putU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void putChunk(std::string& out, const std::vector<std::uint8_t>& bytes) {
    putU32(out, static_cast<std::uint32_t>(bytes.size()));
    out.append(bytes.begin(), bytes.end());
}

void writeHandle(DwgFiler& filer, std::uint64_t value) {
    filer.writeUInt32(static_cast<std::uint32_t>(value >> 32));
    filer.writeUInt32(static_cast<std::uint32_t>(value));
}

std::uint64_t readHandle(DwgFiler& filer) {
    std::uint32_t high = 0;
    std::uint32_t low = 0;
    filer.readUInt32(high);
    filer.readUInt32(low);
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

std::vector<std::uint8_t> recordOf(const DbObject& object, HandleIds& ids, Status& status) {
    MemoryFiler record(FilerType::File, ids);
    writeHandle(record, object.handle().value());
    record.writeString(object.className());
    record.writeString(object.dxfName());
    const auto* entity = rxCast<Entity>(&object);
    record.writeBool(entity != nullptr);
    if (entity) {
        geom::Extents3d extents;
        bool hasExtents = entity->getGeomExtents(extents) == Status::Ok;
        record.writeBool(hasExtents);
        record.writePoint3d(hasExtents ? extents.minPoint : geom::Point3d{});
        record.writePoint3d(hasExtents ? extents.maxPoint : geom::Point3d{});
        ResBufPtr list(entity->entityList(false));
        writeRbChain(record, list.get());
    }
    MemoryFiler fields(FilerType::File, ids);
    object.dwgOutFields(fields);
    record.writeBytes(fields.bytes().data(), static_cast<std::uint32_t>(fields.bytes().size()));
    status = fields.status() != Status::Ok ? fields.status() : record.status();
    return record.bytes();
}

} // namespace

Status DrawingFileWriter::write(Database& db, const std::string& path) {
    HandleIds ids(db);
    std::string out(kMagic, sizeof kMagic);
    putU32(out, kFormatVersion);

    MemoryFiler header(FilerType::File, ids);
    FieldFilerOut headerOut(header);
    db.headerFields(headerOut);
    putChunk(out, header.bytes());

    std::uint32_t count = 0;
    for (ObjectId id : db.objectIds()) {
        const DbObject* object = id.slot()->object.get();
        if (object->isErased())
            continue;
        Status status = Status::Ok;
        putChunk(out, recordOf(*object, ids, status));
        if (status != Status::Ok)
            return status;
        ++count;
    }
    putU32(out, 0);
    putU32(out, count);
    putU32(out, checksumOf(out.data(), out.size()));
    out.append(kEndMagic, sizeof kEndMagic);

    // The old file stays as it was until the new one is whole on the disk.
    if (!os::replaceFile(path, out))
        return Status::FileAccessError;
    db.m_filename = path;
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

// Splits the file into its header and record chunks, checking its marks, version and checksum
// before anything else.
Status splitFile(const std::string& bytes, std::vector<std::vector<std::uint8_t>>& chunks) {
    if (bytes.size() < kHeadBytes + kTrailerBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 ||
        u32At(bytes, sizeof kMagic) != kFormatVersion)
        return Status::DwgNotRecoverable;
    // The checksummed part ends at the checksum, just before the closing mark.
    const std::size_t end = bytes.size() - kTrailerBytes;
    if (std::memcmp(bytes.data() + end + 4, kEndMagic, sizeof kEndMagic) != 0 ||
        u32At(bytes, end) != checksumOf(bytes.data(), end))
        return Status::DwgNotRecoverable;

    std::size_t pos = kHeadBytes;
    auto takeU32 = [&](std::uint32_t& value) {
        if (end - pos < 4)
            return false;
        value = u32At(bytes, pos);
        pos += 4;
        return true;
    };
    for (;;) {
        std::uint32_t length = 0;
        if (!takeU32(length))
            return Status::DwgNotRecoverable;
        if (length == 0)
            break;
        if (end - pos < length)
            return Status::DwgNotRecoverable;
        chunks.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                            bytes.begin() + static_cast<std::ptrdiff_t>(pos + length));
        pos += length;
    }
    std::uint32_t count = 0;
    if (!takeU32(count) || chunks.empty() || count != chunks.size() - 1 || pos != end)
        return Status::DwgNotRecoverable;
    return Status::Ok;
}

// Makes the object a record describes: its class when registered and willing, else a placeholder.
DbObject* readObject(MemoryFiler& record, HandleIds& ids, Status& status) {
    KeptRecord kept;
    record.readString(kept.className);
    record.readString(kept.dxfName);
    bool isEntity = false;
    record.readBool(isEntity);
    if (isEntity) {
        record.readBool(kept.hasExtents);
        geom::Point3d min, max;
        record.readPoint3d(min);
        record.readPoint3d(max);
        if (kept.hasExtents) {
            kept.extents.addPoint(min);
            kept.extents.addPoint(max);
        }
        kept.entityList.reset(readRbChain(record));
    }
    std::vector<std::uint8_t> fields;
    if (record.readBytes(fields) != Status::Ok) {
        status = record.status();
        return nullptr;
    }

    if (const RxClass* cls = ClassRegistry::instance().find(kept.className)) {
        RxObject* made = cls->create();
        auto* object = rxCast<DbObject>(made);
        if (object && (rxCast<Entity>(object) != nullptr) == isEntity) {
            MemoryFiler in(FilerType::File, ids, fields);
            status = object->dwgInFields(in);
            if (status == Status::Ok)
                return object;
        }
        delete made;
        // A reader that failed for any other reason than asking to be kept means a damaged file.
        if (status != Status::Ok && status != Status::MakeMePlaceholder)
            return nullptr;
    }
    MemoryFiler in(FilerType::File, ids, fields);
    auto keepAs = [&](auto* placeholder) -> DbObject* {
        placeholder->keep(std::move(kept));
        status = placeholder->dwgInFields(in);
        if (status != Status::Ok) {
            delete placeholder;
            return nullptr;
        }
        return placeholder;
    };
    if (isEntity)
        return keepAs(new PlaceholderEntity);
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
    if (!db.m_byHandle.empty())
        return Status::InvalidInput;
    if (!os::pathExists(path))
        return Status::FileNotFound;
    std::string bytes;
    if (os::isFolder(path) || !os::readFile(path, bytes))
        return Status::FileAccessError;
    std::vector<std::vector<std::uint8_t>> chunks;
    if (Status status = splitFile(bytes, chunks); status != Status::Ok)
        return status;

    HandleIds ids(db);
    auto fail = [&db](Status status) {
        db.m_byHandle.clear();
        db.m_slots.clear();
        db.m_header = {};
        db.m_insbase = {};
        db.m_nextHandle = 1;
        return status == Status::Ok ? Status::DwgNotRecoverable : status;
    };
    // The next handle read stays at least one past every handle the records bring.
    MemoryFiler header(FilerType::File, ids, chunks.front());
    FieldFilerIn headerIn(header);
    db.headerFields(headerIn);
    if (header.status() != Status::Ok)
        return fail(header.status());

    for (std::size_t i = 1; i < chunks.size(); ++i) {
        MemoryFiler record(FilerType::File, ids, chunks[i]);
        std::uint64_t handle = readHandle(record);
        ObjectId id;
        if (record.status() != Status::Ok || handle == 0 || db.getObjectId(id, Handle(handle), true) != Status::Ok ||
            id.slot()->object)
            return fail(Status::DwgNotRecoverable);
        Status status = Status::Ok;
        DbObject* object = readObject(record, ids, status);
        if (!object)
            return fail(status);
        object->m_slot = id.slot();
        id.slot()->object.reset(object);
    }
    // What was read must hold together: no reference names an object the file lacks, the header
    // names what it should, and every reference is of the kind its owner expects.
    for (const auto& [handle, slot] : db.m_byHandle)
        if (!slot->object)
            return fail(Status::DwgNotRecoverable);
    const std::vector<ObjectId> objects = db.objectIds();
    if (!headerHolds(db.m_header) ||
        !std::ranges::all_of(objects, [](ObjectId id) { return objectIn(id)->referencesHold(); }))
        return fail(Status::DwgNotRecoverable);
    db.m_filename = path;
    return Status::Ok;
}

Status Database::saveAs(const std::string& path) { return DrawingFileWriter::write(*this, path); }
Status Database::readDwgFile(const std::string& path) { return DrawingFileReader::read(*this, path); }

} // namespace cad
