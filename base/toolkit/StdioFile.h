#pragma once
// A C stream that closes itself, for the file-to-file operations of the toolkit.

#include <cstdio>
#include <memory>

namespace trelmo::toolkit {

using StdioFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// An empty handle when the path is null or the file does not open.
inline StdioFile openStdioFile(const char* path, const char* mode) {
    return StdioFile(path ? std::fopen(path, mode) : nullptr, &std::fclose);
}

// Closes a stream that was written to; false when a write or the close failed.
inline bool closeWrittenFile(StdioFile file) {
    const bool writeFailed = std::ferror(file.get()) != 0;
    return std::fclose(file.release()) == 0 && !writeFailed;
}

} // namespace trelmo::toolkit
