#include "app/counting/CountFrameData.h"

#include "app/core/EntityTags.h"

#include "entities/trays/facades/FBaseEnt.h"

#include "toolkit/CXData.h"
#include "toolkit/KQT.h"
#include "toolkit/KQTPLLine.h"

#include "os/NumberText.h"

namespace {

constexpr const char* kFloorTag = "KQXCOUNTF";
constexpr const char* kZoneTag = "KQXCOUNTR";
constexpr const char* kSystemsTag = "KQXCOUNTS";
constexpr const char* kBuildingTag = "KQCOUNTLOUNAME";
constexpr const char* kDownTag = "KQXCOUNTUD";
constexpr const char* kLeftTag = "KQXCOUNTLR";
constexpr const char* kOffsetXTag = "KQXCOUNTPX";
constexpr const char* kOffsetYTag = "KQXCOUNTPY";

constexpr const char* kDefaultsSection = "COUNTDATAA";
constexpr int kOffsetDecimals = 2;

bool flagOf(cad::ObjectId frame, const char* app) {
    return os::parseInt(CXData::GetXData(frame, app)) != 0;
}

} // namespace

void CountFrameData::ReadFrom(cad::ObjectId frame) {
    active = CXData::GetXData(frame, kCountFrameTag) != "0";
    floor = CXData::GetXData(frame, kFloorTag);
    zone = CXData::GetXData(frame, kZoneTag);
    systems = CXData::GetXData(frame, kSystemsTag);
    building = CXData::GetXData(frame, kBuildingTag);
    down = flagOf(frame, kDownTag);
    left = flagOf(frame, kLeftTag);
    offsetX = 0;
    offsetY = 0;
    // Both offsets go together: a frame without the x offset has its table at the first vertex.
    if (CXData::IsXData(frame, kOffsetXTag) == 1) {
        offsetX = os::parseDouble(CXData::GetXData(frame, kOffsetXTag));
        offsetY = os::parseDouble(CXData::GetXData(frame, kOffsetYTag));
    }
    KQTPLLine::getALLPoints(frame, outline);
}

void CountFrameData::WriteTo(cad::ObjectId frame) const {
    if (active)
        CXData::SetXData(frame, kCountFrameTag, true);
    CXData::SetXData(frame, kFloorTag, floor);
    CXData::SetXData(frame, kZoneTag, zone);
    CXData::SetXData(frame, kSystemsTag, systems);
    CXData::SetXData(frame, kBuildingTag, building);
    CXData::SetXData(frame, kDownTag, down);
    CXData::SetXData(frame, kLeftTag, left);
    CXData::SetXData(frame, kOffsetXTag, KQT::double2str(offsetX, kOffsetDecimals));
    CXData::SetXData(frame, kOffsetYTag, KQT::double2str(offsetY, kOffsetDecimals));
}

void CountFrameData::LoadDefaults() {
    building = FCDataFile::ini_DEFString("#大楼", "NAME", kDefaultsSection);
    floor = FCDataFile::ini_DEFString("#F", "FLOOR", kDefaultsSection);
    zone = FCDataFile::ini_DEFString("", "FQ", kDefaultsSection);
    systems = FCDataFile::ini_DEFString("ALL", "SYSIDS", kDefaultsSection);
    active = true;
}

geom::Point3d CountFrameData::Anchor() const {
    const geom::Point3d first = outline.empty() ? geom::Point3d() : outline.front();
    return {first.x + offsetX, first.y + offsetY, 0};
}
