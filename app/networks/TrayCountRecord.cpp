/*
 * Builds the counting data of a TrayCountRecord. SetBlockLines runs first and resets the sections
 * to a header naming each kind, then each AddItem appends a section whose values line up with that
 * header by position.
 */
#include "app/networks/TrayCountRecord.h"

#include "toolkit/KQT.h"

#include <cstdint>

namespace {

// Which kinds a section's mode shows the count of.
bool shows(int mode, const GXItem& item) {
    // Any other mode shows no counts, so its section is all zeros.
    switch (mode) {
    case 0:
        return true;
    case 1:
        return !item.isConduit;
    case 2:
        return item.isConduit;
    default:
        return false;
    }
}

} // namespace

TrayCountRecord::TrayCountRecord() {
    data.getdef();
}

std::string TrayCountRecord::JoinNames(const cad::StringArray& names) {
    std::string joined;
    for (std::size_t k = 0; k < names.size(); ++k)
        joined += (k == 0 ? "" : "+") + names[k];
    return joined;
}

double TrayCountRecord::LengthOf(const cad::Point3dArray& points) {
    double length = 0;
    // Fewer than two points give a length of 0.
    for (std::size_t k = 1; k < points.size(); ++k)
        length += points[k].distanceTo(points[k - 1]);
    return length;
}

void TrayCountRecord::SetBlockLines(const BlkGXdata& lines) {
    // The text after floor, zone and system names the configuration the counts come from.
    data.number = lines.sys.system;
    data.records.clear();
    FCountRecord header;
    for (const GXItem& item : lines.sys.items)
        header.values.push_back(item.name);
    data.records.push_back(header);
}

void TrayCountRecord::AddItem(const BlkGXdata& lines, const std::string& type, int mode, int from, int to,
                              int third) {
    FCountRecord section;
    // The vertex indices are narrowed to the 16-bit fields the section stores.
    section.startIndex = static_cast<std::int16_t>(from);
    section.endIndex = static_cast<std::int16_t>(to);
    section.labelSegment = static_cast<std::int16_t>(third);
    section.name = type;
    section.blockName = name;
    for (const GXItem& item : lines.sys.items)
        section.values.push_back(shows(mode, item) ? KQT::int2str(item.count) : "0");
    data.records.push_back(section);
}
