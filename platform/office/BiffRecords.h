#pragma once
// The record layer of the legacy binary spreadsheet stream (BIFF8): records of a 2-byte type and a
// 2-byte length, records continued in CONTINUE records, and the little-endian fields and Unicode
// strings inside them. Every read is checked against the bytes present; nothing reads past them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace office::biff {

// Record types the reader decodes.
enum RecordType : std::uint16_t {
    kFormula = 0x0006,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kContinue = 0x003C,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kRString = 0x00D6,
    kXf = 0x00E0,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRk = 0x027E,
    kFormat = 0x041E,
    kBof = 0x0809,
};

struct Record {
    std::uint16_t type = 0;
    std::size_t offset = 0; // of its header in the stream
    // The record's own data followed by the data of each CONTINUE record after it.
    std::vector<std::string_view> parts;

    std::string_view data() const { return parts.front(); }
};

// Walks the records of a stream from an offset. next() gives nothing at the end of the stream and
// sets damaged() when a record's length runs past it.
class RecordReader {
public:
    RecordReader(std::string_view stream, std::size_t offset) : m_stream(stream), m_at(offset) {}

    std::optional<Record> next();
    bool damaged() const { return m_damaged; }

private:
    std::optional<std::pair<std::uint16_t, std::string_view>> raw();

    std::string_view m_stream;
    std::size_t m_at;
    bool m_damaged = false;
};

// Reads fields across the parts of a record as one run of bytes. Every read fails (returns false)
// rather than go past the last part, and a failed cursor stays failed.
class Cursor {
public:
    explicit Cursor(const Record& record) : m_parts(record.parts) {}

    bool ok() const { return m_ok; }
    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    double f64();
    void skip(std::size_t count);
    // A string with a 2-byte (BIFF8 XLUnicodeString) or 1-byte (ShortXLUnicodeString) character
    // count, its rich-text runs and phonetic data skipped; characters that go on in the next part
    // start there with a new flags byte.
    std::string unicodeString(bool shortCount = false);

private:
    bool take(std::size_t count, std::string& out);
    std::size_t leftInPart() const;

    const std::vector<std::string_view>& m_parts;
    std::size_t m_part = 0;
    std::size_t m_at = 0;
    bool m_ok = true;
};

// The double an RK value stands for: a 30-bit integer or the top of a double, optionally divided
// by 100.
double rkValue(std::uint32_t rk);

} // namespace office::biff
