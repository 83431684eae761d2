/*
 * Sets up and measures a benchmark session in the host. loadModulesInto points the host's settings
 * and module-folder overrides at a per-session installation, writes the project pointer when it is
 * missing, opens a new document and loads each module. dateInstallationBack moves those files'
 * times an hour back. resetPeakMemory goes before a step and peakMemorySinceResetKb after it, both
 * through Linux's /proc files.
 */
#include "HostSession.h"

#include "BenchTiming.h"

#include "entities/PardelFolders.h"

#include "config/CKQPath.h"

#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/ModuleLoader.h"
#include "shared/HostSettings.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace bench {

void dateInstallationBack(const std::string& folder) {
    for (const std::string& file : {folder + "/Project.rar", folder + "/" + kProjectFolder + "/KORVA.ini"})
        if (std::filesystem::exists(file))
            std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() -
                                                       std::chrono::hours(1));
}

void loadModulesInto(const std::string& folder, const std::vector<std::string>& modules) {
    shared::HostSettings& settings = shared::HostSettings::instance();
    // On Linux this link names the running executable, whose folder becomes the module folder.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    settings.setModuleFolder(self.parent_path().string());
    settings.setOutputFolder(folder);
    // An installation of its own: the modules' folder, and the project the pointer names, which
    // holds the settings file "KORVA.ini".
    const std::string installation = folder + "/arx";
    std::filesystem::create_directories(installation);
    std::filesystem::create_directories(folder + "/" + kProjectFolder);
    // Written by the first session only: a user's pointer is not written as the host starts.
    if (!std::filesystem::exists(folder + "/Project.rar"))
        std::ofstream(folder + "/Project.rar") << kProjectFolder << "\n";
    FCOverrideModuleFolder(installation);
    CKQPath::overrideModuleFolder(installation);
    cad::DocumentManager::instance().newDocument();
    for (const std::string& module : modules)
        if (cad::ModuleLoader::instance().load(module) != cad::Status::Ok)
            throw std::runtime_error("loading " + module + " failed");
}

void resetPeakMemory() {
    // Writing 5 to clear_refs resets the kernel's VmHWM peak to the current resident size.
    std::ofstream("/proc/self/clear_refs") << "5";
}

long peakMemorySinceResetKb() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmHWM:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    // When no VmHWM line is read, the figure falls back to peakKb().
    return peakKb();
}

} // namespace bench
