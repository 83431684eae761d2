#pragma once
// What the number-line report counts and shows: the point records of every number line of the
// drawing written into the count output's scratch tables, and the sheets built from them: the
// summary over "hbase" grouped by the checked grouping entries to the chosen depth, with subtotal
// and total rows, and the per-system sheet over "habase". Every value a statement carries is an SQL
// literal, so any text counts as it stands.

#include "entities/lines/numbers/FNUMCountOut.h"

#include "services/CKQExcelData.h"

#include "cad/Vocabulary.h"

#include <string>
#include <utility>
#include <vector>

// One grouping entry of the summary: checked or not, and its column name ("楼层", "分区", "房间").
using GroupingEntry = std::pair<bool, std::string>;
using GroupingList = std::vector<GroupingEntry>;

// The grouping entries a report starts with: floor, zone and room, all checked.
GroupingList defaultGrouping();

// Collects the records of every number line into the count output and writes its tables; false when
// the drawing holds no records, or when a table could not be written (said on the command line, and
// the running command fails). A record of a configured block with a counting record takes the
// counting name; an empty counting name in the store takes the record's.
bool FillCountOutput(FNUMCountOut& out);

// The names and "A" columns of the checked grouping entries, in list order, then of the counting
// names; the number of checked entries.
int MapReportColumns(const FNUMCountOut& out, const GroupingList& grouping, cad::StringArray& names,
                     cad::StringArray& columns);
// The detail and total statements of the summary over the first `groups` columns, restricted by the
// pairs (column, value, column, value, ...).
std::string BuildGroupQuery(const cad::StringArray& columns, int groups, const cad::StringArray& pairs);
std::string BuildTotalQuery(const cad::StringArray& columns, int groups, const cad::StringArray& pairs);
// The distinct values of the column in "hbase".
void ListColumnValues(const FNUMCountOut& out, const std::string& column, cad::StringArray& values);

// The summary sheet: header, detail rows per level 0 (一级), 1 (二级) or 2 (三级) with "SUM1" and
// "SUM2" subtotals, and last the "SUM3" total.
void BuildSummarySheet(FNUMCountOut& out, const GroupingList& grouping, int level, CKQExcelData& sheet);
// The sheet over "habase": a system row, a name row, then the records.
void BuildSystemSheet(FNUMCountOut& out, CKQExcelData& sheet);
// "'序号'" cells read "序号"; cells holding a whole number (or one written with ".0") become integers.
void NumberSheet(CKQExcelData& sheet);
