#pragma once
// CRegister: reads and writes one text or one 32-bit number in the registry. The first three
// arguments are always the root key, the subkey path and the value name (null or "" for the key's
// default value). Failures show only in the results.

#include "os/Registry.h"

#include <cstddef>
#include <cstdint>

class CRegister {
public:
    CRegister() = delete;

    // Reads a text value into `buffer`, which holds `bufferSize` bytes. The value's size (its
    // length + 1) on success. -1 when the key cannot be opened, -2 when the value is missing, is not
    // a text or does not fit; then the default is copied into the buffer instead, cut short on a
    // character boundary when it does not fit either.
    static int GetRegister(os::RegistryRoot root, const char* subKey, const char* name, const char* def,
                           char* buffer, std::size_t bufferSize);
    // Reads a value of up to four bytes, whatever its type, over the default's low bytes; the
    // default when the key or the value cannot be read or the value is longer.
    static std::uint32_t GetRegister(os::RegistryRoot root, const char* subKey, const char* name,
                                     std::uint32_t def);
    // Each opens or creates the key and writes the value: a text, or a 4-byte number. 1 when the
    // write succeeded, else 0.
    static int SetRegister(os::RegistryRoot root, const char* subKey, const char* name, const char* value);
    static int SetRegister(os::RegistryRoot root, const char* subKey, const char* name, std::uint32_t value);
};
