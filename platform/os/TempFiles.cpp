/*
 * Builds temporary paths from the system's temporary folder, a prefix of at most three bytes with
 * its slashes removed, and a six-character template. mkstemps or mkdtemp then fills in the unique
 * part and creates the entry. Both creators return an empty string when creation fails, so callers
 * test for empty rather than for an error code.
 */
#include "os/TempFiles.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace os {

namespace {

// At most three bytes, never ending inside a UTF-8 character; no separators, so the name stays in
// the temporary folder.
std::string namePrefix(std::string_view prefix) {
    std::string name;
    for (char c : prefix) {
        if (c == '/' || c == '\\')
            continue;
        name += c;
    }
    std::size_t length = std::min<std::size_t>(name.size(), 3);
    // Backs up while the byte at the cut is a continuation byte (10xxxxxx). For "ab" followed by a
    // two-byte character, the cut at 3 falls on that character's second byte, so the prefix
    // becomes "ab".
    while (length > 0 && length < name.size() && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        --length;
    return name.substr(0, length);
}

} // namespace

std::string tempFolder() {
    std::error_code error;
    std::string folder = std::filesystem::temp_directory_path(error).string();
    // Falls back to /tmp when the filesystem library reports an error or gives an empty path.
    if (error || folder.empty())
        folder = "/tmp";
    if (!folder.ends_with('/'))
        folder += '/';
    return folder;
}

std::string createTempFile(std::string_view prefix) {
    std::string path = tempFolder() + namePrefix(prefix) + "XXXXXX.tmp";
    // The 4 tells mkstemps that the last four characters, ".tmp", follow the XXXXXX template. The
    // descriptor is closed at once because only the path is returned.
    const int descriptor = ::mkstemps(path.data(), 4);
    if (descriptor < 0)
        return {};
    ::close(descriptor);
    return path;
}

std::string createTempFolder(std::string_view prefix) {
    std::string path = tempFolder() + namePrefix(prefix) + "XXXXXX";
    if (!::mkdtemp(path.data()))
        return {};
    return path + '/';
}

} // namespace os
