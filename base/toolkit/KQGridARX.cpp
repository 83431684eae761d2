#include "toolkit/KQGridARX.h"

#include "cad/Dictionary.h"
#include "cad/ObjectPtr.h"
#include "cad/data/DataTable.h"
#include "hostapp/session/DocumentManager.h"
#include "toolkit/KQT.h"

#include <memory>

namespace {

using cad::DataCell;
using cad::DataTable;
using cad::Dictionary;
using cad::ObjectId;
using cad::ObjectPtr;
using cad::OpenMode;
using cad::Status;

constexpr const char* kTablesDictionary = "ASDK_DATATABLES_DICT";

cad::Database* workingDatabase() {
    return cad::DocumentManager::instance().workingDatabase();
}

// The grid as a table, not yet in any drawing. Rows shorter than the grid are filled with empty
// texts, so every grid row becomes one table row.
std::unique_ptr<DataTable> tableOf(const std::string& name, const KQGrid& grid) {
    auto table = std::make_unique<DataTable>();
    table->setTableName(name);
    for (int c = 0; c < grid.GetColS(); ++c)
        table->appendColumn(cad::DataCellType::Text, KQT::int2str(c));
    for (int r = 0; r < grid.GetRowS(); ++r) {
        std::vector<DataCell> row;
        for (int c = 0; c < grid.GetColS(); ++c)
            row.emplace_back(grid.GetData(r, c));
        table->appendRow(row, true);
    }
    return table;
}

// The tables dictionary of the working drawing, made when it is missing; null when it can neither
// be found nor made.
ObjectId tablesDictionaryForSave(cad::Database& db) {
    ObjectPtr<Dictionary> named(db.namedObjectsDictionaryId(), OpenMode::ForRead);
    if (!named)
        return {};
    ObjectId id;
    if (named->getAt(kTablesDictionary, id) == Status::Ok)
        return id;
    if (named->upgradeOpen() != Status::Ok)
        return {};
    auto tables = std::make_unique<Dictionary>();
    if (named->setAt(kTablesDictionary, tables.get(), id) != Status::Ok)
        return {};
    tables.release()->close();
    return id;
}

} // namespace

void KQGridARX::Save(const std::string& name, const KQGrid& grid) {
    if (grid.GetRowS() == 0 && grid.GetColS() == 0) {
        AsdkDeleteTable(name);
        return;
    }
    cad::Database* db = workingDatabase();
    if (!db)
        return;
    // The new table goes in under the name in one step, which replaces (and erases) the old one:
    // until then every failure leaves the old table where it was.
    std::unique_ptr<DataTable> table = tableOf(name, grid);
    ObjectPtr<Dictionary> tables(tablesDictionaryForSave(*db), OpenMode::ForWrite);
    ObjectId id;
    if (!tables || tables->setAt(name, table.get(), id) != Status::Ok)
        return;
    table.release()->close();
}

bool KQGridARX::open(const std::string& name, KQGrid& grid) {
    grid.clear();
    ObjectPtr<DataTable> table(getDataTableId(name), OpenMode::ForRead);
    if (!table)
        return false;
    grid.SetNum(table->numRows(), table->numColumns());
    for (int r = 0; r < table->numRows(); ++r)
        for (int c = 0; c < table->numColumns(); ++c) {
            DataCell cell;
            table->getCellAt(r, c, cell);
            grid.SetData(r, c, cell.text());
        }
    return true;
}

void KQGridARX::Save(const std::string& name, const cad::StringArray& list) {
    if (list.empty())
        return;
    KQGrid grid(static_cast<int>(list.size()), 1);
    for (std::size_t i = 0; i < list.size(); ++i)
        grid.SetData(static_cast<int>(i), 0, list[i]);
    Save(name, grid);
}

bool KQGridARX::open(const std::string& name, cad::StringArray& list) {
    KQGrid grid;
    if (!open(name, grid))
        return false;
    for (int r = 0; r < grid.GetRowS(); ++r)
        list.push_back(grid.GetData(r, 0));
    return true;
}

ObjectId KQGridARX::getDataTableId(const std::string& name) {
    cad::Database* db = workingDatabase();
    if (!db)
        return {};
    ObjectId tablesId;
    {
        ObjectPtr<Dictionary> named(db->namedObjectsDictionaryId(), OpenMode::ForRead);
        if (!named || named->getAt(kTablesDictionary, tablesId) != Status::Ok)
            return {};
    }
    ObjectPtr<Dictionary> tables(tablesId, OpenMode::ForRead);
    ObjectId id;
    if (tables)
        tables->getAt(name, id);
    return id;
}

void KQGridARX::AsdkDeleteTable(const std::string& name) {
    cad::Database* db = workingDatabase();
    if (!db)
        return;
    ObjectId tablesId;
    {
        ObjectPtr<Dictionary> named(db->namedObjectsDictionaryId(), OpenMode::ForRead);
        if (!named || named->getAt(kTablesDictionary, tablesId) != Status::Ok)
            return;
    }
    ObjectPtr<Dictionary> tables(tablesId, OpenMode::ForWrite);
    ObjectId removed;
    if (!tables || tables->remove(name, removed) != Status::Ok)
        return;
    // A table out of its dictionary would stay in the drawing file unreachable: erase it.
    ObjectPtr<cad::DbObject> table(removed, OpenMode::ForWrite);
    if (table)
        table->erase();
}
