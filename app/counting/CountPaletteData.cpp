/*
 * Holds the counting palette's wiring types in the project's "KORVA.db" through a singleton. On
 * first use it seeds the spec table with the built-in types when the table has no rows, and
 * creates LINECFGBASE and PIPCFGBASE when they are empty. It then builds, for each of the
 * project's system layers, the list of its wiring type names with each name's cable and conduit
 * names. Spec texts have the form "system;name;count*gname#…", and ParseWiringSpec turns each one
 * into rows.
 */
#include "app/counting/CountPaletteData.h"

#include "config/CKQPath.h"
#include "config/DbBase.h"
#include "services/KQSQL.h"
#include "services/SqliteDatabase.h"
#include "toolkit/KQT.h"

namespace {

// The built-in wiring types, all of the structured-cabling system. Kept as the product ships
// them: "4*UTP5" in the fourth, and the thirteenth and fourteenth alike.
const char* const kDefaultSpecs[] = {
    "PDS;1UTP;1*UTP#",
    "PDS;2UTP;2*UTP#",
    "PDS;3UTP;3*UTP#",
    "PDS;4UTP;4*UTP5#",
    "PDS;5UTP;5*UTP#",
    "PDS;6UTP;6*UTP#",
    "PDS;1UTP1管1;1*UTP#1*KBG20#",
    "PDS;1UTP1管2;1*UTP#1*KBG25#",
    "PDS;2UTP1管1;2*UTP#1*KBG20#",
    "PDS;2UTP1管2;2*UTP#1*KBG25#",
    "PDS;3UTP1管1;3*UTP#1*KBG25#",
    "PDS;3UTP2管1;3*UTP#2*KBG20#",
    "PDS;4UTP2管1;4*UTP#2*KBG20#",
    "PDS;4UTP2管2;4*UTP#2*KBG20#",
    "PDS;5UTP2管1;5*UTP#1*KBG20#1*KBG25#",
    "PDS;5UTP3管1;5*UTP#3*KBG20#",
    "PDS;6UTP2管1;6*UTP#2*KBG25#",
    "PDS;6UTP3管1;6*UTP#3*KBG20#",
    "PDS;7UTP2管1;7*UTP#2*KBG20#1*KBG25#",
    "PDS;7UTP3管1;7*UTP#1*KBG20#2*KBG25#",
    "PDS;7UTP4管1;7*UTP#4*KBG20#",
    "PDS;8UTP4管1;8*UTP#4*KBG20#",
    "PDS;8UTP3管1;8*UTP#1*KBG20#2*KBG25#",
    "PDS;8UTP3管2;8*UTP#3*KBG25#",
    "PDS;1管20;1*KBG20#",
    "PDS;2管20;2*KBG20#",
    "PDS;3管20;3*KBG20#",
    "PDS;4管20;4*KBG20#",
    "PDS;1管25;1*KBG25#",
    "PDS;2管25;2*KBG25#",
    "PDS;3管25;3*KBG25#",
    "PDS;4管25;4*KBG25#",
};

// The built-in conduits of "PIPCFGBASE": type and name. Kept as the product ships them, "DG" rows
// with KBG names included.
const std::pair<const char*, const char*> kDefaultPipes[] = {
    {"KBG", "KBG16"}, {"KBG", "KBG20"}, {"DG", "KBG25"},  {"DG", "KBG20"},
    {"PVC", "PVC16"}, {"PVC", "PVC20"}, {"PVC", "PVC25"},
};

constexpr const char* kLineTable = "LINECFGBASE";
constexpr const char* kPipeTable = "PIPCFGBASE";

// The seeding step rests on this: a table with no rows is treated as one to create and fill.
bool hasRows(const std::string& file, const std::string& table) {
    return KQSQL::GData(file, "SELECT * FROM  " + table).GetRowCount() > 0;
}

// A value inside a statement text: an SQL literal, so a quote in a name cannot end it early.
std::string literal(const std::string& value) {
    return trelmo::SqliteDatabase::quoteLiteral(value);
}

// The texts of column 0 of every result row, in result order.
cad::StringArray firstColumn(const std::string& file, const std::string& sql) {
    cad::StringArray values;
    KQSQL::GData result(file, sql);
    for (int row = 0; row < result.GetRowCount(); ++row, result.Next())
        values.push_back(result.GetCollect(0));
    return values;
}

} // namespace

// With "PDS;1UTP1管1;1*UTP#1*KBG20#" the third field splits into "1*UTP" and "1*KBG20", giving rows
// {PDS, 1UTP1管1, UTP, 1} and {PDS, 1UTP1管1, KBG20, 1} (syid, name, gname, NUMS). A text with fewer
// than three fields gives no rows, and an item without a '*' is skipped.
std::vector<CountSpecRow> ParseWiringSpec(const std::string& text) {
    cad::StringArray fields;
    KQT::Str2Arr(text, ";", fields);
    std::vector<CountSpecRow> rows;
    if (fields.size() < 3)
        return rows;
    cad::StringArray items;
    KQT::Str2Arr(fields[2], "#", items);
    for (const std::string& item : items) {
        cad::StringArray parts;
        KQT::Str2Arr(item, "*", parts);
        if (parts.size() >= 2)
            rows.push_back({fields[0], fields[1], parts[1], parts[0]});
    }
    return rows;
}

std::vector<CountSpecRow> AddDefaultSpecs() {
    std::vector<CountSpecRow> rows;
    for (const char* text : kDefaultSpecs)
        for (CountSpecRow& row : ParseWiringSpec(text))
            rows.push_back(std::move(row));
    return rows;
}

CountPaletteData& CountPaletteData::instance() {
    // Built on the first call, so the database is read and seeded once per session, using the
    // project folder that is current then.
    static CountPaletteData data;
    return data;
}

CountPaletteData::CountPaletteData() : m_databaseFile(CKQPath::PathPrj() + "KORVA.db") {
    LoadSpecs();
    EnsureLineTable();
    EnsurePipeTable();
}

void CountPaletteData::LoadSpecs() {
    // Cleared first so that reloading does not add to the old lists.
    m_systems.clear();
    // Only an empty spec table gets the built-in types; a table that has rows is left as it is.
    if (!hasRows(m_databaseFile, m_table)) {
        KQSQL::CreatTable(m_databaseFile, m_table, {"syid", "name", "gname", "NUMS"});
        WriteSpecRows(AddDefaultSpecs());
    }
    // Every system layer gets an item, in the project's order, even when it has no wiring types.
    for (const Blayerdata& system : DbBase::instance()->systemLayers.records) {
        CountSystemItem item{system.LSYNAME, system.LSYJC, {}};
        // Grouping by syid and name returns each wiring type name of the system once.
        const cad::StringArray names = firstColumn(
            m_databaseFile, "SELECT name FROM  " + m_table +
                                " GROUP BY syid, name\tHAVING ( syid =" + literal(system.LSYJC) + " )");
        for (const std::string& name : names) {
            CountSpecItem spec{
                name, firstColumn(m_databaseFile,
                                  "SELECT gname FROM  " + m_table +
                                      " GROUP BY syid, name,gname HAVING (( syid = " + literal(system.LSYJC) +
                                      " )and ( name = " + literal(name) + ")) ")};
            // A name whose gname query returns nothing is left out of the system's list.
            if (!spec.gnames.empty())
                item.specs.push_back(std::move(spec));
        }
        m_systems.push_back(std::move(item));
    }
}

void CountPaletteData::WriteSpecRows(const std::vector<CountSpecRow>& rows) const {
    KQSQL::AData table(m_databaseFile, m_table);
    for (const CountSpecRow& row : rows) {
        // Columns follow the order CreatTable gave them: syid, name, gname, NUMS.
        table.PutCollect(0, row.syid);
        table.PutCollect(1, row.name);
        table.PutCollect(2, row.gname);
        table.PutCollect(3, row.NUMS);
        table.Adddata();
    }
    table.updata();
}

void CountPaletteData::EnsureLineTable() const {
    if (hasRows(m_databaseFile, kLineTable))
        return;
    // NAME and R come first, then one column per system abbreviation; the table is created with no
    // rows.
    cad::StringArray columns{"NAME", "R"};
    for (const Blayerdata& system : DbBase::instance()->systemLayers.records)
        columns.push_back(system.LSYJC);
    KQSQL::CreatTable(m_databaseFile, kLineTable, columns);
}

void CountPaletteData::EnsurePipeTable() const {
    if (hasRows(m_databaseFile, kPipeTable))
        return;
    KQSQL::CreatTable(m_databaseFile, kPipeTable, {"PTYPE", "NAME"});
    KQSQL::AData table(m_databaseFile, kPipeTable);
    // The seven built-in conduits, written only when the table has no rows.
    for (const auto& [type, name] : kDefaultPipes) {
        table.PutCollect(0, type);
        table.PutCollect(1, name);
        table.Adddata();
    }
    table.updata();
}

CountPaletteSelection& CountPaletteSelection::current() {
    // A single selection for the session, shared by every caller, kqfcdraw among them.
    static CountPaletteSelection selection;
    return selection;
}
