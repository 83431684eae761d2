#include "os/ModulePath.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <link.h>
#include <memory>

namespace os {

namespace {

// The program's own file: the link /proc/self/exe resolved.
std::string programPath() {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath("/proc/self/exe", nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

// The path a module was loaded by, made absolute without resolving links: a module folder that is a
// link to modules kept elsewhere stays the folder of the installation it was given as, so what a
// module finds beside or above its own file is the installation's.
std::string absolutePath(const char* path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? std::string() : absolute.lexically_normal().string();
}

// The link map of the loaded object whose code or data holds the address; null for none.
link_map* linkMapContaining(const void* address) {
    Dl_info info{};
    link_map* map = nullptr;
    if (::dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0)
        return nullptr;
    return map;
}

} // namespace

std::string moduleFilePath(void* module) {
    if (!module)
        return programPath();
    link_map* map = nullptr;
    if (::dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map)
        return {};
    // The program itself has an empty name in its link map.
    if (!map->l_name || !*map->l_name)
        return programPath();
    return absolutePath(map->l_name);
}

void* moduleContaining(const void* address) {
    const link_map* map = linkMapContaining(address);
    // The program's own map has an empty name.
    if (!map || !map->l_name || !*map->l_name)
        return nullptr;
    // A handle taken with RTLD_NOLOAD only adds a reference to a module already mapped (found by the
    // name it was loaded by); it is given back at once, so the module's lifetime stays with whoever
    // loaded it.
    void* handle = ::dlopen(map->l_name, RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        ::dlclose(handle);
    return handle;
}

} // namespace os
