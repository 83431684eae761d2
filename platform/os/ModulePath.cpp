#include "os/ModulePath.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <link.h>
#include <memory>
#include <unistd.h>

namespace os {

namespace {

std::string absolutePath(const char* path) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path, nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

} // namespace

std::string moduleFilePath(void* module) {
    if (!module)
        return absolutePath("/proc/self/exe");
    link_map* map = nullptr;
    if (::dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map)
        return {};
    // The program itself has an empty name in its link map.
    if (!map->l_name || !*map->l_name)
        return absolutePath("/proc/self/exe");
    return absolutePath(map->l_name);
}

void* moduleContaining(const void* address) {
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || !info.dli_fname)
        return nullptr;
    const std::string file = absolutePath(info.dli_fname);
    if (file.empty() || file == absolutePath("/proc/self/exe"))
        return nullptr;
    // A handle taken with RTLD_NOLOAD only adds a reference to a module already mapped; it is given
    // back at once, so the module's lifetime stays with whoever loaded it.
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        ::dlclose(handle);
    return handle;
}

} // namespace os
