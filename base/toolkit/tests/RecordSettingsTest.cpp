/*
 * Checks that readSettings writes each missing key's fallback back, and that reads and writes go
 * through keyed items with unranked ones first and then by rank, while an item without a key is
 * never touched. Reals are written with their decimals, or with six places when none are given.
 */
#include "toolkit/RecordSettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

// A section in memory that notes the keys written to it, in order.
class MemorySection : public trelmo::SettingsSection {
public:
    // A missing or empty key is written with its fallback, so reading an empty section records a
    // write for each key.
    std::string read(const std::string& fallback, const std::string& key) override {
        const auto found = values.find(key);
        if (found != values.end() && !found->second.empty())
            return found->second;
        write(fallback, key);
        return fallback;
    }
    void write(const std::string& value, const std::string& key) override {
        values[key] = value;
        written.push_back(key);
    }

    std::map<std::string, std::string> values;
    std::vector<std::string> written;
};

// Stored as width, filler, height, name; kept in the settings file as name, width, height.
struct Record {
    double width = 0;
    std::int16_t filler = 0;
    double height = 0;
    std::string name;

    void items(trelmo::RecordItems& items) {
        items.real(width, {.key = "W", .fallback = "10", .settingRank = 1, .decimals = 2});
        items.int16(filler, {});
        items.real(height, {.key = "H", .fallback = "20", .settingRank = 2});
        items.text(name, {.key = "N", .fallback = "box"});
    }
};

TEST(RecordSettings, MissingKeysAndWrittenBackKeysFollowTheRanks) {
    MemorySection section;
    Record record;
    trelmo::readSettings(section, trelmo::itemsOf(record));
    // N has no rank and comes first, followed by W at rank 1 and H at rank 2. filler has no key
    // and is neither read nor written.
    EXPECT_EQ(section.written, (std::vector<std::string>{"N", "W", "H"}));
    EXPECT_DOUBLE_EQ(record.width, 10);
    EXPECT_DOUBLE_EQ(record.height, 20);
    EXPECT_EQ(record.name, "box");

    section.written.clear();
    record.width = 2.5;
    record.name = "frame";
    trelmo::writeSettings(section, trelmo::itemsOf(record));
    EXPECT_EQ(section.written, (std::vector<std::string>{"N", "W", "H"}));
    // W has decimals = 2, while H has none and is written with six places.
    EXPECT_EQ(section.values["W"], "2.50");
    EXPECT_EQ(section.values["H"], "20.000000");
    EXPECT_EQ(section.values["N"], "frame");
}

} // namespace
