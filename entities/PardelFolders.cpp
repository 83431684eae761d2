/*
 * Works out the module, application and project folders, each from the one before through the
 * module-folders service. A test override, kept in a function-local static, is handed to the
 * module folder lookup.
 */
#include "entities/PardelFolders.h"

#include "services/ModuleFolders.h"

namespace {

std::string& moduleFolderOverride() {
    static std::string folder;
    return folder;
}

} // namespace

std::string FCPathArx() {
    // The module's own file: the module that holds this very object.
    const std::string& folder = moduleFolderOverride();
    return trelmo::services::moduleFolderOf(&folder, folder);
}

std::string FCPathApp() {
    return trelmo::services::applicationFolderOf(FCPathArx());
}

std::string FCPathPrj() {
    return trelmo::services::projectFolderOf(FCPathApp());
}

void FCOverrideModuleFolder(const std::string& folder) {
    moduleFolderOverride() = folder;
}
