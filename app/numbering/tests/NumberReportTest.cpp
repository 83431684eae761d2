// The number-line report: the records counted into the scratch tables, the summary statements and
// sheets by grouping and depth, the per-system sheet, the numbering of sheet cells, and the two
// dialogs driven as a user would.

#include "NumberingFixture.h"

#include "app/numbering/DLGREPORTCFG.h"
#include "app/numbering/DLGReport.h"
#include "app/numbering/NumberReport.h"

#include "app/core/VossikResources.h"

#include "config/DbBase.h"
#include "services/AcadColor.h"

#include "testing/Input.h"

#include "os/Resources.h"
#include "shared/InputQueue.h"
#include "ui/dialog/ScriptedUser.h"

namespace {

// Only floor, zone, room and counting name are set; every other field keeps its default.
FNUMdata point(const std::string& floor, const std::string& zone, const std::string& room,
               const std::string& countname) {
    FNUMdata record;
    record.floor = floor;
    record.zone = zone;
    record.room = room;
    record.countname = countname;
    return record;
}

// The texts of a sheet's rows.
std::vector<std::vector<std::string>> texts(const CKQExcelData& sheet) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : sheet.rows) {
        rows.emplace_back();
        for (const CKQExcelCellData& cell : row)
            rows.back().push_back(cell.text);
    }
    return rows;
}

using Rows = std::vector<std::vector<std::string>>;

class NumberReport : public NumberingTest {
protected:
    // Counts the records through the count output's tables as the report does.
    void count(const std::vector<FNUMdata>& records) { count(records, m_out); }
    // The tables are written in this order. The system names are set just before writedbhall,
    // which is the step that reads them. "电视插座" has a system but no record.
    static void count(const std::vector<FNUMdata>& records, FNUMCountOut& out) {
        out.adddata(records);
        ASSERT_TRUE(out.writedbs());
        ASSERT_TRUE(out.writedbh());
        out.m_sysnames = {{"PDS", "插座"}, {"PDS", "电视插座"}, {"SAF", "摄像机"}};
        ASSERT_TRUE(out.writedbhall());
    }
    // The sheet is numbered before its texts are read, so "'序号'" reads "序号" and counts read as
    // whole numbers.
    Rows summary(const GroupingList& grouping, int level) {
        CKQExcelData sheet;
        BuildSummarySheet(m_out, grouping, level, sheet);
        NumberSheet(sheet);
        return texts(sheet);
    }
    FNUMCountOut m_out;
};

// With three group columns out of five, the restricted columns become literals. A detail statement
// groups by all three. A total puts '汇总' in the column after the last restricted one, blanks the
// rest, and groups by the restricted columns only. With no pairs there is no GROUP BY or HAVING.
TEST_F(NumberReport, SummaryStatementsCarryEachValueAsALiteral) {
    const cad::StringArray columns{"A1", "A2", "A3", "A4", "A5"};
    const struct {
        bool total;
        cad::StringArray pairs;
        const char* statement;
    } cases[] = {
        {false,
         {"A1", "1F"},
         "SELECT '序号','1F',A2,A3,SUM(A4) AS A4,SUM(A5) AS A5 from hbase GROUP BY A1,A2,A3 HAVING A1='1F'"},
        {true,
         {"A1", "1F"},
         "SELECT '序号','1F','汇总','',SUM(A4) AS A4,SUM(A5) AS A5 from hbase GROUP BY A1 HAVING A1='1F'"},
        {true, {}, "SELECT '序号','汇总','','',SUM(A4) AS A4,SUM(A5) AS A5 from hbase"},
        {false,
         {"A1", "1F", "A2", "A区"},
         "SELECT '序号','1F','A区',A3,SUM(A4) AS A4,SUM(A5) AS A5 from hbase GROUP BY A1,A2,A3 HAVING "
         "A1='1F' "
         "and A2='A区'"},
        {true,
         {"A1", "1F", "A2", "A区"},
         "SELECT '序号','1F','A区','汇总',SUM(A4) AS A4,SUM(A5) AS A5 from hbase GROUP BY A1,A2 HAVING "
         "A1='1F' "
         "AND A2='A区'"},
        // A quote inside a value is doubled.
        {false,
         {"A1", "O'Hara"},
         "SELECT '序号','O''Hara',A2,A3,SUM(A4) AS A4,SUM(A5) AS A5 from hbase GROUP BY A1,A2,A3 HAVING "
         "A1='O''Hara'"},
    };
    // The statement builder is chosen per case, and the same columns and group count feed both.
    for (const auto& test : cases)
        EXPECT_EQ((test.total ? BuildTotalQuery : BuildGroupQuery)(columns, 3, test.pairs), test.statement);
}

// The two 1F/A区/101 sockets add up to 2, and a counting name a group lacks shows "0". Level 0
// numbers the detail rows 1 to 3 straight through. Level 1 restarts at 1 under each floor, with a
// SUM21 row per floor. Level 2 also adds a SUM11 row per floor and zone.
TEST_F(NumberReport, SummarySheetsByGroupingAndLevel) {
    count({point("1F", "A区", "101", "插座"), point("1F", "A区", "101", "插座"),
           point("1F", "B区", "102", "摄像机"), point("2F", "A区", "201", "插座")});
    // With nothing checked, no grouping columns appear, leaving only "序号", the counting names and
    // the total row.
    const GroupingList none{{false, "楼层"}, {false, "分区"}, {false, "房间"}};
    // Columns and rows follow the list's order, so the room leads.
    const GroupingList roomFirst{{true, "房间"}, {true, "楼层"}, {true, "分区"}};
    const struct {
        const char* name;
        GroupingList grouping;
        int level;
        Rows rows;
    } cases[] = {
        {"nothing checked", none, 0, {{"序号", "插座", "摄像机"}, {"SUM31", "3", "1"}}},
        {"一级",
         defaultGrouping(),
         0,
         {{"序号", "楼层", "分区", "房间", "插座", "摄像机"},
          {"1", "1F", "A区", "101", "2", "0"},
          {"2", "1F", "B区", "102", "0", "1"},
          {"3", "2F", "A区", "201", "1", "0"},
          {"SUM31", "汇总", "", "", "3", "1"}}},
        {"二级",
         defaultGrouping(),
         1,
         {{"序号", "楼层", "分区", "房间", "插座", "摄像机"},
          {"1", "1F", "A区", "101", "2", "0"},
          {"2", "1F", "B区", "102", "0", "1"},
          {"SUM21", "1F", "汇总", "", "2", "1"},
          {"1", "2F", "A区", "201", "1", "0"},
          {"SUM21", "2F", "汇总", "", "1", "0"},
          {"SUM31", "汇总", "", "", "3", "1"}}},
        {"三级",
         defaultGrouping(),
         2,
         {{"序号", "楼层", "分区", "房间", "插座", "摄像机"},
          {"1", "1F", "A区", "101", "2", "0"},
          {"SUM11", "1F", "A区", "汇总", "2", "0"},
          {"1", "1F", "B区", "102", "0", "1"},
          {"SUM11", "1F", "B区", "汇总", "0", "1"},
          {"SUM21", "1F", "汇总", "", "2", "1"},
          {"1", "2F", "A区", "201", "1", "0"},
          {"SUM11", "2F", "A区", "汇总", "1", "0"},
          {"SUM21", "2F", "汇总", "", "1", "0"},
          {"SUM31", "汇总", "", "", "3", "1"}}},
        {"room first",
         roomFirst,
         0,
         {{"序号", "房间", "楼层", "分区", "插座", "摄像机"},
          {"1", "101", "1F", "A区", "2", "0"},
          {"2", "102", "1F", "B区", "0", "1"},
          {"3", "201", "2F", "A区", "1", "0"},
          {"SUM31", "汇总", "", "", "3", "1"}}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(summary(test.grouping, test.level), test.rows) << test.name;
}

// The floor "O'Hara" keeps its quote in both its detail and subtotal rows. In the expected rows,
// 2F comes before it.
TEST_F(NumberReport, AValueWithAQuoteGetsItsDetailAndSubtotalRows) {
    count({point("O'Hara", "A区", "101", "插座"), point("2F", "A区", "201", "插座")});
    const Rows expected{{"序号", "楼层", "分区", "房间", "插座"}, {"1", "2F", "A区", "201", "1"},
                        {"SUM21", "2F", "汇总", "", "1"},         {"1", "O'Hara", "A区", "101", "1"},
                        {"SUM21", "O'Hara", "汇总", "", "1"},     {"SUM31", "汇总", "", "", "2"}};
    EXPECT_EQ(summary(defaultGrouping(), 1), expected);
}

// The first row names each system only above its first column: PDS over 插座 (电视插座's cell stays
// blank), and SAF over 摄像机. 门铃 has no system and falls under "OTH". Each record is its own row,
// with 1 in its column and blanks elsewhere.
TEST_F(NumberReport, TheSystemSheetNamesEachSystemOnceOverItsFirstColumn) {
    count({point("1F", "A区", "101", "插座"), point("1F", "A区", "101", "摄像机"),
           point("1F", "A区", "101", "门铃")});
    CKQExcelData sheet;
    BuildSystemSheet(m_out, sheet);
    NumberSheet(sheet);
    const Rows expected{{"", "", "", "", "PDS", "", "SAF", "OTH"},
                        {"序号", "楼层", "分区", "房间", "插座", "电视插座", "摄像机", "门铃"},
                        {"1", "1F", "A区", "101", "1", "", "", ""},
                        {"2", "1F", "A区", "101", "", "", "1", ""},
                        {"3", "1F", "A区", "101", "", "", "", "1"}};
    EXPECT_EQ(texts(sheet), expected);
}

TEST_F(NumberReport, NumberingTurnsWholeNumbersIntoIntegerCells) {
    const struct {
        const char* text;
        int type;
        const char* shown;
    } cases[] = {{"'序号'", 0, "序号"}, {"3", 1, "3"}, {"3.0", 1, "3"},       {"-2", 1, "-2"},
                 {"3.5", 0, "3.5"},     {"", 0, ""},   {"SUM21", 0, "SUM21"}, {"1F", 0, "1F"}};
    CKQExcelData sheet;
    for (const auto& test : cases) {
        CKQExcelCellData cell;
        cell.text = test.text;
        sheet.rows.push_back({cell});
    }
    NumberSheet(sheet);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(sheet.rows[i][0].type, cases[i].type) << cases[i].text;
        EXPECT_EQ(sheet.rows[i][0].text, cases[i].shown);
    }
    EXPECT_EQ(sheet.rows[2][0].ivalue, 3);
}

// An empty drawing makes FillCountOutput return false. After that, CAM#2's empty store name makes
// the drawn record read "CAM#2".
TEST_F(NumberReport, CountingTakesTheStoresCountingNamesAndADrawingWithoutRecordsGivesNothing) {
    EXPECT_FALSE(FillCountOutput(m_out));
    DbBase::instance()->GetCountBLKdata("CAM#2")->BLNAME.clear();
    reference("SK-1", {100, 100, 0});
    reference("CAM#2", {500, 100, 0});
    run("kqdrawRect", "0,0\n1000,1000\n");
    // The records hold "插座" and "CAM#2" (the empty name took the block name when the line was
    // drawn); the store is changed since.
    DbBase::instance()->GetCountBLKdata("SK-1")->BLNAME = "插座2";
    DbBase::instance()->GetCountBLKdata("CAM#2")->BLNAME.clear();
    FNUMCountOut out;
    // Counting reads the store's current names, so SK-1 is counted as "插座2". CAM#2's store name,
    // emptied again, is refilled from the record. The two name lists hold the same names in
    // different orders.
    ASSERT_TRUE(FillCountOutput(out));
    EXPECT_EQ(out.m_hnames, (cad::StringArray{"楼层", "分区", "房间", "CAM#2", "插座2"}));
    EXPECT_EQ(DbBase::instance()->GetCountBLKdata("CAM#2")->BLNAME, "CAM#2");
    EXPECT_EQ(out.m_allnames, (cad::StringArray{"楼层", "分区", "房间", "插座2", "CAM#2"}));
}

class ReportDialogs : public NumberReport {
protected:
    // The report dialog's resource scope is kept in m_resources. TearDown releases it before the
    // base fixture's TearDown.
    void SetUp() override {
        NumberReport::SetUp();
        VossikResourcesWith(DLGREPORTCFG::kTemplateId, &reportSettingsDialogTemplate);
        m_resources.emplace(VossikResourcesWith(DLGReport::kTemplateId, &reportDialogTemplate));
    }
    void TearDown() override {
        m_resources.reset();
        NumberReport::TearDown();
    }
    std::optional<os::ResourceScope> m_resources;
};

TEST_F(ReportDialogs, SettingsFollowTheCheckedEntriesAndMoveEntries) {
    using ui::dialogAction;
    // The dialog opens with the default grouping at level 2 (三级). The script unchecks 分区, then
    // moves 房间 up twice to the top, so two entries stay checked.
    DLGREPORTCFG settings(defaultGrouping(), 2);
    shared::InputQueue::instance().push(
        {dialogAction("230", "check", "分区"), dialogAction("230", "rclick", "房间"),
         dialogAction("menu", "choose", "上移"), dialogAction("230", "rclick", "房间"),
         dialogAction("menu", "choose", "上移"), dialogAction("ok", "click")});
    ASSERT_EQ(settings.doModal(), ui::IdOk);
    // With two checked entries, the third level is disabled and the chosen level drops from 2 to
    // 1.
    EXPECT_FALSE(settings.control(DLGREPORTCFG::kThirdLevel)->isEnabled());
    EXPECT_TRUE(settings.control(DLGREPORTCFG::kSecondLevel)->isEnabled());
    EXPECT_EQ(settings.m_level, 1);
    const GroupingList expected{{true, "房间"}, {true, "楼层"}, {false, "分区"}};
    EXPECT_EQ(settings.m_grouping, expected);
}

TEST_F(ReportDialogs, TheSummaryTabShowsTheCurrentSettingsAndTotalsShowInTheirColour) {
    using ui::dialogAction;
    DLGReport report;
    // The records are counted into the dialog's own count output, at level 1.
    count({point("1F", "A区", "101", "插座"), point("2F", "A区", "201", "插座")}, report.m_out);
    report.m_level = 1;
    // The summary's tab, its settings without the room, another tab and the summary's again.
    shared::InputQueue::instance().push({dialogAction("226", "select", "2"), dialogAction("203", "click"),
                                         dialogAction("230", "check", "房间"), dialogAction("ok", "click"),
                                         dialogAction("226", "select", "0"),
                                         dialogAction("226", "select", "2")});
    report.doModal();
    const Rows expected{{"序号", "楼层", "分区", "插座"}, {"1", "1F", "A区", "1"},
                        {"SUM21", "1F", "汇总", "1"},     {"1", "2F", "A区", "1"},
                        {"SUM21", "2F", "汇总", "1"},     {"SUM31", "汇总", "", "2"}};
    EXPECT_EQ(texts(report.m_sheets[DLGReport::kSummaryTab]), expected);
    const ui::Grid* grid = report.grid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getItemText(2, 0), "SUM21");
    // The SUM21 subtotal row is painted with GetRGBColor(2), while detail rows stay white.
    EXPECT_EQ(grid->getCell(2, 1)->backColor(), GetRGBColor(2));
    EXPECT_EQ(grid->getCell(1, 1)->backColor(), 0xFFFFFFu);
    EXPECT_EQ(grid->fixedColumnCount(), 3);
}

} // namespace
