/*
 * Splits a BIFF8 byte stream into records, each gathered with the CONTINUE records after it, and
 * reads little-endian fields and strings from those pieces. RecordReader::next() looks at headers
 * through raw(), which never moves the offset, so a record of another type after a run of
 * CONTINUEs is left for the next call. A Cursor walks the parts of one record as if they were
 * joined; it refers to the record's parts vector, so the Record must outlive the Cursor.
 */
#include "office/BiffRecords.h"

#include "os/Utf16.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace office::biff {

namespace {

constexpr std::size_t kHeaderSize = 4;

// The first byte is the low one: bytes 0x34 then 0x12 give 0x1234.
std::uint16_t le16(const char* p) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1])
                                                                             << 8);
}

} // namespace

std::optional<std::pair<std::uint16_t, std::string_view>> RecordReader::raw() {
    if (m_at >= m_stream.size())
        return std::nullopt;
    // The subtraction is only reached once m_at is below the size, so it cannot wrap; a stream
    // that ends with three header bytes left counts as damaged, not finished.
    if (m_stream.size() - m_at < kHeaderSize) {
        m_damaged = true;
        return std::nullopt;
    }
    const std::uint16_t type = le16(m_stream.data() + m_at);
    const std::size_t length = le16(m_stream.data() + m_at + 2);
    if (m_stream.size() - m_at - kHeaderSize < length) {
        m_damaged = true;
        return std::nullopt;
    }
    const std::string_view data = m_stream.substr(m_at + kHeaderSize, length);
    return std::pair{type, data};
}

std::optional<Record> RecordReader::next() {
    if (m_damaged)
        return std::nullopt;
    const std::size_t offset = m_at;
    const auto first = raw();
    if (!first)
        return std::nullopt;
    Record record{first->first, offset, {first->second}};
    // The offset moves only after the record has been accepted; the loop below then claims each
    // following CONTINUE in turn.
    m_at += kHeaderSize + first->second.size();
    // A record longer than the format allows goes on in CONTINUE records right after it.
    while (const auto more = raw()) {
        if (more->first != kContinue)
            break;
        record.parts.push_back(more->second);
        m_at += kHeaderSize + more->second.size();
    }
    // A CONTINUE cut short sets m_damaged inside raw(), and the whole record is then dropped
    // instead of being returned with parts missing.
    if (m_damaged)
        return std::nullopt;
    return record;
}

std::size_t Cursor::leftInPart() const {
    return m_part < m_parts.size() ? m_parts[m_part].size() - m_at : 0;
}

bool Cursor::take(std::size_t count, std::string& out) {
    while (m_ok && count > 0) {
        if (m_part >= m_parts.size()) {
            m_ok = false;
            break;
        }
        const std::size_t n = std::min(count, leftInPart());
        out.append(m_parts[m_part].substr(m_at, n));
        m_at += n;
        count -= n;
        // The cursor moves on only while bytes are still wanted, so a read that ends exactly at a
        // part's end leaves m_at there; unicodeString relies on this to see the boundary through
        // leftInPart() and read the repeated flags byte.
        if (leftInPart() == 0 && count > 0) {
            ++m_part;
            m_at = 0;
        }
    }
    return m_ok;
}

std::uint8_t Cursor::u8() {
    std::string bytes;
    return take(1, bytes) ? static_cast<std::uint8_t>(bytes[0]) : 0;
}

std::uint16_t Cursor::u16() {
    std::string bytes;
    return take(2, bytes) ? le16(bytes.data()) : 0;
}

std::uint32_t Cursor::u32() {
    std::string bytes;
    if (!take(4, bytes))
        return 0;
    return static_cast<std::uint32_t>(le16(bytes.data())) | static_cast<std::uint32_t>(le16(bytes.data() + 2))
                                                                << 16;
}

double Cursor::f64() {
    std::string bytes;
    if (!take(8, bytes))
        return 0;
    std::uint64_t bits = 0;
    // Bytes are folded from the last to the first, so byte 7 becomes the most significant and the
    // 64 bits keep the stored order of a little-endian double.
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    return std::bit_cast<double>(bits);
}

void Cursor::skip(std::size_t count) {
    std::string ignored;
    // In steps, so a forged count never makes a large buffer.
    while (m_ok && count > 0) {
        const std::size_t step = std::min<std::size_t>(count, 4096);
        ignored.clear();
        take(step, ignored);
        count -= step;
    }
}

std::string Cursor::unicodeString(bool shortCount) {
    std::size_t count = shortCount ? u8() : u16();
    std::uint8_t flags = u8();
    // The run count and phonetic size come before the characters, and their data after them, so
    // both are read here and skipped once the text is done: 4 bytes per run, then the phonetic
    // block.
    const std::uint16_t runs = (flags & 0x08) ? u16() : 0;
    const std::uint32_t phonetic = (flags & 0x04) ? u32() : 0;
    std::u16string text;
    while (m_ok && count > 0) {
        // Example: ten one-byte characters with six bytes left in this part take those six; the
        // next part then starts with a flags byte, and if it sets 0x01 the last four characters
        // take eight bytes.
        if (leftInPart() == 0) {
            // The characters go on in the next part, which repeats the flags byte first.
            if (++m_part >= m_parts.size()) {
                m_ok = false;
                break;
            }
            m_at = 0;
            flags = u8();
            continue;
        }
        const std::size_t width = (flags & 0x01) ? 2 : 1;
        const std::size_t n = std::min(count, leftInPart() / width);
        if (n == 0) { // half a character left in this part
            m_ok = false;
            break;
        }
        const std::string_view bytes = m_parts[m_part].substr(m_at, n * width);
        for (std::size_t i = 0; i < n; ++i)
            text += width == 2 ? static_cast<char16_t>(le16(bytes.data() + 2 * i))
                               : static_cast<char16_t>(static_cast<unsigned char>(bytes[i]));
        m_at += n * width;
        count -= n;
    }
    skip(std::size_t{runs} * 4);
    skip(phonetic);
    return m_ok ? os::utf16ToUtf8(text) : std::string();
}

double rkValue(std::uint32_t rk) {
    double value = 0;
    if (rk & 0x02) {
        // Example: rk 0x193 has 0x02 set, and the signed shift gives 100, keeping the sign of
        // negative values; 0x01 is also set, so the result is 1.0.
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        // Otherwise the upper 30 bits become the high half of the double, with the low 32 bits
        // zero.
        value = std::bit_cast<double>(static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32);
    }
    return (rk & 0x01) ? value / 100 : value;
}

} // namespace office::biff
