#include "services/CKQFile.h"

#include "services/WhiteSpace.h"

#include "os/AsciiCase.h"
#include "os/FileError.h"
#include "os/Files.h"
#include "os/ModulePath.h"
#include "os/Paths.h"
#include "os/TempFiles.h"
#include "os/Wildcard.h"
#include "ui/MessageBox.h"

#include <deque>
#include <filesystem>

namespace {

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// Folder texts handed out use "/"; a separator run is kept as it is, since callers count them.
std::string withSlashes(std::string path) {
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

std::string withTrailingSeparator(std::string folder) {
    if (folder.empty() || !isSeparator(folder.back()))
        folder += '/';
    return folder;
}

// The parts of a path as the C run time splits it: an optional drive ("C:"), the folder up to its
// last separator, the file name and the extension from the name's last dot.
struct PathParts {
    std::string drive;
    std::string folder;
    std::string name;
    std::string ext;
};

PathParts splitPath(std::string_view path) {
    PathParts parts;
    if (path.size() >= 2 && path[1] == ':') {
        parts.drive = path.substr(0, 2);
        path.remove_prefix(2);
    }
    std::size_t nameStart = 0;
    for (std::size_t i = 0; i < path.size(); ++i)
        if (isSeparator(path[i]))
            nameStart = i + 1;
    parts.folder = path.substr(0, nameStart);
    const std::string_view file = path.substr(nameStart);
    const std::size_t dot = file.rfind('.');
    parts.name = file.substr(0, dot);
    if (dot != std::string_view::npos)
        parts.ext = file.substr(dot);
    return parts;
}

// A path that is empty, or whose removal would take the file-system root or the user's home with it
// ("/.", "/tmp/..", a link to the home folder), is never deleted or emptied.
bool isProtected(const std::string& path) {
    const std::string_view trimmed = trelmo::services::trimmedView(path);
    return trimmed.empty() || os::holdsRootOrHome(trimmed);
}

// The entries of the folder that are files (or links to files) matching the pattern. Only entry
// names are matched, so a pattern holding separators or ".." never reaches outside the folder.
cad::StringArray matchingFiles(const std::string& folder, const std::string& pattern) {
    cad::StringArray names;
    for (const os::FolderEntry& entry : os::listFolder(withTrailingSeparator(folder)))
        if (!entry.isFolder && os::matchesWildcard(entry.name, pattern))
            names.push_back(entry.name);
    return names;
}

// The first line of a file, read as far as 4096 bytes: shape fonts are binary after their header.
std::string firstLine(const std::string& path) {
    os::FileHandle file = os::openFile(path, "rb");
    if (!file)
        return {};
    char buffer[4096];
    const std::size_t count = std::fread(buffer, 1, sizeof buffer, file.get());
    const std::string_view head(buffer, count);
    return std::string(head.substr(0, head.find('\n')));
}

} // namespace

int CKQFile::SetFileReadOnly(const char* path, int readOnly) {
    if (!path || !os::isReadOnly(path))
        return 0;
    if (!os::setReadOnly(path, readOnly != 0))
        throw os::FileError(path, "the file's attributes cannot be written");
    return 1;
}

int CKQFile::ifhasFile(const std::string& path) {
    return os::pathExists(path) ? 1 : 0;
}

int CKQFile::DeleteFileA(const std::string& path) {
    if (isProtected(path))
        return 0;
    return os::removeTree(path) ? 1 : 0;
}

int CKQFile::IsPath(const std::string& path) {
    const std::string slashed = withSlashes(path);
    if (!slashed.starts_with('/'))
        return 0;
    return std::filesystem::path(slashed).lexically_normal().string() == slashed ? 1 : 0;
}

int CKQFile::DeleteDir(const std::string& path, int isFile) {
    if (isFile)
        return DeleteFileA(path);
    if (isProtected(path))
        return 0;
    const std::string folder = withTrailingSeparator(withSlashes(path));
    for (const os::FolderEntry& entry : os::listFolder(folder)) {
        const std::string sub = folder + entry.name;
        // A link is removed as a link; what it points to is not this folder's to empty.
        if (entry.isFolder && !entry.isLink) {
            DeleteDir(sub, 0);
            os::removeEntry(sub);
            continue;
        }
        try {
            if (!entry.isLink)
                SetFileReadOnly(sub.c_str(), 0);
            if (!os::removeEntry(sub))
                throw os::FileError(sub, "cannot be removed");
        } catch (const os::FileError& error) {
            ui::messageBox(error.what(), {}, ui::Buttons::Ok, ui::Icon::Warning);
        }
    }
    return 1;
}

std::string CKQFile::GetNameFromFileName(const std::string& path) {
    const PathParts parts = splitPath(path);
    return parts.name + parts.ext;
}

std::string CKQFile::GetPathFromFileName(const std::string& path) {
    const PathParts parts = splitPath(path);
    return withTrailingSeparator(withSlashes(parts.drive + parts.folder));
}

void CKQFile::AddDirSep(std::string& path) {
    if (path.empty())
        return;
    while (!path.empty() && isSeparator(path.back()))
        path.pop_back();
    path = withSlashes(path) + '/';
}

std::string CKQFile::GetFileName(const char* path) {
    return path ? GetNameFromFileName(path) : std::string();
}

std::string CKQFile::GetFileNameNOex(const char* path) {
    return path ? splitPath(path).name : std::string();
}

std::string CKQFile::GetFileExt(const char* path) {
    return path ? splitPath(path).ext : std::string();
}

int CKQFile::GetAllFilesInPath(cad::StringArray& out, const std::string& folder, const std::string& ext,
                               int recurse) {
    if (!IsPath(folder))
        return static_cast<int>(out.size());
    std::deque<std::string> queue{withTrailingSeparator(withSlashes(folder))};
    while (!queue.empty()) {
        const std::string current = std::move(queue.front());
        queue.pop_front();
        for (const os::FolderEntry& entry : os::listFolder(current)) {
            // Links to folders are not walked into, so a link cycle cannot make the walk endless.
            if (entry.isFolder && recurse && !entry.isLink) {
                queue.push_back(current + entry.name + '/');
                continue;
            }
            const std::size_t dot = entry.name.rfind('.');
            const std::string entryExt =
                dot == std::string::npos ? std::string() : entry.name.substr(dot + 1);
            if (ext == "*.*" || os::equalsIgnoringCase(entryExt, ext))
                out.push_back(current + entry.name);
        }
    }
    return static_cast<int>(out.size());
}

int CKQFile::FindFile(cad::StringArray& out, const std::string& folder, const std::string& pattern) {
    out = matchingFiles(folder, pattern);
    return static_cast<int>(out.size());
}

int CKQFile::FindFileNOex(cad::StringArray& out, const std::string& folder, const std::string& pattern) {
    out.clear();
    for (const std::string& name : matchingFiles(folder, pattern))
        out.push_back(name.substr(0, name.rfind('.')));
    return static_cast<int>(out.size());
}

int CKQFile::FinePath(cad::StringArray& out, const std::string& folder) {
    out.clear();
    for (const os::FolderEntry& entry : os::listFolder(withTrailingSeparator(folder)))
        if (entry.isFolder)
            out.push_back(entry.name.substr(0, entry.name.rfind('.')));
    return static_cast<int>(out.size());
}

int CKQFile::CreateDir(const std::string& path) {
    const std::string trimmed = trelmo::services::trimmed(path);
    if (!IsPath(trimmed))
        return 0;
    // Levels end at each separator after a name: "/x", "/x/y", "/x/y/z".
    const std::string normal = withSlashes(trimmed);
    for (std::size_t end = 1; end <= normal.size(); ++end) {
        if ((end < normal.size() && normal[end] != '/') || normal[end - 1] == '/')
            continue;
        const std::string level = normal.substr(0, end);
        if (!os::isFolder(level) && !os::createFolder(level))
            return 0;
    }
    return 1;
}

int CKQFile::CreateDirFile(const std::string& filePath) {
    if (!CreateDir(GetPathFromFileName(filePath)))
        return 0;
    if (ifhasFile(filePath))
        return 1;
    return os::openFile(filePath, "wb") ? 1 : 0;
}

std::string CKQFile::CreateTempFile(const char* prefix) {
    return os::createTempFile(prefix ? prefix : "");
}

int CKQFile::IsFileName(const std::string& path) {
    if (path.empty())
        return 0;
    constexpr std::string_view kNotAllowed = "\\/:*?\"<>|";
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        if (kNotAllowed.find(c) == std::string_view::npos)
            continue;
        // A drive's colon, and separators except a doubled one after the two that open a network
        // path.
        const bool driveColon = c == ':' && i == 1;
        const bool separator = isSeparator(c) && !(i >= 2 && isSeparator(path[i - 1]));
        if (!driveColon && !separator)
            return 0;
    }
    const PathParts parts = splitPath(path);
    if (parts.name.empty())
        return 0;
    if (parts.drive.empty() && parts.folder.empty())
        return 1;
    return IsPath(path);
}

std::string CKQFile::GetDirectory(cad::ModuleHandle module) {
    const std::string file = os::moduleFilePath(module);
    if (file.empty())
        return {};
    const PathParts parts = splitPath(file);
    return withSlashes(parts.drive + parts.folder) + '/';
}

std::string CKQFile::GetUpLevelDirectory(const std::string& path) {
    std::string folder = withSlashes(path);
    if (folder.ends_with('/'))
        folder.pop_back();
    const std::size_t last = folder.rfind('/');
    if (last == std::string::npos)
        return {};
    // A folder just below the root has the root as its parent, as one below a drive has the drive.
    return folder.substr(0, last) + '/';
}

std::string CKQFile::GetUpLevelDirectory(const char* path) {
    return GetUpLevelDirectory(std::string(path ? path : ""));
}

std::string CKQFile::GetUpLevelDirectory(cad::ModuleHandle module) {
    return GetUpLevelDirectory(GetUpLevelDirectory(GetDirectory(module)));
}

int CKQFile::GetFontName(cad::StringArray& bigFonts, cad::StringArray& fonts, cad::StringArray& folders) {
    for (const std::string& folder : folders) {
        const std::string base = withTrailingSeparator(folder);
        cad::StringArray names;
        FindFile(names, base, "*.shx");
        for (const std::string& name : names) {
            const std::string header = firstLine(base + name);
            if (header.find("bigfont") != std::string::npos)
                bigFonts.push_back(name);
            else if (header.find("unifont") != std::string::npos ||
                     header.find("shapes") != std::string::npos)
                fonts.push_back(name);
        }
    }
    return 1;
}
