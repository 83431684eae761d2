#include "services/ModuleFolders.h"

#include "services/CKQFile.h"

#include "os/ModulePath.h"
#include "os/Paths.h"
#include "os/TextFile.h"
#include "shared/CommandLine.h"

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
    std::string pointer;
    if (!os::readTextFile(applicationFolder + "Project.rar", pointer))
        return applicationFolder;
    std::string line = pointer.substr(0, pointer.find('\n'));
    if (line.ends_with('\r'))
        line.pop_back();
    if (line.empty())
        return applicationFolder;
    // The line names the project folder relative to the application folder, often with "\".
    const std::string folder = os::normalizeSeparators(line);
    if (!staysInside(folder)) {
        shared::CommandLine::instance().print("\n\"Project.rar\" 指向应用程序文件夹以外的位置: " + line +
                                              "，改用应用程序文件夹。");
        return applicationFolder;
    }
    return os::normalizeSeparators(applicationFolder + folder + "/");
}

} // namespace trelmo::services
