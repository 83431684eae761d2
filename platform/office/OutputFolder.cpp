#include "office/OutputFolder.h"

#include "shared/HostSettings.h"

#include <filesystem>

namespace office {

std::string outputPath(const std::string& fileName) {
    const std::string& folder = shared::HostSettings::instance().outputFolder();
    return (std::filesystem::path(folder.empty() ? "." : folder) / fileName).string();
}

} // namespace office
