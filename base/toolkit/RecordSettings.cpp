#include "toolkit/RecordSettings.h"

#include <algorithm>

namespace trelmo {

void RankedSteps::runOn(SettingsSection& section) {
    std::stable_sort(m_steps.begin(), m_steps.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& step : m_steps)
        step.second(section);
}

} // namespace trelmo
