/*
 * Lays out block previews one page at a time and routes their clicks. Fill keeps the id list and
 * computes the page count, DisplayOnePage rebuilds the grid of CBtnBlkView children, and the
 * previews report clicks and right presses through registered messages handled in windowProc. The
 * library-wide CDocMngRea keeps, per document, the block views listed under it and clears them
 * when that document is destroyed, so ClearAll must take a view off that list before the view goes
 * away. Options and the render mode are stored on the block view and copied into every new
 * preview.
 */
#include "services/CBlockView.h"

#include "hostapp/session/DocumentManager.h"
#include "services/CBtnBlkView.h"
#include "services/CDocMngRea.h"
#include "toolkit/CKQBlk.h"

#include <algorithm>

namespace {

constexpr unsigned kPreviewStyle = ui::WsChild | ui::WsVisible | ui::WsBorder | ui::WsTabStop;

} // namespace

CBlockView::CBlockView() : ui::Window(Deferred{}) {}

// Takes the view off the reactor's list, so the reactor never calls ClearAll on a destroyed view.
CBlockView::~CBlockView() {
    ClearAll();
}

// The window is destroyed first; ClearAll then deletes the previews, the enlarged one included.
int CBlockView::DestroyWindow() {
    destroyWindow();
    ClearAll();
    return 1;
}

// The option is stored as well as passed on, so previews built for a later page start with it.
void CBlockView::SetOption(int CBlockView::*option, void (CBtnBlkView::*setter)(int), int value) {
    this->*option = value;
    for (CBtnBlkView* view : views)
        (view->*setter)(value);
}

void CBlockView::SetEnableSel(int enable) {
    SetOption(&CBlockView::enablesel, &CBtnBlkView::SetEnableSel, enable);
}

void CBlockView::SetEnablePan(int enable) {
    SetOption(&CBlockView::enablepan, &CBtnBlkView::SetEnablePan, enable);
}

void CBlockView::SetEnableOrbit(int enable) {
    SetOption(&CBlockView::enableorbit, &CBtnBlkView::SetEnableOrbit, enable);
}

void CBlockView::SetEnableZoom(int enable) {
    SetOption(&CBlockView::enablezoom, &CBtnBlkView::SetEnableZoom, enable);
}

void CBlockView::SetEnableDrag(int enable) {
    SetOption(&CBlockView::enabledrag, &CBtnBlkView::SetEnableDrag, enable);
}

void CBlockView::SetEnableTooltip(int enable) {
    SetOption(&CBlockView::enabletooltip, &CBtnBlkView::SetEnableTooltip, enable);
}

void CBlockView::SetRenderMode(gfx::RenderMode mode) {
    rendermode = mode;
    for (CBtnBlkView* view : views)
        view->SetRenderMode(mode);
}

void CBlockView::SetCurBlockRec(cad::ObjectId) {}

int CBlockView::init(cad::Database* db) {
    return Fill(CKQBlk::GetAllNamedBlk(db));
}

int CBlockView::init(cad::ObjectIdArray ids) {
    std::erase_if(ids, [](const cad::ObjectId& id) { return !id.isValid(); });
    return Fill(std::move(ids));
}

// ClearAll runs first, so the view leaves the list of the document it was listed under before it
// is listed under the current one. AddView refuses a view that has no window, so a view filled
// before its window exists is not cleared when its document closes.
int CBlockView::Fill(cad::ObjectIdArray ids) {
    ClearAll();
    createdoc = cad::DocumentManager::instance().currentDocument();
    trelmo::GetDocMngRea().AddView(createdoc, this);
    page = 0;
    pagecount = 0;
    cellheight = 0;
    cellwidth = 0;
    selview = nullptr;
    blocks = std::move(ids);
    const int perPage = rownum * colnum;
    // The count is rounded up: 26 blocks on a 5 x 5 page make (26 + 24) / 25 = 2 pages. No blocks,
    // or zero rows or columns, make 0.
    pagecount = perPage > 0 ? (static_cast<int>(blocks.size()) + perPage - 1) / perPage : 0;
    // Page 0 is shown even when pagecount is 0, since only pages above pagecount are refused; all
    // its cells are then empty previews.
    DisplayOnePage(0);
    return 1;
}

void CBlockView::DestroyViews() {
    for (CBtnBlkView* view : views)
        delete view;
    views.clear();
    // selview may point into these previews, so it is cleared with them.
    selview = nullptr;
}

void CBlockView::DisplayOnePage(int newPage) {
    if (newPage < 0 || newPage > pagecount)
        return;
    // The cell size follows the current client area: 500 x 300 pixels over 5 x 5 cells gives cells
    // 100 wide and 60 high.
    client = clientRect();
    cellheight = rownum > 0 ? client.height() / rownum : 0;
    cellwidth = colnum > 0 ? client.width() / colnum : 0;
    DestroyViews();
    page = newPage;
    int n = 0;
    for (int i = 0; i < rownum; ++i) {
        for (int j = 0; j < colnum; ++j, ++n) {
            auto* view = new CBtnBlkView;
            const int left = client.left + cellwidth * j;
            const int top = client.top + cellheight * i;
            view->Create({left, top, left + cellwidth - 1, top + cellheight - 1}, this, n, kPreviewStyle);
            // The options go in before init because init reads the tooltip flag; the render mode
            // comes after it because SetRenderMode needs the view that init makes.
            view->SetEnableOrbit(enableorbit);
            view->SetEnablePan(enablepan);
            view->SetEnableSel(enablesel);
            view->SetEnableZoom(enablezoom);
            view->SetEnableDrag(enabledrag);
            view->SetEnableTooltip(enabletooltip);
            view->init();
            view->SetRenderMode(rendermode);
            views.push_back(view);
            // This is the position in the whole list: cell 3 of page 1 with 5 x 5 cells is block 3
            // + 25 = 28. Cells past the end get no block.
            const std::size_t index = static_cast<std::size_t>(n + page * colnum * rownum);
            if (index < blocks.size())
                view->SetBlockViewId(blocks[index]);
        }
    }
}

int CBlockView::PageUp() {
    if (page <= 0)
        return 0;
    DisplayOnePage(page - 1);
    return 1;
}

int CBlockView::PageDown() {
    // Pages run from 0 to pagecount - 1, so with a pagecount of 0 or 1 there is no next page.
    if (page >= pagecount - 1)
        return 0;
    DisplayOnePage(page + 1);
    return 1;
}

void CBlockView::ClearAll() {
    // The view leaves the list of the document it was listed under, which need not be the current
    // one any more: the user may have switched drawings while the dialog was open.
    trelmo::GetDocMngRea().RemoveView(createdoc, this);
    DestroyViews();
    delete bigview;
    bigview = nullptr;
    // The block list is kept; the reactor empties it separately after calling this.
    selblock = cad::ObjectId::kNull;
    page = 0;
    pagecount = 0;
    createdoc = nullptr;
}

void CBlockView::OnSize() {
    // With no previews nothing moves, and returning here also keeps n / colnum from running when a
    // zero column count left the page empty.
    if (views.empty())
        return;
    client = clientRect();
    cellheight = rownum > 0 ? client.height() / rownum : 0;
    cellwidth = colnum > 0 ? client.width() / colnum : 0;
    int n = 0;
    for (CBtnBlkView* view : views) {
        // Previews are in row order: with 5 columns, the eighth one (n = 7) goes to row 1, column
        // 2.
        const int i = n / colnum;
        const int j = n % colnum;
        ++n;
        view->setWindowPos(client.left + cellwidth * j, client.top + cellheight * i, cellwidth - 1,
                           cellheight - 1, ui::NoZOrder);
        view->invalidate();
    }
}

ui::LResult CBlockView::OnButtonClick(CBtnBlkView* view) {
    if (!enablesel)
        return 0;
    // The previous preview gets the model background back. If the host colours cannot be read, the
    // click is refused and the old selection stays.
    if (selview && selview != view && ui::isWindow(selview)) {
        if (!selview->ShowModelBackground())
            return 0;
        selview->invalidate();
    }
    selview = view;
    // A null sender clears the selection.
    selblock = view ? view->GetBlockViewId() : cad::ObjectId::kNull;
    return 1;
}

ui::LResult CBlockView::OnRButtonClickDown(ui::WParam wParam, ui::LParam lParam) {
    // wParam 0 is the right-button press and carries the block id; wParam 1 is the release.
    if (wParam == 0) {
        const cad::ObjectId id = trelmo::BlkIdFromLParam(lParam);
        // A press on an empty cell, or while an enlarged preview is already up, does nothing.
        if (id.isNull() || bigview)
            return 0;
        bigview = new CBtnBlkView;
        const ui::Rect area = clientRect();
        // The enlarged preview covers the whole client area, on top of the grid.
        bigview->Create(area, this, 0, kPreviewStyle);
        bigview->init();
        bigview->SetBlockViewId(id);
        return 0;
    }
    if (wParam == 1 && bigview) {
        bigview->destroyWindow();
        delete bigview;
        bigview = nullptr;
    }
    return 0;
}

bool CBlockView::preTranslateMessage(ui::Message& message) {
    if (message.id == ui::WmKeyDown) {
        // A key sent to the block view itself is answered false here, without the base class's
        // translation.
        if (message.window == this)
            return false;
        // Enter and Escape sent to any other window, such as a preview, are consumed here.
        if (message.wParam == ui::VkReturn || message.wParam == ui::VkEscape)
            return true;
    }
    return ui::Window::preTranslateMessage(message);
}

ui::LResult CBlockView::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    if (message == ui::WmSize) {
        OnSize();
        return 0;
    }
    // The click message carries the sending preview in lParam.
    if (message == WM_BTNBLKVIEW)
        return OnButtonClick(ui::fromLParam<CBtnBlkView>(lParam));
    if (message == WM_BTNBLKBIGVIEW)
        return OnRButtonClickDown(wParam, lParam);
    return ui::Window::windowProc(message, wParam, lParam);
}

// CDocMngRea, the document reactor that lists the views: it is defined here beside them, since the
// views list themselves with it and it empties the views of a dying document.

namespace {

// Made when the library is mapped and destroyed when it is unmapped.
CDocMngRea theDocMngRea(true);

} // namespace

CDocMngRea& trelmo::GetDocMngRea() {
    // Every block view lists itself with this same instance.
    return theDocMngRea;
}

CDocMngRea::CDocMngRea(bool attach) {
    // With false, the reactor gets no document events until Attach is called.
    if (attach)
        Attach();
}

CDocMngRea::~CDocMngRea() {
    Detach();
}

cad::DocumentManager* CDocMngRea::DocManager() {
    return &cad::DocumentManager::instance();
}

void CDocMngRea::Attach() {
    // Attach and Detach each check the attached flag, so repeated calls add or remove the reactor
    // only once.
    if (attached)
        return;
    DocManager()->addReactor(this);
    attached = true;
}

void CDocMngRea::Detach() {
    if (!attached)
        return;
    DocManager()->removeReactor(this);
    attached = false;
}

int CDocMngRea::AddView(cad::Document* document, CBlockView* view) {
    if (!view || !view->hasWindow())
        return 0;
    // operator[] makes an empty list for a document seen for the first time, and a view already
    // listed is not added twice.
    std::vector<CBlockView*>& list = views[document];
    if (std::find(list.begin(), list.end(), view) == list.end())
        list.push_back(view);
    return 1;
}

int CDocMngRea::RemoveView(cad::Document* document, CBlockView* view) {
    if (!view)
        return 0;
    // A document that was never listed leaves nothing to erase, and the call still returns 1.
    const auto it = views.find(document);
    if (it != views.end())
        std::erase(it->second, view);
    return 1;
}

std::vector<CBlockView*> CDocMngRea::Views(cad::Document* document) const {
    const auto it = views.find(document);
    return it == views.end() ? std::vector<CBlockView*>{} : it->second;
}

void CDocMngRea::documentToBeDestroyed(cad::Document* document) {
    // Views returns a copy, which is needed because each ClearAll calls RemoveView on this same
    // document's list.
    for (CBlockView* view : Views(document)) {
        view->ClearAll();
        // ClearAll keeps the block list, so it is emptied here.
        view->blocks.clear();
    }
    // The document's entry is removed last, after its views are cleared.
    views.erase(document);
}
