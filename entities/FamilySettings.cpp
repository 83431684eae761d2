/*
 * Thin wrappers that keep the entity families' settings through KQdbDef's section and key calls,
 * turning numbers and flags into text with KQT before writing.
 */
#include "entities/FamilySettings.h"

#include "config/KQdbDef.h"
#include "toolkit/KQT.h"

std::string ReadSetting(const std::string& def, const std::string& key, const std::string& section) {
    return KQdbDef::ini_DEFString(def, key, section);
}

void WriteSetting(const std::string& value, const std::string& key, const std::string& section) {
    KQdbDef::ini_SETString(value, key, section);
}

void WriteSettingDouble(double value, const std::string& key, const std::string& section) {
    // Doubles are written as text with six decimals, so reading one back gives the rounded value.
    WriteSetting(KQT::double2str(value, 6), key, section);
}

void WriteSettingInt(int value, const std::string& key, const std::string& section) {
    WriteSetting(KQT::int2str(value), key, section);
}

void WriteSettingBool(bool flag, const std::string& key, const std::string& section) {
    WriteSetting(KQT::bool2str(flag), key, section);
}
