// The diagram drawn from the model: frame positions by column, alignment and gap, head blocks,
// risers and bus lines, the workbook kept in the drawing, and kqPDS2GRID writing it out.

#include "DiagramFixture.h"

#include "toolkit/CKQBlk.h"
#include "toolkit/CXData.h"
#include "toolkit/DrawingStrings.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Polyline.h"
#include "office/OutputFolder.h"
#include "os/Files.h"
#include "testing/Input.h"
#include "ui/MessageBox.h"
#include "ui/dialog/FileDialog.h"

#include <cmath>

namespace {

using Positions = std::map<std::string, geom::Point3d>;
using Line = std::pair<geom::Point3d, geom::Point3d>;

// The point to a millionth, so that sums of tenths compare equal.
geom::Point3d rounded(const geom::Point3d& p) {
    const auto round = [](double v) { return std::round(v * 1e6) / 1e6; };
    return {round(p.x), round(p.y), round(p.z)};
}

class DiagramBuilderTest : public DiagramTest {
protected:
    // A table of the frames named, each with the fixture's values of 1A.
    static CPdsTable tableOf(const std::vector<std::string>& idfs) {
        // Each row is the IDF name followed by the fixture's values.
        std::vector<std::vector<std::string>> values;
        for (const std::string& idf : idfs)
            values.push_back({idf, "1F", "5", "12", "7", "1", "1"});
        CPdsTable table;
        // The workbook is written first; the table reads it from its path, as a drawn table does.
        table.path = writeFrames("frames.xlsx", values);
        table.ReadWorkbook();
        return table;
    }

    static PdsColumnSetting column(std::vector<std::string> names, bool mirror = false) {
        PdsColumnSetting setting;
        setting.idfNames = std::move(names);
        setting.mirror = mirror;
        return setting;
    }

    // Draws the table with the base point answered.
    static void draw(CPdsTable& table, const std::string& base) {
        // The point is typed in ahead of InsertDiagram's request; "*cancel*" cancels the request.
        testsupport::feed(base + "\n");
        table.InsertDiagram();
        testsupport::expectResourcesBalanced();
    }

    static Positions positions() {
        Positions found;
        // Maps each frame's IDF tag to its rounded insertion point.
        for (const cad::ObjectId id : frames())
            found[CXData::GetXData(id, kPdsIdfTag)] = rounded(CKQBlk::GetBlockpt(id));
        return found;
    }

    static std::string bytesOf(const std::string& path) {
        std::string bytes;
        os::readFile(path, bytes);
        return bytes;
    }
};

// The frames measure 100 by 60. Gap 0.1 puts columns at x 0, 110 and 220. Gap 0 with base (10,20)
// gives 10, 110 and 210. Top alignment with 4 frames at most lifts B by 2 heights to y 140 and C
// by 1 to y 80.
TEST_F(DiagramBuilderTest, FramesStandInColumnsByTheFirstColumnsBlockSize) {
    const struct {
        const char* name;
        std::vector<PdsColumnSetting> columns;
        bool alignTop;
        double gap;
        const char* base;
        Positions expected;
    } cases[] = {
        {"bottoms aligned",
         {column({"A1", "A2", "A3", "A4"}), column({"B1", "B2"}), column({"C1", "C2", "C3"})},
         false,
         0.1,
         "0,0",
         {{"A1", {0, 0, 0}},
          {"A2", {0, 60, 0}},
          {"A3", {0, 120, 0}},
          {"A4", {0, 180, 0}},
          {"B1", {110, 0, 0}},
          {"B2", {110, 60, 0}},
          {"C1", {220, 0, 0}},
          {"C2", {220, 60, 0}},
          {"C3", {220, 120, 0}}}},
        {"tops aligned, columns touching",
         {column({"A1", "A2", "A3", "A4"}), column({"B1", "B2"}), column({"C1", "C2", "C3"})},
         true,
         0,
         "10,20",
         {{"A1", {10, 20, 0}},
          {"A2", {10, 80, 0}},
          {"A3", {10, 140, 0}},
          {"A4", {10, 200, 0}},
          {"B1", {110, 140, 0}},
          {"B2", {110, 200, 0}},
          {"C1", {210, 80, 0}},
          {"C2", {210, 140, 0}},
          {"C3", {210, 200, 0}}}},
        {"a short first column raised to the top, a block width between columns",
         {column({"B1", "B2"}), column({"A1", "A2", "A3", "A4"})},
         true,
         1,
         "0,0",
         {{"B1", {0, 120, 0}},
          {"B2", {0, 180, 0}},
          {"A1", {200, 0, 0}},
          {"A2", {200, 60, 0}},
          {"A3", {200, 120, 0}},
          {"A4", {200, 180, 0}}}},
        {"a missing IDF leaves its place empty",
         {column({"A1", "XX", "A3"}), column({"XX", "B2"})},
         false,
         0.1,
         "0,0",
         {{"A1", {0, 0, 0}}, {"A3", {0, 120, 0}}, {"B2", {110, 60, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        newDrawingWith({});
        // With gap 1 the second column stands at x 200, and the short first column is lifted 2 ×
        // 60 = 120 once its first frame is measured. An unknown IDF keeps its place, so A3 stays
        // at 120 and B2 at 60.
        CPdsTable table = tableOf({"A1", "A2", "A3", "A4", "B1", "B2", "C1", "C2", "C3"});
        table.columns = c.columns;
        table.alignTop = c.alignTop;
        table.gap = c.gap;
        // Head blocks are off, so only frames are drawn and heads stays empty.
        table.title = false;
        draw(table, c.base);
        EXPECT_EQ(positions(), c.expected);
        EXPECT_DOUBLE_EQ(table.blockWidth, 100);
        EXPECT_DOUBLE_EQ(table.blockHeight, 60);
        // One reference per built frame; unknown IDFs add none.
        EXPECT_EQ(table.references.size(), c.expected.size());
        EXPECT_TRUE(heads().empty());
    }
}

// The second column stands at (0.25 + 1) × 100 = 125. The plain column anchors at x 100, y 55, so
// its riser runs from 115 on 1B down to -5. The mirrored one anchors at x 0, y 50, from 110 down
// to -10. The bus joins the feet from 100 to 125 at the first foot's y, -5.
TEST_F(DiagramBuilderTest, RisersRunUpToTheHighestBlockShowingTheirGroupAndABusJoinsTheirFeet) {
    const struct {
        const char* name;
        const char* secondColumnLine;
        std::vector<Line> expected; // each from its end to its start
    } cases[] = {
        {"both columns",
         "1",
         {{{100, 115, 0}, {100, -5, 0}}, {{125, 110, 0}, {125, -10, 0}}, {{125, -5, 0}, {100, -5, 0}}}},
        // The mirrored column anchors its riser at the group's lower left corner. Without the group
        // it draws no riser, and the bus has no length.
        {"one column", "0", {{{100, 115, 0}, {100, -5, 0}}, {{100, -5, 0}, {100, -5, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        newDrawingWith({});
        std::vector<std::vector<std::string>> values = fourFrames();
        // Changes one value of frames 2A and 3A, which the "one column" case uses to leave the
        // group out of the second column.
        values[2][6] = values[3][6] = c.secondColumnLine;
        CPdsTable table;
        table.path = writeFrames("frames.xlsx", values);
        table.ReadWorkbook();
        table.columns = {column({"1A", "1B"}), column({"2A", "3A"}, true)};
        table.alignTop = false;
        table.gap = 0.25;
        table.title = false;
        draw(table, "0,0");
        EXPECT_EQ(lines(), c.expected);
        // Every drawn polyline takes its layer, colour and linetype scale from the line
        // definition.
        for (const cad::ObjectId id : CKQBlk::GetAllEnt(db().modelSpaceId())) {
            const cad::ObjectPtr<cad::Polyline> drawn(id, cad::OpenMode::ForRead);
            if (!drawn)
                continue;
            EXPECT_EQ(drawn->layer(), "PDSLINE");
            EXPECT_EQ(drawn->colorIndex(), 1);
            EXPECT_DOUBLE_EQ(drawn->linetypeScale(), 2);
        }
    }
}

// With height 60: A's head stands at y 120, the mirrored three-name column's at 180 though XX and
// YY are missing, ZZ's at 60 over no frame, and the empty column gets none.
TEST_F(DiagramBuilderTest, HeadBlocksTopEveryColumnThatHasNames) {
    CPdsTable table = tableOf({"A1", "A2", "B1"});
    table.columns = {column({"A1", "A2"}), column({"XX", "B1", "YY"}, true), column({"ZZ"}), column({})};
    table.alignTop = false;
    table.gap = 0.1;
    table.title = true;
    draw(table, "0,0");
    std::vector<std::pair<std::string, geom::Point3d>> found;
    // Head blocks are the block references without an IDF tag.
    for (const cad::ObjectId id : CKQBlk::GetAllEnt(db().modelSpaceId()))
        if (!CXData::IsXData(id, kPdsIdfTag) && !CKQBlk::GetBlkRefName(id).empty())
            found.emplace_back(CKQBlk::GetBlkRefName(id), rounded(CKQBlk::GetBlockpt(id)));
    const std::vector<std::pair<std::string, geom::Point3d>> expected = {
        {"KQPDSBASETOP", {0, 120, 0}}, {"KQPDSBASETOPM", {110, 180, 0}}, {"KQPDSBASETOP", {220, 60, 0}}};
    EXPECT_EQ(found, expected);
}

TEST_F(DiagramBuilderTest, ACancelledBasePointDrawsAndStoresNothing) {
    CPdsTable table = tableOf({"A1", "A2"});
    table.columns = {column({"A1", "A2"})};
    // Cancelling the base point returns before any frame is drawn or the path stored.
    draw(table, "*cancel*");
    EXPECT_TRUE(frames().empty());
    EXPECT_TRUE(CKQBlk::GetAllEnt(db().modelSpaceId()).empty());
    std::string stored;
    EXPECT_FALSE(modereadstr(kPdsWorkbookPathKey, stored));
}

TEST_F(DiagramBuilderTest, AFrameThatCannotBeMadeLeavesItsPlaceEmpty) {
    writeTemplate(false);
    CPdsTable table = tableOf({"A1", "A2", "B1", "B2"});
    // The mirrored templates are missing: the first column makes no frame, so no size is measured.
    table.columns = {column({"A1", "A2"}, true), column({"B1", "B2"})};
    table.title = false;
    // Width and height stay 0, so both B frames land on the base point (5,5).
    draw(table, "5,5");
    EXPECT_EQ(positions(), (Positions{{"B1", {5, 5, 0}}, {"B2", {5, 5, 0}}}));
    EXPECT_EQ(table.references.size(), 2u);
    EXPECT_DOUBLE_EQ(table.blockHeight, 0);
}

TEST_F(DiagramBuilderTest, TheDrawingKeepsTheWorkbookAndKqpds2gridWritesItOut) {
    // With no path stored, the command only shows the message.
    run("kqPDS2GRID", "");
    ASSERT_EQ(ui::shownMessageBoxes().size(), 1u);
    EXPECT_EQ(ui::shownMessageBoxes().front().text, "本文件没有数据");

    CPdsTable table = tableOf({"A1"});
    table.columns = {column({"A1"})};
    draw(table, "0,0");
    std::string stored;
    ASSERT_TRUE(modereadstr(kPdsWorkbookPathKey, stored));
    EXPECT_EQ(stored, table.path);

    const std::string target = office::outputPath("out.xls");
    // Cancelling the save dialog writes nothing.
    run("kqPDS2GRID", "*cancel*\n");
    EXPECT_FALSE(os::pathExists(target));
    ui::clearShownFileDialogs();
    run("kqPDS2GRID", "@dlg file choose " + target + "\n");
    ASSERT_EQ(ui::shownFileDialogs().size(), 1u);
    // A save dialog proposes the stored path, and the written file holds the stored workbook's
    // bytes unchanged.
    EXPECT_EQ(ui::shownFileDialogs().front().kind, ui::FileDialogKind::Save);
    EXPECT_EQ(ui::shownFileDialogs().front().proposedName, table.path);
    EXPECT_EQ(bytesOf(target), bytesOf(table.path));
}

} // namespace
