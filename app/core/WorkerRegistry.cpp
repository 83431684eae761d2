/*
 * Maps command keys to workers and keeps shut-down steps, which run the last added first before
 * the registry is emptied.
 */
#include "app/core/WorkerRegistry.h"

#include "hostapp/session/CommandStack.h"
#include "shared/CommandLine.h"

void WorkerRegistry::bind(const std::string& key, CommandWorker worker) {
    // operator[] replaces an earlier worker bound to the same key.
    m_workers[key] = worker;
}

void WorkerRegistry::bind(std::span<const BoundWorker> rows) {
    for (const BoundWorker& row : rows)
        bind(row.key, row.worker);
}

CommandWorker WorkerRegistry::find(const std::string& key) const {
    const auto found = m_workers.find(key);
    return found == m_workers.end() ? nullptr : found->second;
}

void WorkerRegistry::clear() {
    *this = WorkerRegistry();
}

void WorkerRegistry::atShutDown(void (*step)()) {
    m_shutDownSteps.push_back(step);
}

void WorkerRegistry::shutDown() {
    // The steps run while the workers are still bound; clear follows only after the last one.
    for (auto step = m_shutDownSteps.rbegin(); step != m_shutDownSteps.rend(); ++step)
        (*step)();
    clear();
}

WorkerRegistry& workers() {
    // A function-local static, built on the first call.
    static WorkerRegistry registry;
    return registry;
}

void reportNotProvided(const std::string& command) {
    // Commands that share one entry are told apart by the name the user typed.
    const auto& running = cad::CommandStack::instance().activeCommands();
    // With no command running, the name given is printed instead.
    const std::string& name = running.empty() ? command : running.back().globalName;
    shared::CommandLine::instance().print("\n命令 " + name + " 尚未提供");
}
