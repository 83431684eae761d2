/*
 * Turns the number lines' records into the report's sheets. FillCountOutput gathers every number
 * line's records, aligns their counting names with the configuration store and has FNUMCountOut
 * write its scratch tables. MapReportColumns maps the checked grouping entries and the counting
 * names onto the scratch table's A-numbered columns. BuildGroupQuery and BuildTotalQuery turn
 * those columns into SQL for detail rows and subtotal rows, and BuildSummarySheet nests these
 * queries by depth.
 */
#include "app/numbering/NumberReport.h"

#include "entities/ReportCells.h"
#include "entities/lines/numbers/FLabelLineData.h"

#include "config/DbBase.h"
#include "services/KQSQL.h"
#include "services/SqliteDatabase.h"
#include "toolkit/FSsget.h"

#include <algorithm>
#include <charconv>

namespace {

// The horizontal table the summary is built from, and the one of the per-system sheet.
constexpr const char* kSummaryTable = "hbase";
constexpr const char* kSystemTable = "habase";
// The column SQLite names after the row-number placeholder of every statement.
constexpr const char* kNumberColumn = "'序号'";
// The first counting name's place in the column-name lists, after floor, zone and room.
constexpr std::size_t kFirstCountingName = 3;

std::string literal(const std::string& value) {
    return trelmo::SqliteDatabase::quoteLiteral(value);
}

std::string sumOf(const std::string& column) {
    return ",SUM(" + column + ") AS " + column;
}

// " GROUP BY " and the first `count` columns, comma-separated.
std::string groupBy(const cad::StringArray& columns, int count) {
    std::string clause = " GROUP BY ";
    for (int i = 0; i < count; ++i)
        clause += (i ? "," : "") + columns[static_cast<std::size_t>(i)];
    return clause;
}

// " HAVING " with the first pair, then `joiner` before each further one.
std::string having(const cad::StringArray& pairs, const char* joiner) {
    std::string clause;
    // Pairs are laid out as name, value, name, value. For example, {A1, 1F, A2, B} gives HAVING
    // A1= with 1F quoted, then and A2= with B quoted. An odd last element is ignored.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
        clause += (i == 0 ? " HAVING " : joiner) + pairs[i] + "=" + literal(pairs[i + 1]);
    return clause;
}

// The value of pair i.
const std::string& pairValue(const cad::StringArray& pairs, int i) {
    return pairs[2 * static_cast<std::size_t>(i) + 1];
}

int pairCount(const cad::StringArray& pairs) {
    return static_cast<int>(pairs.size() / 2);
}

// A whole number written in decimal, optionally followed by ".0".
bool wholeNumber(const std::string& text, int& value) {
    std::string_view digits = text;
    // For example, "12.0" gives 12 and "-3" gives -3. "12.5", ".0" and values past int's range are
    // rejected, because from_chars must consume every character without error.
    if (digits.ends_with(".0"))
        digits.remove_suffix(2);
    if (digits.empty())
        return false;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    return error == std::errc() && stop == end;
}

} // namespace

GroupingList defaultGrouping() {
    return {{true, "楼层"}, {true, "分区"}, {true, "房间"}};
}

bool FillCountOutput(FNUMCountOut& out) {
    FSsget select;
    cad::ObjectIdArray lines;
    select.Getxss("FNUMLINE", "", lines);
    DbBase& store = *DbBase::instance();
    bool found = false;
    for (cad::ObjectId line : lines) {
        std::vector<FNUMdata> records;
        FNUMLineData().Getdata(line, records);
        for (FNUMdata& record : records) {
            // Records of blocks that are not configured still go to the output; they only skip the
            // name alignment.
            if (!store.GetBLKdata(record.blkname))
                continue;
            if (const auto counting = store.GetCountBLKdata(record.blkname)) {
                // The first record seen names an unnamed counting entry in the store, and later
                // records then take that name. For example, count names X then Y leave both
                // records, and the store, at X.
                if (counting->BLNAME.empty())
                    counting->BLNAME = record.countname;
                else
                    record.countname = counting->BLNAME;
            }
        }
        // found turns true once any line has a record; lines without records are still passed to
        // adddata.
        found = found || !records.empty();
        out.adddata(records);
    }
    if (!found)
        return false;
    // Nothing is written when no line holds a record. If either write fails, the failure is
    // reported and the fill ends.
    if (!out.writedbs() || !out.writedbh()) {
        FNUMCountOut::reportScratchFailure();
        return false;
    }
    // The system names are rebuilt from every configured block before writedbhall runs. Each takes
    // the block's counting name where one exists, otherwise the block name, and blocks whose
    // resulting name is empty are left out.
    out.m_sysnames.clear();
    for (const EntDB& block : store.blocks.records) {
        const auto counting = store.GetCountBLKdata(block.BBNAME);
        const std::string name = counting ? counting->BLNAME : block.BBNAME;
        if (!name.empty())
            out.m_sysnames.emplace_back(block.BSYJC, name);
    }
    if (out.writedbhall())
        return true;
    FNUMCountOut::reportScratchFailure();
    return false;
}

int MapReportColumns(const FNUMCountOut& out, const GroupingList& grouping, cad::StringArray& names,
                     cad::StringArray& columns) {
    // A name's column is A followed by its 1-based place in m_hnames; for example, the name at
    // index 2 maps to A3.
    const auto column = [&](const std::string& name) {
        return "A" + std::to_string(1 + out.GetColid(name, out.m_hnames));
    };
    int checked = 0;
    // Checked grouping entries come first, in the list's order, followed by the counting names
    // after the first three header names. The return value is how many leading columns are group
    // columns.
    for (const auto& [isChecked, name] : grouping) {
        if (!isChecked)
            continue;
        names.push_back(name);
        columns.push_back(column(name));
        ++checked;
    }
    for (std::size_t i = kFirstCountingName; i < out.m_hnames.size(); ++i) {
        names.push_back(out.m_hnames[i]);
        columns.push_back(column(out.m_hnames[i]));
    }
    return checked;
}

std::string BuildGroupQuery(const cad::StringArray& columns, int groups, const cad::StringArray& pairs) {
    const int p = pairCount(pairs);
    // For example, columns A1, A2, A4, A5 with 2 groups and the pair A1 = 1F give SELECT '序号',
    // quoted 1F, A2, SUM(A4) AS A4, SUM(A5) AS A5 from hbase GROUP BY A1,A2 HAVING A1= quoted 1F.
    std::string sql = "SELECT '序号'";
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const std::string& column = columns[static_cast<std::size_t>(i)];
        if (i >= groups)
            sql += sumOf(column);
        else
            sql += "," + (i < p ? literal(pairValue(pairs, i)) : column);
    }
    sql += std::string(" from ") + kSummaryTable;
    if (groups > 0)
        sql += groupBy(columns, groups);
    return sql + having(pairs, " and ");
}

std::string BuildTotalQuery(const cad::StringArray& columns, int groups, const cad::StringArray& pairs) {
    const int p = pairCount(pairs);
    // With the same columns and pair, the query selects the quoted 1F, then 汇总, then the sums,
    // with GROUP BY A1 and the same HAVING: one subtotal row. With no pairs, 汇总 goes in the first
    // group column, the other group columns are blank, and without GROUP BY the whole table sums
    // into one row.
    std::string sql = "SELECT '序号'";
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        if (i >= groups)
            sql += sumOf(columns[static_cast<std::size_t>(i)]);
        else if (i < p)
            sql += "," + literal(pairValue(pairs, i));
        else
            sql += i == p ? ",'汇总'" : ",''";
    }
    sql += std::string(" from ") + kSummaryTable;
    if (p > 0 && groups > 0)
        sql += groupBy(columns, p);
    return sql + having(pairs, " AND ");
}

void ListColumnValues(const FNUMCountOut& out, const std::string& column, cad::StringArray& values) {
    // Distinct values are found through GROUP BY. Nothing is appended for an empty table, and the
    // do-while reads the row that First positions on.
    KQSQL::GData result(out.m_dbpath, "SELECT " + column + " from " + kSummaryTable + " group by " + column);
    if (result.GetRowCount() == 0)
        return;
    result.First();
    do
        values.push_back(result.GetCollect(0));
    while (result.Next());
}

void BuildSummarySheet(FNUMCountOut& out, const GroupingList& grouping, int level, CKQExcelData& sheet) {
    cad::StringArray names;
    cad::StringArray columns;
    const int groups = MapReportColumns(out, grouping, names, columns);
    out.m_groupcols = groups;
    std::vector<CKQExcelCellData> header{textCell("序号")};
    for (const std::string& name : names)
        header.push_back(textCell(name));
    sheet.rows.push_back(std::move(header));
    // The settings dialog never leaves a level deeper than the checked entries allow; a level
    // without its group column counts as the deepest one there is.
    level = std::min(level, groups - 1);
    const auto rows = [&](const std::string& statement, const char* mark) {
        out.getBHdataNoTitle(statement, sheet, mark);
    };
    // For example, level 2 with two checked entries drops to 1; with no entry checked, the level
    // becomes -1 and only the final SUM3 row is produced.
    if (level == 0) {
        rows(BuildGroupQuery(columns, groups, {}), "");
    } else if (level > 0) {
        cad::StringArray firstValues;
        ListColumnValues(out, columns[0], firstValues);
        // Each distinct first-column value gets its detail rows, then its SUM2 subtotal. At level
        // 2, every distinct second-column value is tried under each first value, and a combination
        // absent from the table yields no rows, because HAVING matches no group.
        for (const std::string& a : firstValues) {
            if (level == 2) {
                cad::StringArray secondValues;
                ListColumnValues(out, columns[1], secondValues);
                for (const std::string& b : secondValues) {
                    const cad::StringArray pairs{columns[0], a, columns[1], b};
                    rows(BuildGroupQuery(columns, groups, pairs), "");
                    rows(BuildTotalQuery(columns, groups, pairs), "SUM1");
                }
            } else {
                rows(BuildGroupQuery(columns, groups, {columns[0], a}), "");
            }
            rows(BuildTotalQuery(columns, groups, {columns[0], a}), "SUM2");
        }
    }
    rows(BuildTotalQuery(columns, groups, {}), "SUM3");
}

void BuildSystemSheet(FNUMCountOut& out, CKQExcelData& sheet) {
    const std::string statement =
        std::string("SELECT '序号', ") + kSystemTable + ".* FROM " + kSystemTable + " ";
    const cad::StringArray& names = out.m_allnames;
    std::vector<CKQExcelCellData> systems(names.size() + 1);
    // The systems row labels only the first column of each run of names that share a system,
    // shifted one cell for the number column. For example, names P, Q, R from index 3 with systems
    // S, S, T put S above P and T above R.
    for (std::size_t i = kFirstCountingName; i < names.size(); ++i) {
        const std::string system = out.getsysname(names[i]);
        if (i == kFirstCountingName || system != out.getsysname(names[i - 1]))
            systems[i + 1].text = system;
    }
    // The number column's header is the name SQLite reports for the placeholder column, which
    // NumberSheet later renames to 序号.
    std::vector<CKQExcelCellData> header{textCell(KQSQL::GData(out.m_dbpath, statement).GetColName(0))};
    for (const std::string& name : names)
        header.push_back(textCell(name));
    // The systems row comes first, so ShowSheet takes its column count from that row, which is one
    // cell wider than the names.
    sheet.rows.push_back(std::move(systems));
    sheet.rows.push_back(std::move(header));
    out.getBHdataNoTitle(statement, sheet, "");
}

void NumberSheet(CKQExcelData& sheet) {
    if (sheet.rows.empty())
        return;
    // Only cells within the first row's width are converted; for example, "5.0" becomes type 1
    // with ivalue 5 and text "5".
    const std::size_t width = sheet.rows.front().size();
    for (auto& row : sheet.rows) {
        for (std::size_t col = 0; col < width && col < row.size(); ++col) {
            CKQExcelCellData& cell = row[col];
            int value = 0;
            if (cell.text == kNumberColumn) {
                cell.text = "序号";
            } else if (wholeNumber(cell.text, value)) {
                cell.type = 1;
                cell.ivalue = value;
                cell.text = std::to_string(value);
            }
        }
    }
}
