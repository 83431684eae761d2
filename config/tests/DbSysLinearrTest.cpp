// The cable-type grid: its system columns, its 71 built-in cable types, the marks of cable types per
// system, and a table written for other systems.

#include "StoreProject.h"

#include "config/Blayerarr.h"
#include "config/BuiltInDefaults.h"
#include "config/DbSysLinearr.h"
#include "services/CIniFileEx.h"
#include "services/SqliteDatabase.h"

namespace {

using testsupport::queryRows;
using Rows = std::vector<std::vector<std::string>>;

// The grid's columns in a new project: the cable-type name, LR, then the 16 built-in system
// abbreviations in layer order.
const cad::StringArray kBuiltInColumns{"LNAME", "LR",  "CPS", "PDS", "CATV", "PAS", "SAS", "ICS", "MAS",
                                       "HCS",   "LED", "TNS", "UPS", "PSS",  "BAS", "TCS", "WWW", "OTH"};

class CableTypes : public testsupport::StoreProject {
protected:
    std::string iniFile() const { return projectFile("kqcfg.ini"); }
    Rows rowsOf(const std::string& table) {
        return queryRows(projectFile("KORVA.db"),
                         "SELECT * FROM " + trelmo::SqliteDatabase::quoteIdentifier(table));
    }
};

// Constructing the grid alone writes the built-in layers to both the table and the INI value;
// GetDATA then creates KQSYSLINE with 71 rows and 18 columns.
TEST_F(CableTypes, ANewProjectGetsTheBuiltInSystemsAndCableTypes) {
    DbSysLinearr cables;
    EXPECT_EQ(cables.columns, kBuiltInColumns);
    EXPECT_EQ(rowsOf("KQLAYER").size(), 16u);
    EXPECT_EQ(CIniFileEx::ReadKey("KQLAYER", "KQDATA", "", iniFile()), lunmar::config::defaultSystemLayers());

    cables.GetDATA();
    const Rows rows = rowsOf("KQSYSLINE");
    ASSERT_EQ(rows.size(), 71u);
    EXPECT_EQ(queryRows(projectFile("KORVA.db"), "SELECT name FROM pragma_table_info('KQSYSLINE')").size(),
              18u);
    EXPECT_EQ(rows[0][0], "UTP3");
    EXPECT_EQ(rows[16][0], "SYWV-75-12");
    EXPECT_EQ(rows[17][0], "RVVP2*0.5");
    EXPECT_EQ(rows[70][0], "RVS4*2.5");
    for (const auto& row : rows)
        EXPECT_EQ(std::count(row.begin() + 1, row.end(), ""), 17) << row[0];

    cad::StringArray lines;
    cables.GetLines(lines);
    EXPECT_EQ(lines.size(), 71u);
    EXPECT_EQ(lines[3], "4芯光纤");
}

// The columns come from the saved layer abbreviations, in their order, and the saved value is not
// replaced by the built-in list.
TEST_F(CableTypes, TheSystemsSavedByTheLayerDialogNameTheColumnsAndAreNotOverwritten) {
    const std::string saved = "广播系统;PAS;03-广播系统;5;Continuous;|门禁;ACS;20门禁;3;Continuous;|";
    CIniFileEx::WriteKey("KQLAYER", "KQDATA", saved, iniFile());
    DbSysLinearr cables;
    EXPECT_EQ(cables.columns, (cad::StringArray{"LNAME", "LR", "PAS", "ACS"}));
    EXPECT_EQ(CIniFileEx::ReadKey("KQLAYER", "KQDATA", "", iniFile()), saved);
}

TEST_F(CableTypes, CableTypesAreMarkedPerSystem) {
    DbSysLinearr cables;
    cables.GetDATA();
    // Column indexes are case-sensitive: PDS is 3, pds is not found (-1).
    EXPECT_EQ(cables.GetSYSid("LNAME"), 0);
    EXPECT_EQ(cables.GetSYSid("LR"), 1);
    EXPECT_EQ(cables.GetSYSid("PDS"), 3);
    EXPECT_EQ(cables.GetSYSid("pds"), -1);

    EXPECT_EQ(cables.Getlineid("UTP5"), 1);
    EXPECT_EQ(cables.Getlineid("CAT7"), 71);
    EXPECT_EQ(cables.grid.GetRowS(), 72);

    cables.Addsysline("PDS", "UTP5");
    cables.Addsysline("PDS", "CAT7");
    cables.Addsysline("PAS", "RVS2*1.0");
    // NONE is not a column, yet SYV-2 is a new cable type and still gets a row: the grid grows
    // from 72 to 73 rows while NONE stays without marks.
    cables.Addsysline("NONE", "SYV-2");
    // GetSYSline replaces the list's contents rather than appending, which is why "stale"
    // disappears.
    cad::StringArray lines{"stale"};
    cables.GetSYSline("PDS", lines);
    EXPECT_EQ(lines, (cad::StringArray{"UTP5", "CAT7"}));
    EXPECT_EQ(cables.grid.GetRowS(), 73);
    cables.GetSYSline("NONE", lines);
    EXPECT_TRUE(lines.empty());

    cables.delsysline("PDS", "UTP5");
    // Removing a cable type that is not in the grid changes nothing.
    cables.delsysline("PDS", "missing");
    cables.GetSYSline("PDS", lines);
    EXPECT_EQ(lines, (cad::StringArray{"CAT7"}));
    EXPECT_EQ(cables.grid.GetRowS(), 73);

    cables.Addline("CAT7");
    cables.delline("CAT7");
    cables.GetLines(lines);
    ASSERT_EQ(lines.size(), 72u);
    EXPECT_EQ(lines[1], "UTP5");
    EXPECT_EQ(lines.back(), "SYV-2");
    // The column count is still 18: adding and removing cable types does not change the columns.
    EXPECT_EQ(cables.grid.GetColS(), 18);
}

TEST_F(CableTypes, AWrittenGridReadsBackInAFreshOne) {
    DbSysLinearr cables;
    cables.GetDATA();
    cables.Addsysline("PAS", "RVS2*1.0");
    // A quote in a name cell must survive the table write and read.
    cables.grid.SetData(0, 1, "it's");
    ASSERT_TRUE(cables.Writedb());

    DbSysLinearr fresh;
    fresh.GetDATA();
    cad::StringArray lines;
    fresh.GetSYSline("PAS", lines);
    EXPECT_EQ(lines, (cad::StringArray{"RVS2*1.0"}));
    EXPECT_EQ(fresh.grid.GetData(0, 1), "it's");
    // Columns are rebuilt from the current layers, not from the written table.
    EXPECT_EQ(fresh.columns, kBuiltInColumns);
}

// Marks follow the system abbreviation, not the column position. The current systems come first,
// and a stored system no longer in the layer list (SA) is appended after them with its marks kept.
TEST_F(CableTypes, MarksStayWithTheirSystemWhenTheSystemsChange) {
    CIniFileEx::WriteKey("KQLAYER", "KQDATA", "a;SA;la;1;C;|b;SB;lb;1;C;|", iniFile());
    {
        DbSysLinearr cables;
        cables.GetDATA();
        cables.Addsysline("SA", "UTP5");
        cables.Addsysline("SB", "UTP6");
        ASSERT_TRUE(cables.Writedb());
    }
    // The layer dialog drops system SA and puts a new one, SC, before SB.
    CIniFileEx::WriteKey("KQLAYER", "KQDATA", "c;SC;lc;1;C;|b;SB;lb;1;C;|", iniFile());
    DbSysLinearr cables;
    cables.GetDATA();
    // SC is new and SB keeps its place; SA, dropped from the layers, reappears last because the
    // stored table still has its column.
    EXPECT_EQ(cables.columns, (cad::StringArray{"LNAME", "LR", "SC", "SB", "SA"}));
    cad::StringArray lines;
    cables.GetSYSline("SB", lines);
    EXPECT_EQ(lines, (cad::StringArray{"UTP6"}));
    cables.GetSYSline("SC", lines);
    EXPECT_TRUE(lines.empty());
    cables.GetSYSline("SA", lines);
    EXPECT_EQ(lines, (cad::StringArray{"UTP5"}));
}

} // namespace
