#pragma once
// A declared record's settings (RecordItems.h): the items that name a key are read from the
// record's section with their defaults (a missing key gets its default written there), and written
// back, in the text forms of FieldForm.h (reals with the item's decimals).

#include "toolkit/FieldForm.h"
#include "toolkit/RecordItems.h"

#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace trelmo {

// One section of a settings file.
class SettingsSection {
public:
    virtual ~SettingsSection() = default;
    // The key's text; a missing or empty key gets `fallback` written and returned.
    virtual std::string read(const std::string& fallback, const std::string& key) = 0;
    virtual void write(const std::string& value, const std::string& key) = 0;
};

namespace recordsettings {

template <class T> T fromText(const std::string& text, const Item& item) {
    if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else {
        if (item.number == SettingNumber::Whole)
            return static_cast<T>(static_cast<int>(std::trunc(os::parseDouble(text))));
        if constexpr (std::is_same_v<T, double>)
            return os::parseDouble(text);
        else
            return FieldForm<T>::read(text);
    }
}

template <class T> std::string toText(const T& value, const Item& item) {
    if constexpr (std::is_same_v<T, double>)
        return KQT::double2str(value, item.decimals);
    else
        return FieldForm<T>::write(value);
}

// Whether a member of that kind can be kept as a setting.
template <class T>
constexpr bool kSettable =
    std::is_same_v<T, bool> || std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::int32_t> ||
    std::is_same_v<T, double> || std::is_same_v<T, std::string>;

template <class T> decltype(auto) member(T& value) {
    if constexpr (std::is_same_v<T, Boolean>)
        return (value.value);
    else
        return (value);
}

} // namespace recordsettings

// Gathers the items that name a key, then reads them by rank (RecordItems.h).
class SettingsReader : public EachItem<SettingsReader> {
public:
    template <class T> void visit(T&& value, const Item& item) {
        auto& target = recordsettings::member(value);
        using Member = std::remove_reference_t<decltype(target)>;
        if constexpr (recordsettings::kSettable<Member>) {
            if (item.key)
                m_reads.push_back({item.settingRank, [&target, item](SettingsSection& section) {
                                       target = recordsettings::fromText<Member>(
                                           section.read(item.fallback, item.key), item);
                                   }});
        }
    }
    void readFrom(SettingsSection& section);

private:
    std::vector<std::pair<int, std::function<void(SettingsSection&)>>> m_reads;
};

// Writes each item that names a key to the section.
class SettingsWriter : public EachItem<SettingsWriter> {
public:
    explicit SettingsWriter(SettingsSection& section) : m_section(section) {}
    template <class T> void visit(T&& value, const Item& item) {
        const auto& source = recordsettings::member(value);
        using Member = std::remove_cvref_t<decltype(source)>;
        if constexpr (recordsettings::kSettable<Member>) {
            if (item.key)
                m_section.write(recordsettings::toText(source, item), item.key);
        }
    }

private:
    SettingsSection& m_section;
};

// Sets every item that names a key from the section, by rank.
template <class Declare> void readSettings(SettingsSection& section, Declare&& declare) {
    SettingsReader reader;
    declare(reader);
    reader.readFrom(section);
}

// Writes every item that names a key to the section, in item order.
template <class Declare> void writeSettings(SettingsSection& section, Declare&& declare) {
    SettingsWriter writer(section);
    declare(writer);
}

} // namespace trelmo
