// The number-line and room-line dialogs as a user works them, the command class's members and the
// double-click that opens the dialog.

#include "LineFixture.h"

#include "entities/lines/numbers/FLabelLineData.h"
#include "entities/lines/numbers/FLineDoubleClick.h"

#include "testing/Input.h"

#include "cad/ObjectPtr.h"
#include "hostapp/editor/DoubleClickEdit.h"
#include "hostapp/session/DocumentManager.h"
#include "office/Range.h"
#include "office/Workbook.h"
#include "office/WorkbookReader.h"
#include "office/Worksheet.h"
#include "os/Files.h"
#include "os/PrivateProfile.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cad::ObjectId;
using cad::ObjectPtr;
using cad::OpenMode;
using testsupport::feed;

// The fixture adds a helper that reads a line back as text.
class LineDialog : public testsupport::LineDrawing {
protected:
    // Each record as "floor/num/count", with the vertex count first.
    template <class Line> std::vector<std::string> stateOf(ObjectId id) {
        ObjectPtr<Line> line(id, OpenMode::ForRead);
        // The vertex count comes first, so a removed or kept point shows even when the records did
        // not change.
        std::vector<std::string> state{std::to_string(line->numVerts())};
        for (const auto& record : line->m_data)
            state.push_back(record.floor + "/" + record.num + "/" + record.countname);
        return state;
    }
};

using State = std::vector<std::string>;

// Row r of the point grid: tick or untick its "删除" box.
std::string toggleRemove(int row) {
    return "@dlg 890346 click " + std::to_string(row) + ",8,8,8\n";
}

// The sheet's used cells, row by row, each row's texts joined with "|".
std::vector<std::string> sheetRows(const office::Workbook& book, const std::string& name) {
    // Worksheets are numbered from 1; the first sheet of that name is read over its used range.
    for (int i = 1; i <= book.worksheetCount(); ++i) {
        const std::shared_ptr<office::Worksheet> sheet = book.worksheet(i);
        if (sheet->name() != name)
            continue;
        office::Range used = sheet->usedRange();
        std::vector<std::string> rows;
        for (int r = 1; r <= used.rowCount(); ++r) {
            std::string row;
            for (int c = 1; c <= used.columnCount(); ++c)
                row += (c > 1 ? "|" : "") + sheet->cell(r, c)->value().toText();
            rows.push_back(row);
        }
        return rows;
    }
    // A missing sheet gives one row naming it, so the failure message shows which sheet was
    // absent.
    return {"no sheet " + name};
}

TEST_F(LineDialog, NumberLineDialogExportsBatchesSavesAndKeepsTwoPointsAtLeast) {
    const ObjectId id = addNumberLine({{0, 0}, {1000, 0}, {2000, 0}}, {"B", "A", "B"});
    // Rows 3 and then 2 are ticked, leaving a single point, so OK raises the message box; its OK
    // returns to the dialog, and the cancel ends it.
    feed(toggleRemove(3) +
         // Counted as shown, the row marked for removal included.
         "@dlg 216 click\n"
         "@dlg 890346 click 1,2\n"
         "@dlg 206 text 5F\n"
         "@dlg 210 click\n"
         "@dlg 215 click\n" +
         toggleRemove(2) +
         "@dlg ok click\n"
         "@dlg ok click\n" // the message box
         "*cancel*\n");
    FNUMLineData data;
    // Cancelled, so show returns false, yet the id it worked on is still kept.
    EXPECT_FALSE(data.show(id));
    EXPECT_EQ(data.m_idLine, id);

    // The line is untouched.
    EXPECT_EQ(stateOf<FNUMLine>(id), (State{"3", "##F//B", "##F//A", "##F//B"}));
    ASSERT_EQ(ui::shownMessageBoxes().size(), 1u);
    EXPECT_EQ(ui::shownMessageBoxes()[0].text, "线不能只留一个点");

    // The workbook of "输出EXCEL".
    const auto files = os::listFolder(outputFolder());
    // The export wrote exactly one workbook, even though the dialog was then cancelled.
    ASSERT_EQ(files.size(), 1u);
    const std::shared_ptr<office::Workbook> read = office::Workbook::create("read", 0);
    ASSERT_TRUE(office::readWorkbookFile(outputFolder() + "/" + files[0].name, *read));
    const office::Workbook& book = *read;
    // All three rows appear, the one ticked for removal included, with the default floor, zone and
    // room.
    EXPECT_EQ(sheetRows(book, "竖基本数据"),
              (std::vector<std::string>{"'序号'|楼层|分区|房间|名称|数量", "1|##F|A区|#房间|B|1",
                                        "2|##F|A区|#房间|A|1", "3|##F|A区|#房间|B|1"}));
    EXPECT_EQ(sheetRows(book, "横基本数据"),
              (std::vector<std::string>{"'序号'|楼层|分区|房间|A|B", "1|##F|A区|#房间||1",
                                        "2|##F|A区|#房间|1|", "3|##F|A区|#房间||1"}));

    // "保存缺省": the settings as shown, the text style empty.
    const std::pair<const char*, const char*> saved[] = {
        {"LW", "0.000000"}, {"LC", "1"}, {"TC", "1"}, {"TS", ""},  {"SN", "1"},        {"SXN", "0"},
        {"RT", "0"},        {"SR", "0"}, {"SF", "0"}, {"SL", "1"}, {"txth", "300.00"},
    };
    // Each value is checked on its own, so a mismatch names its key.
    for (const auto& [key, value] : saved)
        EXPECT_EQ(setting("FNUMLINE", key), value) << key;
    // Exactly eleven keys, so no setting beyond those listed is saved.
    EXPECT_EQ(os::profileKeys(settingsFile(), "FNUMLINE").size(), 11u);

    // Now a batch floor and the row numbers as numbers are written back on OK. The batch writes
    // only into selected cells of its own column: a selected room cell is left alone.
    feed("@dlg 206 text 5F\n"
         "@dlg 890346 click 3,4\n"
         "@dlg 210 click\n"
         "@dlg 890346 click 2,2\n"
         "@dlg 210 click\n"
         "@dlg ok click\n");
    // OK this time, so show returns true and the dialog's rows go back to the line.
    EXPECT_TRUE(data.show(id));
    // Only row 2 took "5F", and the rows are numbered 1 to 3 in order.
    EXPECT_EQ(stateOf<FNUMLine>(id), (State{"3", "##F/1/B", "5F/2/A", "##F/3/B"}));
    ObjectPtr<FNUMLine> line(id, OpenMode::ForRead);
    EXPECT_EQ(line->m_data[2].room, "#房间");
}

TEST_F(LineDialog, OkRemovesTheTickedPointsAndTakesTheSettings) {
    const ObjectId id = addNumberLine({{0, 0}, {1000, 0}, {2000, 0}}, {"B", "A", "B"});
    // Row 2 is ticked and two settings cells are edited before OK.
    feed(toggleRemove(2) + "@dlg 890347 edit 1,1 50\n"
                           "@dlg 890347 edit 3,1 2.5\n"
                           "@dlg 890347 click 6,1,8,8\n" // show the numbers
                           "@dlg ok click\n");
    EXPECT_TRUE(FNUMLineData().show(id));
    // The removed point goes with its record; the numbers were given before the removal, so the
    // rest keep 1 and 3.
    EXPECT_EQ(stateOf<FNUMLine>(id), (State{"2", "##F/1/B", "##F/3/B"}));
    ObjectPtr<FNUMLine> line(id, OpenMode::ForRead);
    // The edited settings reach the line: text height 50, weight 2.5, and numbers shown.
    EXPECT_DOUBLE_EQ(line->txth, 50);
    EXPECT_DOUBLE_EQ(line->getWeight(), 2.5);
    EXPECT_TRUE(line->SXN);
}

TEST_F(LineDialog, RoomLineDialogKeepsTheLineWhenTooFewPointsWouldRemainAndDoesNotExport) {
    // Each point gets a record with its own floor, F0 to F2, so a change to any row would show.
    auto* room = new FRoomLine;
    room->getdef();
    for (int i = 0; i < 3; ++i) {
        room->addVertexAt(room->numVerts(), {1000.0 * i, 0});
        FRoomNUMdata record;
        record.floor = "F" + std::to_string(i);
        room->m_data.push_back(record);
    }
    const ObjectId id = add(room);
    // A cell is edited, then ticking rows 1 and 2 leaves one point, so OK raises the message box;
    // the later steps act inside the still-open dialog before the cancel.
    feed("@dlg 890346 edit 1,2 changed\n" + toggleRemove(1) + toggleRemove(2) +
         "@dlg ok click\n"
         "@dlg ok click\n"
         "@dlg 216 click\n"
         "@dlg 890347 click 7,1,8,8\n" // show rooms
         "@dlg 215 click\n"
         "*cancel*\n");
    EXPECT_FALSE(FRoomLineData().show(id));
    // The cancel drops the edit of row 1 and keeps all three points.
    EXPECT_EQ(stateOf<FRoomLine>(id), (State{"3", "F0//", "F1//", "F2//"}));
    EXPECT_EQ(ui::shownMessageBoxes().size(), 1u);
    // None of the steps produced a workbook for a room line.
    EXPECT_TRUE(os::listFolder(outputFolder()).empty());
    // Settings saved while the dialog ran stay after the cancel.
    EXPECT_EQ(setting("FROOMLINE", "SR"), "1");
    EXPECT_EQ(setting("FROOMLINE", "RT"), "0");
    EXPECT_EQ(setting("FROOMLINE", "TS"), "");
    EXPECT_EQ(setting("FROOMLINE", "txth"), "?");
}

TEST_F(LineDialog, CommandMembersDrawAddInsertRenameAndRemovePoints) {
    cad::Point3dArray points{{0, 0, 5}, {100, 0, 5}, {200, 0, 5}};
    FNUMLineData data;
    // Drawing from given points returns 1 and sets m_idLine.
    ASSERT_EQ(data.drawNUM(points, 250), 1);
    const ObjectId id = data.m_idLine;
    ASSERT_FALSE(id.isNull());
    // The z of 5 is dropped: the kept points lie at z 0.
    EXPECT_EQ(data.m_arptLine, (cad::Point3dArray{{0, 0, 0}, {100, 0, 0}, {200, 0, 0}}));
    {
        ObjectPtr<FNUMLine> line(id, OpenMode::ForRead);
        EXPECT_EQ(line->layer(), "KQ编号线");
        // A new line has no records; the text height passed in is kept, and the text style takes
        // its default.
        EXPECT_TRUE(line->m_data.empty());
        EXPECT_DOUBLE_EQ(line->txth, 250);
        EXPECT_EQ(line->TS, "宋体0.8");
    }
    EXPECT_DOUBLE_EQ(data.GetTextHeight(id), 250);
    // A null id gives 5.0.
    EXPECT_DOUBLE_EQ(data.GetTextHeight(ObjectId()), 5.0);
    for (const char* name : {"a", "b", "c"}) {
        FNUMdata record;
        record.countname = name;
        data.adddata(id, record);
    }
    FNUMdata inserted;
    inserted.countname = "x";
    // Inserted after vertex 0 at (50, 0), so it lands at index 1, before "b".
    data.addmidpt(id, inserted, 0, {50, 0, 0});
    data.setroomname(id, "门厅", 1);
    // Index 9 is past the four records and changes nothing, as the later size and state show.
    data.setroomname(id, "ignored", 9);
    std::vector<FNUMdata> records;
    data.Getdata(id, records);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[1].countname, "x");
    EXPECT_EQ(records[1].room, "门厅");
    data.delmidpt(id, 0);
    // Deleting vertex 0 drops "a", so the inserted "x" now comes first.
    EXPECT_EQ(stateOf<FNUMLine>(id), (State{"3", "##F//x", "##F//b", "##F//c"}));
    data.delmidpt(id, 0);
    data.delmidpt(id, 0);
    ObjectPtr<FNUMLine> erased(id, OpenMode::ForRead);
    // Four points, then three after the first delmidpt, then two after the second; the third
    // erases the line, so opening it fails.
    EXPECT_FALSE(erased); // a line of two points goes whole
}

TEST_F(LineDialog, ALineDrawnPointByPointNeedsTwoPoints) {
    FNUMLineData data;
    feed("0,0\n*cancel*\n");
    // A single point followed by a cancel makes no line and leaves the id null.
    EXPECT_EQ(data.drawNUM(120), 0);
    EXPECT_TRUE(data.m_idLine.isNull());

    // An empty input ends the picking after three points.
    feed("0,0\n100,0\n200,50\n\n");
    ASSERT_EQ(data.drawNUM(120), 1);
    ObjectPtr<FNUMLine> line(data.m_idLine, OpenMode::ForRead);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->numVerts(), 3u);
    EXPECT_TRUE(line->m_data.empty());
    EXPECT_DOUBLE_EQ(line->txth, 120);
    EXPECT_EQ(line->layer(), "KQ编号线");
    // The drawn line gets colour 1 on its layer.
    EXPECT_EQ(line->colorIndex(), 1);
}

TEST_F(LineDialog, ALineThatCannotBeAppendedIsNotLeftBehind) {
    // With no working database the new line cannot be appended anywhere.
    cad::DocumentManager::instance().setWorkingDatabase(nullptr);
    cad::Point3dArray points{{0, 0, 0}, {100, 0, 0}};
    FNUMLineData data;
    // No document is open, so there is no drawing to append to.
    ASSERT_EQ(cad::DocumentManager::instance().workingDatabase(), nullptr);
    EXPECT_EQ(data.drawNUM(points, 250), 0);
    // drawNUM returns 0 and keeps no id, so no half-made line is left.
    EXPECT_TRUE(data.m_idLine.isNull());
}

TEST_F(LineDialog, DoubleClickOpensTheDialogOfTheLine) {
    const ObjectId id = addNumberLine({{0, 0}, {1000, 0}}, {"A", "B"});
    // The double-click reaches the dialog only while it is attached.
    attachNumberLineDoubleClick();
    feed("@dlg 890346 edit 1,5 C\n"
         "@dlg ok click\n");
    // Setting cell 1,5 to "C" and pressing OK counts as an edit.
    EXPECT_EQ(cad::runDoubleClickEdit(id, {0, 0, 0}), cad::DoubleClickResult::Edited);
    detachNumberLineDoubleClick();
    // The edited name is kept, and both rows are numbered on OK.
    EXPECT_EQ(stateOf<FNUMLine>(id), (State{"2", "##F/1/C", "##F/2/B"}));
    // After detaching, the host finds no double-click handling for the line.
    EXPECT_EQ(cad::runDoubleClickEdit(id, {0, 0, 0}), cad::DoubleClickResult::NoExtension);
}

} // namespace
