#include "toolkit/RecordSettings.h"

#include <algorithm>

namespace trelmo {

void RankedSteps::runOn(SettingsSection& section) {
    std::stable_sort(m_steps.begin(), m_steps.end(),
                     [](const Step& a, const Step& b) { return a.rank < b.rank; });
    for (const Step& step : m_steps)
        step.run(section);
}

void RankedSteps::runOn(SettingsSection& section, SettingKeys keys) {
    for (std::string_view key : keys)
        for (const Step& step : m_steps)
            if (step.key == key)
                step.run(section);
}

} // namespace trelmo
