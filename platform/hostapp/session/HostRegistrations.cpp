/*
 * Builds, prints and compares snapshots of the host's registrations. The table kSections maps each
 * section name to its member, and that one table drives taking, printing and diffing. So a new
 * section needs one table entry and one field, in the order it should print.
 */
#include "hostapp/session/HostRegistrations.h"

#include "shared/HostServices.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <utility>

namespace cad {

namespace {

// Lines of `now` not in `earlier` (each line counted as often as it appears).
std::vector<std::string> linesAdded(const std::vector<std::string>& now, std::vector<std::string> earlier) {
    std::vector<std::string> added;
    for (const std::string& line : now) {
        const auto found = std::ranges::find(earlier, line);
        // Each match removes one earlier copy, so duplicates are counted. For example, now [a, a]
        // and earlier [a] give [a].
        if (found == earlier.end())
            added.push_back(line);
        else
            earlier.erase(found);
    }
    return added;
}

// The sections in one order, with their names.
using Section = std::vector<std::string> HostRegistrations::*;
constexpr std::pair<const char*, Section> kSections[] = {
    {"classes", &HostRegistrations::classes},
    {"protocol extensions", &HostRegistrations::extensions},
    {"command groups", &HostRegistrations::commandGroups},
    {"commands", &HostRegistrations::commands},
    {"reactors", &HostRegistrations::reactors},
    {"object context menus", &HostRegistrations::contextMenus},
    {"resource modules", &HostRegistrations::resourceModules},
    {"lisp functions", &HostRegistrations::lispFunctions},
    {"dump sections", &HostRegistrations::dumpSections},
};

} // namespace

HostRegistrations HostRegistrations::take() {
    shared::ServiceSnapshot lines = shared::HostServices::instance().snapshot();
    HostRegistrations now;
    for (const auto& [name, section] : kSections)
        now.*section = std::move(lines[name]);
    // Every line a facility gives belongs to one of the sections.
    assert(lines.size() == std::size(kSections));
    return now;
}

std::string HostRegistrations::text() const {
    std::string text;
    for (const auto& [name, section] : kSections) {
        // A section with no lines still prints its heading. Classes holding one line "X" print
        // "classes:\n  X\n".
        text += std::string(name) + ":\n";
        for (const std::string& line : this->*section)
            text += "  " + line + "\n";
    }
    return text;
}

HostRegistrations HostRegistrations::addedSince(const HostRegistrations& earlier) const {
    HostRegistrations added;
    for (const auto& [name, section] : kSections)
        added.*section = linesAdded(this->*section, earlier.*section);
    return added;
}

} // namespace cad
