/*
 * Implements the frame record: sheet sizes come from a fixed paper table, the frame block's name
 * and the title-block texts are built from the record's fields, the block is copied in from the
 * project's template drawing, and the record moves to and from a reference's extended data.
 * items() lists the seven stored fields once, and both ReadXData and WriteXData go through it, so
 * its order is the order of the texts on the reference. WriteXData sets the marking tags before
 * the data record and the plot flag after it.
 */
#include "app/sheets/TKFrameData.h"

#include "app/core/EntityTags.h"

#include "config/CKQPath.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CXData.h"
#include "toolkit/RecordXData.h"

#include "hostapp/session/DocumentManager.h"
#include "os/NumberText.h"

#include <array>

namespace {

// The scale is stored with two decimals, so 123.456 is written as "123.46".
constexpr int kScaleDecimals = 2;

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
    // Starting from A4 makes any unknown paper take A4's sides; the paper names differ, so at most
    // one entry can match.
    PaperSides sides = kPapers.front();
    for (const PaperSides& known : kPapers)
        if (paper == known.paper)
            sides = known;
    // Only the long side is lengthened: A3 at 0.5 gives 420 × 1.5 = 630, so (630, 297) in
    // landscape and (297, 630) in portrait.
    const double longSide = sides.longSide * (1 + lengthening);
    return landscape ? SheetSize{longSide, sides.shortSide} : SheetSize{sides.shortSide, longSide};
}

std::string TKFrameData::PaperOf(const std::string& frameType) {
    // The papers are tried from A0 down, so "KQTK-A1A3" names A1 and not A3; find matches the
    // paper anywhere in the name.
    for (const char* paper : {"A0", "A1", "A2", "A3", "A4"})
        if (frameType.find(paper) != std::string::npos)
            return paper;
    return {};
}

std::string TKFrameData::BlockName() const {
    // The lengthening is appended as its listed text: "KQTK-A3", landscape, "A3" and "0.5" give
    // "KQTK-A31A30.5".
    return frameType + (landscape ? "1" : "0") + paper + lengthening;
}

std::string TKFrameData::TzinfoText() const {
    // The sheet sides are rounded to whole millimetres and the scale keeps two decimals: 630 × 297
    // at 50 gives "A3=630,297 1/50.00".
    return paper + "=" + os::formatFixed(sheetX, 0) + "," + os::formatFixed(sheetY, 0) + " 1/" +
           os::formatFixed(scale, 2);
}

std::string TKFrameData::BLText() const {
    return "1:" + os::formatFixed(scale, 0);
}

std::string TKFrameData::ImportBlock(std::string name) const {
    if (name.empty())
        name = BlockName();
    // The frame type is the block taken from the template, and the name is the one it gets in the
    // working drawing.
    CKQBlk::InsertBlockFromDwg(cad::DocumentManager::instance().workingDatabase(),
                               CKQPath::PathPrj() + kFrameTemplateFile, frameType, name, 0);
    return name;
}

void TKFrameData::items(trelmo::RecordItems& items) {
    items.text(floor, {});
    items.text(frameType, {});
    items.text(lengthening, {});
    items.text(paper, {});
    items.int32(statistics, {});
    items.real(scale, {.decimals = kScaleDecimals});
    items.flag(landscape, {});
}

bool TKFrameData::ReadXData(cad::ObjectId ref) {
    // The result is inverted: ReadXData returns true for a missing or malformed record, so a
    // successful list read counts as false here.
    return !trelmo::readXDataList(ref, kFrameDataTag, trelmo::itemsOf(*this));
}

void TKFrameData::WriteXData(cad::ObjectId ref) const {
    MarkCountFrame(ref);
    // The floor is written both under its own tag, which is what marks the reference as a frame,
    // and as the first item of the data record.
    CXData::SetXData(ref, kFrameFloorTag, floor);
    SetTypeTag(ref, kDrawingFrameType);
    trelmo::writeXDataList(ref, kFrameDataTag, trelmo::itemsOf(*this));
    CXData::SetXData(ref, kFramePlotTag, true);
}
