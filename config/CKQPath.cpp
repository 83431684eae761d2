#include "config/CKQPath.h"

#include "services/CKQFile.h"

#include "os/ModulePath.h"
#include "os/Paths.h"
#include "os/TextFile.h"

namespace {

std::string& moduleFolderOverride() {
    static std::string folder;
    return folder;
}

// The first line of the text, without its line end.
std::string firstLine(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    if (line.ends_with('\r'))
        line.pop_back();
    return line;
}

} // namespace

std::string CKQPath::PathArx() {
    const std::string& folder = moduleFolderOverride();
    if (!folder.empty())
        return os::normalizeSeparators(folder + "/") + "/";
    // The module's own file: the module that holds this very object.
    return CKQFile::GetDirectory(os::moduleContaining(&folder));
}

std::string CKQPath::PathApp() {
    // The first step only drops the extra "/" of the module folder, the second climbs one level.
    return CKQFile::GetUpLevelDirectory(CKQFile::GetUpLevelDirectory(PathArx()));
}

std::string CKQPath::PathPrj() {
    const std::string app = PathApp();
    std::string pointer;
    if (!os::readTextFile(app + "Project.rar", pointer))
        return app;
    const std::string line = firstLine(pointer);
    if (line.empty())
        return app;
    // The line names the project folder relative to the application folder, often with "\".
    return os::normalizeSeparators(app + line + "/");
}

void CKQPath::overrideModuleFolder(const std::string& folder) {
    moduleFolderOverride() = folder;
}
