#include "entities/lines/counting/FCountData.h"

#include "entities/FCHelpers.h"

#include "os/NumberText.h"

#include <algorithm>

namespace {

bool readFlag(const char* def, const char* key) {
    return os::parseInt(ReadSetting(def, key, kFCountLineSection)) != 0;
}

} // namespace

void FCountData::getdef() {
    floor = ReadSetting("#F", "FL", kFCountLineSection);
    zone = ReadSetting("A区", "FQ", kFCountLineSection);
    system = ReadSetting("OTH", "SYS", kFCountLineSection);
    extraLength = ReadSetting("5", "YC", kFCountLineSection);
    statType = ReadSetting("水平", "SHOW", kFCountLineSection);
    showSystem = readFlag("1", "SHOWSYS");
    showItems = readFlag("1", "SHOWNAME");
    showLength = readFlag("1", "SHOWLEN");
    textHeight = os::parseDouble(ReadSetting("300", "THIGHT", kFCountLineSection));
    textColor = static_cast<std::int16_t>(os::parseInt(ReadSetting("1", "TCO", kFCountLineSection)));
    textStyle = ReadSetting("宋体0.8", "TS", kFCountLineSection);
}

void FCountData::savedef() {
    WriteSetting(floor, "FL", kFCountLineSection);
    WriteSetting(zone, "FQ", kFCountLineSection);
    WriteSetting(system, "SYS", kFCountLineSection);
    WriteSetting(extraLength, "YC", kFCountLineSection);
    WriteSetting(statType, "SHOW", kFCountLineSection);
    WriteSettingBool(showSystem, "SHOWSYS", kFCountLineSection);
    WriteSettingBool(showItems, "SHOWNAME", kFCountLineSection);
    WriteSettingBool(showLength, "SHOWLEN", kFCountLineSection);
    WriteSettingDouble(textHeight, "THIGHT", kFCountLineSection);
    WriteSettingInt(textColor, "TCO", kFCountLineSection);
    WriteSetting(textStyle, "TS", kFCountLineSection);
}

double FCountData::getleng(const std::string& name) const {
    for (const FCountRecord& record : records)
        if (record.name == name)
            return record.length;
    return 0;
}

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
