/*
 * Tests the registry of host facilities. add refuses a facility that has no name, no reset, no
 * stated snapshot, or a name already taken, and its result says which of these applies. resetAll
 * and snapshot then walk only the accepted facilities, ordered by their order number and then by
 * name.
 */
#include "shared/HostServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using shared::HostService;
using shared::HostServices;
using shared::ServiceRegistration;
using shared::ServiceSnapshot;

// The cases run in order against one registry. "name taken" relies on "complete" having added "a"
// first, and its different order number (1) shows that the name alone decides.
TEST(HostServicesTest, AFacilityWithoutNameResetOrSnapshotIsRefused) {
    // The only snapshot that writes a line. The other accepted facility states noSnapshot, so the
    // final snapshot holds exactly this one line.
    const auto snapshot = [](ServiceSnapshot& lines) { lines["section"].push_back("line"); };
    const struct Case {
        const char* what;
        HostService service;
        ServiceRegistration expected;
    } cases[] = {
        {"complete", {"a", 0, shared::nothingToReset, snapshot}, ServiceRegistration::Added},
        {"snapshot said to be none",
         {"b", 0, shared::nothingToReset, shared::noSnapshot},
         ServiceRegistration::Added},
        {"no name", {"", 0, shared::nothingToReset, snapshot}, ServiceRegistration::Unnamed},
        {"no reset", {"c", 0, {}, snapshot}, ServiceRegistration::NoReset},
        {"snapshot not said", {"d", 0, shared::nothingToReset, {}}, ServiceRegistration::NoSnapshot},
        {"name taken", {"a", 1, shared::nothingToReset, shared::noSnapshot}, ServiceRegistration::NameTaken},
    };
    HostServices services;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(services.add(c.service), c.expected);
    }
    // Only the two added facilities are walked: the first's one line.
    EXPECT_EQ(services.snapshot(), (ServiceSnapshot{{"section", {"line"}}}));
}

// Facilities are added out of order: orders 9, 1, 1 and 0, with "b" added before "a". The expected
// first, a, b, late shows that ties are broken by name and not by insertion.
TEST(HostServicesTest, ResetsAndSnapshotsRunByOrderThenName) {
    // Declared before services, so it outlives the facilities whose resets hold a reference to it.
    std::vector<std::string> log;
    // Each facility's reset logs its name, and its snapshot lists the name under "names", so both
    // walks can be compared with the same expected list.
    const auto service = [&](std::string name, int order) {
        return HostService{name, order, [&log, name] { log.push_back(name); },
                           [name](ServiceSnapshot& lines) { lines["names"].push_back(name); }};
    };
    HostServices services;
    for (const HostService& each :
         {service("late", 9), service("b", 1), service("a", 1), service("first", 0)})
        ASSERT_EQ(services.add(each), ServiceRegistration::Added);

    services.resetAll();
    const std::vector<std::string> expected = {"first", "a", "b", "late"};
    EXPECT_EQ(log, expected);
    // The snapshot is taken after resetAll and must still list every name once, in the same order
    // as the resets.
    EXPECT_EQ(services.snapshot(), (ServiceSnapshot{{"names", expected}}));
}

} // namespace
