/*
 * Gives the fuzz targets a scratch file named after the process and a byte coding of result-buffer
 * chains. Reader takes fixed-size values off the front of a span, copied in the host's byte order,
 * and length-prefixed byte runs. readValue chooses how many bytes an item's value takes from the
 * storage kind of its group code, and decodeChain links the nodes it makes in input order.
 * encodeChain walks a chain with put and putBytes into the same layout, so seeds written with it
 * decode back into that chain. InputFile and outputPath both name their files through processPath.
 */
#include "FuzzSupport.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fuzz {

namespace {

// The name depends only on the process id and the suffix, so two files with the same suffix in one
// process share a path; process 4242 with ".dwg" gives "fuzz-4242.dwg" in the temporary folder.
std::string processPath(const std::string& suffix) {
    return (std::filesystem::temp_directory_path() / ("fuzz-" + std::to_string(getpid()) + suffix)).string();
}

// Reads little-endian values off the front of the input.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    bool atEnd() const { return m_bytes.empty(); }
    // Leaves the input untouched when fewer than sizeof(T) bytes remain, so a failed take consumes
    // nothing; memcpy also keeps unaligned input from being read in place.
    template <class T> bool take(T& value) {
        if (m_bytes.size() < sizeof(T))
            return false;
        std::memcpy(&value, m_bytes.data(), sizeof(T));
        m_bytes = m_bytes.subspan(sizeof(T));
        return true;
    }
    // The length is one byte, so a run holds 0 to 255 bytes; when too few bytes follow, the length
    // byte is already gone and false ends the caller's chain anyway.
    bool takeBytes(std::string& out) {
        std::uint8_t length = 0;
        if (!take(length) || m_bytes.size() < length)
            return false;
        out.assign(reinterpret_cast<const char*>(m_bytes.data()), length);
        m_bytes = m_bytes.subspan(length);
        return true;
    }

private:
    std::span<const std::uint8_t> m_bytes;
};

template <class T> void put(std::vector<std::uint8_t>& out, T value) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

// Cuts longer runs to 255 bytes so the length fits its one byte: a 300-byte text is written as
// length 255 and its first 255 bytes.
void putBytes(std::vector<std::uint8_t>& out, const char* data, std::size_t size) {
    const std::size_t length = std::min<std::size_t>(size, 255);
    out.push_back(static_cast<std::uint8_t>(length));
    out.insert(out.end(), data, data + length);
}

// Reads one item's value into the node; false when the input ends first.
bool readValue(Reader& in, cad::ResBuf* rb, const std::vector<cad::ObjectId>& ids) {
    cad::ResBuf::Value& value = rb->resval;
    switch (cad::rbStorageOf(rb->restype)) {
    case cad::RbStorage::None:
        return true;
    case cad::RbStorage::Real:
        return in.take(value.rreal);
    case cad::RbStorage::Point:
        // A point is three doubles, 24 bytes; if one is missing, the coordinates already read stay
        // in the node.
        return in.take(value.rpoint[0]) && in.take(value.rpoint[1]) && in.take(value.rpoint[2]);
    case cad::RbStorage::Short:
        return in.take(value.rint);
    case cad::RbStorage::Long:
        return in.take(value.rlong);
    case cad::RbStorage::Int64:
        return in.take(value.rint64);
    case cad::RbStorage::Text: {
        std::string text;
        if (!in.takeBytes(text))
            return false;
        cad::setRbString(rb, text);
        return true;
    }
    case cad::RbStorage::Id: {
        std::uint8_t index = 0;
        if (!in.take(index))
            return false;
        // An index past the list gives the null id: with 10 ids, byte 200 reads as the null id.
        value.rlname = index < ids.size() ? ids[index] : cad::ObjectId();
        return true;
    }
    case cad::RbStorage::Binary: {
        std::string chunk;
        if (!in.takeBytes(chunk))
            return false;
        cad::setRbBinary(rb, chunk.data(), static_cast<int>(chunk.size()));
        return true;
    }
    }
    return true;
}

} // namespace

// Truncates, so a file left at the same path earlier in this process is replaced rather than
// appended to.
InputFile::InputFile(std::span<const std::uint8_t> bytes, const std::string& suffix)
    : m_path(processPath(suffix)) {
    std::ofstream(m_path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

InputFile::~InputFile() {
    // Removal errors go into this code instead of throwing, since the destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
}

std::string outputPath(const std::string& suffix) {
    return processPath(suffix);
}

// tail always points at the link to fill next, first head and then each node's rbnext, so nodes
// are appended without walking the chain; the result is null for fewer than two bytes.
cad::ResBuf* decodeChain(std::span<const std::uint8_t> bytes, const std::vector<cad::ObjectId>& ids) {
    Reader in(bytes);
    cad::ResBuf* head = nullptr;
    cad::ResBuf** tail = &head;
    std::int16_t code = 0;
    while (in.take(code)) {
        cad::ResBuf* rb = cad::newRb(code);
        // A node whose value is cut short is released rather than linked, so the chain keeps only
        // whole items.
        if (!readValue(in, rb, ids)) {
            cad::relRb(rb);
            break;
        }
        *tail = rb;
        tail = &rb->rbnext;
    }
    return head;
}

std::vector<std::uint8_t> encodeChain(const cad::ResBuf* chain, const std::vector<cad::ObjectId>& ids) {
    std::vector<std::uint8_t> out;
    for (; chain; chain = chain->rbnext) {
        put(out, static_cast<std::int16_t>(chain->restype));
        const cad::ResBuf::Value& value = chain->resval;
        switch (cad::rbStorageOf(chain->restype)) {
        case cad::RbStorage::None:
            break;
        case cad::RbStorage::Real:
            put(out, value.rreal);
            break;
        case cad::RbStorage::Point:
            for (double coordinate : value.rpoint)
                put(out, coordinate);
            break;
        case cad::RbStorage::Short:
            put(out, value.rint);
            break;
        case cad::RbStorage::Long:
            put(out, value.rlong);
            break;
        case cad::RbStorage::Int64:
            put(out, value.rint64);
            break;
        case cad::RbStorage::Text: {
            // A null text is written as an empty one, a single length byte of 0.
            const char* text = value.rstring ? value.rstring : "";
            putBytes(out, text, std::strlen(text));
            break;
        }
        case cad::RbStorage::Id: {
            const auto found = std::find(ids.begin(), ids.end(), value.rlname);
            // An id not among ids is written as their count capped at 255, which decodes to the
            // null id as long as there are at most 255 ids; with 300 ids the cap 255 would pick
            // ids[255] instead.
            out.push_back(static_cast<std::uint8_t>(std::min<std::ptrdiff_t>(found - ids.begin(), 255)));
            break;
        }
        case cad::RbStorage::Binary:
            // A negative chunk length is written as an empty chunk.
            putBytes(out, value.rbinary.buf, value.rbinary.clen > 0 ? value.rbinary.clen : 0);
            break;
        }
    }
    return out;
}

} // namespace fuzz
