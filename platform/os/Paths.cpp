/*
 * Turns a path given with either separator into the spelling found on disk. It walks the path name
 * by name from the root or the current folder, and swaps each missing name for its only
 * case-insensitive match in the folder's listing. Correction stops at the first name with no
 * match, since nothing beneath it can exist, but the remaining names are still appended as given.
 */
#include "os/Paths.h"

#include "os/AsciiCase.h"

#include <dirent.h>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace os {

namespace {

// symlink_status makes a dangling link count as existing; an error while reading the status counts
// as absent.
bool existsAsSpelled(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

// The one entry of the folder whose name differs from `name` only in case, or empty.
std::string caseVariant(const fs::path& folder, const std::string& name) {
    std::string found;
    for (const std::string& entry : folderEntryNames(folder.empty() ? "." : folder.string())) {
        if (!equalsIgnoringCase(entry, name))
            continue;
        // A second match makes the name ambiguous, so none is chosen.
        if (!found.empty())
            return {};
        found = entry;
    }
    return found;
}

} // namespace

std::string normalizeSeparators(std::string_view path) {
    std::string result;
    result.reserve(path.size());
    for (char c : path) {
        if (c == '\\')
            c = '/';
        if (c == '/' && result.ends_with('/'))
            continue;
        result += c;
    }
    return result;
}

std::string resolvePath(std::string_view path) {
    const std::string normal = normalizeSeparators(path);
    if (normal.empty() || existsAsSpelled(normal))
        return normal;

    // An absolute path keeps its leading slash. A relative one starts empty, so caseVariant lists
    // "." for its first name.
    std::string resolved = normal.starts_with('/') ? "/" : "";
    std::size_t start = resolved.size();
    bool searching = true;
    while (start < normal.size()) {
        std::size_t end = normal.find('/', start);
        if (end == std::string::npos)
            end = normal.size();
        std::string name = normal.substr(start, end - start);
        if (searching && name != "." && name != ".." && !existsAsSpelled(resolved + name)) {
            const std::string variant = caseVariant(resolved, name);
            if (variant.empty())
                searching = false; // nothing below a missing name can exist
            else
                name = variant;
        }
        resolved += name;
        if (end < normal.size())
            resolved += '/';
        start = end + 1;
    }
    return resolved;
}

std::vector<std::string> folderEntryNames(const std::string& folder) {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), &::closedir);
    if (!listing)
        return names;
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    return names;
}

} // namespace os
