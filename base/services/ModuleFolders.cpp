#include "services/ModuleFolders.h"

#include "services/CKQFile.h"

#include "os/ModulePath.h"
#include "os/Paths.h"
#include "os/TextFile.h"

namespace trelmo::services {

std::string moduleFolderOf(const void* address, const std::string& override) {
    if (!override.empty())
        return os::normalizeSeparators(override + "/") + "/";
    return CKQFile::GetDirectory(os::moduleContaining(address));
}

std::string applicationFolderOf(const std::string& moduleFolder) {
    // The first step only drops the extra "/" of the module folder, the second climbs one level.
    return CKQFile::GetUpLevelDirectory(CKQFile::GetUpLevelDirectory(moduleFolder));
}

std::string projectPointerLine(const std::string& applicationFolder) {
    std::string pointer;
    if (!os::readTextFile(applicationFolder + "Project.rar", pointer))
        return {};
    std::string line = pointer.substr(0, pointer.find('\n'));
    if (line.ends_with('\r'))
        line.pop_back();
    return line;
}

} // namespace trelmo::services
