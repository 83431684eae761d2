#include "os/Files.h"

#include "os/AsciiCase.h"
#include "os/Paths.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace os {

namespace {

constexpr auto kAnyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

bool listedBefore(const FolderEntry& a, const FolderEntry& b) {
    const std::string upperA = upperAscii(a.name);
    const std::string upperB = upperAscii(b.name);
    return upperA != upperB ? upperA < upperB : a.name < b.name;
}

} // namespace

bool pathExists(std::string_view path) {
    std::error_code error;
    return fs::exists(resolvePath(path), error);
}

bool isFolder(std::string_view path) {
    std::error_code error;
    return fs::is_directory(resolvePath(path), error);
}

std::vector<FolderEntry> listFolder(std::string_view folder) {
    std::vector<FolderEntry> entries;
    std::error_code error;
    fs::directory_iterator it(resolvePath(folder), error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code typeError;
        entries.push_back(
            {it->path().filename().string(), it->is_directory(typeError), it->is_symlink(typeError)});
    }
    std::ranges::sort(entries, listedBefore);
    return entries;
}

bool createFolder(std::string_view path) {
    std::error_code error;
    return fs::create_directory(resolvePath(path), error) && !error;
}

bool removeTree(std::string_view path) {
    std::error_code error;
    return fs::remove_all(resolvePath(path), error) > 0 && !error;
}

bool removeEntry(std::string_view path) {
    std::error_code error;
    return fs::remove(resolvePath(path), error) && !error;
}

std::optional<bool> isReadOnly(std::string_view path) {
    std::error_code error;
    const fs::file_status status = fs::status(resolvePath(path), error);
    if (error)
        return std::nullopt;
    return (status.permissions() & kAnyWrite) == fs::perms::none;
}

bool setReadOnly(std::string_view path, bool readOnly) {
    std::error_code error;
    if (readOnly)
        fs::permissions(resolvePath(path), kAnyWrite, fs::perm_options::remove, error);
    else
        fs::permissions(resolvePath(path), fs::perms::owner_write, fs::perm_options::add, error);
    return !error;
}

FileHandle openFile(std::string_view path, const char* mode) {
    return FileHandle(std::fopen(resolvePath(path).c_str(), mode), &std::fclose);
}

bool readFile(std::string_view path, std::string& bytes) {
    FileHandle file = openFile(path, "rb");
    if (!file)
        return false;
    bytes.clear();
    char buffer[65536];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.append(buffer, count);
    return std::ferror(file.get()) == 0;
}

bool replaceFile(std::string_view path, std::string_view bytes) {
    const std::string target = resolvePath(path);
    // The new file keeps the old one's permissions; a read-only file is not replaced.
    struct stat old {};
    mode_t mode = 0;
    if (::stat(target.c_str(), &old) == 0) {
        if (isReadOnly(target).value_or(true))
            return false;
        mode = old.st_mode & 07777;
    } else {
        mode = ::umask(0);
        ::umask(mode);
        mode = 0666 & ~mode;
    }
    std::string scratch = target + ".XXXXXX";
    const int descriptor = ::mkstemp(scratch.data());
    if (descriptor < 0)
        return false;
    FileHandle file(::fdopen(descriptor, "wb"), &std::fclose);
    if (!file) {
        ::close(descriptor);
        ::unlink(scratch.c_str());
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
                         std::fflush(file.get()) == 0 && ::fsync(descriptor) == 0;
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed || ::chmod(scratch.c_str(), mode) != 0 ||
        std::rename(scratch.c_str(), target.c_str()) != 0) {
        ::unlink(scratch.c_str());
        return false;
    }
    return true;
}

} // namespace os
