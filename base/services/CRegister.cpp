/*
 * Static wrappers over os::RegistryKey: each call opens or creates the key and does one query or
 * one write, so nothing is kept between calls. Null strings become empty views, and reads that
 * fail fall back to the caller's default.
 */
#include "services/CRegister.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// Turns a null pointer into an empty view, so a null name reaches the registry as "".
std::string_view orEmpty(const char* text) {
    return text ? std::string_view(text) : std::string_view();
}

// Copies as much of `text` as fits with its terminating zero, never splitting a UTF-8 character.
void copyBounded(std::string_view text, char* buffer, std::size_t bufferSize) {
    if (bufferSize == 0)
        return;
    size_t length = std::min(text.size(), bufferSize - 1);
    // Backs off over UTF-8 continuation bytes (10xxxxxx). For "a" followed by the two-byte é with
    // bufferSize 3, it first takes 2 bytes, sees a continuation byte at index 2 and keeps only
    // "a".
    while (length < text.size() && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

} // namespace

int CRegister::GetRegister(os::RegistryRoot root, const char* subKey, const char* name, const char* def,
                           char* buffer, std::size_t bufferSize) {
    os::RegistryKey key;
    if (key.open(root, orEmpty(subKey), os::RegistryAccess::Read) != os::RegistryResult::Success) {
        copyBounded(orEmpty(def), buffer, bufferSize);
        return -1;
    }
    os::RegistryValue value;
    if (key.queryValue(orEmpty(name), value) != os::RegistryResult::Success ||
        value.type != os::RegistryValueType::Text || value.text.size() >= bufferSize) {
        copyBounded(orEmpty(def), buffer, bufferSize);
        return -2;
    }
    copyBounded(value.text, buffer, bufferSize);
    return static_cast<int>(value.data().size());
}

std::uint32_t CRegister::GetRegister(os::RegistryRoot root, const char* subKey, const char* name,
                                     std::uint32_t def) {
    os::RegistryKey key;
    os::RegistryValue value;
    if (key.open(root, orEmpty(subKey), os::RegistryAccess::Read) != os::RegistryResult::Success ||
        key.queryValue(orEmpty(name), value) != os::RegistryResult::Success)
        return def;
    // Bytes are taken whatever the value's type and laid in little-endian order over the default.
    std::vector<unsigned char> data = value.data();
    if (data.size() > sizeof(std::uint32_t))
        return def;
    std::uint32_t number = def;
    for (size_t i = 0; i < data.size(); ++i) {
        const unsigned shift = 8 * static_cast<unsigned>(i);
        // Replaces one byte of the default at a time: default 0xAABBCCDD with bytes 01 02 gives
        // 0xAABB0201, and no bytes returns the default unchanged.
        number = (number & ~(0xFFu << shift)) | (static_cast<std::uint32_t>(data[i]) << shift);
    }
    return number;
}

int CRegister::SetRegister(os::RegistryRoot root, const char* subKey, const char* name, const char* value) {
    os::RegistryKey key;
    return key.create(root, orEmpty(subKey), os::RegistryAccess::Write) == os::RegistryResult::Success &&
                   key.setText(orEmpty(name), orEmpty(value)) == os::RegistryResult::Success
               ? 1
               : 0;
}

int CRegister::SetRegister(os::RegistryRoot root, const char* subKey, const char* name, std::uint32_t value) {
    os::RegistryKey key;
    return key.create(root, orEmpty(subKey), os::RegistryAccess::Write) == os::RegistryResult::Success &&
                   key.setNumber(orEmpty(name), value) == os::RegistryResult::Success
               ? 1
               : 0;
}
