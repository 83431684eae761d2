#include "config/DbSysLinearr.h"

#include "config/Blayerarr.h"
#include "config/RecordArray.h"
#include "services/KQSQL.h"
#include "services/SqliteDatabase.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kNameColumn = 0;
constexpr const char* kMarked = "1";

// The cable types a new project starts with: named types, then every multi-core type in every size.
cad::StringArray builtInCableTypes() {
    cad::StringArray names{"UTP3",     "UTP5",      "UTP6",      "4芯光纤",   "6芯光纤",   "8芯光纤",
                           "12芯光纤", "BV1.5",     "BV2.5",     "SYV-75-3",  "SYV-75-5",  "SYV-75-7",
                           "SYV-75-9", "SYWV-75-5", "SYWV-75-7", "SYWV-75-9", "SYWV-75-12"};
    constexpr std::array prefixes{"RVVP2*", "RVVP3*", "RVVP4*", "RVV2*", "RVV3*",
                                  "RVV4*",  "RVS2*",  "RVS3*",  "RVS4*"};
    constexpr std::array sizes{"0.5", "0.8", "1.0", "1.5", "2.0", "2.5"};
    for (const char* prefix : prefixes) {
        for (const char* size : sizes)
            names.push_back(std::string(prefix) + size);
    }
    return names;
}

// The systems whose abbreviations name the grid's system columns. The INI value is the master (the
// layer dialog saves there); reading it first also keeps the built-in list from being written over
// the user's systems when the project's table happens to be empty.
Blayerarr systemLayers() {
    Blayerarr layers;
    // The store's own load reports a damaged value.
    lunmar::recordarray::loadIniFirst(layers, &Blayerdata::LNAME, lunmar::recordarray::DamagedValue::Quiet);
    return layers;
}

} // namespace

DbSysLinearr::DbSysLinearr() {
    section = "KQSYSLINE";
    key = "KQDATA";
    table = "KQSYSLINE";
    columns = {"LNAME", "LR"};
    for (const Blayerdata& layer : systemLayers().records)
        columns.push_back(layer.LSYJC);
}

void DbSysLinearr::GetDATA() {
    if (Reddb()) {
        alignColumns();
        return;
    }
    grid.clear();
    grid.SetNum(0, static_cast<int>(columns.size()));
    for (const std::string& name : builtInCableTypes())
        Addline(name);
    Writedb();
}

int DbSysLinearr::Addline(const std::string& name) {
    grid.AddRow();
    const int index = grid.GetRowS() - 1;
    grid.SetData(index, kNameColumn, name);
    return index;
}

int DbSysLinearr::Getlineid(const std::string& name) {
    const int index = findLine(name);
    return index >= 0 ? index : Addline(name);
}

int DbSysLinearr::GetSYSid(const std::string& systemAbbreviation) {
    const auto found = std::find(columns.begin(), columns.end(), systemAbbreviation);
    return found == columns.end() ? -1 : static_cast<int>(found - columns.begin());
}

void DbSysLinearr::Addsysline(const std::string& systemAbbreviation, const std::string& name) {
    grid.SetData(Getlineid(name), GetSYSid(systemAbbreviation), kMarked);
}

void DbSysLinearr::delsysline(const std::string& systemAbbreviation, const std::string& name) {
    const int index = findLine(name);
    if (index >= 0)
        grid.SetData(index, GetSYSid(systemAbbreviation), "");
}

void DbSysLinearr::delline(const std::string& name) {
    KQGrid kept(0, grid.GetColS());
    for (int index = 0; index < grid.GetRowS(); ++index) {
        if (grid.GetData(index, kNameColumn) != name) {
            cad::StringArray row = grid.GetRowData(index);
            kept.AddRow(row);
        }
    }
    grid = kept;
}

void DbSysLinearr::GetLines(cad::StringArray& names) {
    names.clear();
    for (int index = 0; index < grid.GetRowS(); ++index)
        names.push_back(grid.GetData(index, kNameColumn));
}

void DbSysLinearr::GetSYSline(const std::string& systemAbbreviation, cad::StringArray& names) {
    names.clear();
    const int column = GetSYSid(systemAbbreviation);
    if (column < 0)
        return;
    for (int index = 0; index < grid.GetRowS(); ++index) {
        if (grid.GetData(index, column) == kMarked)
            names.push_back(grid.GetData(index, kNameColumn));
    }
}

int DbSysLinearr::findLine(const std::string& name) const {
    for (int index = 0; index < grid.GetRowS(); ++index) {
        if (grid.GetData(index, kNameColumn) == name)
            return index;
    }
    return -1;
}

void DbSysLinearr::alignColumns() {
    // The table's columns are those of the systems it was last written with; the systems may have
    // been added, removed or reordered since, and a cell must stay with its system.
    const KQSQL::GData result(dbFile, "SELECT * FROM " + trelmo::SqliteDatabase::quoteIdentifier(table));
    cad::StringArray stored;
    for (int col = 0; col < result.GetColCount(); ++col)
        stored.push_back(result.GetColName(col));
    if (stored == columns)
        return;
    cad::StringArray merged = columns;
    for (const std::string& name : stored) {
        if (std::find(merged.begin(), merged.end(), name) == merged.end())
            merged.push_back(name);
    }
    KQGrid aligned(grid.GetRowS(), static_cast<int>(merged.size()));
    for (int col = 0; col < static_cast<int>(stored.size()); ++col) {
        const int target =
            static_cast<int>(std::find(merged.begin(), merged.end(), stored[col]) - merged.begin());
        for (int index = 0; index < grid.GetRowS(); ++index)
            aligned.SetData(index, target, grid.GetData(index, col));
    }
    grid = aligned;
    columns = merged;
}
