/*
 * Keeps a process-wide set of named resource modules and a stack of modules made current. Lookups
 * go to the module on top of the stack, or to the host module when the stack is empty;
 * searchResource then tries every registered module in creation order.
 */
#include "os/Resources.h"

#include "os/AsciiCase.h"

#include <memory>

namespace os {

namespace {

struct ResourceState {
    std::vector<std::unique_ptr<ResourceModule>> modules;
    std::vector<ResourceModule*> stack;
    ResourceModule host{"cadhost"};
};

ResourceState& state() {
    // Allocated once and never freed, so calls made during static destruction still find it.
    static auto* resources = new ResourceState;
    return *resources;
}

} // namespace

void ResourceModule::add(const std::string& type, int id, std::vector<std::uint8_t> bytes) {
    // Types are stored upper-cased, so "icon" and "ICON" name the same resource; adding again
    // replaces the bytes.
    m_resources[{upperAscii(type), id}] = std::move(bytes);
}

const std::vector<std::uint8_t>* ResourceModule::find(const std::string& type, int id) const {
    const auto found = m_resources.find({upperAscii(type), id});
    return found == m_resources.end() ? nullptr : &found->second;
}

ResourceModule& resourceModule(const std::string& moduleName) {
    for (const auto& module : state().modules)
        if (equalsIgnoringCase(module->name(), moduleName))
            return *module;
    // Each module lives behind a unique_ptr, so references handed out stay valid as the vector
    // grows.
    return *state().modules.emplace_back(std::make_unique<ResourceModule>(moduleName));
}

void pushResourceModule(ResourceModule& module) {
    // The stack holds only pointers to modules owned elsewhere; each push needs a matching pop.
    state().stack.push_back(&module);
}

bool popResourceModule() {
    if (state().stack.empty())
        return false;
    state().stack.pop_back();
    return true;
}

ResourceModule& currentResourceModule() {
    return state().stack.empty() ? state().host : *state().stack.back();
}

std::size_t resourceStackDepth() {
    return state().stack.size();
}

const std::vector<std::uint8_t>* findResource(const std::string& type, int id) {
    return currentResourceModule().find(type, id);
}

const std::vector<std::uint8_t>* searchResource(const std::string& type, int id) {
    if (const auto* found = findResource(type, id))
        return found;
    // The host module is not in this list, so it is searched only when it is the current module.
    for (const auto& module : state().modules)
        if (const auto* found = module->find(type, id))
            return found;
    return nullptr;
}

} // namespace os
