#pragma once
// The data of one drawing frame (sheet border with title block): what the designer chose when the
// frame was made, the sheet size that follows from it, the block the frame is a reference of, and
// the tags that carry the data on the reference. "KQT_TKDATA" is the one form every command reads a
// frame through.

#include "cad/ObjectId.h"

#include <string>

namespace trelmo {
class RecordItems;
}

// The frame's floor text; also what marks a block reference as a drawing frame for the commands
// that collect frames.
inline constexpr const char* kFrameFloorTag = "KQTKFLOOR";
// The frame's data as seven texts (see TKFrameData::WriteXData).
inline constexpr const char* kFrameDataTag = "KQT_TKDATA";
// The frame is to be plotted.
inline constexpr const char* kFramePlotTag = "KQTKPLOT";
// The role of a line of a frame block's border: "W" outer border, "N" inner border, two letters a
// border line that moves with the sheet (see TKFrameData::FitBorder).
inline constexpr const char* kBorderLineTag = "KQTKLINE";
// The template drawing of the project folder holding the frame blocks.
inline constexpr const char* kFrameTemplateFile = "DUVA.dwg";

// A sheet's horizontal and vertical size in paper millimetres.
struct SheetSize {
    double x = 0;
    double y = 0;
};

class TKFrameData {
public:
    std::string floor = "#F";
    // The name of the frame block in the template drawing.
    std::string frameType;
    // The scale's denominator: 100 means 1:100.
    double scale = 0;
    // "A0" to "A4".
    std::string paper;
    bool landscape = false;
    // The lengthening factor as the list shows it; "0" when the sheet is not lengthened.
    std::string lengthening = "0";
    // 1 when a statistics table is to be inserted with the frame.
    int statistics = 0;
    double sheetX = 0;
    double sheetY = 0;

    // The sheet of the paper ("A0" to "A4"; any other text counts as A4) with its long side
    // lengthened by the factor: (long, short) in landscape, (short, long) in portrait.
    static SheetSize SheetSizeOf(const std::string& paper, double lengthening, bool landscape);
    // The paper a frame-type name names: the first of "A0" to "A3" it holds, else "A4" when it holds
    // that; empty when it names none.
    static std::string PaperOf(const std::string& frameType);

    // The definition's name: frame type, "1" (landscape) or "0", paper and lengthening, joined.
    std::string BlockName() const;
    // "A3=630,297 1/100.00": paper, sheet size and scale, as the title block's "TZINFO".
    std::string TzinfoText() const;
    // "1:100", as the title block's "BL".
    std::string BLText() const;
    // The sheet's long side: X in landscape, Y in portrait.
    double LongSide() const { return landscape ? sheetX : sheetY; }

    // Copies the frame type's block from the template drawing into the working drawing under the
    // name (BlockName() when empty), unless a definition of that name is there already; the name.
    std::string ImportBlock(std::string name = {}) const;
    // Fits the named definition's borders to the sheet size: the outer border "W" and the inner
    // border "N" grow to the left and upward by what the outer border lacks of the sheet, the
    // nested "TUZUP" block follows the inner border's top-left corner and the coded border lines
    // move with the sides they belong to; the bottom-right corner with the title block stays. False,
    // with nothing changed, for a definition without an outer border or with a border that is not
    // a polyline of four vertices.
    bool FitBorder(const std::string& blockName) const;
    // The size of the named definition's outer border; false when it has none.
    static bool OuterBorderSize(const std::string& blockName, SheetSize& size);

    // The seven items of "KQT_TKDATA", in their order there.
    void items(trelmo::RecordItems& items);
    // Reads "KQT_TKDATA" of the reference: true, with the record unchanged, when it is missing or
    // does not hold exactly seven texts.
    bool ReadXData(cad::ObjectId ref);
    // Tags the reference as a frame, in this order: "KQXCOUNT" and "KQTKSHOW", "KQTKFLOOR" (the
    // floor), "KQXTYPE" "100", "KQT_TKDATA" (floor, frame type, lengthening, paper, statistics
    // flag, scale "%.2f", landscape "1"/"0") and "KQTKPLOT" on.
    void WriteXData(cad::ObjectId ref) const;
};
