/*
 * Collects a C stream's output in memory through open_memstream and hands the whole buffer to
 * replaceFile on commit. transcodeFile pairs this writer with an opened input file and the
 * caller's copy function.
 */
#include "os/WholeFileWriter.h"

#include "os/Files.h"

#include <cstdlib>
#include <stdio.h>

namespace os {

WholeFileWriter::WholeFileWriter(std::string_view path)
    : m_path(path), m_stream(::open_memstream(&m_buffer, &m_size)) {}

WholeFileWriter::~WholeFileWriter() {
    close();
    // Freed whether or not commit ran; close comes first because open_memstream's buffer and size
    // are final only after fclose.
    std::free(m_buffer);
}

bool WholeFileWriter::close() {
    if (!m_stream)
        return false;
    // ferror is read before fclose, since a closed stream cannot be asked; clearing m_stream makes
    // a second close return false.
    const bool failed = std::ferror(m_stream) != 0;
    const bool closed = std::fclose(m_stream) == 0;
    m_stream = nullptr;
    return closed && !failed;
}

bool WholeFileWriter::commit() {
    if (!close())
        return false;
    // A stream that took no bytes may leave m_buffer null, so an empty view is written then.
    return replaceFile(m_path, std::string_view(m_buffer ? m_buffer : "", m_size));
}

} // namespace os

namespace os {

bool transcodeFile(const char* inPath, const char* outPath,
                   const std::function<bool(std::FILE*, std::FILE*)>& code) {
    if (!inPath || !outPath)
        return false;
    const FileHandle in = openFile(inPath, "rb");
    if (!in)
        return false;
    WholeFileWriter out(outPath);
    if (!out.stream())
        return false;
    const bool complete = code(in.get(), out.stream());
    // An input that could not be read to its end leaves the output file as it was.
    return std::ferror(in.get()) == 0 && out.commit() && complete;
}

} // namespace os
