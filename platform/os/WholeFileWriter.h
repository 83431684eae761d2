#pragma once
// A C stream for code that writes a file piece by piece, whose bytes reach the file whole: they
// collect in memory and go to the file through replaceFile on commit, so a write that fails leaves
// the old file as it was. Paths resolve as every path of this layer does.

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace os {

class WholeFileWriter {
public:
    explicit WholeFileWriter(std::string_view path);
    // Without a commit nothing is written.
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // The stream to write to; null when it could not be made.
    std::FILE* stream() const { return m_stream; }
    // Writes what the stream took to the file whole and closes the stream. False when there was no
    // stream, a write to it failed or the file could not be written.
    bool commit();

private:
    // Closes the stream; false when it had failed.
    bool close();

    std::string m_path;
    char* m_buffer = nullptr;
    std::size_t m_size = 0;
    std::FILE* m_stream = nullptr;
};

// Writes the output file whole from the input file through `code`, given the open input and the
// output stream, which answers whether the input was complete (what it wrote of an incomplete input
// is kept). True when both paths are given, the input opens and is read to its end without error,
// the output is written and `code` answers true. An input that cannot be read to its end leaves the
// output file as it was.
bool transcodeFile(const char* inPath, const char* outPath,
                   const std::function<bool(std::FILE*, std::FILE*)>& code);

} // namespace os
