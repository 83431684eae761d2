/*
 * Keeps the platform's host services, each with a name, an order, a reset function and a snapshot
 * function. add refuses a service that lacks a name, a reset or a snapshot, or that reuses a taken
 * name. Otherwise it inserts the service sorted by order and then name, which is the sequence in
 * which resetAll and snapshot call every service. registerHostService is the entry point for
 * static registrations: it asserts in debug builds and returns a bool so it can initialise a
 * namespace-scope constant.
 */
#include "shared/HostServices.h"

#include <algorithm>
#include <cassert>
#include <sstream>
#include <tuple>
#include <utility>

namespace shared {

void nothingToReset() {}

void noSnapshot(ServiceSnapshot&) {}

// Writes the pointer as the stream formats it, so the exact text depends on the standard library.
std::string snapshotAddress(const void* pointer) {
    std::ostringstream text;
    text << pointer;
    return text.str();
}

HostServices& HostServices::instance() {
    // Never destroyed: facilities register while the platform loads, in no particular order.
    static auto* services = new HostServices;
    return *services;
}

ServiceRegistration HostServices::add(HostService service) {
    if (service.name.empty())
        return ServiceRegistration::Unnamed;
    if (!service.reset)
        return ServiceRegistration::NoReset;
    if (!service.snapshot)
        return ServiceRegistration::NoSnapshot;
    // Names must be unique across all orders. This check also ensures no two services ever compare
    // equal in the sort below.
    if (std::ranges::any_of(m_services, [&](const HostService& kept) { return kept.name == service.name; }))
        return ServiceRegistration::NameTaken;
    const auto before = [](const HostService& a, const HostService& b) {
        return std::tie(a.order, a.name) < std::tie(b.order, b.name);
    };
    // upper_bound on (order, name) keeps the list sorted. For example, a service of order 60 goes
    // after every service of order 50 and before those of order 70.
    m_services.insert(std::ranges::upper_bound(m_services, service, before), std::move(service));
    return ServiceRegistration::Added;
}

void HostServices::resetAll() const {
    for (const HostService& service : m_services)
        service.reset();
}

ServiceSnapshot HostServices::snapshot() const {
    ServiceSnapshot lines;
    for (const HostService& service : m_services)
        service.snapshot(lines);
    return lines;
}

bool registerHostService(HostService service) {
    const ServiceRegistration result = HostServices::instance().add(std::move(service));
    // A failed registration trips the assert only in debug builds. Release builds drop the service
    // and return false.
    assert(result == ServiceRegistration::Added);
    return result == ServiceRegistration::Added;
}

} // namespace shared
