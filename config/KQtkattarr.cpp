#include "config/KQtkattarr.h"

#include "config/RecordArray.h"

namespace {
// The text of an attribute whose name and value are both empty.
constexpr std::string_view kEmptyAttribute = ";;";
} // namespace

void KQtkatt::items(trelmo::RecordItems& items) {
    items.text(name, {});
    items.text(value, {});
}

KQtkattarr::KQtkattarr() {
    section = "KQTKATT";
    key = "KQDATA";
}

std::string KQtkattarr::class2str() {
    const bool headerFits = lunmar::recordtext::fitsPiece(frameText, separator) &&
                            lunmar::recordtext::fitsPiece(scaleText, separator);
    auto joined = lunmar::recordarray::join(
        records, separator, [](const std::string& recordText) { return recordText != kEmptyAttribute; });
    if (headerFits && joined)
        text = frameText + separator + scaleText + separator + *joined;
    return text;
}

void KQtkattarr::str2class() {
    records.clear();
    if (text.empty())
        return;
    // The frame dialog's two texts are read back even when no attribute record follows them: the
    // text written for an array without records holds only those two, and they must survive a
    // reload.
    const cad::StringArray pieces = lunmar::recordtext::split(text, separator);
    if (pieces.size() < 2)
        return;
    frameText = pieces[0];
    scaleText = pieces[1];
    lunmar::recordarray::appendParsed(records, cad::StringArray(pieces.begin() + 2, pieces.end()));
}
