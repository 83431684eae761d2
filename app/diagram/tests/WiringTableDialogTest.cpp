// kqtjCFG and its dialog: the wiring tables shown in two grids, saved into the drawing or the project
// database, exported to a workbook (read back with openpyxl) and imported from one.

#include "VossikFixture.h"

#include "app/diagram/WiringTableSheets.h"

#include "config/DbBase.h"
#include "toolkit/KQGridARX.h"

#include "hostapp/session/CommandStack.h"
#include "office/Application.h"
#include "shared/HostSettings.h"
#include "testing/Input.h"
#include "testing/PythonScript.h"
#include "testing/TempFolder.h"
#include "ui/MessageBox.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using testsupport::gridOf;
using testsupport::Rows;
using testsupport::rowsOf;

// The drawing's data table of that name; "(none)" as its only cell when the drawing has none.
Rows drawingTable(const std::string& name) {
    KQGrid grid;
    return KQGridARX::open(name, grid) ? rowsOf(grid) : Rows{{"(none)"}};
}

// Tables whose first row and column hold texts, the corner included.
const Rows kBlockLines{
    {"块名", "备注", "UTP", "FIBER"}, {"1", "308-端子箱", "4", "2"}, {"2", "SK-1", "2", "0"}};
const Rows kPipeLines{{"线数", "KBG20"}, {"2", "1"}, {"6", "1"}};

class WiringTables : public testsupport::VossikHost {
protected:
    void SetUp() override {
        VossikHost::SetUp();
        shared::HostSettings::instance().setOutputFolder(m_output.path());
        newDrawingWith({});
        loadVossik();
        setStoreTables(kBlockLines, kPipeLines);
    }

    static void setStoreTables(const Rows& blockLines, const Rows& pipeLines) {
        Dbpipline& tables = DbBase::instance()->lineGrids;
        tables.blockLines.grid = gridOf(blockLines);
        tables.pipeLines.grid = gridOf(pipeLines);
    }
    static Rows storeBlockLines() { return rowsOf(DbBase::instance()->lineGrids.blockLines.grid); }
    static Rows storePipeLines() { return rowsOf(DbBase::instance()->lineGrids.pipeLines.grid); }

    // Runs kqtjCFG as the user starts it, answering from the script.
    static void run(const std::string& script) {
        testsupport::feed(script);
        ASSERT_EQ(cad::CommandStack::instance().invoke("kqtjCFG"), cad::Status::Ok);
        testsupport::expectResourcesBalanced();
        EXPECT_EQ(shared::InputQueue::instance().peek(), nullptr) << "every answer is taken";
    }

    // A workbook written by openpyxl: per sheet its name and rows, "" an empty cell.
    std::string workbook(const std::vector<std::pair<std::string, Rows>>& sheets) const {
        std::string lines;
        for (const auto& [name, rows] : sheets) {
            lines += "#" + name + "\n";
            for (const auto& row : rows) {
                std::string cells;
                for (std::size_t col = 0; col < row.size(); ++col)
                    cells += (col ? "," : "") + row[col];
                lines += cells + "\n";
            }
        }
        const std::string path = m_output.file("written.xlsx");
        m_output.write("written.xlsx.rows", lines);
        const testsupport::ScriptRun written = testsupport::runPython(m_output, R"(import sys, openpyxl
book = openpyxl.Workbook()
book.remove(book.active)
for line in open(sys.argv[1] + ".rows", encoding="utf-8"):
    line = line.rstrip("\n")
    if line.startswith("#"):
        sheet = book.create_sheet(line[1:])
    else:
        sheet.append([cell if cell else None for cell in line.split(",")])
book.save(sys.argv[1])
)",
                                                                      path);
        EXPECT_EQ(written.status, 0) << written.output;
        return path;
    }

    // Every sheet of a workbook as openpyxl reads it: "#name", then its rows, cells joined by ",".
    std::string readBack(const std::string& path) const {
        const testsupport::ScriptRun read = testsupport::runPython(m_output, R"(import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    print("#" + sheet.title)
    for row in sheet.iter_rows(values_only=True):
        print(",".join("" if cell is None else str(cell) for cell in row))
)",
                                                                   path);
        EXPECT_EQ(read.status, 0) << read.output;
        return read.output;
    }

    testsupport::TempFolder m_output;
};

// The reader numbers a sheet from its first row and column when A1 holds text; with an empty A1
// they are its titles and the table starts below and right of them.
TEST_F(WiringTables, ASheetGivesTheTableOfItsLeadingRowsAndColumns) {
    if (!testsupport::hasPythonModule("openpyxl"))
        GTEST_SKIP() << "python3 with openpyxl is not installed";
    const struct {
        const char* what;
        Rows sheet;
        Rows table;
    } cases[] = {
        {"a corner text: the whole sheet",
         {{"名", "A", "B"}, {"X", "1", "2"}, {"Y", "3", "4"}},
         {{"名", "A", "B"}, {"X", "1", "2"}, {"Y", "3", "4"}}},
        {"an empty A1: the block below and right of the titles",
         {{"", "A", "B"}, {"X", "1", "2"}, {"Y", "3", "4"}},
         {{"1", "2"}, {"3", "4"}}},
        {"the third data row's first cell empty: two rows",
         {{"", "K1", "K2"}, {"r1", "a", "b"}, {"r2", "c", "d"}, {"r3", "", "e"}, {"r4", "f", "g"}},
         {{"a", "b"}, {"c", "d"}}},
        {"the first data row's third cell empty: two columns",
         {{"", "K1", "K2", "K3", "K4"}, {"r1", "a", "b", "", "d"}, {"r2", "e", "f", "g", "h"}},
         {{"a", "b"}, {"e", "f"}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const std::string path = workbook({{kBlockLineSheet, each.sheet}});
        KQGrid table(1, 1);
        ReadSheetTable(KQExceldata(path, kBlockLineSheet), table);
        EXPECT_EQ(rowsOf(table), each.table);
        ReadSheetTable(KQExceldata(path, kPipeLineSheet), table);
        EXPECT_EQ(table.GetRowS() + table.GetColS(), 0) << "a missing sheet is an empty table";
    }
}

// Exported and imported back, the tables are what they were: with texts in the corner, and with
// texts beginning with "=", which are exported as formulas for the spreadsheet to compute and come
// back from the file as written as the texts they were, never as a result nobody computed.
TEST_F(WiringTables, ExportedTablesComeBackWholeOnImport) {
    if (!testsupport::hasPythonModule("openpyxl"))
        GTEST_SKIP() << "python3 with openpyxl is not installed";
    Rows formulas = kBlockLines;
    formulas[1][2] = "=1+1";
    formulas[2][3] = "=C2*2";
    const struct {
        const char* what;
        Rows blockLines;
        std::string exported; // the block-line sheet as openpyxl reads it
    } cases[] = {
        {"texts in the corner", kBlockLines, "块名,备注,UTP,FIBER\n1,308-端子箱,4,2\n2,SK-1,2,0\n"},
        {"texts beginning with =", formulas, "块名,备注,UTP,FIBER\n1,308-端子箱,=1+1,2\n2,SK-1,2,=C2*2\n"},
    };
    const std::string exported = m_output.file("Book1.xlsx");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The spreadsheet showing the last export is closed and its file gone, so this one is Book1.
        office::Application::reset();
        std::filesystem::remove(exported);
        setStoreTables(c.blockLines, kPipeLines);
        run("@dlg 244 click\n@dlg ok click\n");
        EXPECT_EQ(readBack(exported), "#PDSGXCFG\n线数,KBG20\n2,1\n6,1\n#BPDSCFG\n" + c.exported);

        setStoreTables({{"x"}}, {{"y"}});
        run("@dlg 243 click\n@dlg file choose " + exported + "\n@dlg 247 click\n@dlg ok click\n");
        EXPECT_EQ(storeBlockLines(), c.blockLines);
        EXPECT_EQ(storePipeLines(), kPipeLines);
        EXPECT_EQ(drawingTable("KQBLKLINE"), c.blockLines);
        EXPECT_EQ(drawingTable("KQPIPLINE"), kPipeLines);
    }
}

// A workbook that does not read gives two empty tables, as before, and says so in one box naming the
// file, though both sheets were wanted from it.
TEST_F(WiringTables, AWorkbookThatDoesNotReadIsReportedOnceByName) {
    const std::string garbage = m_output.write("broken.xls", std::string("\x01\x02garbage\xff", 11));
    for (const std::string& path : {garbage, m_output.file("missing.xls")}) {
        SCOPED_TRACE(path);
        setStoreTables(kBlockLines, kPipeLines);
        ui::clearShownMessageBoxes();
        run("@dlg 243 click\n@dlg file choose " + path +
            "\n@dlg ok click\n@dlg 247 click\n@dlg cancel click\n");
        EXPECT_TRUE(storeBlockLines().empty());
        EXPECT_TRUE(storePipeLines().empty());
        ASSERT_EQ(ui::shownMessageBoxes().size(), 1u);
        EXPECT_NE(ui::shownMessageBoxes()[0].text.find(path), std::string::npos)
            << ui::shownMessageBoxes()[0].text;
    }
}

// An empty table has no grid: it exports as an empty sheet and saves as an empty table.
TEST_F(WiringTables, AnEmptyTableExportsAndSavesAsAnEmptyTable) {
    if (!testsupport::hasPythonModule("openpyxl"))
        GTEST_SKIP() << "python3 with openpyxl is not installed";
    setStoreTables(kBlockLines, {});
    run("@dlg 244 click\n@dlg 247 click\n@dlg ok click\n");
    EXPECT_EQ(readBack(m_output.file("Book1.xlsx")),
              "#PDSGXCFG\n#BPDSCFG\n块名,备注,UTP,FIBER\n1,308-端子箱,4,2\n2,SK-1,2,0\n");
    EXPECT_EQ(drawingTable("KQBLKLINE"), kBlockLines);
    EXPECT_EQ(drawingTable("KQPIPLINE"), Rows{{"(none)"}});
    EXPECT_TRUE(storePipeLines().empty());
}

TEST_F(WiringTables, EditsReachTheDrawingOrTheProjectOnlyWhenSaved) {
    Rows edited = kBlockLines;
    edited[1][2] = "8";
    const std::string edit = "@dlg 83256 edit 1,2 8\n";

    run(edit + "@dlg ok click\n");
    EXPECT_EQ(storeBlockLines(), kBlockLines) << "OK drops the edit";
    EXPECT_EQ(drawingTable("KQBLKLINE"), Rows{{"(none)"}});

    run(edit + "@dlg 250 click\n@dlg cancel click\n");
    Dbblknum project;
    ASSERT_TRUE(project.Reddb());
    EXPECT_EQ(rowsOf(project.grid), edited) << "saved into the project database";
    EXPECT_EQ(storeBlockLines(), kBlockLines) << "the store in memory keeps its table";
    EXPECT_EQ(drawingTable("KQBLKLINE"), Rows{{"(none)"}});

    run(edit + "@dlg 247 click\n@dlg cancel click\n");
    EXPECT_EQ(storeBlockLines(), edited);
    EXPECT_EQ(drawingTable("KQBLKLINE"), edited);
    EXPECT_EQ(drawingTable("KQPIPLINE"), kPipeLines);
}

} // namespace
