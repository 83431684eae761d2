#include "toolkit/RecordSettings.h"

#include "os/Files.h"

#include <algorithm>

namespace trelmo {

// A record's settings are read from one file in a row: its stamp is looked at once for all of them.
void RankedSteps::runOn(SettingsSection& section) {
    const os::StampBatch batch;
    std::stable_sort(m_steps.begin(), m_steps.end(),
                     [](const Step& a, const Step& b) { return a.rank < b.rank; });
    for (const Step& step : m_steps)
        step.run(section);
}

void RankedSteps::runOn(SettingsSection& section, SettingKeys keys) {
    const os::StampBatch batch;
    for (std::string_view key : keys)
        for (const Step& step : m_steps)
            if (step.key == key)
                step.run(section);
}

} // namespace trelmo
