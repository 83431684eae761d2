#pragma once
// The entity families' settings in the small-settings file, by section and key.

#include "toolkit/RecordSettings.h"

#include <string>
#include <utility>

// ReadSetting gives the stored text; a missing or empty key gets the default written there and
// returned.
std::string ReadSetting(const std::string& def, const std::string& key, const std::string& section);
void WriteSetting(const std::string& value, const std::string& key, const std::string& section);
// With six decimals.
void WriteSettingDouble(double value, const std::string& key, const std::string& section);
void WriteSettingInt(int value, const std::string& key, const std::string& section);
// "1" or "0".
void WriteSettingBool(bool flag, const std::string& key, const std::string& section);

// One section of those settings, where a declared record reads its defaults and writes them back.
class FCSettingsSection : public trelmo::SettingsSection {
public:
    explicit FCSettingsSection(std::string section) : m_section(std::move(section)) {}
    std::string read(const std::string& fallback, const std::string& key) override {
        return ReadSetting(fallback, key, m_section);
    }
    void write(const std::string& value, const std::string& key) override {
        WriteSetting(value, key, m_section);
    }

private:
    std::string m_section;
};
