#pragma once
// The host's services in one registry: each process-wide facility of the host (the input queue, the
// document manager, the command stack, the reactor lists, ...) registers here once, with a reset
// that returns it to where a fresh process starts (what tests call to start clean) and a snapshot
// of what it holds registered that a module adds (the lines the load/unload balance check compares).
// Walking the registry resets every facility and snapshots every one, so none is forgotten.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace shared {

// Snapshot lines by the name of the section they belong to.
using ServiceSnapshot = std::map<std::string, std::vector<std::string>>;

struct HostService {
    // Names the facility; unique in a registry.
    std::string name;
    // Facilities reset and give their snapshot lines by ascending order, equal orders by name.
    int order = 0;
    // Required: nothingToReset for a facility that keeps nothing a test could leave behind.
    std::function<void()> reset;
    // Required: noSnapshot for a facility that holds nothing a module adds.
    std::function<void(ServiceSnapshot&)> snapshot;
};

// Said of a facility with nothing to reset, or nothing to snapshot.
void nothingToReset();
void noSnapshot(ServiceSnapshot& snapshot);

// A pointer as snapshot text: registrations of the same object read the same.
std::string snapshotAddress(const void* pointer);

// Why a registration was refused, or that it was added.
enum class ServiceRegistration { Added, Unnamed, NoReset, NoSnapshot, NameTaken };

class HostServices {
public:
    // The host's registry, where every facility registers as the platform loads.
    static HostServices& instance();

    // Adds the facility; refused, with nothing added, without a name, a reset or a snapshot, or for
    // a name already registered.
    ServiceRegistration add(HostService service);

    // Calls every reset, in order.
    void resetAll() const;
    // Every facility's snapshot lines, in order.
    ServiceSnapshot snapshot() const;

private:
    // Kept in order.
    std::vector<HostService> m_services;
};

// Registers a facility with the host's registry as the platform loads: true when it was added (a
// refusal also fails an assertion in a debug build).
bool registerHostService(HostService service);

} // namespace shared
