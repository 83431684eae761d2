// KQCCFG: which counting-block table the dialog shows (the drawing's, the project's, a workbook's),
// what "确定" stores in the drawing and the store, the layout saved into the project settings, and
// the workbooks imported into the folder "kqcountcfg" and exported as the sheet "tuli".

#include "VossikFixture.h"

#include "app/core/VossikResources.h"
#include "app/counting/CountConfigDialog.h"

#include "config/DbBase.h"
#include "services/FGridDataSet.h"
#include "toolkit/DrawingStrings.h"

#include "os/Resources.h"
#include "shared/HostSettings.h"
#include "testing/Input.h"
#include "testing/PythonScript.h"
#include "testing/TempFolder.h"
#include "ui/MessageBox.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// What the dialog showed when it closed: the table sources of 255 ("*" marks the selected one), the
// table grid's rows (cells joined by ","; none without a grid) and the style, height and scale.
struct Shown {
    // Texts of combo 255's items in list order, with the current one prefixed by "*".
    std::vector<std::string> sources;
    // One entry per grid row below the header. It stays empty when the dialog shows no grid.
    std::vector<std::string> rows;
    std::string style;
    std::string height;
    std::string scale;
};

// Records the controls when either button closes the dialog, then hands over to the base handler.
class ShownConfig : public DLGBLKCOUNTCFG {
public:
    Shown shown;

protected:
    void onOK() override {
        // Recorded before the base handler runs, so the controls are read as the user left them.
        record();
        DLGBLKCOUNTCFG::onOK();
    }
    void onCancel() override {
        record();
        DLGBLKCOUNTCFG::onCancel();
    }

private:
    void record() {
        // The source combo is cast without a check; every dialog run here is expected to have it.
        auto* types = dynamic_cast<ui::ComboBox*>(child(kConfigType));
        for (int k = 0; k < types->count(); ++k)
            shown.sources.push_back((k == types->curSel() ? "*" : "") + types->itemText(k));
        // The grid is optional. An empty table shows no grid, which leaves rows empty.
        if (auto* grid = dynamic_cast<ui::Grid*>(child(kTableGrid)))
            for (int row = 1; row < grid->rowCount(); ++row) {
                std::string cells = FGridDataSet::GetStr(grid, row, 0);
                for (int col = 1; col < grid->columnCount(); ++col)
                    cells += "," + FGridDataSet::GetStr(grid, row, col);
                shown.rows.push_back(cells);
            }
        shown.style = dlgItemText(kTextStyle);
        shown.height = dlgItemText(kTableHeight);
        shown.scale = dlgItemText(kScale);
    }
};

// A count record with BBNAME set to the block, BLNAME to the name, BUNIT to "个", and every other
// field left at its default.
EntCount record(const std::string& block, const std::string& name) {
    EntCount made;
    made.BBNAME = block;
    made.BLNAME = name;
    made.BUNIT = "个";
    return made;
}

class CountConfig : public testsupport::VossikHost {
protected:
    void SetUp() override {
        VossikHost::SetUp();
        shared::HostSettings::instance().setOutputFolder(m_output.path());
        // Removing the import folder means no copy from an earlier test is listed among the
        // sources.
        std::filesystem::remove_all(folder());
        newDrawingWith({});
        EntCountarr project;
        // The project table gets two records. It is written both to the file (class2str,
        // WriteFile) and to the store (class2db, Writedb).
        project.records = {record("101-摄像机", "摄像机"), record("102-喇叭", "喇叭")};
        project.class2str();
        project.WriteFile();
        project.class2db();
        project.Writedb();
        // The store's in-memory records are emptied. Anything found there afterwards was put there
        // by the dialog's OK.
        DbBase::instance()->countBlocks.records.clear();
    }
    // Folder under the application directory where imported workbooks are copied.
    static std::string folder() { return testsupport::installation().app() + "kqcountcfg"; }
    // Runs the dialog with the script (ended by the caller's last click).
    static Shown run(const std::string& script, int expected = ui::IdOk) {
        // The dialog template is registered only while this scope lives, which covers the whole
        // modal run.
        const os::ResourceScope resources(
            VossikResourcesWith(DLGBLKCOUNTCFG::kTemplateId, &countConfigDialogTemplate));
        testsupport::feed(script);
        ShownConfig dialog;
        // A wrong result is reported, but the recorded controls are still returned for the test's
        // other checks.
        EXPECT_EQ(dialog.doModal(), expected);
        return dialog.shown;
    }
    static std::string drawingTable() {
        std::string text = "(none)";
        // "(none)" survives when the drawing holds no table. This tells a missing table apart from
        // an empty one, which reads as "".
        modereadstr("KQCOUNDATA", text);
        return text;
    }
    // The rows of the sheet "tuli" of a workbook as openpyxl reads them, cells joined by ",".
    std::string readBack(const std::string& workbook) const {
        const testsupport::ScriptRun read = testsupport::runPython(m_output, R"(import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1])["tuli"]
for row in sheet.iter_rows(values_only=True):
    print(",".join("" if cell is None else str(cell) for cell in row))
)",
                                                                   workbook);
        // A failed read is reported together with the script's output. The output is returned
        // either way.
        EXPECT_EQ(read.status, 0) << read.output;
        return read.output;
    }
    // A workbook written by openpyxl with the sheet "tuli" of the rows (cells separated by ",").
    std::string workbook(const std::string& name, const std::string& rows) const {
        const std::string path = m_output.file(name);
        // The rows go into "<name>.rows" beside the workbook; the script builds that path from its
        // single argument.
        m_output.write(name + ".rows", rows);
        // Each line is split on "," and appended as text cells, so an empty field becomes an empty
        // cell.
        const testsupport::ScriptRun written = testsupport::runPython(m_output, R"(import sys, openpyxl
book = openpyxl.Workbook()
sheet = book.active
sheet.title = "tuli"
for line in open(sys.argv[1] + ".rows", encoding="utf-8"):
    sheet.append(line.rstrip("\n").split(","))
book.save(sys.argv[1])
)",
                                                                      path);
        EXPECT_EQ(written.status, 0) << written.output;
        return path;
    }

    testsupport::TempFolder m_output;
};

// The project's two records in grid form: a 序号 first, then the record's six fields, the last three
// empty.
const char* const kProjectRows[] = {"1,101-摄像机,摄像机,个,,,", "2,102-喇叭,喇叭,个,,,"};

TEST_F(CountConfig, ADrawingWithoutItsOwnTableShowsTheProjectsAndOkMakesItTheDrawings) {
    ASSERT_EQ(drawingTable(), "(none)");
    const Shown opened = run("@dlg ok click\n");
    // Without a drawing table, the drawing's own source is selected, yet the grid shows the
    // project's records.
    EXPECT_EQ(opened.sources, (std::vector<std::string>{"*本文件的配置", "导入软件配置"}));
    EXPECT_EQ(opened.rows, (std::vector<std::string>(std::begin(kProjectRows), std::end(kProjectRows))));
    // Stored form: every field is followed by ";" and every record ends with "|", with no 序号.
    // Block, name, unit and three empty fields give "101-摄像机;摄像机;个;;;;".
    EXPECT_EQ(drawingTable(), "101-摄像机;摄像机;个;;;;|102-喇叭;喇叭;个;;;;|");
    // OK fills the store as well as the drawing.
    EXPECT_EQ(DbBase::instance()->countBlocks.records.size(), 2u);

    // The drawing's table changed, the project's did not: "导入软件配置" shows the project's.
    run("@dlg 2257 edit 1,2 枪机\n@dlg ok click\n");
    EXPECT_EQ(run("@dlg ok click\n").rows.front(), "1,101-摄像机,枪机,个,,,");
    // Selecting "导入软件配置" shows the project's untouched record, even in a dialog that is then
    // cancelled.
    EXPECT_EQ(run("@dlg 255 select 导入软件配置\n@dlg cancel click\n", ui::IdCancel).rows.front(),
              kProjectRows[0]);
    // kqccfg returns false when its dialog is cancelled.
    testsupport::feed("@dlg cancel click\n");
    EXPECT_FALSE(kqccfg());
    testsupport::expectResourcesBalanced();
}

TEST_F(CountConfig, OkDropsRowsWithoutABlockNameAndKeepsTheFirstOfARepeatedName) {
    // Row 1 is turned into a second "102-喇叭". Only the first record with that name is kept, with
    // the name typed into it.
    run("@dlg 2257 edit 1,1 102-喇叭\n@dlg 2257 edit 1,2 上面的\n@dlg ok click\n");
    EXPECT_EQ(drawingTable(), "102-喇叭;上面的;个;;;;|");
    // Blanking the only block name drops the last row, which leaves an empty drawing table and an
    // empty store.
    run("@dlg 2257 edit 1,1 \n@dlg ok click\n");
    EXPECT_EQ(drawingTable(), "");
    EXPECT_TRUE(DbBase::instance()->countBlocks.records.empty());
}

TEST_F(CountConfig, AnExportedTableImportsBackAsTheSameRecordsAndItsCopyIsListed) {
    if (!testsupport::hasPythonModule("openpyxl"))
        GTEST_SKIP() << "python3 with openpyxl is not installed; the independent check is skipped";
    // Button 201 writes Book1.xlsx to the output folder, and the file stays even though the dialog
    // is then cancelled.
    run("@dlg 201 click\n@dlg cancel click\n", ui::IdCancel);
    const std::string exported = m_output.file("Book1.xlsx");
    // A header row of the seven column titles, then each record in grid form.
    EXPECT_EQ(readBack(exported), "序号,块名称,统计名称,单位,安装方法,配线及配管说明,管线敷设方式\n"
                                  "1,101-摄像机,摄像机,个,,,\n2,102-喇叭,喇叭,个,,,\n");

    const std::string copy = folder() + "/Book1.xlsx";
    // Button 235 copies the chosen workbook into the import folder, adds the copy to the sources
    // and selects it.
    const Shown imported = run("@dlg 255 select 导入软件配置\n@dlg 235 click\n@dlg file choose " + exported +
                                   "\n@dlg cancel click\n",
                               ui::IdCancel);
    EXPECT_EQ(imported.sources, (std::vector<std::string>{"本文件的配置", "导入软件配置", "*" + copy}));
    EXPECT_EQ(imported.rows, (std::vector<std::string>(std::begin(kProjectRows), std::end(kProjectRows))));
    EXPECT_TRUE(std::filesystem::exists(copy));

    // Opened again, the dialog lists the copy; choosing it shows its records.
    const Shown listed = run("@dlg 255 select " + copy + "\n@dlg cancel click\n", ui::IdCancel);
    EXPECT_EQ(listed.sources, (std::vector<std::string>{"本文件的配置", "导入软件配置", "*" + copy}));
    EXPECT_EQ(listed.rows, (std::vector<std::string>(std::begin(kProjectRows), std::end(kProjectRows))));
}

TEST_F(CountConfig, AWorkbookGivesTheRowsWithABlockNameTrimmedAndTheOtherCellsAsTheyAre) {
    if (!testsupport::hasPythonModule("openpyxl"))
        GTEST_SKIP() << "python3 with openpyxl is not installed; the independent check is skipped";
    const std::string book =
        workbook("配置.xlsx", "序号,块名称,统计名称,单位,安装方法,配线及配管说明,管线敷设方式\n"
                              "1,  201-探头 ,探头,只,吸顶,RVV,SC20\n"
                              "2,,空行,,,,\n");
    // The block name "  201-探头 " is trimmed. The row without a block name is dropped. 吸顶, RVV and
    // SC20 are kept as typed.
    const Shown imported = run("@dlg 235 click\n@dlg file choose " + book + "\n@dlg ok click\n");
    EXPECT_EQ(imported.rows, std::vector<std::string>{"1,201-探头,探头,只,吸顶,RVV,SC20"});
    EXPECT_EQ(drawingTable(), "201-探头;探头;只;吸顶;RVV;SC20;|");
}

TEST_F(CountConfig, ImportingMakesTheMissingFolder) {
    if (!testsupport::hasPythonModule("openpyxl"))
        GTEST_SKIP() << "python3 with openpyxl is not installed; the independent check is skipped";
    const std::string book = workbook("a.xlsx", "序号,块名称\n1,301-门禁\n");
    // SetUp removed the folder, so the import itself has to create it.
    ASSERT_FALSE(std::filesystem::exists(folder()));
    const Shown imported =
        run("@dlg 235 click\n@dlg file choose " + book + "\n@dlg cancel click\n", ui::IdCancel);
    EXPECT_TRUE(std::filesystem::exists(folder() + "/a.xlsx"));
    EXPECT_EQ(imported.sources.back(), "*" + folder() + "/a.xlsx");
}

TEST_F(CountConfig, ACopyThatFailsAddsNothingToTheSources) {
    if (!testsupport::hasPythonModule("openpyxl"))
        GTEST_SKIP() << "python3 with openpyxl is not installed; the independent check is skipped";
    const std::string book = workbook("a.xlsx", "序号,块名称\n1,301-门禁\n");
    // A file where the folder would be: the copy cannot be written.
    m_output.write("kqcountcfg", "");
    std::filesystem::copy_file(m_output.file("kqcountcfg"), folder());
    const Shown imported =
        run("@dlg 235 click\n@dlg file choose " + book + "\n@dlg cancel click\n", ui::IdCancel);
    // The failed copy adds no source, and the drawing's own entry stays selected. The grid still
    // shows the workbook's rows, with missing columns padded empty.
    EXPECT_EQ(imported.sources, (std::vector<std::string>{"*本文件的配置", "导入软件配置"}));
    EXPECT_EQ(imported.rows, std::vector<std::string>{"1,301-门禁,,,,,"});
}

TEST_F(CountConfig, AnEmptyTableIsStoredByOkAndExportsNothing) {
    // The drawing already holds a table, so the empty one has to overwrite it.
    ASSERT_TRUE(modewritestr("KQCOUNDATA", "101-摄像机;摄像机;个;;;;|"));
    // A workbook that does not read gives an empty table: no grid.
    const Shown empty =
        run("@dlg 235 click\n@dlg file choose " + m_output.write("broken.xls", "no workbook") +
            "\n@dlg 201 click\n@dlg ok click\n");
    EXPECT_TRUE(empty.rows.empty());
    // Exporting an empty table writes no workbook.
    EXPECT_FALSE(std::filesystem::exists(m_output.file("Book1.xlsx")));
    EXPECT_EQ(drawingTable(), "");
    EXPECT_TRUE(DbBase::instance()->countBlocks.records.empty());
}

// The working table of a workbook that does not read is empty, as before; the designer is told why
// before pressing "确定", in one box naming the file.
TEST_F(CountConfig, AWorkbookThatDoesNotReadIsReportedByName) {
    // Eleven bytes that are not a workbook. A path that does not exist is the second case.
    const std::string garbage = m_output.write("broken.xls", std::string("\x01\x02garbage\xff", 11));
    for (const std::string& path : {garbage, m_output.file("missing.xls")}) {
        SCOPED_TRACE(path);
        // Cleared for each case, so the count covers one run only.
        ui::clearShownMessageBoxes();
        // The first OK click answers the message box, which is recorded with the answer Ok. The
        // cancel click then closes the dialog.
        const Shown imported =
            run("@dlg 235 click\n@dlg file choose " + path + "\n@dlg ok click\n@dlg cancel click\n",
                ui::IdCancel);
        EXPECT_TRUE(imported.rows.empty());
        ASSERT_EQ(ui::shownMessageBoxes().size(), 1u);
        EXPECT_NE(ui::shownMessageBoxes()[0].text.find(path), std::string::npos)
            << ui::shownMessageBoxes()[0].text;
        EXPECT_EQ(ui::shownMessageBoxes()[0].answer, ui::Answer::Ok);
    }
}

TEST_F(CountConfig, TheLayoutIsSavedIntoTheProjectSettingsAndAScaleOf0IsShownAs1) {
    KQBLKCShowdataarr& layout = DbBase::instance()->countTableLayout;
    // Clearing the text and parsing it builds the layout that str2class makes from nothing. The
    // scale and height are then forced to 0 and 6.
    layout.text.clear();
    layout.str2class();
    layout.scale = 0;
    layout.tableHeight = 6;
    // The third record's shown flag is remembered to check that the click toggles it.
    const bool shownBefore = layout.records[2].shown;
    const Shown shown = run("@dlg cancel click\n", ui::IdCancel);
    // A scale of 0 is shown as "1.00" and written back into the layout as 1, even though the
    // dialog is cancelled.
    EXPECT_EQ(shown.scale, "1.00");
    EXPECT_EQ(shown.height, "6.00");
    EXPECT_EQ(layout.scale, 1.0);
    // Cell (1,2) of grid 2256 sets record 1's width to 33.5. The click on 2,3,4,4 toggles record
    // 2's shown flag, and 2020 sets the table height to 7.5.
    run("@dlg 2256 edit 1,2 33.5\n@dlg 2256 click 2,3,4,4\n@dlg 2020 text 7.5\n@dlg ok click\n");
    KQBLKCShowdataarr saved;
    // The settings are read back from the file, not from the in-memory layout.
    saved.RedFile();
    saved.str2class();
    EXPECT_EQ(saved.tableHeight, 7.5);
    EXPECT_EQ(saved.scale, 1.0);
    EXPECT_EQ(saved.records[1].width, 33.5);
    EXPECT_EQ(saved.records[2].shown, !shownBefore);
    EXPECT_EQ(saved.textStyle, shown.style);
}

} // namespace
