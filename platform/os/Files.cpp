#include "os/Files.h"

#include "os/AsciiCase.h"
#include "os/Paths.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace os {

namespace {

constexpr auto kAnyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

WriteStepFault writeStepFault = nullptr;

// Whether the next step of a write is to fail (only ever while a test hook is set).
bool stepFails() {
    return writeStepFault && writeStepFault();
}

bool listedBefore(const FolderEntry& a, const FolderEntry& b) {
    const std::string upperA = upperAscii(a.name);
    const std::string upperB = upperAscii(b.name);
    return upperA != upperB ? upperA < upperB : a.name < b.name;
}

// Follows a chain of symbolic links to the path it leads to, which need not exist yet, so a write
// changes the file a link shares instead of putting a plain file in the link's place. Empty for a
// chain that does not end.
std::string linkTarget(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            return path;
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            return {};
        path = target.is_absolute() ? target.string() : (fs::path(path).parent_path() / target).string();
    }
    return {};
}

std::string folderOf(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

std::string entryPath(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.ends_with('/') ? folder + name : folder + "/" + name;
}

// The system's permission check, and the mode's write bits as well: the superuser passes the check
// whatever the mode, yet a file or folder nobody may write is not written here by anyone.
bool mayWrite(const std::string& path, const struct stat& status, int permission) {
    return ::access(path.c_str(), permission) == 0 && (status.st_mode & 0222) != 0;
}

// Whether a new entry may be made in the folder, by the same rule.
bool takesNewEntries(const std::string& folder) {
    struct stat status {};
    return ::stat(folder.c_str(), &status) == 0 && mayWrite(folder, status, W_OK | X_OK);
}

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Scratch files are named after the file and the process writing them: "<name>.~<pid>-XXXXXX".
constexpr std::string_view kScratchMark = ".~";

std::string scratchTemplate(const std::string& target) {
    return target + std::string(kScratchMark) + std::to_string(::getpid()) + "-XXXXXX";
}

} // namespace

void removeStaleScratchFiles(std::string_view path) {
    const std::string target = linkTarget(resolvePath(path));
    if (target.empty())
        return;
    const std::string folder = folderOf(target);
    const std::string prefix = fs::path(target).filename().string() + std::string(kScratchMark);
    for (const std::string& entry : folderEntryNames(folder)) {
        if (!entry.starts_with(prefix))
            continue;
        const std::string_view rest = std::string_view(entry).substr(prefix.size());
        const std::size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string_view::npos || rest.size() - dash - 1 != 6 ||
            !std::ranges::all_of(rest.substr(0, dash), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const long pid = std::strtol(std::string(rest.substr(0, dash)).c_str(), nullptr, 10);
        const bool running =
            pid > 0 && pid <= INT_MAX && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH);
        const std::string scratch = entryPath(folder, entry);
        struct stat found {};
        if (!running && ::lstat(scratch.c_str(), &found) == 0 && S_ISREG(found.st_mode))
            ::unlink(scratch.c_str());
    }
}

std::string createScratchFile(std::string_view path) {
    const std::string target = linkTarget(resolvePath(path));
    if (target.empty())
        return {};
    removeStaleScratchFiles(target);
    if (!takesNewEntries(folderOf(target)))
        return {};
    std::string scratch = scratchTemplate(target);
    const int descriptor = ::mkstemp(scratch.data());
    if (descriptor < 0)
        return {};
    ::close(descriptor);
    return scratch;
}

namespace {

enum class Replacement { Done, Failed, NotPossible };

// Writes the bytes to a scratch file beside the target and renames it over the target, so a write
// that fails half way leaves the old file as it was. The new file takes the old one's owner and mode;
// NotPossible when no scratch file can be made or it cannot take the old file's owner.
Replacement replaceByRename(const std::string& target, const std::string& folder, std::string_view bytes,
                            const struct stat* old) {
    mode_t mode = 0;
    if (old) {
        mode = old->st_mode & 07777;
    } else {
        mode = ::umask(0);
        ::umask(mode);
        mode = 0666 & ~mode;
    }
    if (stepFails())
        return Replacement::Failed;
    std::string scratch = scratchTemplate(target);
    const int descriptor = ::mkstemp(scratch.data());
    if (descriptor < 0)
        return old ? Replacement::NotPossible : Replacement::Failed;
    struct stat made {};
    const bool ownerKept = !old || (::fstat(descriptor, &made) == 0 &&
                                    ((made.st_uid == old->st_uid && made.st_gid == old->st_gid) ||
                                     ::fchown(descriptor, old->st_uid, old->st_gid) == 0));
    if (!ownerKept) {
        ::close(descriptor);
        ::unlink(scratch.c_str());
        return Replacement::NotPossible;
    }
    const std::size_t half = bytes.size() / 2;
    const bool written = writeAll(descriptor, bytes.substr(0, half)) && !stepFails() &&
                         writeAll(descriptor, bytes.substr(half)) && !stepFails() &&
                         ::fchmod(descriptor, mode) == 0 && ::fsync(descriptor) == 0 && !stepFails();
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed || stepFails() || std::rename(scratch.c_str(), target.c_str()) != 0) {
        ::unlink(scratch.c_str());
        return Replacement::Failed;
    }
    // The rename itself lasts once the folder is on disk too.
    const int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor >= 0) {
        ::fsync(folderDescriptor);
        ::close(folderDescriptor);
    }
    return Replacement::Done;
}

bool overwrite(const std::string& target, std::string_view bytes) {
    const int descriptor = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool written = writeAll(descriptor, bytes) &&
                         ::ftruncate(descriptor, static_cast<off_t>(bytes.size())) == 0 &&
                         ::fsync(descriptor) == 0;
    return ::close(descriptor) == 0 && written;
}

// Whether the file holds exactly these bytes, read through a buffer of its own: nothing is
// allocated, so that a check made after a file was overwritten cannot throw.
bool holdsBytes(const std::string& target, std::string_view bytes) {
    const int descriptor = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    char buffer[65536];
    bool same = true;
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            same = got == 0 && bytes.empty();
            break;
        }
        const auto size = static_cast<std::size_t>(got);
        if (size > bytes.size() || std::memcmp(buffer, bytes.data(), size) != 0) {
            same = false;
            break;
        }
        bytes.remove_prefix(size);
    }
    ::close(descriptor);
    return same;
}

// Rewrites the file where it is, for a file that cannot be replaced by another one: the whole
// content, flushed and read back. When that does not give the bytes back, the old content is put
// back as far as it can be. Nothing is allocated once the file is overwritten, so that the write
// either stands or has given the old content back.
bool rewriteInPlace(const std::string& target, std::string_view bytes) {
    std::string before;
    if (!readFile(target, before))
        return false;
    if (!stepFails() && overwrite(target, bytes) && !stepFails() && holdsBytes(target, bytes))
        return true;
    overwrite(target, before);
    return false;
}

// The resolved path as a text without a trailing separator ("/" for the root); empty when it cannot
// be resolved.
std::string resolvedFolderText(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error)
        return {};
    std::string resolved = fs::weakly_canonical(absolute, error).lexically_normal().string();
    if (error || resolved.empty())
        return {};
    while (resolved.size() > 1 && resolved.ends_with('/'))
        resolved.pop_back();
    return resolved;
}

// The user's home folder as the environment names it and as the account gives it.
std::vector<std::string> homeFolders() {
    std::vector<std::string> homes;
    if (const char* home = std::getenv("HOME"); home && *home)
        homes.push_back(resolvedFolderText(home));
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir && *account->pw_dir)
        homes.push_back(resolvedFolderText(account->pw_dir));
    return homes;
}

} // namespace

bool pathExists(std::string_view path) {
    std::error_code error;
    return fs::exists(resolvePath(path), error);
}

namespace {

// The stamps looked at in the open batches of this thread.
struct StampMemo {
    int openBatches = 0;
    std::map<std::string, std::optional<FileStamp>, std::less<>> stamps;
};

StampMemo& stampMemo() {
    thread_local StampMemo memo;
    return memo;
}

void forgetStamps() {
    stampMemo().stamps.clear();
}

} // namespace

std::optional<FileStamp> fileStampNow(std::string_view path) {
    struct stat status {};
    if (::stat(resolvePath(path).c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileStamp{
        static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino),
        static_cast<unsigned long long>(status.st_size), static_cast<long long>(status.st_mtim.tv_sec),
        static_cast<long long>(status.st_mtim.tv_nsec)};
}

StampBatch::StampBatch() {
    ++stampMemo().openBatches;
}

StampBatch::~StampBatch() {
    if (--stampMemo().openBatches == 0)
        forgetStamps();
}

std::optional<FileStamp> fileStamp(std::string_view path) {
    StampMemo& memo = stampMemo();
    if (memo.openBatches == 0)
        return fileStampNow(path);
    if (const auto known = memo.stamps.find(path); known != memo.stamps.end())
        return known->second;
    const std::optional<FileStamp> stamp = fileStampNow(path);
    memo.stamps.emplace(std::string(path), stamp);
    return stamp;
}

bool stampMayStillChange(const FileStamp& stamp) {
    // File times come from the kernel's coarse clock (a few milliseconds a tick); a second is far
    // beyond it. This is the real time, not the host's clock, which tests may fix.
    constexpr long long kMarginSeconds = 2;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - stamp.modifiedSeconds < kMarginSeconds;
}

bool isFolder(std::string_view path) {
    std::error_code error;
    return fs::is_directory(resolvePath(path), error);
}

std::vector<FolderEntry> listFolder(std::string_view folder) {
    std::vector<FolderEntry> entries;
    const std::string resolved = resolvePath(folder);
    for (std::string& name : folderEntryNames(resolved)) {
        const std::string path = entryPath(resolved, name);
        struct stat link {};
        struct stat target {};
        const bool isLink = ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
        const bool isFolder = ::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
        entries.push_back({std::move(name), isFolder, isLink});
    }
    std::ranges::sort(entries, listedBefore);
    return entries;
}

bool createFolder(std::string_view path) {
    forgetStamps();
    fs::path folder = resolvePath(path);
    if (!folder.has_filename()) // a trailing separator
        folder = folder.parent_path();
    std::error_code error;
    return takesNewEntries(folderOf(folder.string())) && fs::create_directory(folder, error) && !error;
}

bool removeTree(std::string_view path) {
    forgetStamps();
    std::error_code error;
    return fs::remove_all(resolvePath(path), error) > 0 && !error;
}

bool removeEntry(std::string_view path) {
    forgetStamps();
    std::error_code error;
    return fs::remove(resolvePath(path), error) && !error;
}

bool removeMadeFile(const std::string& path) noexcept {
    if (path.empty())
        return false;
    forgetStamps();
    return ::unlink(path.c_str()) == 0;
}

bool holdsRootOrHome(std::string_view path) {
    const std::string resolved = resolvedFolderText(resolvePath(path));
    if (resolved.empty() || resolved == "/")
        return true;
    return std::ranges::any_of(homeFolders(), [&resolved](const std::string& home) {
        return home == resolved || home.starts_with(resolved + '/');
    });
}

bool mayWriteFile(std::string_view path) {
    const std::string target = linkTarget(resolvePath(path));
    if (target.empty())
        return false;
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0)
        return errno == ENOENT && takesNewEntries(folderOf(target));
    return mayWrite(target, status, W_OK);
}

std::optional<bool> isReadOnly(std::string_view path) {
    std::error_code error;
    const fs::file_status status = fs::status(resolvePath(path), error);
    if (error)
        return std::nullopt;
    return (status.permissions() & kAnyWrite) == fs::perms::none;
}

bool setReadOnly(std::string_view path, bool readOnly) {
    forgetStamps();
    std::error_code error;
    if (readOnly)
        fs::permissions(resolvePath(path), kAnyWrite, fs::perm_options::remove, error);
    else
        fs::permissions(resolvePath(path), fs::perms::owner_write, fs::perm_options::add, error);
    return !error;
}

FileHandle openFile(std::string_view path, const char* mode) {
    return openFileAsSpelled(resolvePath(path), mode);
}

FileHandle openFileAsSpelled(std::string_view path, const char* mode) {
    if (std::string_view(mode).find_first_of("wa+") != std::string_view::npos)
        forgetStamps();
    return FileHandle(std::fopen(std::string(path).c_str(), mode), &std::fclose);
}

bool readFile(std::string_view path, std::string& bytes) {
    FileHandle file = openFile(path, "rb");
    if (!file)
        return false;
    bytes.clear();
    // A regular file is read in one go into a buffer of its size; a file that grows meanwhile, or
    // one whose size is not known (a pipe), is read on in chunks.
    struct stat info {};
    if (::fstat(::fileno(file.get()), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
        // A large buffer asks for huge pages before it is first touched: filling it then takes a
        // few page faults instead of thousands. Only a hint; nothing changes where it is not taken.
        constexpr std::uintptr_t kHugePage = std::uintptr_t(1) << 21;
        const auto first =
            (reinterpret_cast<std::uintptr_t>(bytes.data()) + kHugePage - 1) & ~(kHugePage - 1);
        const auto last =
            (reinterpret_cast<std::uintptr_t>(bytes.data()) + bytes.capacity()) & ~(kHugePage - 1);
        if (last > first)
            ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
        bytes.resize(static_cast<std::size_t>(info.st_size));
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    }
    char buffer[65536];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.append(buffer, count);
    return std::ferror(file.get()) == 0;
}

void setWriteStepFault(WriteStepFault fault) {
    writeStepFault = fault;
}

bool replaceFile(std::string_view path, std::string_view bytes) {
    forgetStamps();
    const std::string target = linkTarget(resolvePath(path));
    if (target.empty())
        return false;
    const std::string folder = folderOf(target);
    removeStaleScratchFiles(target);
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0)
        return errno == ENOENT && takesNewEntries(folder) &&
               replaceByRename(target, folder, bytes, nullptr) == Replacement::Done;
    if (!S_ISREG(old.st_mode) || !mayWrite(target, old, W_OK))
        return false;
    // A file with other names (hard links) keeps its identity, as one in a folder that may not change.
    struct stat parent {};
    if (old.st_nlink == 1 && ::stat(folder.c_str(), &parent) == 0 && mayWrite(folder, parent, W_OK | X_OK)) {
        const Replacement replaced = replaceByRename(target, folder, bytes, &old);
        if (replaced != Replacement::NotPossible)
            return replaced == Replacement::Done;
    }
    return rewriteInPlace(target, bytes);
}

} // namespace os
