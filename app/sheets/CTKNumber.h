#pragma once
// kqtknum: every drawing frame of the drawing numbered along a guide line the designer draws. The
// frames are ordered by where the points of the line closest to their centres lie along it; the
// title-block attribute "TH" of each gets the number format with "NUM" replaced by its number and
// "TOTAL" by the last one, numbers zero-padded to the digit format's length.

#include "cad/Vocabulary.h"
#include "geom/Point3d.h"

#include <string>
#include <vector>

namespace trelmo {
class RecordItems;
}

// The two formats of a numbering: kept in "KORVA.ini" section "TKNUM" (TKNUMF, default "PM-NUM";
// TKNUMFF, default "00") and on every frame numbered with them ("TKNUMF", "TKNUM").
struct TKNumFormats {
    std::string numberFormat;
    std::string digitFormat;

    void items(trelmo::RecordItems& items);
};

// The dialog's three texts. The formats are read from the settings and written back when the
// settings go, whatever the dialog's outcome; the start number is never stored.
class TKNumSettings : public TKNumFormats {
public:
    TKNumSettings();
    ~TKNumSettings();
    TKNumSettings(const TKNumSettings&) = delete;
    TKNumSettings& operator=(const TKNumSettings&) = delete;

    std::string start = "1";
};

// One frame's place along the guide line.
struct TKNumRecord {
    geom::Point3d closest;
    double distance = 0;
    cad::ObjectId frame;
};

class CTKNumber {
public:
    void Run();

    // The number k zero-padded to the digit format's length.
    static std::string FormatNumber(int k, const std::string& digitFormat);
    // The sheet number of the frame at `position` (from 0) of `count` frames.
    static std::string SheetNumber(const TKNumSettings& settings, int position, int count);

    std::vector<TKNumRecord> m_records;
    cad::ObjectId m_line;
    cad::ObjectIdArray m_frames;
    cad::Point3dArray m_points;

private:
    // The frames in order along the line; frames at equal distances keep the drawing's order.
    void Order();
    void Number(const TKNumSettings& settings);
};
