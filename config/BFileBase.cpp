#include "config/BFileBase.h"

#include "config/CKQPath.h"
#include "services/CIniFileEx.h"
#include "services/KQSQL.h"
#include "services/SqliteDatabase.h"
#include "toolkit/KQGridARX.h"

#include "shared/CommandLine.h"

namespace {

std::string selectAll(const std::string& table) {
    return "SELECT * FROM " + trelmo::SqliteDatabase::quoteIdentifier(table);
}

bool tableExists(const std::string& dbFile, const std::string& table) {
    // A table, even an empty one, has at least one column to describe.
    return KQSQL::GData(dbFile, "PRAGMA table_info(" + trelmo::SqliteDatabase::quoteIdentifier(table) + ")")
               .GetRowCount() > 0;
}

bool report(const std::string& message) {
    shared::CommandLine::instance().print(message);
    return false;
}

} // namespace

BFileBase::BFileBase()
    : separator("|"), iniFile(CKQPath::PathPrj() + "kqcfg.ini"), dbFile(CKQPath::PathPrj() + "KORVA.db") {}

void BFileBase::RedFile() {
    const std::string value = CIniFileEx::ReadKey(section, key, "", iniFile);
    if (!value.empty())
        text = value;
}

bool BFileBase::WriteFile() {
    if (CIniFileEx::WriteKey(section, key, text, iniFile))
        return true;
    return report("\n配置项" + section + "保存失败!");
}

bool BFileBase::Reddb() {
    KQSQL::GData result(dbFile, selectAll(table));
    if (result.GetRowCount() == 0) {
        // Nothing to do when the table exists; without column names no table can be made.
        KQSQL::CreatTable(dbFile, table, columns);
        return false;
    }
    grid.clear();
    grid.SetNum(result.GetRowCount(), result.GetColCount());
    for (int row = 0; row < grid.GetRowS(); ++row) {
        for (int col = 0; col < grid.GetColS(); ++col)
            grid.SetData(row, col, result.GetCollect(col));
        result.Next();
    }
    return true;
}

void BFileBase::CheckTbale() {
    if (tableExists(dbFile, table))
        return;
    const int gridColumns = grid.GetColS();
    if (gridColumns > 0 && gridColumns != static_cast<int>(columns.size())) {
        for (int col = static_cast<int>(columns.size()); col < gridColumns; ++col)
            columns.push_back("KQ" + std::to_string(col));
    }
    KQSQL::CreatTable(dbFile, table, columns);
}

bool BFileBase::Writedb() {
    for (int col = static_cast<int>(columns.size()); col < grid.GetColS(); ++col)
        columns.push_back("KQ" + std::to_string(col));
    if (columns.empty()) {
        // A table needs a column: an empty grid without names leaves no table behind.
        KQSQL::delTabledata(dbFile, table);
        return true;
    }
    // Dropping, creating and filling the table is one transaction, so a rewrite that fails at any
    // step leaves the rows the table had.
    KQSQL::AData writer(dbFile, table, columns);
    for (int row = 0; row < grid.GetRowS(); ++row) {
        for (int col = 0; col < grid.GetColS(); ++col)
            writer.PutCollect(col, grid.GetData(row, col));
        writer.Adddata();
    }
    if (writer.updata())
        return true;
    return report("\n数据表" + table + "保存失败,原有数据未改变!");
}

void BFileBase::setthisfile() {
    KQGridARX::Save(table, grid);
}

bool BFileBase::getthisfile() {
    grid.clear();
    return KQGridARX::open(table, grid);
}
