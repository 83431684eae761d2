#include "config/KQBLKCShowdataarr.h"

#include "config/BuiltInDefaults.h"
#include "config/RecordArray.h"
#include "toolkit/KQT.h"

#include "os/NumberText.h"

namespace {

constexpr std::size_t kFieldCount = 6;
constexpr int kDecimals = 6;
// The style, the height and the scale, then the eight columns.
constexpr std::size_t kFullPieceCount = 11;
// An older layout without the scale.
constexpr std::size_t kUnscaledPieceCount = 10;

bool isSet(const std::string& piece) {
    return os::parseInt(piece) != 0;
}

} // namespace

std::string KQBLKCShowdata::class2str() {
    return lunmar::recordtext::format({title, key, KQT::int2str(number), KQT::double2str(width, kDecimals),
                                       KQT::bool2str(shown), KQT::bool2str(marked)},
                                      text);
}

void KQBLKCShowdata::str2class() {
    if (auto pieces = lunmar::recordtext::pieces(text, kFieldCount)) {
        title = (*pieces)[0];
        key = (*pieces)[1];
        number = os::parseInt((*pieces)[2]);
        width = os::parseDouble((*pieces)[3]);
        shown = isSet((*pieces)[4]);
        marked = isSet((*pieces)[5]);
    }
}

KQBLKCShowdataarr::KQBLKCShowdataarr() {
    section = "KQBLOCKCOUNTTITLE";
    key = "KQDATA";
}

std::string KQBLKCShowdataarr::class2str() {
    const bool headerFits = lunmar::recordtext::fitsPiece(textStyle, separator);
    auto joined = lunmar::recordarray::join(records, separator);
    if (headerFits && joined) {
        text = textStyle + separator + KQT::double2str(tableHeight, kDecimals) + separator +
               KQT::double2str(scale, kDecimals) + separator + *joined;
    }
    return text;
}

void KQBLKCShowdataarr::str2class() {
    records.clear();
    if (text.empty()) {
        text = lunmar::config::defaultCountTableLayout();
        WriteFile();
    }
    const cad::StringArray pieces = lunmar::recordtext::split(text, separator);
    std::size_t firstColumn = 0;
    if (pieces.size() == kFullPieceCount) {
        scale = os::parseDouble(pieces[2]);
        firstColumn = 3;
    } else if (pieces.size() == kUnscaledPieceCount) {
        scale = 1.0;
        firstColumn = 2;
    } else {
        return;
    }
    textStyle = pieces[0];
    tableHeight = os::parseDouble(pieces[1]);
    lunmar::recordarray::appendParsed(records, cad::StringArray(pieces.begin() + firstColumn, pieces.end()));
}
