#pragma once
// A scratch installation for Pardel's unit tests: the module folder "arx" below a temporary
// application folder, which is the project folder too, so the settings land in its "KORVA.ini".
// The module folders are given back when it goes.

#include "entities/FCHelpers.h"

#include "config/CKQPath.h"
#include "testing/TempFolder.h"

#include <filesystem>
#include <string>

namespace testsupport {

class PardelInstallation {
public:
    PardelInstallation() {
        std::filesystem::create_directory(root.file("arx"));
        FCOverrideModuleFolder(root.file("arx"));
        CKQPath::overrideModuleFolder(root.file("arx"));
    }
    ~PardelInstallation() {
        FCOverrideModuleFolder("");
        CKQPath::overrideModuleFolder("");
    }
    PardelInstallation(const PardelInstallation&) = delete;
    PardelInstallation& operator=(const PardelInstallation&) = delete;

    // The project's small-settings file.
    std::string settingsFile() const { return root.file("KORVA.ini"); }

    TempFolder root;
};

} // namespace testsupport
