#pragma once
// The registry: keys below the host's root keys, each holding named text and number values, kept
// in one file under the user's configuration folder. A key is opened for reading or writing (or
// created) and closed again; every operation reports its result, and a missing key and a missing
// value are told apart. Key and value names match without regard to ASCII letter case.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace os {

class RegistryStore;

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig };

enum class RegistryAccess { Read, Write, ReadWrite };

enum class RegistryValueType { Text, Number };

enum class RegistryResult {
    Success,
    KeyNotFound,     // the key to open does not exist
    ValueNotFound,   // the key has no value of that name
    BadPath,         // the subkey path starts or ends with a separator, or has two in a row
    AccessDenied,    // reading a key opened for writing only, or writing one opened for reading only
    KeyNotOpen,      // the key was never opened, or has been closed
    StoreUnreadable, // the store file exists but cannot be read; it is never overwritten then
    StoreUnwritable, // the store file cannot be written
};

struct RegistryValue {
    RegistryValueType type = RegistryValueType::Text;
    std::string text;
    std::uint32_t number = 0;

    // The value's data as the host stores it: a text with its terminating zero byte, a number as
    // four little-endian bytes. Readers that ask a value's size get the size of this.
    std::vector<unsigned char> data() const;
};

// The folder of the store file: the one set by setRegistryFolder, else "$XDG_CONFIG_HOME/cadhost",
// else "$HOME/.config/cadhost".
std::filesystem::path registryFolder();
// Points the registry at another folder; an empty path goes back to the default.
void setRegistryFolder(const std::filesystem::path& folder);

// An open key. The store is read afresh by every operation and written whole by every change, so
// several processes see each other's values.
class RegistryKey {
public:
    // Opens an existing key; an empty subkey path opens the root key itself.
    RegistryResult open(RegistryRoot root, std::string_view subKey, RegistryAccess access);
    // Opens the key, creating it and every missing key above it first.
    RegistryResult create(RegistryRoot root, std::string_view subKey, RegistryAccess access);
    // An empty name is the key's default value.
    RegistryResult queryValue(std::string_view name, RegistryValue& value) const;
    // Each replaces a value of the same name, whatever its type, or adds one.
    RegistryResult setText(std::string_view name, std::string_view text);
    RegistryResult setNumber(std::string_view name, std::uint32_t number);
    void close();
    bool isOpen() const { return !m_path.empty(); }

private:
    RegistryResult setValue(std::string_view name, const RegistryValue& value);
    // Loads the store for a read or a write of this open key: refused when the key is not open,
    // its access does not allow it, the store cannot be read or the key is no longer in it.
    RegistryResult loadStore(RegistryStore& store, bool write) const;

    std::string m_path; // the full path, root key name first; empty while not open
    RegistryAccess m_access = RegistryAccess::Read;
};

} // namespace os
