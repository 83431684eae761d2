#pragma once
// What every benchmark session with the modules loaded shares: an installation of its own (the
// modules' folder, a project pointer and the project folder it names), the modules loaded by the
// host's module loader, steps typed into the host's command loop as a script would type them, and
// the peak memory of a step.

#include "HostTyping.h"

#include <string>
#include <vector>

namespace bench {

// The project folder of a session's installation, relative to the installation's folder.
inline constexpr const char* kProjectFolder = "Projects/Bench";

// Dates the files of the installation in `folder` that an earlier session wrote (the project
// pointer and the settings file it leads to) an hour back, as a user's settings are.
void dateInstallationBack(const std::string& folder);

// Makes `folder` the installation (the host's output folder, the modules' application folder with
// the project pointer, written only when missing, as a user's is), opens a new drawing and loads
// the modules by name from the host's module folder, in order; throws when one does not load.
void loadModulesInto(const std::string& folder, const std::vector<std::string>& modules);

// The kernel's high-water mark of the resident set, reset so that a step's peak counts from here,
// and read back after it, in kB.
void resetPeakMemory();
long peakMemorySinceResetKb();

} // namespace bench
