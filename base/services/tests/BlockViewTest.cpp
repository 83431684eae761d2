// Block previews: pages of previews over a list of blocks, selection, the enlarged preview, the
// drag wait, tooltips, keys kept from the dialog, mouse navigation, and the document reactor's
// lists of views.

#include "services/CBlockView.h"
#include "services/CBtnBlkView.h"
#include "services/CDocMngRea.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "hostapp/session/ColorSettings.h"
#include "hostapp/session/DocumentManager.h"
#include "ui/DragDrop.h"
#include "ui/MessageQueue.h"
#include "ui/WindowClass.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using cad::ObjectId;

// The dialog that holds the block view: it keeps the blocks "BtnList" brought.
class Holder : public ui::Window {
public:
    // A top-level window sized 600 by 600, so the 500 by 500 block view created in SetUp fits
    // inside it.
    Holder() : ui::Window(nullptr) { setWindowPos(0, 0, 600, 600, ui::NoZOrder); }
    std::vector<ObjectId> listed;

protected:
    // Each WM_BTNLIST is turned back into an ObjectId and kept in arrival order, so tests can
    // compare `listed` with the ids they expect. The message is then passed to the base window
    // procedure.
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        if (message == WM_BTNLIST)
            listed.push_back(trelmo::BlkIdFromLParam(lParam));
        return ui::Window::windowProc(message, wParam, lParam);
    }
};

class BlockViewTest : public ::testing::Test {
protected:
    // Each test gets a fresh document whose database holds its blocks. The view is a child of the
    // holder with id 1. The host colours are emptied and the drag log is cleared, so what one test
    // sets never shows up in the next.
    void SetUp() override {
        document = cad::DocumentManager::instance().newDocument();
        db = document->database();
        view.create(&holder, {0, 0, 500, 500}, 1, ui::WsChild | ui::WsVisible);
        cad::setCurrentColors({});
        ui::clearDragLog();
    }
    // The view is destroyed before the documents close. The pump drains messages still queued,
    // such as the release posted in the drag test. Colours are made available again because one
    // test turns them off.
    void TearDown() override {
        view.DestroyWindow();
        ui::pumpMessages();
        for (cad::Document* open : cad::DocumentManager::instance().documents())
            cad::DocumentManager::instance().closeDocument(open);
        cad::setCurrentColorsAvailable(true);
    }

    // A block holding one red line from (0, 0) to (40, 30).
    ObjectId addBlock(const std::string& name, const std::string& description = {}) {
        // The table is opened for write and the record is added with Ok expected. The line is
        // closed before its record. Its bounds, 40 by 30, are what the framing test later checks:
        // centre (20, 15).
        cad::ObjectPtr<cad::SymbolTable> table(db->blockTableId(), cad::OpenMode::ForWrite);
        auto* record = new cad::BlockTableRecord;
        record->setName(name);
        record->setComments(description);
        ObjectId id;
        EXPECT_EQ(table->add(record, id), cad::Status::Ok);
        auto* line = new cad::Line({0, 0, 0}, {40, 30, 0});
        line->setColorIndex(1);
        record->appendEntity(line);
        line->close();
        record->close();
        return id;
    }
    // Blocks are named B0, B1 and so on. The drag test expects the text "B0".
    std::vector<ObjectId> addBlocks(int count) {
        std::vector<ObjectId> ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(addBlock("B" + std::to_string(i)));
        return ids;
    }
    // Press and release are sent at (5, 5) through sendMessage, so both are handled before click
    // returns. The button pair can be replaced, for example by the right button.
    static void click(CBtnBlkView* preview, unsigned down = ui::WmLButtonDown,
                      unsigned up = ui::WmLButtonUp) {
        preview->sendMessage(down, 0, ui::lParamFromPoint({5, 5}));
        preview->sendMessage(up, 0, ui::lParamFromPoint({5, 5}));
    }

    Holder holder;
    CBlockView view;
    cad::Document* document = nullptr;
    cad::Database* db = nullptr;
};

// 26 blocks at 25 per page give two pages, and init reports 1. PageUp on the first page returns 0.
// Preview 7 is row 1, column 2 (7 = 1 * 5 + 2), so its cell starts at (200, 100).
TEST_F(BlockViewTest, TwentySixBlocksFillTwoPagesOfFiveByFive) {
    const std::vector<ObjectId> ids = addBlocks(26);
    ASSERT_EQ(view.init(db), 1);
    EXPECT_EQ(view.pagecount, 2);
    EXPECT_EQ(view.PageUp(), 0);
    ASSERT_EQ(view.views.size(), 25u);
    EXPECT_EQ(view.views[24]->GetBlockViewId(), ids[24]);
    // 100 x 100 cells, each preview a pixel smaller, row by row.
    EXPECT_EQ(view.views[7]->windowRect(), (ui::Rect{200, 100, 299, 199}));

    // Page 1 holds only ids[25]. The other 24 previews are still built with null ids, so a page
    // always has 25. PageDown on the last page returns 0, and the PageUp that follows returns 1
    // and goes back to page 0.
    EXPECT_EQ(view.PageDown(), 1);
    EXPECT_EQ(view.page, 1);
    ASSERT_EQ(view.views.size(), 25u);
    EXPECT_EQ(view.views[0]->GetBlockViewId(), ids[25]);
    for (int i = 1; i < 25; ++i)
        EXPECT_TRUE(view.views[i]->GetBlockViewId().isNull());
    EXPECT_EQ(view.PageDown(), 0);
    EXPECT_EQ(view.PageUp(), 1);
    view.DisplayOnePage(3); // past the last page: ignored
    EXPECT_EQ(view.page, 0);
}

// Resizing to 250 by 150 gives cells of 250 / 5 = 50 and 150 / 5 = 30. Preview 6 is row 1, column
// 1, so it sits at (50, 30) to (99, 59), and its device is 49 wide, one less than the cell.
TEST_F(BlockViewTest, ResizingMovesEachPreviewToItsNewCell) {
    view.init(addBlocks(3));
    view.setWindowPos(0, 0, 250, 150, ui::NoMove | ui::NoZOrder);
    EXPECT_EQ(view.cellwidth, 50);
    EXPECT_EQ(view.cellheight, 30);
    EXPECT_EQ(view.views[6]->windowRect(), (ui::Rect{50, 30, 99, 59}));
    EXPECT_EQ(view.views[6]->device()->width(), 49);
}

// A null id is not kept as a block, yet init still reports 1, and DisplayOnePage(0) with no pages
// still builds a full page of empty previews.
TEST_F(BlockViewTest, WithoutBlocksAPageStillHoldsEmptyPreviews) {
    ASSERT_EQ(view.init(std::vector<ObjectId>{ObjectId::kNull}), 1);
    EXPECT_TRUE(view.blocks.empty());
    EXPECT_EQ(view.pagecount, 0);
    view.DisplayOnePage(0);
    EXPECT_EQ(view.views.size(), 25u);
    // A click on an empty preview only captures the mouse: no mark, no messages.
    view.SetEnableSel(1);
    view.views[0]->sendMessage(ui::WmLButtonDown, 0, ui::lParamFromPoint({5, 5}));
    EXPECT_EQ(ui::captureWindow(), view.views[0]);
    EXPECT_EQ(view.selview, nullptr);
    EXPECT_TRUE(holder.listed.empty());
    // The right button on an empty preview shows no enlarged preview.
    view.views[0]->sendMessage(ui::WmRButtonDown);
    EXPECT_EQ(view.bigview, nullptr);
}

// Without SetEnableSel the holder is still told which block was clicked, but no selection is kept.
TEST_F(BlockViewTest, WithSelectionOffClicksAreListedButNothingIsSelected) {
    const std::vector<ObjectId> ids = addBlocks(2);
    view.init(ids);
    click(view.views[1]);
    EXPECT_EQ(holder.listed, (std::vector<ObjectId>{ids[1]}));
    EXPECT_TRUE(view.GetCurSelBlockRec().isNull());
}

TEST_F(BlockViewTest, WithSelectionOnTheLastClickedPreviewIsMarked) {
    const std::vector<ObjectId> ids = addBlocks(2);
    // The packed value 0x030201 comes back as red 1, green 2, blue 3: the lowest byte is read as
    // red.
    cad::setCurrentColors({0x030201});
    view.init(ids);
    view.SetEnableSel(1);
    CBtnBlkView* a = view.views[0];
    CBtnBlkView* b = view.views[1];
    EXPECT_EQ(a->device()->background(), (gfx::Rgb{1, 2, 3}));
    click(a);
    EXPECT_EQ(a->device()->background(), trelmo::kBtnBlkSelColor);
    click(b);
    EXPECT_EQ(b->device()->background(), trelmo::kBtnBlkSelColor);
    EXPECT_EQ(a->device()->background(), (gfx::Rgb{1, 2, 3}));
    EXPECT_EQ(view.GetCurSelBlockRec(), ids[1]);
    EXPECT_EQ(holder.listed, ids);

    // Without the host's colours the old mark stays and the selection does not move.
    cad::setCurrentColorsAvailable(false);
    // With the host colours unavailable, this click neither marks preview a nor moves the
    // selection from ids[1].
    click(a);
    EXPECT_EQ(view.GetCurSelBlockRec(), ids[1]);
}

// With dragging enabled, the press handler waits at least 250 ticks before it decides. A release
// already in the queue makes it a quick click. Selection is off here, so that click lists nothing
// and starts no drag.
TEST_F(BlockViewTest, WithDraggingOnAQuickClickSelectsAndALongPressDragsTheName) {
    const std::vector<ObjectId> ids = addBlocks(1);
    view.init(ids);
    view.SetEnableDrag(1);
    CBtnBlkView* preview = view.views[0];
    const unsigned long before = ui::tickCount();
    // The button comes up within the wait: the release is already queued.
    preview->postMessage(ui::WmLButtonUp);
    preview->sendMessage(ui::WmLButtonDown);
    EXPECT_GE(ui::tickCount() - before, 250u);
    EXPECT_TRUE(holder.listed.empty());
    EXPECT_TRUE(ui::dragLog().empty());
    // Drains anything left in the queue, so no release is waiting when the second press arrives.
    ui::pumpMessages();

    // A longer press: the name is dragged as text, and the block is listed after the drop.
    preview->sendMessage(ui::WmLButtonDown);
    ASSERT_EQ(ui::dragLog().size(), 1u);
    EXPECT_EQ(ui::dragLog()[0].data.at(ui::CfText), "B0");
    EXPECT_EQ(ui::dragLog()[0].allowedEffects, ui::DropEffectCopy);
    EXPECT_EQ(holder.listed, ids);
    EXPECT_EQ(ui::captureWindow(), nullptr);
}

// The enlarged preview covers the whole view rectangle and shows the pressed block. A second press
// keeps the first enlarged preview. The release destroys it and ends the mouse capture.
TEST_F(BlockViewTest, TheRightButtonShowsAnEnlargedPreviewWhileItIsHeld) {
    const std::vector<ObjectId> ids = addBlocks(1);
    view.init(ids);
    CBtnBlkView* preview = view.views[0];
    preview->sendMessage(ui::WmRButtonDown);
    ASSERT_NE(view.bigview, nullptr);
    EXPECT_EQ(view.bigview->GetBlockViewId(), ids[0]);
    EXPECT_EQ(view.bigview->windowRect(), view.windowRect());
    CBtnBlkView* first = view.bigview;
    preview->sendMessage(ui::WmRButtonDown); // already shown: no second one
    EXPECT_EQ(view.bigview, first);
    preview->sendMessage(ui::WmRButtonUp);
    EXPECT_EQ(view.bigview, nullptr);
    EXPECT_EQ(ui::captureWindow(), nullptr);

    // Released over the enlarged preview itself: it is destroyed while it tells its owner, and
    // touches nothing of itself afterwards.
    preview->sendMessage(ui::WmRButtonDown);
    ASSERT_NE(view.bigview, nullptr);
    // The release is handled by the enlarged preview itself, which destroys itself while it tells
    // the view.
    view.bigview->sendMessage(ui::WmRButtonUp);
    EXPECT_EQ(view.bigview, nullptr);
}

// The tooltip text is the name alone, or "name <description>" when the block has comments.
// SetEnableTooltip(0) deactivates the tooltip.
TEST_F(BlockViewTest, TheTooltipIsTheNameAndTheDescriptionWhenThereIsOne) {
    view.init(std::vector<ObjectId>{addBlock("泵"), addBlock("阀", "闸阀")});
    EXPECT_EQ(view.views[0]->GetToolTip()->toolText(view.views[0]), "泵");
    EXPECT_EQ(view.views[1]->GetToolTip()->toolText(view.views[1]), "阀 <闸阀>");
    view.SetEnableTooltip(0);
    EXPECT_FALSE(view.views[0]->GetToolTip()->isActive());
}

// A key-down for Enter or Escape aimed at a preview makes dispatchMessage report false. The same
// keys aimed at the view, and any other key aimed at the preview, report true.
TEST_F(BlockViewTest, EnterAndEscapeInAPreviewDoNotReachTheDialog) {
    view.init(addBlocks(1));
    for (unsigned key : {ui::VkReturn, ui::VkEscape}) {
        ui::Message inPreview{view.views[0], ui::WmKeyDown, key, 0};
        EXPECT_FALSE(ui::dispatchMessage(inPreview));
        ui::Message inView{&view, ui::WmKeyDown, key, 0};
        EXPECT_TRUE(ui::dispatchMessage(inView));
    }
    ui::Message otherKey{view.views[0], ui::WmKeyDown, ui::VkDown, 0};
    EXPECT_TRUE(ui::dispatchMessage(otherKey));
}

// The camera looks down the z axis at the centre of the 40 by 30 bounds, one unit above it. The
// field is 5% larger than the bounds: 40 * 1.05 = 42 and 30 * 1.05 = 31.5. The 99-pixel image
// width matches the preview. More than 50 strongly red pixels show that the line was drawn.
TEST_F(BlockViewTest, APreviewIsFramedOnItsBlockAndRendersItsRedLine) {
    view.init(std::vector<ObjectId>{addBlock("L")});
    const CBtnBlkView* preview = view.views[0];
    const gfx::Camera& camera = preview->view()->camera();
    EXPECT_EQ(camera.target(), (geom::Point3d{20, 15, 0}));
    EXPECT_EQ(camera.position(), (geom::Point3d{20, 15, 1}));
    EXPECT_DOUBLE_EQ(camera.fieldWidth(), 42);
    EXPECT_DOUBLE_EQ(camera.fieldHeight(), 31.5);
    const auto image = preview->view()->render();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 99);
    int red = 0;
    for (const gfx::Rgb& pixel : image->pixels)
        red += pixel.red > 200 && pixel.green < 100 ? 1 : 0;
    EXPECT_GT(red, 50);
}

// A wheel turn of 120 changes nothing until zoom is enabled. A turn of -120 then widens the field
// from 42 to 52.5.
TEST_F(BlockViewTest, TheMouseOrbitsPansAndZoomsWhenAllowed) {
    view.init(std::vector<ObjectId>{addBlock("L")});
    CBtnBlkView* preview = view.views[0];
    gfx::Camera& camera = preview->view()->camera();

    preview->sendMessage(ui::WmMouseWheel, ui::makeWParam(0, 120));
    EXPECT_DOUBLE_EQ(camera.fieldWidth(), 42); // zoom not allowed
    view.SetEnableZoom(1);
    preview->sendMessage(ui::WmMouseWheel, ui::makeWParam(0, static_cast<unsigned>(-120)));
    EXPECT_DOUBLE_EQ(camera.fieldWidth(), 42 / 0.8); // a backward turn shows more
    camera.zoom(1.25);                               // back to 42

    view.SetEnablePan(1);
    // Panning moves the pointer 10 pixels right. The target moves left by 10 * 42 / 99, about
    // 4.24, to about 15.76, and y stays at 15. Releasing the button clears `panning`.
    preview->sendMessage(ui::WmLButtonDown, 0, ui::lParamFromPoint({50, 50}));
    preview->sendMessage(ui::WmMouseMove, 0, ui::lParamFromPoint({60, 50}));
    preview->sendMessage(ui::WmLButtonUp, 0, ui::lParamFromPoint({60, 50}));
    // 99 pixels over a field 42 wide: moving right by 10 pixels moves the camera left.
    EXPECT_NEAR(camera.target().x, 20 - 10 * 42 / 99.0, 1e-9);
    EXPECT_NEAR(camera.target().y, 15, 1e-9);
    EXPECT_FALSE(preview->panning);

    view.SetEnableOrbit(1);
    const double distance = camera.position().distanceTo(camera.target());
    // An orbit with the middle button dragged 20 pixels right keeps the camera's distance from the
    // target. The sight line gains an x part while its y part stays 0.
    preview->sendMessage(ui::WmMButtonDown, 0, ui::lParamFromPoint({49, 49}));
    preview->sendMessage(ui::WmMouseMove, 0, ui::lParamFromPoint({69, 49}));
    preview->sendMessage(ui::WmMButtonUp);
    EXPECT_FALSE(preview->orbiting);
    // A drag to the right turns the camera about the up axis: it leaves the plan view sideways.
    const geom::Vector3d sight = camera.position() - camera.target();
    EXPECT_NEAR(sight.length(), distance, 1e-9);
    EXPECT_GT(std::abs(sight.x), 0.1);
    EXPECT_NEAR(sight.y, 0, 1e-9);
}

// The null id travels as 0 and 0 reads back as null. Every id travels as its own integer and reads
// back unchanged.
TEST_F(BlockViewTest, AnIdTravelsAsAMessageParameterAndBackAsTheIdsOwnInteger) {
    EXPECT_EQ(trelmo::BlkIdToLParam(ObjectId::kNull), 0);
    EXPECT_EQ(ObjectId::fromInt(0), ObjectId::kNull);
    for (const ObjectId id : {ObjectId::kNull, addBlock("A"), db->blockTableId()}) {
        EXPECT_EQ(trelmo::BlkIdToLParam(id), id.asInt());
        EXPECT_EQ(trelmo::BlkIdFromLParam(trelmo::BlkIdToLParam(id)), id);
        EXPECT_EQ(ObjectId::fromInt(trelmo::BlkIdToLParam(id)), id);
    }
}

// init registers the view in the global reactor under the document it was created in. A new
// document becomes current, yet ClearAll still removes the view from the first document's list,
// forgets that document and drops all previews.
TEST_F(BlockViewTest, AViewLeavesTheListOfItsOwnDocumentEvenAfterTheCurrentOneChanged) {
    view.init(addBlocks(1));
    EXPECT_EQ(view.GetCreateDoc(), document);
    EXPECT_EQ(trelmo::GetDocMngRea().Views(document), (std::vector<CBlockView*>{&view}));
    cad::Document* other = cad::DocumentManager::instance().newDocument();
    ASSERT_EQ(cad::DocumentManager::instance().currentDocument(), other);
    view.ClearAll();
    EXPECT_TRUE(trelmo::GetDocMngRea().Views(document).empty());
    EXPECT_EQ(view.GetCreateDoc(), nullptr);
    EXPECT_TRUE(view.views.empty());
}

// Closing the document empties the view's previews, blocks and selection, and its reactor list. A
// page shown afterwards is again 25 empty previews.
TEST_F(BlockViewTest, ClosingTheDocumentEmptiesItsViewsWhoseBlocksDieWithIt) {
    view.init(addBlocks(3));
    view.SetEnableSel(1);
    click(view.views[0]);
    cad::DocumentManager::instance().closeDocument(document);
    EXPECT_TRUE(view.views.empty());
    EXPECT_TRUE(view.blocks.empty());
    EXPECT_TRUE(view.GetCurSelBlockRec().isNull());
    EXPECT_TRUE(trelmo::GetDocMngRea().Views(document).empty());
    view.DisplayOnePage(0);
    EXPECT_EQ(view.views.size(), 25u);
    EXPECT_TRUE(view.views[0]->GetBlockViewId().isNull());
}

// A reactor made with false starts detached. AddView returns 0 for a null view and for a view with
// no window, and 1 for a created view. Adding that view twice still lists it once. RemoveView
// returns 0 for a null view, and with a null document it still removes the view and returns 1.
// Detaching this reactor leaves the global one attached.
TEST_F(BlockViewTest, TheReactorKeepsEachViewOnceAndForgetsAClosedDocument) {
    CDocMngRea reactor(false);
    EXPECT_FALSE(reactor.IsAttached());
    reactor.Attach();
    EXPECT_TRUE(reactor.IsAttached());
    EXPECT_EQ(reactor.AddView(document, nullptr), 0);
    CBlockView windowless;
    EXPECT_EQ(reactor.AddView(document, &windowless), 0);
    EXPECT_EQ(reactor.AddView(document, &view), 1);
    EXPECT_EQ(reactor.AddView(document, &view), 1);
    EXPECT_EQ(reactor.Views(document), (std::vector<CBlockView*>{&view}));
    EXPECT_EQ(reactor.RemoveView(document, nullptr), 0);
    EXPECT_EQ(reactor.RemoveView(nullptr, &view), 1);
    reactor.AddView(document, &view);
    cad::DocumentManager::instance().closeDocument(document);
    EXPECT_TRUE(reactor.Views(document).empty());
    reactor.Detach();
    EXPECT_FALSE(reactor.IsAttached());
    EXPECT_TRUE(trelmo::GetDocMngRea().IsAttached());
}

// Registration reports 1. The class "BtnBlkView" has double-click and redraw styles, the arrow
// cursor and no icon. Each message id equals the registered message of the same name.
TEST(BtnBlkViewTest, TheWindowClassAndMessagesAreRegisteredOnce) {
    EXPECT_EQ(CBtnBlkView::RegisterWindowClass(), 1);
    const ui::WindowClass* windowClass = ui::findWindowClass("BtnBlkView");
    ASSERT_NE(windowClass, nullptr);
    EXPECT_EQ(windowClass->style, ui::CsDblClks | ui::CsHRedraw | ui::CsVRedraw);
    EXPECT_EQ(windowClass->cursor, ui::loadSystemCursor(ui::IdcArrow));
    EXPECT_FALSE(windowClass->hasIcon);
    EXPECT_EQ(WM_BTNBLKVIEW, ui::registerWindowMessage("BtnBlkView"));
    EXPECT_EQ(WM_BTNBLKBIGVIEW, ui::registerWindowMessage("BtnBlkBigView"));
    EXPECT_EQ(WM_BTNLIST, ui::registerWindowMessage("BtnList"));
    EXPECT_NE(WM_BTNLIST, WM_BTNBLKVIEW);
}

} // namespace
