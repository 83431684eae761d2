/*
 * Counts number-line records into spreadsheet sheets through a scratch database file. adddata()
 * collects the records, then dlgout() or out() writes them into two tables. The vertical table has
 * one row per record with a count of 1. The horizontal table has one column per distinct count
 * name, with 1 in the record's column. Both are read back by query into CKQExcelData sheets for
 * WriteExceldata. The horizontal step needs the vertical table, since the count names are read
 * from it.
 */
#include "entities/lines/numbers/FNUMCountOut.h"

#include "entities/NumberTexts.h"
#include "entities/PardelFolders.h"
#include "entities/ReportCells.h"

#include "services/CExcelWriter.h"
#include "services/KQSQL.h"

#include "hostapp/session/CommandStack.h"
#include "os/CleanupFailure.h"
#include "os/Files.h"
#include "shared/CommandLine.h"

#include <algorithm>

namespace {

constexpr const char* kAllNamesTable = "habase";

cad::StringArray baseLabels() {
    return {"楼层", "分区", "房间"};
}

// The data rows of a result: column 0 the prefix and the row number, the others the row's values.
void appendRows(KQSQL::GData& result, CKQExcelData& sheet, const std::string& prefix) {
    // First() and the do-while read a row before checking, so an empty result must return early.
    if (result.GetRowCount() == 0)
        return;
    int number = 1;
    result.First();
    do {
        // Column 0 of the result, the '序号' literal, is replaced by the prefix and a running number
        // from 1; for example, prefix "" gives "1", "2", and so on.
        std::vector<CKQExcelCellData> row{textCell(prefix + IntToStr(number++))};
        for (int col = 1; col < result.GetColCount(); ++col)
            row.push_back(textCell(result.GetCollect(col)));
        sheet.rows.push_back(std::move(row));
    } while (result.Next());
}

void removeScratch(const std::string& path) {
    if (os::pathExists(path))
        os::removeEntry(path);
}

} // namespace

// Any file left at this path is removed so the tables start empty.
FNUMCountOut::FNUMCountOut() : m_dbpath(FCPathArx() + "\\kqtemp.db") {
    removeScratch(m_dbpath);
}

FNUMCountOut::~FNUMCountOut() {
    os::cleanUp([this] { removeScratch(m_dbpath); });
}

void FNUMCountOut::adddata(const std::vector<FNUMdata>& data) {
    m_data.insert(m_data.end(), data.begin(), data.end());
}

bool FNUMCountOut::writedbs() {
    // Each record becomes one row with count "1", so a later Sum(数量) gives the number of records
    // per group. false from updata() means the rows were not stored.
    KQSQL::CreatTable(m_dbpath, m_stable, {"楼层", "分区", "房间", "名称", "数量"});
    KQSQL::AData table(m_dbpath, m_stable);
    for (const FNUMdata& record : m_data) {
        table.PutCollect(0, record.floor);
        table.PutCollect(1, record.zone);
        table.PutCollect(2, record.room);
        table.PutCollect(3, record.countname);
        table.PutCollect(4, std::string("1"));
        table.Adddata();
    }
    return table.updata();
}

cad::StringArray FNUMCountOut::countNames() const {
    KQSQL::GData result(m_dbpath,
                        FormatString("SELECT 名称 AS NAME FROM %s GROUP BY 名称", m_stable.c_str()));
    cad::StringArray names;
    if (result.GetRowCount() == 0)
        return names;
    result.First();
    do
        names.push_back(result.GetCollect(0));
    while (result.Next());
    return names;
}

bool FNUMCountOut::writeHorizontal(const std::string& table, const cad::StringArray& labels) {
    cad::StringArray columns;
    // Columns are named A1..An after the label positions. For example, labels 楼层, 分区, 房间, X, Y
    // give A1..A5, and a record named Y gets "1" in A5 (index 4).
    for (std::size_t k = 1; k <= labels.size(); ++k)
        columns.push_back("A" + IntToStr(static_cast<int>(k)));
    KQSQL::CreatTable(m_dbpath, table, columns);
    KQSQL::AData rows(m_dbpath, table);
    for (const FNUMdata& record : m_data) {
        rows.PutCollect(0, record.floor);
        rows.PutCollect(1, record.zone);
        rows.PutCollect(2, record.room);
        // GetColid() gives 0 for a name not in labels.
        rows.PutCollect(GetColid(record.countname, labels), std::string("1"));
        rows.Adddata();
    }
    return rows.updata();
}

bool FNUMCountOut::writedbh() {
    // The three base labels come first, so count-name columns start at index 3; m_hnames is
    // appended to, not cleared.
    for (const std::string& label : baseLabels())
        m_hnames.push_back(label);
    for (const std::string& name : countNames())
        m_hnames.push_back(name);
    return writeHorizontal(m_htable, m_hnames);
}

bool FNUMCountOut::writedbhall() {
    // Names with no system name yet are added under "OTH". The label list is then rebuilt from the
    // base labels and every system name, in m_sysnames order.
    for (const std::string& name : countNames())
        if (std::ranges::none_of(m_sysnames, [&](const auto& pair) { return pair.second == name; }))
            m_sysnames.emplace_back("OTH", name);
    m_allnames = baseLabels();
    for (const auto& pair : m_sysnames)
        m_allnames.push_back(pair.second);
    return writeHorizontal(kAllNamesTable, m_allnames);
}

int FNUMCountOut::GetColid(const std::string& name, const cad::StringArray& names) const {
    const auto found = std::ranges::find(names, name);
    // Returns the index of the first match, and 0 both for the first label and for no match.
    return found == names.end() ? 0 : static_cast<int>(found - names.begin());
}

std::string FNUMCountOut::getsysname(const std::string& name) const {
    // Returns the key of the first pair whose name matches, or an empty string when none does.
    for (const auto& pair : m_sysnames)
        if (pair.second == name)
            return pair.first;
    return {};
}

void FNUMCountOut::getBSdata(CKQExcelData& sheet) {
    sheet.name = "竖基本数据";
    KQSQL::GData result(m_dbpath,
                        FormatString("SELECT '序号', %s.* FROM %s ", m_stable.c_str(), m_stable.c_str()));
    if (result.GetRowCount() == 0)
        return;
    std::vector<CKQExcelCellData> header;
    // The headings are the result's own column names, with the literal column first.
    for (int col = 0; col < result.GetColCount(); ++col)
        header.push_back(textCell(result.GetColName(col)));
    sheet.rows.push_back(std::move(header));
    appendRows(result, sheet, "");
}

void FNUMCountOut::getBHdata(CKQExcelData& sheet) {
    sheet.name = "横基本数据";
    getBHdata(FormatString("SELECT '序号', %s.* FROM %s ", m_htable.c_str(), m_htable.c_str()), sheet);
}

void FNUMCountOut::getBHdata(const std::string& query, CKQExcelData& sheet) {
    KQSQL::GData result(m_dbpath, query);
    if (result.GetRowCount() == 0)
        return;
    std::vector<CKQExcelCellData> header{textCell(result.GetColName(0))};
    for (int col = 1; col < result.GetColCount(); ++col) {
        // The table's A1..An names are replaced by m_hnames, offset by one for the literal column;
        // columns beyond m_hnames get an empty heading.
        const auto label = static_cast<std::size_t>(col - 1);
        header.push_back(textCell(label < m_hnames.size() ? m_hnames[label] : std::string()));
    }
    sheet.rows.push_back(std::move(header));
    appendRows(result, sheet, "");
}

void FNUMCountOut::getBHdataNoTitle(const std::string& query, CKQExcelData& sheet,
                                    const std::string& prefix) {
    KQSQL::GData result(m_dbpath, query);
    appendRows(result, sheet, prefix);
}

void FNUMCountOut::getcountdata(CKQExcelData&) {}

void FNUMCountOut::reportScratchFailure() {
    shared::CommandLine::instance().print("\n编号线统计数据未能写入临时数据库, 没有输出表格");
    cad::CommandStack::instance().failCommand();
}

bool FNUMCountOut::baseSheets(std::vector<CKQExcelData>& sheets) {
    // writedbh() runs only after writedbs() succeeds, since it reads the names from the vertical
    // table. A failure prints a note and fails the current command, and no sheets are made.
    if (!writedbs() || !writedbh()) {
        reportScratchFailure();
        return false;
    }
    sheets.resize(2);
    getBSdata(sheets[0]);
    getBHdata(sheets[1]);
    return true;
}

void FNUMCountOut::dlgout() {
    std::vector<CKQExcelData> sheets;
    if (baseSheets(sheets))
        WriteExceldata(sheets);
}

void FNUMCountOut::out() {
    std::vector<CKQExcelData> sheets;
    if (!baseSheets(sheets))
        return;
    CKQExcelData& byFloor = sheets.emplace_back();
    byFloor.name = "横按楼层";
    // A third sheet groups the vertical table by floor, zone, room and name and sums the counts,
    // so each combination appears once with its record count. Its headings come through
    // getBHdata() from m_hnames.
    getBHdata(
        FormatString(
            "SELECT '序号', 楼层,分区, 房间,名称, Sum(数量) AS 数量 FROM %s GROUP BY 楼层, 分区, 房间, 名称",
            m_stable.c_str()),
        byFloor);
    WriteExceldata(sheets);
}
