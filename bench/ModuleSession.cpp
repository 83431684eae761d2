/*
 * Runs one module family's benchmark session in this process: the two modules are loaded, the
 * family's entities are built into a grid under a write lock, and then SAVEAS, QSAVE, an open, a
 * window COPYCLIP, a PASTECLIP and U are typed into the host. Each action is timed on the chosen
 * clock after peak memory is reset. After each action, model space is counted by the family's DXF
 * name. Step i takes name i of sessionStepNames, so the action list and that list must keep the
 * same order and length.
 */
#include "ModuleSession.h"

#include "BenchTiming.h"
#include "HostSession.h"
#include "ModuleFamilies.h"

#include "cad/Database.h"
#include "geom/Point3d.h"
#include "hostapp/session/Document.h"
#include "hostapp/session/DocumentManager.h"
#include "os/NumberText.h"

#include <filesystem>
#include <functional>
#include <stdexcept>

namespace bench {

namespace {

const std::vector<std::string> kModules{"Trelmo.arx", "Pardel.arx"};

std::string pointText(double x, double y) {
    return os::formatFixed(x, 0) + "," + os::formatFixed(y, 0);
}

// prepareModuleDrawing runs first, inside the write lock, because the families draw with what it
// adds. An entity that is not appended throws with the family's name.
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

} // namespace

const std::vector<std::string>& sessionStepNames() {
    static const std::vector<std::string> names{"build",    "SAVEAS",    "QSAVE", "open",
                                                "COPYCLIP", "PASTECLIP", "U"};
    return names;
}

std::vector<SessionStep> runModuleSession(const ModuleFamily& family, std::int64_t count,
                                          const std::string& folder, bool cpuClock) {
    // The modules are loaded before the grid is sized or any step runs.
    loadModulesInto(folder, kModules);
    const std::int64_t columns = gridColumns(count);
    const double width = static_cast<double>(columns) * kCellSize;
    // Rows are rounded up. For example, if gridColumns gave 3 for count 5, then (5 + 2) / 3 = 2
    // rows, so the height is 4000.
    const double height = static_cast<double>((count + columns - 1) / columns) * kCellSize;
    const std::string file = "module-bench.dwg";
    // A drawing left by an earlier run is removed first, so SAVEAS meets no existing file.
    std::filesystem::remove(folder + "/" + file);
    // The paste point (0, height + 2 * kCellSize) lies above the grid with a gap, so the pasted
    // copies do not overlap the originals.
    const std::vector<std::function<void()>> actions{
        [&] { buildEntities(family, count); },
        [&] { typeIntoHost("SAVEAS\n" + file + "\n"); },
        [&] { typeIntoHost("QSAVE\n"); },
        [&] { typeIntoHost("(open \"" + file + "\")\n"); },
        [&] {
            // The window reaches one cell beyond the grid on every side. With a width of 6000 and
            // a height of 4000, the corners are -2000,-2000 and 8000,6000. The empty line closes
            // the selection.
            typeIntoHost("COPYCLIP\nW\n" + pointText(-kCellSize, -kCellSize) + "\n" +
                         pointText(width + kCellSize, height + kCellSize) + "\n\n");
        },
        [&] { typeIntoHost("PASTECLIP\n" + pointText(0, height + 2 * kCellSize) + "\n"); },
        [&] { typeIntoHost("U\n"); },
    };
    std::vector<SessionStep> steps;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        SessionStep step{sessionStepNames()[i]};
        // Peak memory is reset before each action, so peakKb belongs to that step alone.
        resetPeakMemory();
        const double start = now(cpuClock);
        actions[i]();
        step.seconds = now(cpuClock) - start;
        step.peakKb = peakMemorySinceResetKb();
        // The count is read from the working database after the step, so after "open" it is the
        // reopened drawing's count.
        step.count = countModelSpace(*cad::DocumentManager::instance().workingDatabase(), family.dxfName);
        steps.push_back(step);
    }
    return steps;
}

} // namespace bench
