/*
 * Reads and writes single string settings in the project folder's INI file through CIniFileEx, and
 * writes the default back when a key has no value.
 */
#include "config/KQdbDef.h"

#include "config/CKQPath.h"
#include "services/CIniFileEx.h"

namespace {

std::string settingsFile() {
    return CKQPath::PathPrj() + "KORVA.ini";
}

} // namespace

std::string KQdbDef::ini_DEFString(const std::string& def, const std::string& key,
                                   const std::string& section) {
    const std::string file = settingsFile();
    const std::string value = CIniFileEx::ReadKey(section, key, "", file);
    // A stored empty value counts as missing, so an empty setting is replaced by the default.
    if (!value.empty())
        return value;
    CIniFileEx::WriteKey(section, key, def, file);
    return def;
}

std::string KQdbDef::ini_SETString(const std::string& value, const std::string& key,
                                   const std::string& section) {
    CIniFileEx::WriteKey(section, key, value, settingsFile());
    return value;
}
