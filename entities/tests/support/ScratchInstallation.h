#pragma once
// A scratch installation for a test of the module: a temporary application folder with the module
// folder "arx" below it, where both Pardel and the settings store are pointed, so the project's
// "KORVA.ini" lands in the application folder (the project folder too) and nowhere else. The
// command line is cleared on the way in and out.

#include "testing/TempFolder.h"

#include <string>

namespace testsupport {

class ScratchInstallation {
public:
    ScratchInstallation();
    ~ScratchInstallation();
    ScratchInstallation(const ScratchInstallation&) = delete;
    ScratchInstallation& operator=(const ScratchInstallation&) = delete;

    // The application folder, ending in a separator.
    std::string app() const { return root.path() + "/"; }
    // The project's small-settings file.
    std::string settingsFile() const { return root.file("KORVA.ini"); }

    TempFolder root;
};

} // namespace testsupport
