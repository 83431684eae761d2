/*
 * MemoryFiler files values as a tagged byte stream. Each item is a one-byte tag followed by its
 * payload: varint numbers (zigzag for signed ones), reals in a compact whole form or raw, and text
 * or bytes prefixed by a length. Every read goes through readItem, which checks the tag and ranges
 * and rewinds to the item's start on failure. The filer's status keeps only the first error, and
 * once it is set every later read returns it without moving. Ids are filed as a kind and a number
 * from the id mapper m_ids. readItemsLeft and writeItems carry unread trailing items, with their
 * ids resolved, so they can be written back.
 */
#include "cad/Filer.h"

#include "cad/Varint.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace cad {

// Raw reals are stored as the machine's bytes; the format is little-endian.
static_assert(std::endian::native == std::endian::little, "the filer's format is little-endian");

// The tag values are written into the stream, so existing values must not change; 0 is not a tag.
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
    UInt16,
    Boolean,
};

void DwgFiler::setError(Status status) {
    // Only the first error is kept, so the status names the first item that failed.
    if (m_status == Status::Ok)
        m_status = status;
}

namespace {

// A real that is a whole number below 2^52 is stored as twice its zigzag form (an even number:
// one byte for -32..31, two for -4096..4095); any other as the odd mark followed by its eight
// bytes, so every real comes back bit for bit (negative zero and NaNs included).
constexpr std::uint64_t kRawReal = 1;
// Below 2^52 every whole real is exact and fits an int64, so converting it to an integer and back
// loses nothing.
constexpr double kWholeLimit = 4503599627370496.0; // 2^52

bool isWhole(double value) {
    // Negative zero, NaNs and infinities fail this test and are stored raw.
    return value > -kWholeLimit && value < kWholeLimit && std::trunc(value) == value &&
           (value != 0 || !std::signbit(value));
}

} // namespace

// The filer is emptied for writing again and its error is cleared.
void MemoryFiler::restart() {
    m_bytes.clear();
    m_view = nullptr;
    m_viewSize = 0;
    m_pos = 0;
    clearStatus();
}

std::vector<std::uint8_t> MemoryFiler::remainingBytes() const {
    if (atEnd())
        return {};
    // What is left after the current position is copied out; the position does not move.
    return {input() + m_pos, input() + inputSize()};
}

void MemoryFiler::appendRaw(const std::vector<std::uint8_t>& bytes) {
    // The bytes are added without a tag, so they must already be whole items.
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

bool MemoryFiler::readItemsLeft(KeptItems& items) {
    if (status() != Status::Ok)
        return false;
    // Read apart, so a failure leaves this filer as it was.
    MemoryFiler in(m_type, m_ids, std::span<const std::uint8_t>(input() + m_pos, inputSize() - m_pos));
    KeptItems read;
    while (!in.atEnd()) {
        const std::size_t start = in.m_pos;
        // An item that is not an id is validated by passing it and then kept verbatim as bytes.
        if (in.input()[start] != static_cast<std::uint8_t>(Tag::Id)) {
            if (in.passItem() != Status::Ok)
                return false;
            read.bytes.insert(read.bytes.end(), in.input() + start, in.input() + in.m_pos);
            continue;
        }
        KeptItems::Id id;
        std::uint64_t number = 0;
        // An id number the mapper does not name fails the whole read.
        if (!in.takeIdItem(id.kind, number) || !m_ids.names(number))
            return false;
        // `at` is the byte offset where the id stood among the kept bytes, so writeItems can put
        // it back there, encoded by the current mapper.
        id.at = read.bytes.size();
        id.id = m_ids.numberToId(number);
        read.ids.push_back(id);
    }
    // The rest of the input is consumed only once every item has been read.
    m_pos = inputSize();
    items = std::move(read);
    return true;
}

void MemoryFiler::writeItems(const KeptItems& items) {
    std::size_t from = 0;
    for (const KeptItems::Id& id : items.ids) {
        // For example, with 10 bytes and ids at 3 and 7, the output is bytes [0, 3), an id, bytes
        // [3, 7), an id, then bytes [7, 10). The clamp keeps offsets in order and inside the
        // bytes.
        const std::size_t to = std::clamp(id.at, from, items.bytes.size());
        m_bytes.insert(m_bytes.end(), items.bytes.begin() + from, items.bytes.begin() + to);
        writeId(id.id, id.kind);
        from = to;
    }
    m_bytes.insert(m_bytes.end(), items.bytes.begin() + from, items.bytes.end());
}

void MemoryFiler::putTag(Tag tag) {
    m_bytes.push_back(static_cast<std::uint8_t>(tag));
}

void MemoryFiler::putRaw(const void* data, std::size_t length) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), bytes, bytes + length);
}

void MemoryFiler::putNumber(std::uint64_t value) {
    varint::put(m_bytes, value);
}

void MemoryFiler::putReal(double value) {
    if (isWhole(value)) {
        // For example, 2.0 gives a zigzag value of 4, shifted to 8. The shift makes the number
        // even, so it can never equal the raw mark 1.
        putNumber(varint::zigzag(static_cast<std::int64_t>(value)) << 1);
        return;
    }
    putNumber(kRawReal);
    putRaw(&value, sizeof value);
}

bool MemoryFiler::takeTag(Tag tag) {
    std::uint8_t found = 0;
    return takeRaw(&found, 1) && found == static_cast<std::uint8_t>(tag);
}

bool MemoryFiler::takeRaw(void* data, std::size_t length) {
    // Comparing against what is left, rather than adding to m_pos, cannot overflow.
    if (length > inputSize() - m_pos)
        return false;
    if (length)
        std::memcpy(data, input() + m_pos, length);
    m_pos += length;
    return true;
}

bool MemoryFiler::takeNumber(std::uint64_t& value) {
    const std::uint8_t* at = input() + m_pos;
    // varint::take moves `at` only on success, and m_pos follows it only then.
    if (!varint::take(at, input() + inputSize(), value))
        return false;
    m_pos = static_cast<std::size_t>(at - input());
    return true;
}

bool MemoryFiler::takeSigned(std::int64_t& value, std::int64_t low, std::int64_t high) {
    std::uint64_t number = 0;
    if (!takeNumber(number))
        return false;
    // A value out of range fails the read, and readItem then rewinds.
    value = varint::unzigzag(number);
    return value >= low && value <= high;
}

bool MemoryFiler::takeReal(double& value) {
    std::uint64_t number = 0;
    if (!takeNumber(number))
        return false;
    if (number == kRawReal)
        return takeRaw(&value, sizeof value);
    if (number & 1) // no other odd mark is written
        return false;
    // For example, 8 shifts to 4, which unzigzags to 2, giving the real 2.0.
    const std::int64_t whole = varint::unzigzag(number >> 1);
    value = static_cast<double>(whole);
    // Only numbers the writer would have made this way are taken, so every file reads one way.
    return isWhole(value) && static_cast<std::int64_t>(value) == whole;
}

bool MemoryFiler::takeReals(Tag tag, double* values, int count) {
    // One tag is followed by `count` reals.
    if (!takeTag(tag))
        return false;
    for (int i = 0; i < count; ++i)
        if (!takeReal(values[i]))
            return false;
    return true;
}

template <class Read> Status MemoryFiler::readItem(Read read) {
    // After a failure no further read is tried, so a sequence of reads stops at the first bad
    // item.
    if (status() != Status::Ok)
        return status();
    const std::size_t start = m_pos;
    if (!read()) {
        // Rewinding leaves the position on the bad item; callers assign their values only on
        // success.
        m_pos = start;
        setError(Status::FilerError);
    }
    return status();
}

void MemoryFiler::writeInt16(std::int16_t value) {
    putTag(Tag::Int16);
    // Zigzag coding keeps small negative numbers short: -1 becomes 1.
    putNumber(varint::zigzag(value));
}

void MemoryFiler::writeUInt16(std::uint16_t value) {
    putTag(Tag::UInt16);
    putNumber(value);
}

void MemoryFiler::writeInt32(std::int32_t value) {
    putTag(Tag::Int32);
    putNumber(varint::zigzag(value));
}

void MemoryFiler::writeUInt32(std::uint32_t value) {
    putTag(Tag::UInt32);
    putNumber(value);
}

void MemoryFiler::writeBool(bool value) {
    putTag(Tag::Bool);
    // A Bool is one raw byte, while a Boolean is a varint.
    std::uint8_t byte = value ? 1 : 0;
    putRaw(&byte, 1);
}

void MemoryFiler::writeBoolean(bool value) {
    putTag(Tag::Boolean);
    putNumber(value ? 1 : 0);
}

void MemoryFiler::writeDouble(double value) {
    putTag(Tag::Double);
    putReal(value);
}

void MemoryFiler::writeString(std::string_view value) {
    // A text too long for its length field cannot be written faithfully.
    if (value.size() > std::numeric_limits<std::uint32_t>::max()) {
        setError(Status::FilerError);
        return;
    }
    putTag(Tag::String);
    // The length varint comes before the text's bytes.
    putNumber(value.size());
    putRaw(value.data(), value.size());
}

void MemoryFiler::writePoint2d(const geom::Point2d& value) {
    putTag(Tag::Point2d);
    putReal(value.x);
    putReal(value.y);
}

void MemoryFiler::writePoint3d(const geom::Point3d& value) {
    putTag(Tag::Point3d);
    putReal(value.x);
    putReal(value.y);
    putReal(value.z);
}

void MemoryFiler::writeVector3d(const geom::Vector3d& value) {
    putTag(Tag::Vector3d);
    putReal(value.x);
    putReal(value.y);
    putReal(value.z);
}

void MemoryFiler::writeScale3d(const Scale3d& value) {
    putTag(Tag::Scale3d);
    putReal(value.x);
    putReal(value.y);
    putReal(value.z);
}

void MemoryFiler::writeBytes(const void* data, std::uint32_t length) {
    // A null pointer is filed as an empty bytes item.
    if (!data)
        length = 0;
    putTag(Tag::Bytes);
    putNumber(length);
    putRaw(data, length);
}

void MemoryFiler::writeId(ObjectId id, IdKind kind) {
    putTag(Tag::Id);
    putRaw(&kind, sizeof kind);
    // The mapper turns the id into a number, and the kind goes before it.
    putNumber(m_ids.idToNumber(id, kind));
}

// Either 16-bit tag is accepted, so readInt16 and readUInt16 each read what the other writer
// wrote. For example, Int16 -1 reads as 65535 unsigned, and UInt16 65535 reads as -1 signed.
bool MemoryFiler::takeSixteenBits(std::uint16_t& bits) {
    std::uint8_t tag = 0;
    if (!takeRaw(&tag, 1))
        return false;
    if (tag == static_cast<std::uint8_t>(Tag::Int16)) {
        std::int64_t read = 0;
        if (!takeSigned(read, INT16_MIN, INT16_MAX))
            return false;
        bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(read));
        return true;
    }
    std::uint64_t read = 0;
    if (tag != static_cast<std::uint8_t>(Tag::UInt16) || !takeNumber(read) || read > UINT16_MAX)
        return false;
    bits = static_cast<std::uint16_t>(read);
    return true;
}

Status MemoryFiler::readInt16(std::int16_t& value) {
    std::uint16_t bits = 0;
    if (readItem([&] { return takeSixteenBits(bits); }) == Status::Ok)
        value = static_cast<std::int16_t>(bits);
    return status();
}

Status MemoryFiler::readUInt16(std::uint16_t& value) {
    std::uint16_t bits = 0;
    if (readItem([&] { return takeSixteenBits(bits); }) == Status::Ok)
        value = bits;
    return status();
}

Status MemoryFiler::readInt32(std::int32_t& value) {
    std::int64_t read = 0;
    // The value is set only when the item read cleanly.
    if (readItem([&] { return takeTag(Tag::Int32) && takeSigned(read, INT32_MIN, INT32_MAX); }) == Status::Ok)
        value = static_cast<std::int32_t>(read);
    return status();
}

Status MemoryFiler::readUInt32(std::uint32_t& value) {
    return readItem([&] {
        std::uint64_t read = 0;
        if (!takeTag(Tag::UInt32) || !takeNumber(read) || read > std::numeric_limits<std::uint32_t>::max())
            return false;
        value = static_cast<std::uint32_t>(read);
        return true;
    });
}

Status MemoryFiler::readBool(bool& value) {
    return readItem([&] {
        std::uint8_t byte = 0;
        // Only 0 and 1 are written: anything else is damage.
        if (!takeTag(Tag::Bool) || !takeRaw(&byte, 1) || byte > 1)
            return false;
        value = byte == 1;
        return true;
    });
}

Status MemoryFiler::readBoolean(bool& value) {
    return readItem([&] {
        std::uint64_t read = 0;
        // Any number up to UINT32_MAX is accepted, and every nonzero number reads as true.
        if (!takeTag(Tag::Boolean) || !takeNumber(read) || read > UINT32_MAX)
            return false;
        value = read != 0;
        return true;
    });
}

Status MemoryFiler::readDouble(double& value) {
    return readItem([&] {
        double read = 0;
        if (!takeReals(Tag::Double, &read, 1))
            return false;
        value = read;
        return true;
    });
}

Status MemoryFiler::readString(std::string& value) {
    return readItem([&] {
        std::uint64_t length = 0;
        // The length is checked against what is left before anything is allocated.
        if (!takeTag(Tag::String) || !takeNumber(length) || length > inputSize() - m_pos)
            return false;
        value.assign(reinterpret_cast<const char*>(input() + m_pos), static_cast<std::size_t>(length));
        m_pos += static_cast<std::size_t>(length);
        return true;
    });
}

Status MemoryFiler::readPoint2d(geom::Point2d& value) {
    return readItem([&] {
        double xy[2] = {};
        if (!takeReals(Tag::Point2d, xy, 2))
            return false;
        value = {xy[0], xy[1]};
        return true;
    });
}

Status MemoryFiler::readPoint3d(geom::Point3d& value) {
    return readItem([&] {
        double xyz[3] = {};
        if (!takeReals(Tag::Point3d, xyz, 3))
            return false;
        value = {xyz[0], xyz[1], xyz[2]};
        return true;
    });
}

Status MemoryFiler::readVector3d(geom::Vector3d& value) {
    return readItem([&] {
        double xyz[3] = {};
        if (!takeReals(Tag::Vector3d, xyz, 3))
            return false;
        value = {xyz[0], xyz[1], xyz[2]};
        return true;
    });
}

Status MemoryFiler::readScale3d(Scale3d& value) {
    return readItem([&] {
        double xyz[3] = {};
        if (!takeReals(Tag::Scale3d, xyz, 3))
            return false;
        value = {xyz[0], xyz[1], xyz[2]};
        return true;
    });
}

Status MemoryFiler::readBytes(std::vector<std::uint8_t>& value) {
    return readItem([&] {
        std::uint64_t length = 0;
        // The length must fit 32 bits and what is left of the input before anything is copied.
        if (!takeTag(Tag::Bytes) || !takeNumber(length) ||
            length > std::numeric_limits<std::uint32_t>::max() || length > inputSize() - m_pos)
            return false;
        value.assign(input() + m_pos, input() + m_pos + length);
        m_pos += static_cast<std::size_t>(length);
        return true;
    });
}

bool MemoryFiler::takeIdItem(IdKind& kind, std::uint64_t& number) {
    std::uint8_t byte = 0;
    // A kind byte above HardOwnership is damage.
    if (!takeTag(Tag::Id) || !takeRaw(&byte, sizeof byte) ||
        byte > static_cast<std::uint8_t>(IdKind::HardOwnership) || !takeNumber(number))
        return false;
    kind = static_cast<IdKind>(byte);
    return true;
}

Status MemoryFiler::readId(ObjectId& id) {
    return readItem([&] {
        IdKind kind{};
        std::uint64_t number = 0;
        if (!takeIdItem(kind, number))
            return false;
        // The kind is checked and then dropped; only the mapped id is returned.
        id = m_ids.numberToId(number);
        return true;
    });
}

// One item is skipped by reading it into a scratch value chosen by its tag. An unknown tag sets
// FilerError without moving the position.
Status MemoryFiler::passItem() {
    if (atEnd()) {
        setError(Status::FilerError);
        return status();
    }
    std::int32_t whole = 0;
    std::uint32_t count = 0;
    bool flag = false;
    double real = 0;
    std::string text;
    geom::Point2d point2d;
    geom::Point3d point3d;
    geom::Vector3d vector;
    Scale3d scale;
    std::vector<std::uint8_t> bytes;
    ObjectId id;
    std::uint16_t sixteen = 0;
    switch (static_cast<Tag>(input()[m_pos])) {
    case Tag::Int16:
    case Tag::UInt16:
        // Both 16-bit tags go through one read, since takeSixteenBits accepts either.
        return readUInt16(sixteen);
    case Tag::Int32:
        return readInt32(whole);
    case Tag::UInt32:
        return readUInt32(count);
    case Tag::Bool:
        return readBool(flag);
    case Tag::Boolean:
        return readBoolean(flag);
    case Tag::Double:
        return readDouble(real);
    case Tag::String:
        return readString(text);
    case Tag::Point2d:
        return readPoint2d(point2d);
    case Tag::Point3d:
        return readPoint3d(point3d);
    case Tag::Vector3d:
        return readVector3d(vector);
    case Tag::Scale3d:
        return readScale3d(scale);
    case Tag::Bytes:
        return readBytes(bytes);
    case Tag::Id:
        return readId(id);
    }
    setError(Status::FilerError);
    return status();
}

std::uint64_t SlotIds::idToNumber(ObjectId id, IdKind) {
    // The number is the slot's address and the kind is ignored, so numbers only mean something
    // while those slots exist.
    return reinterpret_cast<std::uintptr_t>(id.slot());
}

ObjectId SlotIds::numberToId(std::uint64_t number) {
    return ObjectId(reinterpret_cast<ObjectSlot*>(static_cast<std::uintptr_t>(number)));
}

Status readFormatNumber(DwgFiler& filer, std::int16_t newest, std::int16_t& format) {
    // A failed read leaves the format at 0.
    format = 0;
    if (filer.readInt16(format) != Status::Ok)
        return filer.status();
    // For example, with newest 3: a number of 4 asks for a placeholder without setting an error, 0
    // sets FilerError, and 2 is Ok.
    if (format > newest)
        return Status::MakeMePlaceholder;
    if (format < 1)
        filer.setError(Status::FilerError);
    return filer.status();
}

} // namespace cad
