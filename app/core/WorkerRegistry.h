#pragma once
// The worker registry: what each command of the command table runs, bound by the row's key. Each
// command family's folder binds its own through one function, bind<Family>Workers(WorkerRegistry&),
// which start-up calls; shut-down empties the registry, so nothing of the module is reached after it
// is unloaded; a folder that keeps more for the process than its workers (windows) adds a step that
// shut-down runs first. A command whose key has no worker only says so on the command line.

#include <map>
#include <span>
#include <string>
#include <vector>

// A command's worker: what its entry runs, inside the command scope when its row asks for one.
using CommandWorker = void (*)();

// One row of a folder's list of the workers it binds.
struct BoundWorker {
    const char* key;
    CommandWorker worker;
};

class WorkerRegistry {
public:
    // Binds the worker to the key, in place of an earlier one.
    void bind(const std::string& key, CommandWorker worker);
    // Binds each row of a folder's list.
    void bind(std::span<const BoundWorker> rows);
    // The worker bound to the key; null when none is.
    CommandWorker find(const std::string& key) const;
    // Unbinds every worker and forgets the shut-down steps.
    void clear();
    // Adds a step that shut-down runs before the registry is emptied: a folder gives back what it
    // keeps for the process beyond its workers, so that none of it is reached after the unload.
    void atShutDown(void (*step)());
    // Runs the shut-down steps, the last added first, then empties the registry.
    void shutDown();

private:
    std::map<std::string, CommandWorker> m_workers;
    std::vector<void (*)()> m_shutDownSteps;
};

// The module's one registry.
WorkerRegistry& workers();

// Prints on the command line that the command running now (else the name given) has no worker yet.
void reportNotProvided(const std::string& command);
