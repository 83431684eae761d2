#pragma once
// One family's session of the module benchmark, as a user would have it with the modules loaded:
// the entities built and appended to model space, then SAVEAS, QSAVE, the saved file opened,
// COPYCLIP of everything, PASTECLIP beside it and U, each typed into the host's command loop.
// Each step is timed and its peak memory taken; the drawing's count of the family's entities is
// noted after it.

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct ModuleFamily;

struct SessionStep {
    std::string name;
    double seconds = 0;
    // The peak resident set while the step ran, in kB.
    long peakKb = 0;
    // The family's entities in model space of the current drawing after the step.
    std::int64_t count = 0;
};

// The steps' names, in the order they run.
const std::vector<std::string>& sessionStepNames();

// Runs the session in this process (the modules are loaded from the host's module folder, the
// settings and the drawing go to `folder`); throws when a step fails.
std::vector<SessionStep> runModuleSession(const ModuleFamily& family, std::int64_t count,
                                          const std::string& folder, bool cpuClock);

} // namespace bench
