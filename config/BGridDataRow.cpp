#include "config/BGridDataRow.h"

#include "config/RecordText.h"

std::string BGridDataRow::class2str() {
    std::string joined;
    // Only a refused row has an empty text besides a row without cells.
    if (cells.empty() || !lunmar::recordtext::format(cells, joined).empty())
        text = joined;
    return text;
}

void BGridDataRow::str2class() {
    const cad::StringArray pieces = lunmar::recordtext::split(text, ";");
    cells.insert(cells.end(), pieces.begin(), pieces.end());
}
