/*
 * Computes the three folders on every call, each from the one before it: module, then application,
 * then project.
 */
#include "config/CKQPath.h"

#include "services/ModuleFolders.h"

namespace {

// A function-local static, so the override exists on first use whatever the order of static
// initialisation; empty until overrideModuleFolder sets it.
std::string& moduleFolderOverride() {
    static std::string folder;
    return folder;
}

} // namespace

std::string CKQPath::PathArx() {
    // The module's own file: the module that holds this very object.
    const std::string& folder = moduleFolderOverride();
    // The static's address lets moduleFolderOf find the module that holds this code; the override
    // text, when it is not empty, takes its place.
    return trelmo::services::moduleFolderOf(&folder, folder);
}

std::string CKQPath::PathApp() {
    return trelmo::services::applicationFolderOf(PathArx());
}

std::string CKQPath::PathPrj() {
    return trelmo::services::projectFolderOf(PathApp());
}

void CKQPath::overrideModuleFolder(const std::string& folder) {
    moduleFolderOverride() = folder;
}
