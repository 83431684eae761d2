#pragma once
// What the fuzz targets share: the input written to a file for readers that take a path, and
// result-buffer chains coded as bytes for the readers of entity lists and filter lists.

#include "cad/ObjectId.h"
#include "cad/ResBuf.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fuzz {

// A file in the temporary folder holding the bytes, removed again when the object goes. The name
// is the process's own, so targets running side by side do not meet.
class InputFile {
public:
    InputFile(std::span<const std::uint8_t> bytes, const std::string& suffix);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// A path in the temporary folder for a file a reader writes (removed by the caller).
std::string outputPath(const std::string& suffix);

// A chain as bytes: each item is its group code (2 bytes, little-endian) followed by its value in
// the form the code's value type takes: a real 8 bytes, a point 24, a short 2, a long 4, an int64
// 8, a text or a binary chunk a length byte and that many bytes, an id one byte that picks one of
// the ids given (past their end: the null id); a code of no known type carries no value. Input
// that ends inside an item ends the chain before it.
cad::ResBuf* decodeChain(std::span<const std::uint8_t> bytes, const std::vector<cad::ObjectId>& ids);
// The bytes decodeChain reads back as the chain (texts and chunks cut at 255 bytes).
std::vector<std::uint8_t> encodeChain(const cad::ResBuf* chain, const std::vector<cad::ObjectId>& ids);

} // namespace fuzz
