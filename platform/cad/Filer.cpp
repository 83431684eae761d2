#include "cad/Filer.h"

#include <array>
#include <bit>
#include <cstring>
#include <limits>

namespace cad {

// Items are stored as the machine's bytes; the format is little-endian.
static_assert(std::endian::native == std::endian::little, "the filer's format is little-endian");

enum class MemoryFiler::Tag : std::uint8_t {
    Int16 = 1,
    Int32,
    UInt32,
    Bool,
    Double,
    String,
    Point2d,
    Point3d,
    Vector3d,
    Scale3d,
    Bytes,
    Id,
};

void DwgFiler::setError(Status status) {
    if (m_status == Status::Ok)
        m_status = status;
}

std::vector<std::uint8_t> MemoryFiler::remainingBytes() const {
    if (atEnd())
        return {};
    return {m_bytes.begin() + static_cast<std::ptrdiff_t>(m_pos), m_bytes.end()};
}

void MemoryFiler::appendRaw(const std::vector<std::uint8_t>& bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

void MemoryFiler::putTag(Tag tag) {
    m_bytes.push_back(static_cast<std::uint8_t>(tag));
}

void MemoryFiler::putRaw(const void* data, std::size_t length) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), bytes, bytes + length);
}

bool MemoryFiler::takeTag(Tag tag) {
    std::uint8_t found = 0;
    return takeRaw(&found, 1) && found == static_cast<std::uint8_t>(tag);
}

bool MemoryFiler::takeRaw(void* data, std::size_t length) {
    if (length > m_bytes.size() - m_pos)
        return false;
    if (length)
        std::memcpy(data, m_bytes.data() + m_pos, length);
    m_pos += length;
    return true;
}

// Reads one tagged fixed-width item. A failed read moves nothing and leaves the value as it was.
template <class T> Status MemoryFiler::readPod(Tag tag, T& value) {
    if (status() != Status::Ok)
        return status();
    std::size_t start = m_pos;
    T read;
    if (!takeTag(tag) || !takeRaw(&read, sizeof read)) {
        m_pos = start;
        setError(Status::FilerError);
        return status();
    }
    value = read;
    return Status::Ok;
}

void MemoryFiler::writeInt16(std::int16_t value) {
    putTag(Tag::Int16);
    putRaw(&value, sizeof value);
}

void MemoryFiler::writeInt32(std::int32_t value) {
    putTag(Tag::Int32);
    putRaw(&value, sizeof value);
}

void MemoryFiler::writeUInt32(std::uint32_t value) {
    putTag(Tag::UInt32);
    putRaw(&value, sizeof value);
}

void MemoryFiler::writeBool(bool value) {
    putTag(Tag::Bool);
    std::uint8_t byte = value ? 1 : 0;
    putRaw(&byte, 1);
}

void MemoryFiler::writeDouble(double value) {
    putTag(Tag::Double);
    putRaw(&value, sizeof value);
}

void MemoryFiler::writeString(std::string_view value) {
    // A text too long for its length field cannot be written faithfully.
    if (value.size() > std::numeric_limits<std::uint32_t>::max()) {
        setError(Status::FilerError);
        return;
    }
    auto length = static_cast<std::uint32_t>(value.size());
    putTag(Tag::String);
    putRaw(&length, sizeof length);
    putRaw(value.data(), length);
}

void MemoryFiler::writePoint2d(const geom::Point2d& value) {
    putTag(Tag::Point2d);
    double xy[2] = {value.x, value.y};
    putRaw(xy, sizeof xy);
}

void MemoryFiler::writePoint3d(const geom::Point3d& value) {
    putTag(Tag::Point3d);
    double xyz[3] = {value.x, value.y, value.z};
    putRaw(xyz, sizeof xyz);
}

void MemoryFiler::writeVector3d(const geom::Vector3d& value) {
    putTag(Tag::Vector3d);
    double xyz[3] = {value.x, value.y, value.z};
    putRaw(xyz, sizeof xyz);
}

void MemoryFiler::writeScale3d(const Scale3d& value) {
    putTag(Tag::Scale3d);
    double xyz[3] = {value.x, value.y, value.z};
    putRaw(xyz, sizeof xyz);
}

void MemoryFiler::writeBytes(const void* data, std::uint32_t length) {
    if (!data)
        length = 0;
    putTag(Tag::Bytes);
    putRaw(&length, sizeof length);
    putRaw(data, length);
}

void MemoryFiler::writeId(ObjectId id, IdKind kind) {
    putTag(Tag::Id);
    putRaw(&kind, sizeof kind);
    std::uint64_t number = m_ids.idToNumber(id, kind);
    putRaw(&number, sizeof number);
}

Status MemoryFiler::readInt16(std::int16_t& value) {
    return readPod(Tag::Int16, value);
}

Status MemoryFiler::readInt32(std::int32_t& value) {
    return readPod(Tag::Int32, value);
}

Status MemoryFiler::readUInt32(std::uint32_t& value) {
    return readPod(Tag::UInt32, value);
}

Status MemoryFiler::readBool(bool& value) {
    std::uint8_t byte = 0;
    std::size_t start = m_pos;
    if (readPod(Tag::Bool, byte) != Status::Ok)
        return status();
    if (byte > 1) { // only 0 and 1 are written: anything else is damage
        m_pos = start;
        setError(Status::FilerError);
        return status();
    }
    value = byte == 1;
    return Status::Ok;
}

Status MemoryFiler::readDouble(double& value) {
    return readPod(Tag::Double, value);
}

Status MemoryFiler::readString(std::string& value) {
    if (status() != Status::Ok)
        return status();
    std::size_t start = m_pos;
    std::uint32_t length = 0;
    // The length is checked against what is left before anything is allocated.
    if (!takeTag(Tag::String) || !takeRaw(&length, sizeof length) || length > m_bytes.size() - m_pos) {
        m_pos = start;
        setError(Status::FilerError);
        return status();
    }
    value.assign(reinterpret_cast<const char*>(m_bytes.data() + m_pos), length);
    m_pos += length;
    return Status::Ok;
}

Status MemoryFiler::readPoint2d(geom::Point2d& value) {
    std::array<double, 2> xy{};
    if (readPod(Tag::Point2d, xy) == Status::Ok)
        value = {xy[0], xy[1]};
    return status();
}

Status MemoryFiler::readPoint3d(geom::Point3d& value) {
    std::array<double, 3> xyz{};
    if (readPod(Tag::Point3d, xyz) == Status::Ok)
        value = {xyz[0], xyz[1], xyz[2]};
    return status();
}

Status MemoryFiler::readVector3d(geom::Vector3d& value) {
    std::array<double, 3> xyz{};
    if (readPod(Tag::Vector3d, xyz) == Status::Ok)
        value = {xyz[0], xyz[1], xyz[2]};
    return status();
}

Status MemoryFiler::readScale3d(Scale3d& value) {
    std::array<double, 3> xyz{};
    if (readPod(Tag::Scale3d, xyz) == Status::Ok)
        value = {xyz[0], xyz[1], xyz[2]};
    return status();
}

Status MemoryFiler::readBytes(std::vector<std::uint8_t>& value) {
    if (status() != Status::Ok)
        return status();
    std::size_t start = m_pos;
    std::uint32_t length = 0;
    // The length is checked against what is left before anything is allocated.
    if (!takeTag(Tag::Bytes) || !takeRaw(&length, sizeof length) || length > m_bytes.size() - m_pos) {
        m_pos = start;
        setError(Status::FilerError);
        return status();
    }
    auto first = m_bytes.begin() + static_cast<std::ptrdiff_t>(m_pos);
    value.assign(first, first + length);
    m_pos += length;
    return Status::Ok;
}

Status MemoryFiler::readId(ObjectId& id) {
    if (status() != Status::Ok)
        return status();
    std::size_t start = m_pos;
    std::uint8_t kind = 0;
    std::uint64_t number = 0;
    if (!takeTag(Tag::Id) || !takeRaw(&kind, sizeof kind) ||
        kind > static_cast<std::uint8_t>(IdKind::HardOwnership) || !takeRaw(&number, sizeof number)) {
        m_pos = start;
        setError(Status::FilerError);
        return status();
    }
    id = m_ids.numberToId(number);
    return Status::Ok;
}

std::uint64_t SlotIds::idToNumber(ObjectId id, IdKind) { return reinterpret_cast<std::uintptr_t>(id.slot()); }

ObjectId SlotIds::numberToId(std::uint64_t number) {
    return ObjectId(reinterpret_cast<ObjectSlot*>(static_cast<std::uintptr_t>(number)));
}

Status readFormatNumber(DwgFiler& filer, std::int16_t newest, std::int16_t& format) {
    format = 0;
    if (filer.readInt16(format) != Status::Ok)
        return filer.status();
    if (format > newest)
        return Status::MakeMePlaceholder;
    if (format < 1)
        filer.setError(Status::FilerError);
    return filer.status();
}

} // namespace cad
