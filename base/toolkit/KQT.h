#pragma once
// KQT: the toolkit's static utilities, shared by every module; a class of static functions only.

#include "cad/Vocabulary.h"

#include <string>

class KQT {
public:
    KQT() = delete;

    // Text forms (KQTTextForms.cpp): how numbers, flags, points, point lists, split and joined lists
    // and spreadsheet column names travel between modules and into drawings. Texts they write are
    // read back from stored drawings, so every separator and precision is a stored format.

    // "%d".
    static std::string int2str(int value);
    // Fixed point with 0 to 6 decimals, halves away from zero; any other count gives "".
    static std::string double2str(double value, int decimals);
    // "1" or "0".
    static std::string bool2str(bool flag);
    // Each coordinate with six decimals, each followed by "#P#".
    static std::string pt2str(const geom::Point3d& pt);
    // The partner of pt2str; "" and missing or unreadable coordinates read as 0.
    static geom::Point3d str2pt(const std::string& text);
    // Every point's pt2str text followed by "#PPP#".
    static std::string pts2str(const cad::Point3dArray& pts);
    // Appends one point per "#PPP#" piece of the text; the array is not cleared first.
    static void str2pts(cad::Point3dArray& pts, const std::string& text);
    // Appends the pieces of `text` between separators to `pieces` (not cleared first). A missing
    // final separator is implied; empty pieces are kept; an empty text gives no piece. A match never
    // starts inside a multi-byte character.
    static void Str2Arr(const std::string& text, const std::string& separator, cad::StringArray& pieces);
    // Every element followed by the separator, the last one included.
    static std::string Arr2Str(const cad::StringArray& items, const std::string& separator);
    // Spreadsheet column letters of a 1-based column number clamped into 1..256 ("A" to "IV").
    static std::string ExcelColNoToName(int column);
};
