#pragma once
// The registry's contents as one file holds them: every key by its full path (root key name first,
// pieces joined by '\'), each with its named values. Paths and value names match without regard to
// ASCII letter case; they keep the spelling they were created with.

#include "os/Registry.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace os {

struct RegistryStoredValue {
    std::string name;
    RegistryValue value;
};

struct RegistryStoredKey {
    std::string path;
    std::vector<RegistryStoredValue> values;

    RegistryStoredValue* findValue(std::string_view name);
};

class RegistryStore {
public:
    // A missing file is an empty store. False when the file exists but cannot be read or parsed.
    bool load(const std::filesystem::path& file);
    // Writes the store whole through os::replaceFile: a reader never sees half a store, a failed
    // write leaves the old one, and a link to a shared store file is written through.
    bool save(const std::filesystem::path& file) const;

    // Null for a key that holds nothing yet, a root key among them.
    RegistryStoredKey* findKey(std::string_view path);
    // Root keys always exist.
    bool hasKey(std::string_view path);
    // Adds the key and every missing key above it.
    RegistryStoredKey& addKey(std::string_view path);

private:
    std::map<std::string, RegistryStoredKey> m_keys; // by folded path
};

} // namespace os
