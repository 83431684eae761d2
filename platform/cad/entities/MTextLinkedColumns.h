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

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace cad {

class DbObject;
struct ResBuf;

// A link of a text's columns section: the object its handle names (null where it names none) and
// the link's place among the handles (1005) of the text's extended data of "ACAD", counted from 0.
struct ColumnLink {
    ObjectId column;
    std::size_t handle = 0;
};
// Every link of the text's columns section, in column order, whatever it names.
std::vector<ColumnLink> columnLinks(const DbObject& text);
// Why the object a link of `text` names cannot be one of its further columns ("names nothing",
// "names a LINE", ...); empty when it can: a multi-line text of the same block other than `text`.
std::string notAColumnOf(const DbObject& text, ObjectId column);

// The texts of the further columns a text's extended data names, in column order; none for a text
// without them. A link naming no such column (notAColumnOf) is not followed.
ObjectIdArray linkedColumnTexts(const DbObject& text);
// Each further column of the block's texts with its first text, from one pass over the block.
std::unordered_map<ObjectId, ObjectId> firstTextsOfColumns(ObjectId block);

// Drops the links at those places (ColumnLink::handle) from the text's extended data and lowers the
// column count its settings and its columns section give by as many. The text is open for write.
Status dropColumnLinks(DbObject& text, const std::vector<std::size_t>& handles);
// The same in a chain of extended data, whose other applications' items are left as they are.
void dropColumnLinks(ResBuf* chain, const std::vector<std::size_t>& handles);
// The places of the text's links that a file written leaves out, so that in the file every column
// is claimed by one text, its own: those naming no column of its own (notAColumnOf), an object the
// file leaves out (isWrittenWith), or a column of `claimed`, which the texts written before claim;
// the columns of the others join `claimed`.
std::vector<std::size_t> linksLeftOutOfFile(const DbObject& text, std::unordered_set<ObjectId>& claimed);

// Scales the lengths of the column settings in a text's extended data as a transform scales the
// text: the column width and gutter by `along` (its base line's stretch), the heights by `up`;
// nothing changes for a text without them. The text is open for write.
Status scaleLinkedColumnSettings(DbObject& text, double along, double up);

} // namespace cad
