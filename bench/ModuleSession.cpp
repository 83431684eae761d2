#include "ModuleSession.h"

#include "BenchTiming.h"
#include "ModuleFamilies.h"

#include "entities/FCHelpers.h"

#include "config/CKQPath.h"

#include "cad/Database.h"
#include "geom/Point3d.h"
#include "hostapp/session/Document.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/HostLoop.h"
#include "hostapp/session/ModuleLoader.h"
#include "os/NumberText.h"
#include "shared/HostSettings.h"
#include "shared/InputQueue.h"
#include "shared/ScriptParser.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

namespace bench {

namespace {

const char* const kModules[] = {"Trelmo.arx", "Pardel.arx"};
const char* const kProjectFolder = "Projects/Bench";

// Peak figures count from here: the kernel's high-water mark of the resident set is reset.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

long stepPeakKb() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmHWM:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    return peakKb();
}

std::string pointText(double x, double y) {
    return os::formatFixed(x, 0) + "," + os::formatFixed(y, 0);
}

// Types the script lines into the host's command loop and runs it until they are used up.
void type(const std::string& script) {
    const shared::ParsedScript parsed = shared::parseScript(script);
    if (parsed.error)
        throw std::runtime_error("the step's script is malformed: " + parsed.error->message);
    shared::InputQueue::instance().push(parsed.items);
    cad::HostLoop loop;
    if (const auto failure = loop.run())
        throw std::runtime_error("the step failed: " + failure->message);
}

void buildEntities(const ModuleFamily& family, std::int64_t count) {
    cad::Document* document = cad::DocumentManager::instance().currentDocument();
    document->lock(cad::DocLockMode::Write);
    prepareModuleDrawing();
    const std::int64_t columns = gridColumns(count);
    for (std::int64_t i = 0; i < count; ++i)
        if (!family.add(cellCorner(i, columns)))
            throw std::runtime_error(std::string("a new entity of the ") + family.name + " was not appended");
    document->unlock();
}

void loadModules(const std::string& folder) {
    shared::HostSettings& settings = shared::HostSettings::instance();
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    settings.setModuleFolder(self.parent_path().string());
    settings.setOutputFolder(folder);
    // An installation of its own: the modules' folder, and the project the pointer names, which
    // holds the families' settings file "KORVA.ini".
    const std::string installation = folder + "/arx";
    std::filesystem::create_directories(installation);
    std::filesystem::create_directories(folder + "/" + kProjectFolder);
    // Written by the first session only: a user's pointer is not written as the host starts.
    if (!std::filesystem::exists(folder + "/Project.rar"))
        std::ofstream(folder + "/Project.rar") << kProjectFolder << "\n";
    FCOverrideModuleFolder(installation);
    CKQPath::overrideModuleFolder(installation);
    cad::DocumentManager::instance().newDocument();
    for (const char* module : kModules)
        if (cad::ModuleLoader::instance().load(module) != cad::Status::Ok)
            throw std::runtime_error(std::string("loading ") + module + " failed");
}

} // namespace

std::vector<std::string> sessionInstallationFiles(const std::string& folder) {
    return {folder + "/Project.rar", folder + "/" + kProjectFolder + "/KORVA.ini"};
}

const std::vector<std::string>& sessionStepNames() {
    static const std::vector<std::string> names{"build",    "SAVEAS",    "QSAVE", "open",
                                                "COPYCLIP", "PASTECLIP", "U"};
    return names;
}

std::vector<SessionStep> runModuleSession(const ModuleFamily& family, std::int64_t count,
                                          const std::string& folder, bool cpuClock) {
    loadModules(folder);
    const std::int64_t columns = gridColumns(count);
    const double width = static_cast<double>(columns) * kCellSize;
    const double height = static_cast<double>((count + columns - 1) / columns) * kCellSize;
    const std::string file = "module-bench.dwg";
    std::filesystem::remove(folder + "/" + file);
    const std::vector<std::function<void()>> actions{
        [&] { buildEntities(family, count); },
        [&] { type("SAVEAS\n" + file + "\n"); },
        [&] { type("QSAVE\n"); },
        [&] { type("(open \"" + file + "\")\n"); },
        [&] {
            type("COPYCLIP\nW\n" + pointText(-kCellSize, -kCellSize) + "\n" +
                 pointText(width + kCellSize, height + kCellSize) + "\n\n");
        },
        [&] { type("PASTECLIP\n" + pointText(0, height + 2 * kCellSize) + "\n"); },
        [&] { type("U\n"); },
    };
    std::vector<SessionStep> steps;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        SessionStep step{sessionStepNames()[i]};
        resetPeak();
        const double start = now(cpuClock);
        actions[i]();
        step.seconds = now(cpuClock) - start;
        step.peakKb = stepPeakKb();
        step.count = countModelSpace(*cad::DocumentManager::instance().workingDatabase(), family.dxfName);
        steps.push_back(step);
    }
    return steps;
}

} // namespace bench
