// The tray dialog and its double-click edit: the current segment highlighted, segments deleted and
// changed on OK, the refusal to delete every segment, values outside the lists, and what the
// double-click gives back (the document lock, the resources).

#include "TrayFixture.h"

#include "entities/trays/cabletray/AcDbQJDoubleClickEdit.h"
#include "entities/trays/cabletray/DLGQJline.h"

#include "services/FGridDataSet.h"

#include "testing/Input.h"

#include "cad/LinetypeFile.h"
#include "cad/ObjectPtr.h"
#include "os/Resources.h"
#include "shared/InputQueue.h"
#include "ui/MessageBox.h"
#include "ui/dc/Color.h"
#include "ui/dialog/ScriptedUser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using cad::ObjectPtr;
using cad::OpenMode;
using testsupport::TrayDrawing;

class DLGQJlineTest : public TrayDrawing {
protected:
    DLGQJlineTest() { ui::clearShownMessageBoxes(); }
    ~DLGQJlineTest() override { testsupport::clearInput(); }
};

// Keeps what the dialog showed when it opened.
class ShownDialog : public DLGQJline {
public:
    bool onInitDialog() override {
        const bool result = DLGQJline::onInitDialog();
        auto* grid = dynamic_cast<ui::Grid*>(child(kSegmentGrid));
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int col = 0; col < grid->columnCount(); ++col) {
                if (grid->getCell(row, col)->backColor() == ui::rgb(255, 255, 0))
                    yellow += std::to_string(row) + "," + std::to_string(col) + ";";
                if (grid->isCellSelected(row, col))
                    selected += std::to_string(row) + "," + std::to_string(col) + ";";
            }
        auto* properties = dynamic_cast<ui::Grid*>(child(kPropertyGrid));
        appearance = FGridDataSet::GetStr(properties, 6, 1);
        rows = grid->rowCount();
        return result;
    }
    std::string yellow, selected, appearance;
    int rows = 0;
};

TEST_F(DLGQJlineTest, TheCurrentSegmentIsHighlightedAndSelected) {
    const cad::ObjectId id = addTray({{0, 0}, {3000, 0}, {3000, 3000}, {6000, 3000}});
    ObjectPtr<FCQJLine> tray(id, OpenMode::ForWrite);
    os::ResourceScope resources(trayResources());
    ShownDialog dialog;
    dialog.m_tray = tray.get();
    dialog.m_segment = tray->GetCfgNUM({3000, 1500, 0});
    testsupport::feed("@dlg cancel click\n");
    dialog.doModal();
    EXPECT_EQ(dialog.m_segment, 1);
    EXPECT_EQ(dialog.yellow, "2,2;2,3;2,4;");
    EXPECT_EQ(dialog.selected, "2,0;2,1;2,2;2,3;2,4;2,5;");
    EXPECT_EQ(dialog.appearance, "实心多段线");
}

TEST_F(DLGQJlineTest, ValuesOutsideTheListsShowNothingAndOKKeepsThem) {
    const cad::ObjectId id = addTray({{0, 0}, {3000, 0}});
    ObjectPtr<FCQJLine> tray(id, OpenMode::ForWrite);
    tray->QJMODE = 4;
    tray->SHOWMODE = 9;
    os::ResourceScope resources(trayResources());
    ShownDialog dialog;
    dialog.m_tray = tray.get();
    dialog.m_segment = 5;
    testsupport::feed("@dlg ok click\n");
    EXPECT_EQ(dialog.doModal(), ui::IdOk);
    EXPECT_EQ(dialog.yellow, "");
    EXPECT_EQ(dialog.selected, "");
    EXPECT_EQ(dialog.appearance, "");
    EXPECT_EQ(tray->QJMODE, 4);
    EXPECT_EQ(tray->SHOWMODE, 9);
}

TEST_F(DLGQJlineTest, ATrayWithoutSegmentsGetsAnEmptyGrid) {
    FCQJLine* empty = new FCQJLine;
    empty->addVertexAt(0, {0, 0});
    const cad::ObjectId id = add(empty);
    ObjectPtr<FCQJLine> tray(id, OpenMode::ForWrite);
    os::ResourceScope resources(trayResources());
    ShownDialog dialog;
    dialog.m_tray = tray.get();
    testsupport::feed("@dlg ok click\n");
    EXPECT_EQ(dialog.doModal(), ui::IdOk);
    EXPECT_EQ(dialog.rows, 1);
    EXPECT_TRUE(ui::shownMessageBoxes().empty());
}

TEST_F(DLGQJlineTest, DoubleClickDeletesAndChangesSegmentsAndGivesEverythingBack) {
    const cad::ObjectId id = addTray({{0, 0}, {3000, 0}, {3000, 3000}, {6000, 3000}});
    const std::size_t depth = os::resourceStackDepth();
    AcDbQJDoubleClickEdit edit;
    const auto doubleClick = [&](const char* script) {
        testsupport::feed(script);
        cad::Entity* entity = nullptr;
        ASSERT_EQ(cad::Database::openObject(entity, id, OpenMode::ForRead), cad::Status::Ok);
        edit.startEdit(entity, {3000, 1500, 0});
        EXPECT_EQ(os::resourceStackDepth(), depth);
        EXPECT_FALSE(entity->isReadEnabled() || entity->isWriteEnabled());
    };
    doubleClick("@dlg 890346 click 2,6,3,3\n@dlg 890346 edit 3,2 400\n@dlg ok click\n");
    {
        ObjectPtr<FCQJLine> tray(id, OpenMode::ForRead);
        EXPECT_EQ(vertices(*tray), "(0.00,0.00)(3000.00,3000.00)(6000.00,3000.00)");
        ASSERT_EQ(tray->segments.size(), 2u);
        EXPECT_EQ(tray->segments[0].QJWEIGHT, 300);
        EXPECT_EQ(tray->segments[1].QJWEIGHT, 400);
    }
    // Every segment marked: refused with a message, the dialog stays until cancelled.
    doubleClick("@dlg 890346 click 1,6,3,3\n@dlg 890346 click 2,6,3,3\n@dlg ok click\n@dlg ok click\n@dlg "
                "cancel click\n");
    ASSERT_EQ(ui::shownMessageBoxes().size(), 1u);
    EXPECT_EQ(ui::shownMessageBoxes()[0].text, "\n不能删除全部,至少要保留一段");
    ObjectPtr<FCQJLine> tray(id, OpenMode::ForRead);
    EXPECT_EQ(vertices(*tray), "(0.00,0.00)(3000.00,3000.00)(6000.00,3000.00)");
}

// The middle of a cell of one of the dialog's grids as it opens on the tray, as the mouse actions
// give it ("X,Y" in the grid's client area).
std::string cellMiddle(FCQJLine* tray, int grid, int row, int col) {
    DLGQJline dialog;
    dialog.m_tray = tray;
    dialog.m_segment = 1;
    EXPECT_TRUE(dialog.createModeless());
    ui::Rect rect;
    EXPECT_TRUE(static_cast<ui::Grid*>(dialog.control(grid))->getCellRect(row, col, rect));
    dialog.destroyWindow();
    return std::to_string((rect.left + rect.right) / 2) + "," + std::to_string((rect.top + rect.bottom) / 2);
}

// Cells dragged with the mouse: the first segment's width, height and partition onto the third
// segment's row (the lists keep their values where a move would empty them: no list offers an empty
// entry); the line width moved onto the line-type scale, leaving it empty, which OK reads as 0; and
// with Control held the text height copied onto the line width.
TEST_F(DLGQJlineTest, CellsDraggedOntoOtherCellsGiveThemTheirValues) {
    FCQJLine* made = makeTray({{0, 0}, {3000, 0}, {3000, 3000}, {6000, 3000}});
    made->segments[0].QJWEIGHT = 100;
    made->segments[0].QJHEIGHT = 50;
    made->segments[0].GCBL = "1:9";
    made->LINEWEIGHT = 40;
    made->LINEBL = 2;
    made->TEXTH = 350;
    const cad::ObjectId id = add(made);
    ObjectPtr<FCQJLine> tray(id, OpenMode::ForWrite);
    os::ResourceScope resources(trayResources());
    const auto mouse = [&](int grid, const char* action, int row, int col) {
        return "@dlg " + std::to_string(grid) + " " + action + " " + cellMiddle(tray.get(), grid, row, col) +
               "\n";
    };
    const auto drag = [&](int grid, int row, int col, int toRow, int toCol) {
        return mouse(grid, "lbuttondown", row, col) + mouse(grid, "mousemove", toRow, toCol) +
               mouse(grid, "lbuttonup", toRow, toCol);
    };
    const int segments = DLGQJline::kSegmentGrid;
    const int properties = DLGQJline::kPropertyGrid;
    DLGQJline dialog;
    dialog.m_tray = tray.get();
    dialog.m_segment = 1;
    testsupport::feed(drag(segments, 1, 2, 1, 4) + drag(segments, 1, 2, 3, 2) + "@dlg 890347 click 2,1\n" +
                      drag(properties, 2, 1, 5, 1) + "@dlg 890347 click 8,1\n@dlg 890347 ctrl down\n" +
                      drag(properties, 8, 1, 2, 1) + "@dlg 890347 ctrl up\n@dlg ok click\n");
    ASSERT_EQ(dialog.doModal(), ui::IdOk);
    EXPECT_TRUE(ui::rejectedUserActions().empty());
    EXPECT_EQ(shared::InputQueue::instance().peek(), nullptr);

    const auto segment = [&](int k) {
        const FCQJLineCfg& record = tray->segments[static_cast<std::size_t>(k)];
        return std::to_string(static_cast<int>(record.QJWEIGHT)) + " " +
               std::to_string(static_cast<int>(record.QJHEIGHT)) + " " + record.GCBL;
    };
    EXPECT_EQ(segment(0), "100 50 1:9");
    EXPECT_EQ(segment(1), "300 200 0:1");
    EXPECT_EQ(segment(2), "100 50 1:9");
    EXPECT_EQ(tray->LINEBL, 40);
    EXPECT_EQ(tray->LINEWEIGHT, 350);
    EXPECT_EQ(tray->TEXTH, 350);
}

// Keeps whether the text-position combo box was enabled when OK was pressed.
class AutoTextDialog : public DLGQJline {
public:
    void onOK() override {
        positionEnabled = child(kTextPosition)->isEnabled();
        DLGQJline::onOK();
    }
    bool positionEnabled = false;
};

TEST_F(DLGQJlineTest, AutomaticTextEnablesThePositionAndOKClearsTheOffsets) {
    FCQJLine* made = makeTray({{0, 0}, {3000, 0}});
    made->isautotext = false;
    made->segments[0].QJWEIGHT = 300.5;
    made->segments[0].headOffset = {50, 0, 0};
    const cad::ObjectId id = add(made);
    ObjectPtr<FCQJLine> tray(id, OpenMode::ForWrite);
    os::ResourceScope resources(trayResources());
    for (const char* script : {"@dlg ok click\n", "@dlg 219 check 1\n@dlg ok click\n"}) {
        AutoTextDialog dialog;
        dialog.m_tray = tray.get();
        testsupport::feed(script);
        ASSERT_EQ(dialog.doModal(), ui::IdOk) << script;
        EXPECT_EQ(dialog.positionEnabled, tray->isautotext) << script;
    }
    EXPECT_TRUE(tray->isautotext);
    EXPECT_EQ(tray->segments[0].headOffset.x, 0);
    // The width shown as a whole number is what OK stores.
    EXPECT_EQ(tray->segments[0].QJWEIGHT, 300);
}

TEST_F(DLGQJlineTest, SavingDefaultsWritesTheTrayWideRowsOnly) {
    testsupport::writeBytes(settingsFile(), "[QJLINE]\nQJMODE=1\nisautotext=1\nTEXTH=100\n");
    const cad::ObjectId id = addTray({{0, 0}, {3000, 0}});
    ObjectPtr<FCQJLine> tray(id, OpenMode::ForWrite);
    tray->QJMODE = 7; // no appearance of the list: "QJMODE" is not written
    tray->TEXTH = 250;
    os::ResourceScope resources(trayResources());
    DLGQJline dialog;
    dialog.m_tray = tray.get();
    testsupport::feed("@dlg 219 check 0\n@dlg 210 click\n@dlg cancel click\n");
    EXPECT_EQ(dialog.doModal(), ui::IdCancel);
    const std::string settings = testsupport::readBytes(settingsFile());
    EXPECT_NE(settings.find("QJMODE=1\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("isautotext=1\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("TEXTH=250.000000\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("LINECO=7\n"), std::string::npos) << settings;
    EXPECT_EQ(tray->TEXTH, 250);
}

// The line-type list is the application folder's "acad.lin" (the host's file, written by the build
// from the built-in one) after "Continuous".
TEST_F(DLGQJlineTest, LineTypesComeFromTheApplicationFolder) {
    EXPECT_EQ(DLGQJline::linetypeNames(), (cad::StringArray{"Continuous"}));
    testsupport::writeBytes(root.file("acad.lin"), std::string(cad::builtInLinetypeFile()));
    const cad::StringArray names = DLGQJline::linetypeNames();
    ASSERT_EQ(names.size(), 25u);
    EXPECT_EQ(names[0], "Continuous");
    EXPECT_EQ(names[1], "BORDER");
    EXPECT_EQ(names[24], "PHANTOMX2");
}

} // namespace
