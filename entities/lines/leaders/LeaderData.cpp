/*
 * Files the leader's fields three ways: the drawing record, the save-data list and the entity
 * listing. All three are built from the one item declaration in items, which the trelmo helpers
 * walk for each form. Every form holds the line count, the lines, a version and then the items, so
 * the version a reader finds decides how many items it takes. takeSave checks a whole list against
 * blank prototypes before it touches any field, while dwgIn writes straight into the fields.
 */
#include "entities/lines/leaders/LeaderData.h"

#include "toolkit/KQTSaveData.h"
#include "toolkit/RecordFiling.h"
#include "toolkit/RecordSaveData.h"
#include "toolkit/SaveDataCheck.h"

#include "cad/Filer.h"

#include <algorithm>
#include <climits>

namespace {

// The items a record of that version word holds: every version holds the first seven, even a
// version word below zero.
int itemVersion(long long version) {
    // A word of -1 becomes 0 and reads as the oldest record, and 9 stays 9. A word past the int
    // range becomes INT_MAX, so the cast cannot overflow.
    return static_cast<int>(std::clamp<long long>(version, 0, INT_MAX));
}

} // namespace

void LeaderData::items(trelmo::RecordItems& items) {
    // This is 7: the last three items are marked as added in version 7, so a record of version 6,
    // or one clamped up from below zero, leaves the arrow settings as they were.
    constexpr int withArrow = kArrowlessVersion + 1;
    items.point(firstPoint, {});
    items.point(secondPoint, {});
    items.real(textHeight, {.key = "TEXTH", .fallback = "300", .settingRank = 4, .decimals = 2});
    items.int16(linePosition, {.key = "MODE", .fallback = "0", .settingRank = 5});
    items.int16(frameMode, {.key = "MODELINE", .fallback = "0", .settingRank = 6});
    items.int16(reserved, {});
    items.text(textStyleName, {.key = "TEXTSTYLE", .fallback = "Standard", .settingRank = 7});
    items.real(textDistance,
               {.key = "DISTEXT", .fallback = "150", .since = withArrow, .settingRank = 3, .decimals = 2});
    items.int16(arrowMode, {.key = "TMODE", .fallback = "0", .since = withArrow, .settingRank = 1});
    items.real(arrowSize,
               {.key = "TSIZE", .fallback = "5", .since = withArrow, .settingRank = 2, .decimals = 2});
}

void LeaderData::dwgOut(cad::DwgFiler& filer) const {
    filer.writeInt16(static_cast<std::int16_t>(lines.size()));
    for (const leadstring& line : lines)
        trelmo::fileOut(filer, trelmo::itemsOf(line));
    filer.writeInt16(kRecordVersion);
    trelmo::fileOut(filer, trelmo::itemsOf(*this));
}

cad::Status LeaderData::dwgIn(cad::DwgFiler& filer) {
    std::int16_t count = 0;
    filer.readInt16(count);
    // Cleared first, so reading into a leader that already has lines replaces them rather than
    // appending. The loop also stops at the first filer failure, whose status dwgIn returns.
    lines.clear();
    for (std::int16_t i = 0; i < count && filer.status() == cad::Status::Ok; ++i) {
        leadstring line;
        trelmo::fileIn(filer, trelmo::kEveryVersion, trelmo::itemsOf(line));
        lines.push_back(std::move(line));
    }
    std::int16_t version = 0;
    filer.readInt16(version);
    trelmo::fileIn(filer, itemVersion(version), trelmo::itemsOf(*this));
    return filer.status();
}

void LeaderData::putSave(KQTSaveData& data, const std::string& styleName) const {
    data.m_items.clear();
    data.m_pos = 0;
    data.put(static_cast<int>(lines.size()));
    for (const leadstring& line : lines)
        trelmo::putItems(data, trelmo::itemsOf(line));
    data.put(static_cast<int>(kRecordVersion));
    // A copy, so the given style name is listed without changing the stored one.
    LeaderData listed = *this;
    listed.textStyleName = styleName;
    trelmo::putItems(data, trelmo::itemsOf(listed));
}

bool LeaderData::takeSave(KQTSaveData& data) {
    // The lines, then the items of the record's version.
    SaveDataCheck check(data);
    const long long count = check.count();
    const leadstring blankLine;
    for (long long i = 0; i < count && check.ok(); ++i)
        trelmo::checkItems(check, trelmo::kEveryVersion, trelmo::itemsOf(blankLine));
    const int version = itemVersion(check.integer());
    const LeaderData blank;
    trelmo::checkItems(check, version, trelmo::itemsOf(blank));
    if (!check.complete())
        return false;

    // The read goes into a copy that is assigned only at the end, after the check above has
    // accepted the list.
    LeaderData read = *this;
    int n = 0;
    data.get(n);
    read.lines.clear();
    for (int i = 0; i < n; ++i) {
        leadstring line;
        trelmo::getItems(data, trelmo::kEveryVersion, trelmo::itemsOf(line));
        read.lines.push_back(std::move(line));
    }
    int checkedVersion = 0;
    // The version item is skipped here: the clamped value taken during the check chooses the
    // items.
    data.get(checkedVersion);
    trelmo::getItems(data, version, trelmo::itemsOf(read));
    *this = std::move(read);
    return true;
}

void LeaderData::list(cad::ResBuf*& tail) const {
    for (const leadstring& line : lines)
        trelmo::listItems(tail, trelmo::itemsOf(line));
    trelmo::listItems(tail, trelmo::itemsOf(*this));
}
