/*
 * Maps each registry call onto a fresh load of the store file. open and create check or add the
 * key's full path and remember it with the access asked for. Later queries and sets reload the
 * store through loadStore, which checks the access again and that the key still exists. Changes go
 * into the loaded copy and are saved whole. Between calls a key keeps only its path and access,
 * never store contents.
 */
#include "os/Registry.h"

#include "os/RegistryStore.h"

#include <cstdlib>

namespace os {
namespace {

// A function-local static, set up on first use; empty means the default folder applies.
std::filesystem::path& chosenFolder() {
    static std::filesystem::path folder;
    return folder;
}

// Computed on every call, so a later setRegistryFolder also redirects keys that are already open.
std::filesystem::path storeFile() {
    return registryFolder() / "registry.txt";
}

const char* rootName(RegistryRoot root) {
    switch (root) {
    case RegistryRoot::ClassesRoot:
        return "HKEY_CLASSES_ROOT";
    case RegistryRoot::CurrentUser:
        return "HKEY_CURRENT_USER";
    case RegistryRoot::LocalMachine:
        return "HKEY_LOCAL_MACHINE";
    case RegistryRoot::Users:
        return "HKEY_USERS";
    case RegistryRoot::CurrentConfig:
        return "HKEY_CURRENT_CONFIG";
    }
    // Reached only for a value outside the enumerators; it falls back to the current user root.
    return "HKEY_CURRENT_USER";
}

// The full path of a subkey, or "" when the subkey path has an empty piece.
std::string fullPath(RegistryRoot root, std::string_view subKey) {
    std::string path = rootName(root);
    if (subKey.empty())
        return path;
    // For CurrentUser, "Software\Tools" gives "HKEY_CURRENT_USER\Software\Tools", while
    // "\Software" or "Software\\Tools" gives "", which open and create report as BadPath.
    if (subKey.front() == '\\' || subKey.back() == '\\' || subKey.find("\\\\") != std::string_view::npos)
        return {};
    return path + '\\' + std::string(subKey);
}

// ReadWrite passes both checks; Read passes only canRead, and Write passes only canWrite.
bool canRead(RegistryAccess access) {
    return access != RegistryAccess::Write;
}
bool canWrite(RegistryAccess access) {
    return access != RegistryAccess::Read;
}

} // namespace

// The text "ab" gives the three bytes 'a', 'b', 0; the number 0x01020304 gives 04 03 02 01.
std::vector<unsigned char> RegistryValue::data() const {
    if (type == RegistryValueType::Text) {
        std::vector<unsigned char> bytes(text.begin(), text.end());
        bytes.push_back(0);
        return bytes;
    }
    return {static_cast<unsigned char>(number), static_cast<unsigned char>(number >> 8),
            static_cast<unsigned char>(number >> 16), static_cast<unsigned char>(number >> 24)};
}

std::filesystem::path registryFolder() {
    if (!chosenFolder().empty())
        return chosenFolder();
    // An empty XDG_CONFIG_HOME counts as unset; without HOME the folder is relative to the current
    // directory.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config)
        return std::filesystem::path(config) / "cadhost";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".config" / "cadhost";
}

void setRegistryFolder(const std::filesystem::path& folder) {
    chosenFolder() = folder;
}

RegistryResult RegistryKey::open(RegistryRoot root, std::string_view subKey, RegistryAccess access) {
    // Closing first means a failed open leaves the key closed rather than still on its previous
    // path.
    close();
    std::string path = fullPath(root, subKey);
    if (path.empty())
        return RegistryResult::BadPath;
    RegistryStore store;
    if (!store.load(storeFile()))
        return RegistryResult::StoreUnreadable;
    // hasKey treats a path without a separator (a root name) as present, so opening with an empty
    // subkey succeeds even on an empty store.
    if (!store.hasKey(path))
        return RegistryResult::KeyNotFound;
    m_path = path;
    m_access = access;
    return RegistryResult::Success;
}

RegistryResult RegistryKey::create(RegistryRoot root, std::string_view subKey, RegistryAccess access) {
    close();
    std::string path = fullPath(root, subKey);
    if (path.empty())
        return RegistryResult::BadPath;
    RegistryStore store;
    if (!store.load(storeFile()))
        return RegistryResult::StoreUnreadable;
    // The file is saved only when the key was missing; addKey also adds every missing parent key.
    if (!store.hasKey(path)) {
        store.addKey(path);
        if (!store.save(storeFile()))
            return RegistryResult::StoreUnwritable;
    }
    m_path = path;
    m_access = access;
    return RegistryResult::Success;
}

RegistryResult RegistryKey::queryValue(std::string_view name, RegistryValue& value) const {
    RegistryStore store;
    if (const RegistryResult loaded = loadStore(store, false); loaded != RegistryResult::Success)
        return loaded;
    // findKey is null for a root key that holds nothing yet, even though loadStore accepted it;
    // that case reports ValueNotFound.
    RegistryStoredKey* key = store.findKey(m_path);
    RegistryStoredValue* stored = key ? key->findValue(name) : nullptr;
    if (!stored)
        return RegistryResult::ValueNotFound;
    value = stored->value;
    return RegistryResult::Success;
}

RegistryResult RegistryKey::setText(std::string_view name, std::string_view text) {
    RegistryValue value;
    value.type = RegistryValueType::Text;
    value.text = text;
    return setValue(name, value);
}

RegistryResult RegistryKey::setNumber(std::string_view name, std::uint32_t number) {
    RegistryValue value;
    value.type = RegistryValueType::Number;
    value.number = number;
    return setValue(name, value);
}

RegistryResult RegistryKey::loadStore(RegistryStore& store, bool write) const {
    if (!isOpen())
        return RegistryResult::KeyNotOpen;
    // The write flag chooses which access check applies.
    if (!(write ? canWrite(m_access) : canRead(m_access)))
        return RegistryResult::AccessDenied;
    if (!store.load(storeFile()))
        return RegistryResult::StoreUnreadable;
    // Another process may have removed the key since it was opened.
    if (!store.hasKey(m_path))
        return RegistryResult::KeyNotFound;
    return RegistryResult::Success;
}

RegistryResult RegistryKey::setValue(std::string_view name, const RegistryValue& value) {
    RegistryStore store;
    if (const RegistryResult loaded = loadStore(store, true); loaded != RegistryResult::Success)
        return loaded;
    // addKey rather than findKey, because a root key that passed hasKey may have no entry in the
    // store yet.
    RegistryStoredKey& key = store.addKey(m_path);
    // Names match without regard to case, so "Count" replaces "COUNT" and the stored spelling of
    // the name is kept.
    if (RegistryStoredValue* stored = key.findValue(name))
        stored->value = value;
    else
        key.values.push_back({std::string(name), value});
    return store.save(storeFile()) ? RegistryResult::Success : RegistryResult::StoreUnwritable;
}

// Only the path is cleared; isOpen tests it, and the access is overwritten by the next successful
// open.
void RegistryKey::close() {
    m_path.clear();
}

} // namespace os
