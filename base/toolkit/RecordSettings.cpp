#include "toolkit/RecordSettings.h"

#include <algorithm>

namespace trelmo {

void SettingsReader::readFrom(SettingsSection& section) {
    std::stable_sort(m_reads.begin(), m_reads.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& read : m_reads)
        read.second(section);
}

} // namespace trelmo
