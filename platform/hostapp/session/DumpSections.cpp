/*
 * Holds the process-wide list of dump sections in the order they were added. add refuses an empty
 * heading, an empty function or a repeated heading, and remove erases by heading. text walks the
 * list in order, calling each section's function with the drawing. The host-service registration
 * clears the list on reset and lists the remaining headings in the snapshot.
 */
#include "hostapp/session/DumpSections.h"

#include "shared/HostServices.h"

#include <algorithm>

namespace cad {

DumpSections& DumpSections::instance() {
    // The instance is allocated once and never deleted, so it is never destroyed when the process
    // exits.
    static DumpSections* sections = new DumpSections;
    return *sections;
}

Status DumpSections::add(const std::string& heading, DumpSectionLines lines) {
    if (heading.empty() || !lines)
        return Status::InvalidInput;
    if (std::ranges::any_of(m_sections, [&](const Section& section) { return section.heading == heading; }))
        return Status::DuplicateKey;
    m_sections.push_back({heading, std::move(lines)});
    return Status::Ok;
}

Status DumpSections::remove(const std::string& heading) {
    // erase_if returns how many sections were removed; add keeps headings unique, so that count is
    // 0 or 1.
    return std::erase_if(m_sections, [&](const Section& section) { return section.heading == heading; })
               ? Status::Ok
               : Status::KeyNotFound;
}

std::vector<std::string> DumpSections::headings() const {
    std::vector<std::string> headings;
    for (const Section& section : m_sections)
        headings.push_back(section.heading);
    return headings;
}

std::string DumpSections::text(const Database& db) const {
    std::string text;
    for (const Section& section : m_sections) {
        // E.g. the heading "Commands" with the lines {"A", "B"} adds "Commands\n  A\n  B\n".
        text += section.heading + "\n";
        for (const std::string& line : section.lines(db))
            text += "  " + line + "\n";
    }
    return text;
}

namespace {

// Modules remove their sections as they unload; what is left shows in the snapshot.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "dump sections",
    .order = 42,
    .reset = [] { DumpSections::instance().clear(); },
    .snapshot =
        [](shared::ServiceSnapshot& lines) {
            for (const std::string& heading : DumpSections::instance().headings())
                lines["dump sections"].push_back(heading);
        },
});

} // namespace

} // namespace cad
