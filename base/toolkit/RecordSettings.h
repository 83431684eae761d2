#pragma once
// A declared record's settings (RecordItems.h): the items that name a key are read from the
// record's section with their defaults (a missing key gets its default written there), and written
// back, both in the order of their ranks (or only the keys a caller names, in its order), in the
// text forms of FieldForm.h (reals with the item's decimals).

#include "toolkit/FieldForm.h"
#include "toolkit/RecordItems.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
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

// The keys of the settings a caller reads or writes alone, in the order it names them.
using SettingKeys = std::initializer_list<std::string_view>;

// Steps on a section, one per item that names a key, run by ascending rank, equal ranks in item
// order (RecordItems.h): reads and write-backs add a missing key to the file in the same order. A
// caller may instead run the steps of the keys it names, in its order: a record whose makers each
// read their own few settings in their own order.
class RankedSteps {
public:
    void add(const Item& item, std::function<void(SettingsSection&)> step) {
        m_steps.push_back({item.settingRank, item.key, std::move(step)});
    }
    void runOn(SettingsSection& section);
    void runOn(SettingsSection& section, SettingKeys keys);

private:
    struct Step {
        int rank;
        std::string_view key;
        std::function<void(SettingsSection&)> run;
    };
    std::vector<Step> m_steps;
};

// Gathers the items that name a key, then reads them by rank.
class SettingsReader : public EachItem<SettingsReader> {
public:
    template <class T> void visit(T&& value, const Item& item) {
        auto& target = memberOf(value);
        using Member = std::remove_reference_t<decltype(target)>;
        if constexpr (kHasTextForm<Member>) {
            if (item.key)
                m_reads.add(item, [&target, item](SettingsSection& section) {
                    target = itemFromText<Member>(section.read(item.fallback, item.key), item);
                });
        }
    }
    void readFrom(SettingsSection& section) { m_reads.runOn(section); }
    void readFrom(SettingsSection& section, SettingKeys keys) { m_reads.runOn(section, keys); }

private:
    RankedSteps m_reads;
};

// Gathers the text of each item that names a key, then writes them by rank.
class SettingsWriter : public EachItem<SettingsWriter> {
public:
    template <class T> void visit(T&& value, const Item& item) {
        const auto& source = memberOf(value);
        using Member = std::remove_cvref_t<decltype(source)>;
        if constexpr (kHasTextForm<Member>) {
            if (item.key)
                m_writes.add(item, [text = itemText(source, item), key = item.key](SettingsSection& section) {
                    section.write(text, key);
                });
        }
    }
    void writeTo(SettingsSection& section) { m_writes.runOn(section); }
    void writeTo(SettingsSection& section, SettingKeys keys) { m_writes.runOn(section, keys); }

private:
    RankedSteps m_writes;
};

// Sets every item that names a key from the section, by rank.
template <class Declare> void readSettings(SettingsSection& section, Declare&& declare) {
    SettingsReader reader;
    declare(reader);
    reader.readFrom(section);
}

// Sets the named settings only, in the order named.
template <class Declare> void readSettings(SettingsSection& section, Declare&& declare, SettingKeys keys) {
    SettingsReader reader;
    declare(reader);
    reader.readFrom(section, keys);
}

// Writes every item that names a key to the section, by rank.
template <class Declare> void writeSettings(SettingsSection& section, Declare&& declare) {
    SettingsWriter writer;
    declare(writer);
    writer.writeTo(section);
}

// Writes the named settings only, in the order named.
template <class Declare> void writeSettings(SettingsSection& section, Declare&& declare, SettingKeys keys) {
    SettingsWriter writer;
    declare(writer);
    writer.writeTo(section, keys);
}

} // namespace trelmo
