/*
 * Maps each field of a count frame to its extended-data application and settings key in items().
 * ReadFrom, WriteTo and LoadDefaults all pass that same list to the trelmo readers and writers, so
 * it alone fixes the tags, keys, fallbacks and write order.
 */
#include "app/counting/CountFrameData.h"

#include "app/core/EntityTags.h"

#include "entities/FamilySettings.h"

#include "toolkit/KQTPLLine.h"
#include "toolkit/RecordSettings.h"
#include "toolkit/RecordXData.h"

namespace {

constexpr const char* kDefaultsSection = "COUNTDATAA";
constexpr int kOffsetDecimals = 2;

} // namespace

// The building is the first of the defaults in the settings section.
void CountFrameData::items(trelmo::RecordItems& items) {
    items.flag(active, {.tag = kCountFrameTag, .mark = true});
    items.text(floor, {.key = "FLOOR", .fallback = "#F", .tag = "KQXCOUNTF"});
    items.text(zone, {.key = "FQ", .tag = "KQXCOUNTR"});
    items.text(systems, {.key = "SYSIDS", .fallback = "ALL", .tag = "KQXCOUNTS"});
    items.text(building, {.key = "NAME", .fallback = "#大楼", .settingRank = -1, .tag = "KQCOUNTLOUNAME"});
    items.flag(down, {.tag = "KQXCOUNTUD"});
    items.flag(left, {.tag = "KQXCOUNTLR"});
    // Both offsets go together: a frame without the x offset has its table at the first vertex.
    items.real(offsetX, {.decimals = kOffsetDecimals, .tag = "KQXCOUNTPX"});
    items.real(offsetY, {.decimals = kOffsetDecimals, .tag = "KQXCOUNTPY", .withPrevious = true});
}

void CountFrameData::ReadFrom(cad::ObjectId frame) {
    trelmo::readXData(frame, trelmo::itemsOf(*this));
    // The outline is not stored in the extended data; it is read from the polyline's vertices on
    // each read.
    KQTPLLine::getALLPoints(frame, outline);
}

void CountFrameData::WriteTo(cad::ObjectId frame) const {
    trelmo::writeXData(frame, trelmo::itemsOf(*this));
}

void CountFrameData::LoadDefaults() {
    FCSettingsSection section(kDefaultsSection);
    trelmo::readSettings(section, trelmo::itemsOf(*this));
    // Set after the settings are read, so a new frame is active whatever the section holds.
    active = true;
}

geom::Point3d CountFrameData::Anchor() const {
    const geom::Point3d first = outline.empty() ? geom::Point3d() : outline.front();
    return {first.x + offsetX, first.y + offsetY, 0};
}
