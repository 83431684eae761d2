/*
 * Lists the counting line's settings and per-record fields for the record-item readers and
 * writers, and loads and stores the defaults in the counting-line settings section. It also sums
 * quantities over the records. Records[0] acts as the header whose values name the items. Later
 * records hold one quantity per item position and a length.
 */
#include "entities/lines/counting/FCountData.h"

#include "entities/FamilySettings.h"

#include "os/NumberText.h"

#include <algorithm>

void FCountRecord::items(trelmo::RecordItems& items) {
    items.int16(startIndex, {});
    items.int16(endIndex, {});
    items.int16(labelSegment, {});
    items.text(name, {});
    items.text(blockName, {});
    items.real(length, {});
}

// Fields given a key are read from and written to the settings section, each with its fallback
// text. `number` and the three extras have no key.
void FCountData::items(trelmo::RecordItems& items) {
    items.text(floor, {.key = "FL", .fallback = "#F"});
    items.text(zone, {.key = "FQ", .fallback = "A区"});
    items.text(system, {.key = "SYS", .fallback = "OTH"});
    items.text(number, {});
    items.text(extraLength, {.key = "YC", .fallback = "5"});
    items.text(statType, {.key = "SHOW", .fallback = "水平"});
    items.flag(showSystem, {.key = "SHOWSYS", .fallback = "1"});
    items.flag(showItems, {.key = "SHOWNAME", .fallback = "1"});
    items.flag(showLength, {.key = "SHOWLEN", .fallback = "1"});
    items.real(textHeight, {.key = "THIGHT", .fallback = "300"});
    items.int16(textColor, {.key = "TCO", .fallback = "1"});
    items.text(textStyle, {.key = "TS", .fallback = "宋体0.8"});
    items.text(extra1, {});
    items.text(extra2, {});
    items.text(extra3, {});
}

void FCountData::getdef() {
    FCSettingsSection section(kFCountLineSection);
    trelmo::readSettings(section, trelmo::itemsOf(*this));
}

void FCountData::savedef() {
    FCSettingsSection section(kFCountLineSection);
    trelmo::writeSettings(section, trelmo::itemsOf(*this));
}

// Returns the first record with exactly that name, or 0 when none matches.
double FCountData::getleng(const std::string& name) const {
    for (const FCountRecord& record : records)
        if (record.name == name)
            return record.length;
    return 0;
}

// Scans every record of that name, header included, and returns the value at the first position
// whose header item matches. Returns 0 when there are no records or no match.
int FCountData::getnum(const std::string& recordName, const std::string& itemName) const {
    if (records.empty())
        return 0;
    const cad::StringArray& items = records.front().values;
    for (const FCountRecord& record : records) {
        if (record.name != recordName)
            continue;
        // Only positions the header names count: values beyond its items belong to no item.
        const std::size_t positions = std::min(record.values.size(), items.size());
        for (std::size_t j = 0; j < positions; ++j)
            if (items[j] == itemName)
                return os::parseInt(record.values[j]);
    }
    return 0;
}

// Each item's total sums quantity times length over the records after the header, and names
// missing from the header get 0. For example, items {A,B}, a record {2,1} of length 10 and a
// record {1} of length 5 give A 25 and B 10, so names {B,C} yield {10,0}.
void FCountData::gettjdata(const cad::StringArray& names, cad::DoubleArray& totals) const {
    totals.assign(names.size(), 0.0);
    if (records.empty())
        return;
    const cad::StringArray& items = records.front().values;
    cad::DoubleArray sums(items.size(), 0.0);
    for (std::size_t r = 1; r < records.size(); ++r) {
        const FCountRecord& record = records[r];
        const std::size_t count = std::min(record.values.size(), items.size());
        for (std::size_t j = 0; j < count; ++j)
            sums[j] += os::parseInt(record.values[j]) * record.length;
    }
    for (std::size_t k = 0; k < names.size(); ++k) {
        const auto found = std::find(items.begin(), items.end(), names[k]);
        if (found != items.end())
            totals[k] = sums[static_cast<std::size_t>(found - items.begin())];
    }
}
