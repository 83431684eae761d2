#pragma once
// The layout of the statistics table the application draws: its text style, row height, scale and
// columns. Kept only as the INI value of section "KQBLOCKCOUNTTITLE".

#include "config/BFileBase.h"
#include "config/DeclaredRecord.h"
#include "toolkit/RecordItems.h"

#include <string>
#include <vector>

// One column of the statistics table. Text form: title;key;number;width;shown;marked; with the
// width in six decimals and the flags as "1" or "0".
class KQBLKCShowdata : public lunmar::TextRecord<KQBLKCShowdata> {
public:
    // The fields once, in text order: the text form walks them. The text reads back only from
    // exactly six pieces.
    void items(trelmo::RecordItems& items);

    // The column heading, for example "序号".
    std::string title;
    // What the column shows: "ID", "BLK", "BLKNAME", "UNIT", "NUM", "SMODE", "PNOTE", "PMODE".
    std::string key;
    // Carried in the text form only.
    int number = 0;
    // The column width in drawing units.
    double width = 0.0;
    // The column is drawn.
    bool shown = false;
    // Set on the legend column of the built-in layout.
    bool marked = false;
    std::string text;
    cad::StringArray row;
};

class KQBLKCShowdataarr : public BFileBase {
public:
    KQBLKCShowdataarr();

    // textStyle|tableHeight|scale| (both reals in six decimals) followed by every column's text and
    // "|". A text or column that has no text form leaves `text` as it was.
    std::string class2str();
    // Rebuilds the columns from `text` (the built-in layout, also written into the INI file, when it
    // is empty): eleven pieces give the three header values and eight columns, ten pieces (no scale)
    // the style, the height, a scale of 1 and eight columns; any other count no columns, the header
    // values kept.
    void str2class();

    // The name of the table's text style.
    std::string textStyle;
    // The row height.
    double tableHeight = 0.0;
    double scale = 1.0;
    std::vector<KQBLKCShowdata> records;
};
