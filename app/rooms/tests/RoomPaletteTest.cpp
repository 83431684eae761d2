// The room palette: KQSYSPSET shows and toggles it; its table has a row per frame and per room,
// each room once under its own floor; an edit saves every room and is kept; the drawing buttons
// cancel what runs and send kqroomnumtool, which performs the choice; the settings dialog stores the
// texts; the report writes the table.

#include "RoomsFixture.h"

#include "app/rooms/CRoomNumTool.h"
#include "app/rooms/RoomTags.h"

#include "config/DbBase.h"
#include "toolkit/CXData.h"

#include "testing/Input.h"
#include "testing/PythonScript.h"
#include "testing/TempFolder.h"

#include "hostapp/session/CommandStack.h"
#include "shared/HostSettings.h"
#include "ui/dialog/ScriptedUser.h"
#include "ui/frame/PaletteActions.h"

#include <filesystem>

namespace {

class RoomPaletteTest : public RoomsTest {
protected:
    // The report button writes Book1.xlsx into this folder, which is where report() looks for it.
    void SetUp() override {
        RoomsTest::SetUp();
        shared::HostSettings::instance().setOutputFolder(m_output.path());
        // The built-in room items, as a project without its own list loads them.
        CRoomCFGArray items;
        items.text.clear();
        items.str2class();
        // The table gets one column per record of these items; the column-count check in the table
        // test depends on this.
        DbBase::instance()->roomItems = items;
    }
    void TearDown() override {
        // show() toggles the palette, so closing it here lets the next test's first show() make it
        // visible rather than hide it.
        CloseRoomPalette();
        RoomsTest::TearDown();
    }

    // True when performPaletteAction returns zero or false, which is how it signals that the
    // action was carried out.
    static bool act(const std::string& control, const std::string& action, const std::string& value = {}) {
        return !ui::performPaletteAction(ui::dialogAction(control, action, value));
    }
    // Each call flips the palette's visibility: the first shows it, the second hides it, and a
    // third shows the same palette again.
    static void show() {
        kqsyspset();
        testsupport::expectResourcesBalanced();
    }
    // The script is queued as the user's answers before kqroomnumtool runs, so the command reads
    // from it.
    static void perform(const std::string& script) {
        testsupport::feed(script);
        kqroomnumtool();
        testsupport::expectResourcesBalanced();
    }
    // Null while the palette is hidden, which is how the tests observe the toggle.
    static CRoomNumTool* shownPalette() {
        for (ui::PaletteSet* set : ui::paletteSets())
            if (auto* rooms = dynamic_cast<CRoomNumTool*>(set); rooms && rooms->isVisible())
                return rooms;
        return nullptr;
    }
    // A frame of floor 5F with a line through the rooms 101 and 102 and on through the further room
    // texts, and a frame of floor 6F.
    void twoFrames(const std::vector<cad::ObjectId>& further = {}) {
        // The frame block is 10000 x 5000, so rooms at x 1000 and 2000 fall inside 5F and a room
        // at x 21000 falls inside 6F.
        frame("5F", {0, 0, 0});
        frame("6F", {20000, 0, 0});
        r101 = roomText("101", {1000, 1000, 0});
        r102 = roomText("102", {2000, 1000, 0});
        // The first room is answered by its handle with a "#" prefix. Every later room is answered
        // by the middle of its extents, and "E" ends the line.
        std::string script = "#" + r101.handle().text() + "\n" + at(r102);
        for (const cad::ObjectId room : further)
            script += at(room);
        run(&CRoomNumLine::NewLine, script + "E\n");
    }
    // The rows of the table: a line per row, its label, texts and image; children indented.
    static std::vector<std::string> rows(const CMySuperGrid& table) {
        std::vector<std::string> found;
        // Only two levels are read: frame rows at the top and room rows under each of them.
        for (ui::TreeItem frame = table.rootItem(); frame; frame = table.nextSiblingItem(frame)) {
            found.push_back(describe(table, frame));
            for (ui::TreeItem room = table.childItem(frame); room; room = table.nextSiblingItem(room))
                found.push_back("  " + describe(table, room));
        }
        return found;
    }
    // The label comes first, then the texts of columns 1 and up, then the image, then the editor
    // kind of every column including column 0.
    static std::string describe(const CMySuperGrid& table, ui::TreeItem item) {
        const ui::TreeListItem contents = table.item(item);
        std::string line = contents.label;
        for (int c = 1; c < table.columnCount(); ++c)
            line += "|" + contents.text(c);
        line += " image " + std::to_string(contents.image) + " editors";
        for (int c = 0; c < table.columnCount(); ++c)
            line += " " + std::to_string(static_cast<int>(contents.editor(c)));
        return line;
    }

    // Clicks 报表 and reads the sheet it wrote with an independent reader: a line per row below the
    // header, the values of its first columns.
    std::string report(int columns) {
        // These placeholder results make a missing click or a missing file show up in the mismatch
        // message.
        if (!act(std::to_string(kReportButton), "click"))
            return "(no click)";
        testsupport::expectResourcesBalanced();
        const std::string book = m_output.file("Book1.xlsx");
        if (!std::filesystem::exists(book))
            return "(no workbook)";
        // The script prints the rows from 2 onward and only the first `columns` cells of each;
        // openpyxl prints empty cells as None.
        const testsupport::ScriptRun read = testsupport::runPython(m_output, R"(import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1])["信息点统计"]
for row in sheet.iter_rows(min_row=2, max_col=)" + std::to_string(columns) + R"():
    print(" ".join(str(c.value) for c in row))
)",
                                                                   book);
        EXPECT_EQ(read.status, 0) << read.output;
        return read.output;
    }

    testsupport::TempFolder m_output;
    cad::ObjectId r101;
    cad::ObjectId r102;
};

// There are 14 editor codes, one per table column. Frame rows have 5 in every column, while room
// rows keep 5 only in their first two columns.
const std::string kNoEdits = " 5 5 5 5 5 5 5 5 5 5 5 5 5 5";
const std::string kRoomEdits = " 5 5 0 0 0 0 0 0 0 0 0 0 0 0";

TEST_F(RoomPaletteTest, KQSYSPSETShowsThePaletteDockedLeftAndTogglesItLater) {
    show();
    EXPECT_EQ(ui::paletteSetListing(),
              "palette set \"房间编号\": shown, docked left, opacity 100\n"
              "  controls: 4097 111111 222222 333333 444444 555555 666666 777777 888888\n");
    CRoomNumTool* palette = shownPalette();
    ASSERT_NE(palette, nullptr);
    const ui::Rect table = palette->Table().windowRect();
    const ui::Rect client = palette->clientRect();
    // The 40 left below the table holds two rows of buttons that are 20 high and stand 20 apart.
    EXPECT_EQ(table.height(), client.height() - 40);
    // Buttons are a fifth of the client width less 3: a client 400 wide gives buttons 77 wide.
    const int width = client.width() / 5 - 3;
    const ui::Rect report = palette->child(kReportButton)->windowRect();
    const ui::Rect save = palette->child(kSaveButton)->windowRect();
    EXPECT_EQ(report.width(), width);
    EXPECT_EQ(report.height(), 20);
    EXPECT_EQ(report.left - save.left, 2 * width);
    EXPECT_EQ(save.top - report.top, 20);
    EXPECT_EQ(palette->child(kNewLineButton)->text(), "新建");
    show();
    EXPECT_EQ(shownPalette(), nullptr);
    show();
    // The third show() brings back the same palette object instead of creating a new one.
    EXPECT_EQ(shownPalette(), palette);
}

TEST_F(RoomPaletteTest, TheTableHasARowPerFrameAndARoomRowPerNumber) {
    twoFrames();
    // Only two values are stored, and the row shows them followed by zeros in the remaining value
    // columns.
    CXData::SetXData(r101, kRoomValuesTag, "2;1;");
    show();
    const CMySuperGrid& table = shownPalette()->Table();
    EXPECT_EQ(table.columnCount(), static_cast<int>(DbBase::instance()->roomItems.records.size()));
    // Columns map one to one, in order, onto the room items.
    EXPECT_EQ(table.columnHeading(2), DbBase::instance()->roomItems.records[2].ROOMNAME);
    // The row label is the room's position along the line, and column 1 holds the room text.
    EXPECT_EQ(rows(table), (std::vector<std::string>{
                               "5F||||||||||||| image 1 editors" + kNoEdits,
                               "  1|101|2|1|0|0|0|0|0|0|0|0|0|0 image 2 editors" + kRoomEdits,
                               "  2|102|0|0|0|0|0|0|0|0|0|0|0|0 image 2 editors" + kRoomEdits,
                               "6F||||||||||||| image 1 editors" + kNoEdits,
                           }));
}

TEST_F(RoomPaletteTest, AnEditWritesTheValuesOfEveryRoomOfTheTable) {
    twoFrames();
    show();
    // The rooms show under their frame: row 1 is room 101.
    ASSERT_TRUE(act("4097", "edit", "1,3 4"));
    testsupport::expectResourcesBalanced();
    EXPECT_EQ(CXData::GetXData(r101, kRoomValuesTag), "0;4;0;0;0;0;0;0;0;0;0;0;");
    // The untouched room is written too, and both values are padded out to 12 entries.
    EXPECT_EQ(CXData::GetXData(r102, kRoomValuesTag), "0;0;0;0;0;0;0;0;0;0;0;0;");
}

TEST_F(RoomPaletteTest, ALineThroughTwoFloorsListsEachRoomUnderItsFloorOnceAndKeepsAnEdit) {
    // Room 601 lies inside the 6F frame. Numbering runs on across floors, so it is row 3, and the
    // second floor gets no duplicate rows.
    twoFrames({roomText("601", {21000, 1000, 0})});
    show();
    EXPECT_EQ(rows(shownPalette()->Table()),
              (std::vector<std::string>{
                  "5F||||||||||||| image 1 editors" + kNoEdits,
                  "  1|101|0|0|0|0|0|0|0|0|0|0|0|0 image 2 editors" + kRoomEdits,
                  "  2|102|0|0|0|0|0|0|0|0|0|0|0|0 image 2 editors" + kRoomEdits,
                  "6F||||||||||||| image 1 editors" + kNoEdits,
                  "  3|601|0|0|0|0|0|0|0|0|0|0|0|0 image 2 editors" + kRoomEdits,
              }));
    ASSERT_TRUE(act("4097", "expand", "5F"));
    // Column 2 is the first value column, so the 3 becomes the first stored value.
    ASSERT_TRUE(act("4097", "edit", "1,2 3"));
    EXPECT_EQ(CXData::GetXData(r101, kRoomValuesTag), "3;0;0;0;0;0;0;0;0;0;0;0;");
    if (!testsupport::hasPythonModule("openpyxl"))
        GTEST_SKIP() << "python3 with openpyxl is not installed; the independent check is skipped";
    // Each floor's subtotal follows its rooms and sums their rows: 5F covers rows 2 to 3 with its
    // subtotal in row 4, and 6F covers row 5 with its subtotal in row 6.
    EXPECT_EQ(report(4), "5F 1 101 3\n"
                         "5F 2 102 0\n"
                         "5F汇总 None None =SUM(D2:D3)\n"
                         "6F 3 601 0\n"
                         "6F汇总 None None =SUM(D5:D5)\n");
}

TEST_F(RoomPaletteTest, DrawingButtonsCancelWhatRunsAndSendTheCommandThatPerformsTheirChoice) {
    // An empty script, before any line exists, leaves no room-number line behind.
    perform("");
    EXPECT_TRUE(lines().empty());
    twoFrames();
    show();
    // This room is added after the palette was filled, so its row only appears if the table
    // refreshes.
    const cad::ObjectId r103 = roomText("103", {3000, 1000, 0});
    // Clearing the log leaves only what the button sends.
    cad::CommandStack::instance().clearSentLog();
    ASSERT_TRUE(act(std::to_string(kExtendLineButton), "click"));
    const std::vector<cad::SentString>& sent = cad::CommandStack::instance().sentLog();
    ASSERT_EQ(sent.size(), 2u);
    // Two escape characters are sent first, and then the command without activation.
    EXPECT_EQ(sent[0].text, "\x1b\x1b");
    EXPECT_EQ(sent[1].text, "kqroomnumtool\n");
    EXPECT_FALSE(sent[1].activate);
    const cad::ObjectId line = lines().front();
    // The first answer is the point at x 2000 on the height of the line's second vertex. Then come
    // r103's middle and "E".
    perform("2000," + std::to_string(vertices(line)[1].y) + "\n" + at(r103) + "E\n");
    EXPECT_EQ(rooms(line), (std::vector<std::string>{"101", "102", "103"}));
    // The table was refreshed: the new room has its row.
    EXPECT_EQ(rows(shownPalette()->Table()).size(), 5u);
}

TEST_F(RoomPaletteTest, TheSettingsDialogStoresItsTextsOnOKOnly) {
    show();
    ASSERT_TRUE(act(std::to_string(kSettingsButton), "click"));
    // Cell 1,1 holds the height and cell 4,1 the layer. Cancel must leave the saved defaults
    // untouched.
    perform("@dlg 89087 edit 1,1 250\n@dlg 89087 edit 4,1 ROOMNUM\n@dlg cancel click\n");
    CRoomNumStyle style;
    style.Load();
    // SetUp saved the defaults, so the height read back here is still "100".
    EXPECT_EQ(style.HEIGHT, "100");
    perform("@dlg 89087 edit 1,1 250\n@dlg 89087 edit 4,1 ROOMNUM\n@dlg ok click\n");
    style.Load();
    EXPECT_EQ(style.HEIGHT, "250");
    EXPECT_EQ(style.layer, "ROOMNUM");
    // Column and floor were not edited, so they keep their defaults.
    EXPECT_EQ(style.col, "1");
    EXPECT_EQ(style.floor, "1F");
}

TEST_F(RoomPaletteTest, TheReportWritesTheTablesValues) {
    if (!testsupport::hasPythonModule("openpyxl"))
        GTEST_SKIP() << "python3 with openpyxl is not installed; the independent check is skipped";
    twoFrames();
    CXData::SetXData(r101, kRoomValuesTag, "2;1;");
    show();
    // Three value columns are read. 6F has no rooms, so its subtotal holds literal zeros instead
    // of formulas.
    EXPECT_EQ(report(6), "5F 1 101 2 1 0\n"
                         "5F 2 102 0 0 0\n"
                         "5F汇总 None None =SUM(D2:D3) =SUM(E2:E3) =SUM(F2:F3)\n"
                         "6F汇总 None None 0 0 0\n");
}

} // namespace
