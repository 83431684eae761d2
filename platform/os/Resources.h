#pragma once
// Module resources: each module carries typed, numbered resources (bitmaps, cursors, dialog
// descriptions, custom types such as "IMAGE") as bytes. The host finds a resource in the module
// whose resources are current: code that works for another module pushes that module on the
// current-resource-module stack and pops it when done, so the stack must balance.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace os {

// The host's standard resource types by name; custom types are named by their own text.
inline constexpr const char* kBitmapResource = "BITMAP";
inline constexpr const char* kCursorResource = "CURSOR";
inline constexpr const char* kDialogResource = "DIALOG";

class ResourceModule {
public:
    explicit ResourceModule(std::string name) : m_name(std::move(name)) {}
    const std::string& name() const { return m_name; }
    // Adds or replaces the resource of that type (case ignored) and id.
    void add(const std::string& type, int id, std::vector<std::uint8_t> bytes);
    // The resource's bytes, or null when the module has none of that type and id.
    const std::vector<std::uint8_t>* find(const std::string& type, int id) const;

private:
    std::string m_name;
    std::map<std::pair<std::string, int>, std::vector<std::uint8_t>> m_resources;
};

// The resources of a module by its file name (case ignored), made empty on first use.
ResourceModule& resourceModule(const std::string& moduleName);

// The current-resource-module stack. With nothing pushed, the host's own resources are current.
void pushResourceModule(ResourceModule& module);
// Pops the module pushed last; false when nothing was pushed (an unbalanced pop).
bool popResourceModule();
ResourceModule& currentResourceModule();
std::size_t resourceStackDepth();

// A resource of the current module only, as the host's find-resource does.
const std::vector<std::uint8_t>* findResource(const std::string& type, int id);
// A resource searched the way the class library searches: the current module first, then every
// module that has resources, in the order they were first asked for.
const std::vector<std::uint8_t>* searchResource(const std::string& type, int id);

// Pushes a module for the length of a scope.
class ResourceScope {
public:
    explicit ResourceScope(ResourceModule& module) { pushResourceModule(module); }
    ~ResourceScope() { popResourceModule(); }
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;
};

} // namespace os
