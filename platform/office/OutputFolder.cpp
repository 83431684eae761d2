/*
 * Resolves file names against the host's output folder and picks the first numbered name free
 * among open objects and on disk; firstFreeName tests each candidate through outputPath, so both
 * follow one folder.
 */
#include "office/OutputFolder.h"

#include "os/Files.h"
#include "shared/HostSettings.h"

#include <filesystem>

namespace office {

std::string outputPath(const std::string& fileName) {
    const std::string& folder = shared::HostSettings::instance().outputFolder();
    return (std::filesystem::path(folder.empty() ? "." : folder) / fileName).string();
}

std::string firstFreeName(const std::string& stem, const std::string& extension,
                          const std::function<bool(const std::string&)>& taken) {
    // The loop has no upper bound: it ends only at a name passing both checks.
    for (int number = 1;; ++number) {
        std::string name = stem + std::to_string(number);
        if (!taken(name) && !os::pathExists(outputPath(name + extension)))
            return name;
    }
}

} // namespace office
