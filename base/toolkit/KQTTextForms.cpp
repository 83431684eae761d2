// The text forms of KQT. Texts written here are read back by their partners from stored drawings,
// so separators, precisions and edge behaviour are a stored format.

#include "toolkit/KQT.h"

#include "os/NumberText.h"

#include <algorithm>

namespace {

const std::string kPointSeparator = "#P#";
const std::string kPointListSeparator = "#PPP#";
constexpr int kMostDecimals = 6;
constexpr int kLastColumn = 256; // "IV", the last column of the classic spreadsheet sheet

// A UTF-8 continuation byte sits inside a multi-byte character; a piece never begins there.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t findAtCharacterStart(const std::string& text, const std::string& separator, size_t from) {
    size_t match = text.find(separator, from);
    while (match != std::string::npos && isContinuationByte(text[match]))
        match = text.find(separator, match + 1);
    return match;
}

} // namespace

std::string KQT::int2str(int value) {
    return std::to_string(value);
}

std::string KQT::double2str(double value, int decimals) {
    if (decimals < 0 || decimals > kMostDecimals)
        return {};
    return os::formatFixed(value, decimals);
}

std::string KQT::bool2str(bool flag) {
    return flag ? "1" : "0";
}

std::string KQT::pt2str(const geom::Point3d& pt) {
    return os::formatFixed(pt.x, kMostDecimals) + kPointSeparator + os::formatFixed(pt.y, kMostDecimals) +
           kPointSeparator + os::formatFixed(pt.z, kMostDecimals) + kPointSeparator;
}

geom::Point3d KQT::str2pt(const std::string& text) {
    if (text.empty())
        return {};
    cad::StringArray coordinates;
    Str2Arr(text, kPointSeparator, coordinates);
    // Pieces after the third are ignored; missing ones read as 0, like unreadable ones.
    coordinates.resize(3);
    return {os::parseDouble(coordinates[0]), os::parseDouble(coordinates[1]),
            os::parseDouble(coordinates[2])};
}

std::string KQT::pts2str(const cad::Point3dArray& pts) {
    std::string text;
    for (const auto& pt : pts)
        text += pt2str(pt) + kPointListSeparator;
    return text;
}

void KQT::str2pts(cad::Point3dArray& pts, const std::string& text) {
    cad::StringArray pieces;
    Str2Arr(text, kPointListSeparator, pieces);
    for (const auto& piece : pieces)
        pts.push_back(str2pt(piece));
}

void KQT::Str2Arr(const std::string& text, const std::string& separator, cad::StringArray& pieces) {
    const size_t length = text.size();
    if (length == 0)
        return;
    // No caller splits on nothing; the whole text as one piece is the only answer that loses nothing.
    if (separator.empty()) {
        pieces.push_back(text);
        return;
    }
    std::string work = text;
    if (!work.ends_with(separator))
        work += separator;
    size_t position = 0;
    while (position < length) {
        const size_t match = findAtCharacterStart(work, separator, position);
        // Only a separator that itself starts inside a character never matches: the rest is one piece.
        if (match == std::string::npos) {
            pieces.push_back(work.substr(position, length - position));
            return;
        }
        pieces.push_back(work.substr(position, match - position));
        position = match + separator.size();
    }
}

std::string KQT::Arr2Str(const cad::StringArray& items, const std::string& separator) {
    std::string text;
    for (const auto& item : items)
        text += item + separator;
    return text;
}

std::string KQT::ExcelColNoToName(int column) {
    const int n = std::clamp(column, 1, kLastColumn);
    const int q = (n - 1) / 26;
    const char last = static_cast<char>('A' + (n - 1) % 26);
    if (q == 0)
        return std::string(1, last);
    return {static_cast<char>('A' + q - 1), last};
}
