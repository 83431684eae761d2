#pragma once
// Files and folders on the local disk. Every path goes through resolvePath first, so backslashes
// count as separators and names match without regard to letter case; failures are plain false or
// empty results, never exceptions.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os {

struct FolderEntry {
    std::string name;
    bool isFolder = false; // a folder, or a link to one
    bool isLink = false;   // a symbolic link: walks and deletions do not follow it into a folder
};

bool pathExists(std::string_view path);
bool isFolder(std::string_view path);

// The entries of a folder other than "." and "..", ordered by name as the host's file system lists
// them (ASCII letters without regard to case); empty when the folder cannot be read.
std::vector<FolderEntry> listFolder(std::string_view folder);

// Creates one folder whose parent exists and may be written (for the superuser too, as replaceFile
// has it).
bool createFolder(std::string_view path);
// Removes a file, or a folder with everything in it.
bool removeTree(std::string_view path);
// Removes a file, or an empty folder.
bool removeEntry(std::string_view path);
// Removes a file this process made, named by the exact path it was made under (a scratch or
// temporary file): no case is matched and nothing is allocated, so that it serves on the way out of
// a scope when memory has run short. False for an empty path or a file that is not there.
bool removeMadeFile(const std::string& path) noexcept;
// Whether removing or emptying the path would take the file-system root or the user's home folder
// with it: the path, resolved (separators, letter case, dot segments, symbolic links), is the root,
// the home folder or a folder that holds it. True also when the path cannot be resolved.
bool holdsRootOrHome(std::string_view path);

// What tells one version of a file from another: which file it is, its size and its last write
// time. Null when the path names no file.
struct FileStamp {
    unsigned long long device = 0, inode = 0, size = 0;
    long long modifiedSeconds = 0, modifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> fileStamp(std::string_view path);
std::optional<FileStamp> fileStampNow(std::string_view path);
// Whether a version of the file with that stamp could still be changed without changing its
// stamp: it was written so recently (within the file system's coarse clock) that a write of the
// same size in the same tick would leave the stamp as it is.
bool stampMayStillChange(const FileStamp& stamp);

// While a batch is open on this thread, a path's stamp is looked at once: a run of reads of one
// settings file (a record's dozen keys) asks the file system once, not once per key. Any file
// this process replaces, removes or opens for writing through these functions while it is open
// makes every path be looked at again.
// A writer that changes a file from what it reads asks for the stamp as it is now
// (`fileStampNow`), so that it never writes back a version another program has replaced.
class StampBatch {
public:
    StampBatch();
    ~StampBatch();
    StampBatch(const StampBatch&) = delete;
    StampBatch& operator=(const StampBatch&) = delete;
};

// Whether the file may be written as replaceFile writes it: an existing file whose mode gives write
// permission (for the superuser too), or a missing one in a folder that takes new files (by the same
// rule).
bool mayWriteFile(std::string_view path);

// The read-only attribute: a file nobody may write. Null when the file's status cannot be read.
std::optional<bool> isReadOnly(std::string_view path);
bool setReadOnly(std::string_view path, bool readOnly);

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
// fopen on the resolved path; an empty handle when it does not open.
FileHandle openFile(std::string_view path, const char* mode);
// fopen on the path exactly as spelled (no case matching, no separator rewriting): for callers
// whose names may differ only in letter case, such as tests' fixtures.
FileHandle openFileAsSpelled(std::string_view path, const char* mode);

// The whole file's bytes; false when it cannot be read.
bool readFile(std::string_view path, std::string& bytes);
// Writes the file whole. The bytes go to a scratch file beside the old one, which takes the old
// one's owner and mode and is renamed over it, so a write that fails half way leaves the old file as
// it was. A symbolic link is followed and its target written. A file that may not be replaced so (its
// folder may not be written, its owner cannot be kept, it has other names) is rewritten in place,
// flushed and read back. False when the file may not be written (its mode gives no write permission,
// for the superuser too; for a new file, its folder's mode) or the write fails. Scratch files that a
// stopped process left are removed.
bool replaceFile(std::string_view path, std::string_view bytes);

// Removes the scratch files that writers no longer running left beside the file (a write stopped
// half way, its process killed); a running writer's scratch file is left alone. Writing the file
// does it first; so does reading a drawing.
void removeStaleScratchFiles(std::string_view path);

// A new, empty scratch file beside the file, named as replaceFile names its own, for a writer that
// must write a file by name before its bytes replace the file: a writer that dies leaves it where
// the next write of the file removes it. Stale scratch files of the file are removed first. Empty
// when the file's folder takes no new file.
std::string createScratchFile(std::string_view path);

// A hook for tests of writes that fail midway: while one is set, replaceFile asks it before each
// step of a write (the scratch file made, half the bytes written, all of them written, flushed,
// renamed over the old file; in place: overwritten, read back), and a step it answers true for
// fails as a disk error would, leaving the old file as it was. Null switches it off.
using WriteStepFault = bool (*)();
void setWriteStepFault(WriteStepFault fault);

} // namespace os
