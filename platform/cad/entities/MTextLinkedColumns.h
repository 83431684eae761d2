#pragma once
// An older file's multi-column text: files of R2000 to R2013 write each column after the first as a
// multi-line text of its own, which the first text's extended data of the application "ACAD" names.
// That data holds sections between marker texts (1000): "ACAD_MTEXT_COLUMN_INFO_BEGIN" to "_END"
// (the column settings, each a code (1070) and its value: 48 the column width and 49 the gutter as
// 1040, 50 the number of heights set by hand and then each height, 1040), "ACAD_MTEXT_COLUMNS_BEGIN"
// to "_END" (47 and the number of columns, then each further column's text, 1005) and
// "ACAD_MTEXT_DEFINED_HEIGHT_BEGIN" to "_END" (46 and the height all columns take, 1040), which each
// further column repeats. Newer files give the columns inside the one text instead (MTextColumns.h).

#include "cad/Status.h"
#include "cad/Vocabulary.h"

namespace cad {

class DbObject;

// The texts of the further columns a text's extended data names, in column order; none for a text
// without them. A handle naming no object of the drawing names none.
ObjectIdArray linkedColumnTexts(const DbObject& text);

// Scales the lengths of the column settings in a text's extended data as a transform scales the
// text: the column width and gutter by `along` (its base line's stretch), the heights by `up`;
// nothing changes for a text without them. The text is open for write.
Status scaleLinkedColumnSettings(DbObject& text, double along, double up);

} // namespace cad
