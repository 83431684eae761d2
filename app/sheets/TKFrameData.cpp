#include "app/sheets/TKFrameData.h"

#include "app/core/EntityTags.h"

#include "config/CKQPath.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CXData.h"

#include "hostapp/session/DocumentManager.h"
#include "os/NumberText.h"

#include <array>

namespace {

constexpr std::size_t kFrameDataItems = 7;

struct PaperSides {
    const char* paper;
    double longSide;
    double shortSide;
};

// The sheets by paper; A1 and A0 keep the system's 840 and 1188.
constexpr std::array<PaperSides, 5> kPapers{{
    {"A4", 297, 210},
    {"A3", 420, 297},
    {"A2", 594, 420},
    {"A1", 840, 594},
    {"A0", 1188, 840},
}};

} // namespace

SheetSize TKFrameData::SheetSizeOf(const std::string& paper, double lengthening, bool landscape) {
    PaperSides sides = kPapers.front();
    for (const PaperSides& known : kPapers)
        if (paper == known.paper)
            sides = known;
    const double longSide = sides.longSide * (1 + lengthening);
    return landscape ? SheetSize{longSide, sides.shortSide} : SheetSize{sides.shortSide, longSide};
}

std::string TKFrameData::PaperOf(const std::string& frameType) {
    for (const char* paper : {"A0", "A1", "A2", "A3", "A4"})
        if (frameType.find(paper) != std::string::npos)
            return paper;
    return {};
}

std::string TKFrameData::BlockName() const {
    return frameType + (landscape ? "1" : "0") + paper + lengthening;
}

std::string TKFrameData::TzinfoText() const {
    return paper + "=" + os::formatFixed(sheetX, 0) + "," + os::formatFixed(sheetY, 0) + " 1/" +
           os::formatFixed(scale, 2);
}

std::string TKFrameData::BLText() const {
    return "1:" + os::formatFixed(scale, 0);
}

std::string TKFrameData::ImportBlock(std::string name) const {
    if (name.empty())
        name = BlockName();
    CKQBlk::InsertBlockFromDwg(cad::DocumentManager::instance().workingDatabase(),
                               CKQPath::PathPrj() + kFrameTemplateFile, frameType, name, 0);
    return name;
}

bool TKFrameData::ReadXData(cad::ObjectId ref) {
    cad::StringArray items;
    CXData::GetXData(ref, kFrameDataTag, items);
    if (items.size() != kFrameDataItems)
        return true;
    floor = items[0];
    frameType = items[1];
    lengthening = items[2];
    paper = items[3];
    statistics = os::parseInt(items[4]);
    scale = os::parseDouble(items[5]);
    landscape = os::parseInt(items[6]) != 0;
    return false;
}

void TKFrameData::WriteXData(cad::ObjectId ref) const {
    MarkCountFrame(ref);
    CXData::SetXData(ref, kFrameFloorTag, floor);
    SetTypeTag(ref, kDrawingFrameType);
    const cad::StringArray items{floor,
                                 frameType,
                                 lengthening,
                                 paper,
                                 std::to_string(statistics),
                                 os::formatFixed(scale, 2),
                                 landscape ? "1" : "0"};
    CXData::SetXData(ref, kFrameDataTag, items);
    CXData::SetXData(ref, kFramePlotTag, true);
}
