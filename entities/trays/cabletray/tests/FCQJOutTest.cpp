// The tray statistics' sheets: sizes as whole numbers, sizes found in the data after the
// configured ones, columns by part, and the configured lists written back when missing.

#include "TrayFixture.h"

#include "entities/trays/cabletray/FCQJOut.h"

#include "testing/Input.h"

#include "office/Application.h"
#include "shared/HostSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class FCQJOutTest : public testsupport::TrayDrawing {};

FCQJLineCfg segment(double width, double height, double length) {
    FCQJLineCfg record;
    record.QJWEIGHT = width;
    record.QJHEIGHT = height;
    record.length = length;
    return record;
}

std::string text(const CKQExcelCellData& cell) {
    return cell.type == 2 ? std::to_string(cell.dvalue) : cell.text;
}

// Two configured horizontal sizes and one vertical size are read from the settings. Segment sizes
// are cut to whole numbers, not rounded, so 299.9*100 becomes its own "299*100" and does not merge
// with "300*100". Sizes that are not yet listed follow the configured ones, in the order they
// appear in the data.
TEST_F(FCQJOutTest, SizesFoundInTheDataFollowTheConfiguredOnes) {
    testsupport::writeBytes(settingsFile(), "[QJCOUNT]\nlevedata=300*100;400*200\nHEIGHdata=100*100;\n");
    FCQJOut out;
    FCQJdata row;
    row.segments = {segment(300, 100, 3000), segment(350.9, 120, 1000), segment(299.9, 100, 500)};
    out.rows = {row};
    out.getbasetitledata();
    EXPECT_EQ(out.titles.horizontal, (cad::StringArray{"300*100", "400*200", "350*120", "299*100"}));
    EXPECT_EQ(out.titles.vertical, (cad::StringArray{"100*100"}));
    // Columns 0 and 1 come before the sizes, so 350*120, third in the horizontal list, is column
    // 4, and the vertical list's 100*100 follows all four horizontal sizes at column 6. A size the
    // vertical list lacks, or any size under a part other than the two named ones, maps to its
    // horizontal column.
    EXPECT_EQ(out.getid("水平部分", "350*120"), 4);
    EXPECT_EQ(out.getid("垂直部分", "100*100"), 6);
    EXPECT_EQ(out.getid("垂直部分", "300*100"), 2);
    EXPECT_EQ(out.getid("其他", "300*100"), 2);
    // The summary sheet has one column per size column found above, so seven in all; its second
    // row labels the vertical column with its part.
    CKQExcelData table;
    out.gethdb(table);
    ASSERT_EQ(table.rows.size(), 6u);
    EXPECT_EQ(table.rows[0].size(), 7u);
    EXPECT_EQ(text(table.rows[1][6]), "垂直部分");
    // The 1000-long segment of size 350*120 appears as 1.0 in that size's column, and this row's
    // 300*100 cell is left as a non-numeric cell.
    EXPECT_EQ(text(table.rows[4][4]), std::to_string(1.0));
    EXPECT_EQ(table.rows[4][2].type, 0);
    CKQExcelData detail;
    out.getsdb(detail);
    // For the three segments the detail sheet has four rows; the last one names the third
    // segment's cut size.
    ASSERT_EQ(detail.rows.size(), 4u);
    EXPECT_EQ(text(detail.rows[3][3]), "299*100");
}

TEST_F(FCQJOutTest, MissingSizeListsAreWrittenBackWithTheirDefaults) {
    // With no size lists in the settings file, the defaults are used (14 horizontal, 8 vertical)
    // and written back to the file under the same key that was read.
    FCQJOut out;
    out.getbasetitledata();
    EXPECT_EQ(out.titles.horizontal.size(), 14u);
    EXPECT_EQ(out.titles.vertical.size(), 8u);
    const std::string settings = testsupport::readBytes(settingsFile());
    EXPECT_NE(settings.find("levedata=800*250;800*100;"), std::string::npos);
    CKQExcelData detail;
    out.getsdb(detail);
    // With no data rows, the detail sheet is left with no rows at all, not even a header.
    EXPECT_TRUE(detail.rows.empty());
}

// The picked tray is counted as its vertices stand: records are brought in step first, so a vertex
// added by other means gets its segment.
TEST_F(FCQJOutTest, PickedTraysAreBroughtInStepBeforeTheyAreCounted) {
    // The output folder and the office application are redirected to the scratch root and reset,
    // and both are restored at the end.
    const std::string previous = shared::HostSettings::instance().outputFolder();
    shared::HostSettings::instance().setOutputFolder(root.path());
    office::Application::reset();
    FCQJLine* tray = makeTray({{0, 0}, {3000, 0}});
    // The added vertex has no segment record, so the tray starts with one record for two segments.
    tray->addVertexAt(2, {3000, 2000});
    add(tray);
    // The script picks the tray on its first segment, then ends the selection with Enter.
    testsupport::feed("1500,0\n\n");
    FCQJOut().doit();
    testsupport::clearInput();
    ASSERT_EQ(office::Application::runningInstances().size(), 1u);
    const auto book = office::Application::runningInstances().front()->workbooks().item(1);
    const auto detail = book->worksheet(1);
    EXPECT_EQ(detail->name(), "统计表");
    // The two rows hold the 3000 and the 2000 segment, as 3 and 2.
    EXPECT_EQ(detail->cell(2, 5)->value(), office::CellValue::number(3));
    EXPECT_EQ(detail->cell(3, 5)->value(), office::CellValue::number(2));
    office::Application::reset();
    shared::HostSettings::instance().setOutputFolder(previous);
}

} // namespace
