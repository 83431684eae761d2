#include "services/ModuleFolders.h"

#include "services/CKQFile.h"

#include "os/Files.h"
#include "os/ModulePath.h"
#include "os/Paths.h"
#include "os/TextFile.h"
#include "shared/CommandLine.h"

#include <map>
#include <optional>
#include <string_view>

namespace trelmo::services {

namespace {

// True when the folder text (separators already "/") stays below the folder it is joined to: not
// absolute, no drive, no ".." step.
bool staysInside(const std::string& folder) {
    if (folder.starts_with('/') || (folder.size() >= 2 && folder[1] == ':'))
        return false;
    std::string_view rest = folder;
    while (!rest.empty()) {
        const std::size_t end = rest.find('/');
        if (rest.substr(0, end) == "..")
            return false;
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return true;
}

// The pointer file's first line, its line end dropped; null when the file cannot be read. The project
// folder is asked for once per settings key, many times over while a drawing is built or saved: a
// pointer whose stamp is the same as at its last read is not read again (one written too recently
// for its stamp to tell always is).
std::optional<std::string> pointerLine(const std::string& file) {
    struct ReadLine {
        os::FileStamp stamp;
        std::string line;
    };
    static std::map<std::string, ReadLine> known;
    const std::optional<os::FileStamp> stamp = os::fileStamp(file);
    if (const auto read = known.find(file); read != known.end()) {
        if (stamp && read->second.stamp == *stamp)
            return read->second.line;
        known.erase(read);
    }
    std::string pointer;
    if (!os::readTextFile(file, pointer))
        return std::nullopt;
    std::string line = pointer.substr(0, pointer.find('\n'));
    if (line.ends_with('\r'))
        line.pop_back();
    if (stamp && !os::stampMayStillChange(*stamp))
        known.insert_or_assign(file, ReadLine{*stamp, line});
    return line;
}

} // namespace

std::string moduleFolderOf(const void* address, const std::string& override) {
    if (!override.empty())
        return os::normalizeSeparators(override + "/") + "/";
    return CKQFile::GetDirectory(os::moduleContaining(address));
}

std::string applicationFolderOf(const std::string& moduleFolder) {
    // The first step only drops the extra "/" of the module folder, the second climbs one level.
    return CKQFile::GetUpLevelDirectory(CKQFile::GetUpLevelDirectory(moduleFolder));
}

std::string projectFolderOf(const std::string& applicationFolder) {
    const std::string pointer = applicationFolder + "Project.rar";
    // The refused line last reported for each pointer: the project folder is asked for many times
    // in one command, and a pointer that stays as it is is reported once.
    static std::map<std::string, std::string> reported;
    const std::optional<std::string> read = pointerLine(pointer);
    if (!read || read->empty()) {
        reported.erase(pointer);
        return applicationFolder;
    }
    const std::string& line = *read;
    // The line names the project folder relative to the application folder, often with "\".
    const std::string folder = os::normalizeSeparators(line);
    if (!staysInside(folder)) {
        if (std::string& last = reported[pointer]; last != line) {
            last = line;
            shared::CommandLine::instance().print("\n\"Project.rar\" 指向应用程序文件夹以外的位置: " + line +
                                                  "，改用应用程序文件夹。");
        }
        return applicationFolder;
    }
    reported.erase(pointer);
    return os::normalizeSeparators(applicationFolder + folder + "/");
}

} // namespace trelmo::services
