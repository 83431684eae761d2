// The tree list: items with cells under parents, rows that follow expansion, the user's clicks and
// in-place edits per editor kind with what the owner hears and may refuse, images and the drag image.

#include "ui/controls/TreeList.h"

#include "ui/MessageQueue.h"
#include "ui/controls/ImageList.h"
#include "ui/dc/SystemMetrics.h"
#include "ui/dialog/ScriptedUser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records the clicks and the ends of edits as "click R,C" and "end R,C TEXT" (with " cancelled");
// answers an edit's end with `refuse`.
class Owner : public ui::Window {
public:
    Owner() { setWindowPos(0, 0, 400, 300, ui::NoZOrder); }
    bool refuse = false;
    std::vector<std::string> seen;

protected:
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        if (message != ui::WmNotify)
            return Window::windowProc(message, wParam, lParam);
        const int code = ui::fromLParam<ui::NotifyHeader>(lParam)->code;
        if (code == ui::NmClick) {
            const auto* click = ui::fromLParam<ui::TreeListNotify>(lParam);
            seen.push_back("click " + std::to_string(click->row) + "," + std::to_string(click->column));
        } else if (code == ui::LvnEndLabelEdit) {
            const auto* edit = ui::fromLParam<ui::TreeListEditNotify>(lParam);
            seen.push_back("end " + std::to_string(edit->row) + "," + std::to_string(edit->column) + " " +
                           edit->text + (edit->cancelled ? " cancelled" : ""));
            return refuse ? 1 : 0;
        } else if (code == ui::TvnItemExpanded) {
            seen.push_back("expanded");
        }
        return 0;
    }
};

// Two 16-pixel images: a frame's and a room's.
ui::ImageList twoImages() {
    ui::ImageList images;
    images.create(16, 16);
    gfx::Image strip{32, 16, std::vector<gfx::Rgb>(32 * 16, gfx::Rgb{0, 0, 255})};
    images.add(strip, gfx::Rgb{0, 255, 255});
    return images;
}

ui::TreeListItem room(std::string number, std::string name, std::string points, ui::CellEditor pointsEditor) {
    ui::TreeListItem item;
    item.label = std::move(number);
    item.subItems = {std::move(name), std::move(points)};
    item.image = 1;
    item.editors = {{0, ui::CellEditor::None}, {1, ui::CellEditor::None}, {2, pointsEditor}};
    item.listEntries[2] = {"0", "1", "2"};
    return item;
}

// A floor "5F" with rooms 101 (points edited in a text box) and 102 (points picked from a list);
// columns 80, 80 and 30 pixels wide.
struct TreeListFixture : ::testing::Test {
    Owner owner;
    ui::ImageList images = twoImages();
    ui::TreeList list{&owner, 4097};
    ui::TreeItem floor = 0, r101 = 0, r102 = 0;

    void SetUp() override {
        list.setWindowPos(0, 40, 200, 300, ui::NoZOrder);
        list.setImageList(&images);
        list.insertColumn(0, "楼层&编号", 80);
        list.insertColumn(1, "房间名称", 80);
        list.insertColumn(2, "语音点", 30);
        ui::TreeListItem frame;
        frame.label = "5F";
        frame.image = 0;
        frame.data = 7;
        floor = list.insertItem(frame);
        r101 = list.insertItem(room("101", "办公室", "2", ui::CellEditor::Text), floor);
        r102 = list.insertItem(room("102", "机房", "0", ui::CellEditor::List), floor);
        list.expand(floor, ui::TveExpand);
    }

    bool perform(const char* action, const std::string& value) {
        owner.seen.clear();
        return list.userAction(action, value) || ui::performGenericAction(list, action, value);
    }
};

TEST_F(TreeListFixture, ItemsKeepTheirCellsAndRowsFollowExpansion) {
    EXPECT_EQ(list.item(floor).data, 7u);
    EXPECT_EQ(list.cellText(r101, 0), "101");
    EXPECT_EQ(list.cellText(r101, 1), "办公室");
    EXPECT_EQ(list.cellText(r102, 2), "0");
    EXPECT_EQ(list.cellText(floor, 2), "");
    EXPECT_EQ(list.item(r102).editor(2), ui::CellEditor::List);
    EXPECT_EQ(list.item(floor).editor(1), ui::CellEditor::None);
    EXPECT_TRUE(list.setCellText(r101, 2, "3"));
    EXPECT_EQ(list.item(r101).text(2), "3");
    EXPECT_FALSE(list.setCellText(r101, 3, "x"));
    EXPECT_FALSE(list.setCellText(999, 1, "x"));

    EXPECT_EQ(list.rowOf(r102), 2);
    EXPECT_EQ(list.itemAtRow(1), r101);
    // Row 1 below a button of 19 and an indent of 19, after its 16-pixel image.
    ui::Rect rect;
    ASSERT_TRUE(list.cellRect(r101, 0, rect));
    EXPECT_EQ(rect, (ui::Rect{38, 16, 80, 32}));
    ASSERT_TRUE(list.cellRect(r101, 2, rect));
    EXPECT_EQ(rect, (ui::Rect{160, 16, 190, 32}));
    EXPECT_EQ(list.columnAt(170), 2);
    EXPECT_EQ(list.columnAt(190), -1);

    // Collapsing hides the rooms; the user's collapse and expand are told.
    EXPECT_TRUE(perform("collapse", "5F"));
    EXPECT_EQ(owner.seen, (std::vector<std::string>{"expanded"}));
    EXPECT_EQ(list.rowOf(r101), -1);
    EXPECT_FALSE(list.cellRect(r101, 2, rect));
    EXPECT_FALSE(perform("click", "1,2"));
    EXPECT_TRUE(perform("expand", "5F"));
    EXPECT_EQ(list.itemAtRow(2), r102);
    // The button toggles; a click right of the columns is told without a column.
    EXPECT_TRUE(perform("lbuttondown", "5,5"));
    EXPECT_EQ(list.rowOf(r101), -1);
    EXPECT_TRUE(perform("lbuttondown", "5,5"));
    EXPECT_TRUE(perform("lbuttondown", "195,20"));
    EXPECT_EQ(owner.seen, (std::vector<std::string>{"click 1,-1"}));
    EXPECT_EQ(list.editor(), nullptr);

    // Deleting the floor takes its rooms and their cells.
    EXPECT_TRUE(list.deleteItem(floor));
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.cellText(r101, 1), "");
}

struct EditCase {
    const char* cell;
    const char* text;
    bool refuse;
    bool performed;
    const char* after; // the cell's text afterwards
    std::vector<std::string> seen;
};

TEST_F(TreeListFixture, EditsFollowTheCellsEditorAndTheOwnersAnswer) {
    const EditCase cases[] = {
        {"1,2", "5", false, true, "5", {"click 1,2", "end 1,2 5"}},
        {"1,2", "5", true, true, "2", {"click 1,2", "end 1,2 5"}},
        {"2,2", "1", false, true, "1", {"click 2,2", "end 2,2 1"}},
        {"2,2", "1", true, true, "0", {"click 2,2", "end 2,2 1"}},
        // A list takes only its entries: the user gives up the edit.
        {"2,2", "9", false, false, "0", {"click 2,2", "end 2,2 0 cancelled"}},
        // Cells without an editor are clicked but not edited.
        {"1,1", "x", false, false, "办公室", {"click 1,1"}},
        {"0,0", "x", false, false, "5F", {"click 0,0"}},
        {"5,0", "x", false, false, "", {}},
    };
    for (const EditCase& c : cases) {
        SetUp();
        owner.refuse = c.refuse;
        const std::string cell = c.cell;
        EXPECT_EQ(perform("edit", cell + " " + c.text), c.performed) << c.cell << " " << c.text;
        const ui::Point at = *ui::pointOf(cell);
        EXPECT_EQ(list.cellText(list.itemAtRow(at.x), at.y), c.after) << c.cell << " " << c.text;
        EXPECT_EQ(owner.seen, c.seen) << c.cell << " " << c.text;
        EXPECT_EQ(list.editor(), nullptr);
        list.deleteAllItems();
    }
}

TEST_F(TreeListFixture, EscapeCancelsAndEnterOpensOnlyLists) {
    EXPECT_TRUE(perform("click", "1,2"));
    ASSERT_NE(list.editor(), nullptr);
    EXPECT_TRUE(perform("char", "9"));
    EXPECT_TRUE(list.editor()->userAction("key", "Escape") ||
                ui::performGenericAction(*list.editor(), "key", "Escape"));
    EXPECT_EQ(list.editor(), nullptr);
    EXPECT_EQ(list.cellText(r101, 2), "2");
    EXPECT_EQ(owner.seen.back(), "end 1,2 2 cancelled");

    // Enter on a row whose focus column is edited in a text box opens nothing; on a list it opens.
    EXPECT_TRUE(perform("key", "Return"));
    EXPECT_EQ(list.editor(), nullptr);
    EXPECT_TRUE(perform("click", "2,2"));
    ASSERT_NE(list.editor(), nullptr);
    list.setFocus(); // the list loses the focus: its edit ends with its text
    ui::pumpMessages();
    EXPECT_EQ(owner.seen.back(), "end 2,2 0");
    EXPECT_EQ(list.editor(), nullptr);
    EXPECT_TRUE(perform("key", "Return"));
    EXPECT_NE(list.editor(), nullptr);
}

// A derived list hears the end of an edit after the cell took its text, as a table that saves
// its rows after each edit needs.
class SavingList : public ui::TreeList {
public:
    using TreeList::TreeList;
    std::vector<std::string> saved;

protected:
    bool onEndLabelEdit(ui::TreeListEditNotify& edit) override {
        const bool taken = TreeList::onEndLabelEdit(edit);
        saved.push_back(cellText(edit.item, edit.column) + (taken ? " taken" : " kept"));
        return taken;
    }
};

TEST_F(TreeListFixture, LabelsAreEditedOnlyWithTheEditLabelsStyle) {
    ui::TreeListItem contents = list.item(r101);
    contents.editors[0] = ui::CellEditor::Text;
    list.setItem(r101, contents);
    EXPECT_FALSE(perform("edit", "1,0 111"));
    EXPECT_EQ(list.cellText(r101, 0), "101");
    list.modifyStyle(0, ui::LvsEditLabels);
    EXPECT_TRUE(perform("edit", "1,0 111"));
    EXPECT_EQ(list.cellText(r101, 0), "111");
    EXPECT_EQ(list.findItem("111"), r101);
}

TEST(TreeListOverride, SeesTheTextTheCellTook) {
    Owner owner;
    SavingList list(&owner, 1);
    list.setWindowPos(0, 0, 200, 100, ui::NoZOrder);
    list.insertColumn(0, "a", 60);
    list.insertColumn(1, "b", 60);
    const ui::TreeItem item = list.insertItem(room("101", "4", "", ui::CellEditor::None));
    list.setItem(item, [&] {
        ui::TreeListItem contents = list.item(item);
        contents.editors[1] = ui::CellEditor::Text;
        return contents;
    }());
    EXPECT_TRUE(list.userAction("edit", "0,1 6"));
    owner.refuse = true;
    EXPECT_TRUE(list.userAction("edit", "0,1 7"));
    EXPECT_EQ(list.saved, (std::vector<std::string>{"6 taken", "6 kept"}));
}

TEST(TreeListLifetime, AListGoesWithItsOpenEditor) {
    Owner owner;
    auto list = std::make_unique<ui::TreeList>(&owner, 1);
    list->setWindowPos(0, 0, 200, 100, ui::NoZOrder);
    list->insertColumn(0, "a", 60);
    list->insertColumn(1, "b", 60);
    list->insertItem(room("101", "4", "", ui::CellEditor::None)); // column 1 is the room's name
    ui::TreeListItem contents = list->item(list->itemAtRow(0));
    contents.editors[1] = ui::CellEditor::Text;
    list->setItem(list->itemAtRow(0), contents);
    ASSERT_TRUE(list->userAction("click", "0,1"));
    ASSERT_NE(list->editor(), nullptr);
    list.reset();
    ui::pumpMessages();
    EXPECT_EQ(owner.child(1), nullptr);
}

TEST_F(TreeListFixture, DragImageShowsTheItemsImageAndLabel) {
    const ui::DragImage drag = list.createDragImage(r101);
    EXPECT_EQ(drag.bitmap.size().width, 80);
    EXPECT_EQ(drag.bitmap.size().height, ui::kTreeItemHeight);
    EXPECT_EQ(drag.maskColor, ui::rgb(255, 255, 255));
    const std::vector<ui::DrawOp>& ops = drag.bitmap.drawing();
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].kind, ui::DrawKind::FillRect);
    EXPECT_EQ(ops[0].color, ui::systemColor(ui::ColorWindow));
    EXPECT_EQ(ops[1].kind, ui::DrawKind::Image);
    EXPECT_EQ(ops[1].rect, (ui::Rect{0, 0, 16, 16}));
    EXPECT_EQ(ops[1].image.pixels, images.image(1)->pixels);
    EXPECT_EQ(ops[2].kind, ui::DrawKind::Text);
    EXPECT_EQ(ops[2].text, "101");
    EXPECT_EQ(ops[2].origin, (ui::Point{16, 0}));
    EXPECT_EQ(list.createDragImage(999).bitmap.size().width, 0);
}

} // namespace
