/*
 * The constructor creates "arx" under the temporary root before pointing both module-folder
 * overrides at it. The destructor sets both back to the empty path, and the command line is
 * cleared on either side.
 */
#include "ScratchInstallation.h"

#include "entities/PardelFolders.h"

#include "config/CKQPath.h"
#include "shared/CommandLine.h"

#include <filesystem>

namespace testsupport {

ScratchInstallation::ScratchInstallation() {
    std::filesystem::create_directory(root.file("arx"));
    FCOverrideModuleFolder(root.file("arx"));
    CKQPath::overrideModuleFolder(root.file("arx"));
    shared::CommandLine::instance().clear();
}

ScratchInstallation::~ScratchInstallation() {
    FCOverrideModuleFolder("");
    CKQPath::overrideModuleFolder("");
    shared::CommandLine::instance().clear();
}

} // namespace testsupport
