/*
 * Converts the statistics-table layout between its one-line INI text and its header values plus
 * column records. The text holds the style, the height and an optional scale, then one piece per
 * column. str2class chooses the layout by the number of pieces, and class2str rewrites the text
 * only when every part has a text form.
 */
#include "config/KQBLKCShowdataarr.h"

#include "config/BuiltInDefaults.h"
#include "config/RecordArray.h"

namespace {

// Reals of the layout: six decimals, as its columns' width.
using Real = trelmo::Decimals<6>;
// The style, the height and the scale, then the eight columns.
constexpr std::size_t kFullPieceCount = 11;
// An older layout without the scale.
constexpr std::size_t kUnscaledPieceCount = 10;

} // namespace

void KQBLKCShowdata::items(trelmo::RecordItems& items) {
    items.text(title, {});
    items.text(key, {});
    items.int32(number, {});
    items.real(width, {.decimals = 6});
    items.flag(shown, {});
    items.flag(marked, {});
}

KQBLKCShowdataarr::KQBLKCShowdataarr() {
    section = "KQBLOCKCOUNTTITLE";
    key = "KQDATA";
}

std::string KQBLKCShowdataarr::class2str() {
    // Both checks run before the test, so a bad style and a refused column are each reported, and
    // either one keeps the last good text.
    const bool headerFits = lunmar::recordtext::fitsPiece(textStyle, separator);
    auto joined = lunmar::recordarray::join(records, separator);
    if (headerFits && joined) {
        text = textStyle + separator + Real::write(tableHeight) + separator + Real::write(scale) + separator +
               *joined;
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
    // For example, eleven pieces are the style, height, scale and eight columns, so the columns
    // start at index 3; ten pieces have no scale and start at 2.
    if (pieces.size() == kFullPieceCount) {
        scale = Real::read(pieces[2]);
        firstColumn = 3;
    } else if (pieces.size() == kUnscaledPieceCount) {
        scale = 1.0;
        firstColumn = 2;
    } else {
        return;
    }
    textStyle = pieces[0];
    tableHeight = Real::read(pieces[1]);
    lunmar::recordarray::appendParsed(records, cad::StringArray(pieces.begin() + firstColumn, pieces.end()));
}
