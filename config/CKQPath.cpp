#include "config/CKQPath.h"

#include "services/ModuleFolders.h"

#include "os/Paths.h"

namespace {

std::string& moduleFolderOverride() {
    static std::string folder;
    return folder;
}

} // namespace

std::string CKQPath::PathArx() {
    // The module's own file: the module that holds this very object.
    const std::string& folder = moduleFolderOverride();
    return trelmo::services::moduleFolderOf(&folder, folder);
}

std::string CKQPath::PathApp() {
    return trelmo::services::applicationFolderOf(PathArx());
}

std::string CKQPath::PathPrj() {
    const std::string app = PathApp();
    const std::string line = trelmo::services::projectPointerLine(app);
    if (line.empty())
        return app;
    // The line names the project folder relative to the application folder, often with "\".
    return os::normalizeSeparators(app + line + "/");
}

void CKQPath::overrideModuleFolder(const std::string& folder) {
    moduleFolderOverride() = folder;
}
