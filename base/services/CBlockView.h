#pragma once
// CBlockView: a child window that lays out a page of rows x columns block previews (5 x 5 unless
// the caller changes it) over a list of block table records, pages through the list, lets the user
// select one block by a click (when selection is on), shows an enlarged preview while the right
// button is held on a preview, and keeps Enter and Escape pressed in a preview from the dialog.
// Each view is listed under the document that was current at init with the library's document
// reactor, and taken off that document's list again when cleared.

#include "cad/Vocabulary.h"
#include "hostapp/display/GraphicsSystem.h"
#include "ui/Window.h"

#include <vector>

namespace cad {
class Database;
class Document;
} // namespace cad

class CBtnBlkView;

class CBlockView : public ui::Window {
public:
    CBlockView();
    ~CBlockView() override;

    // Destroys the window, then ClearAll; 1.
    virtual int DestroyWindow();

    // Shows the named blocks of the database (or the valid ones of the ids, in order) from page 0;
    // 1.
    int init(cad::Database* db);
    int init(cad::ObjectIdArray ids);

    // Shows the page; a page below 0 or above pagecount is ignored.
    void DisplayOnePage(int page);
    // 1 when there was a page to go to, else 0.
    int PageUp();
    int PageDown();
    // Takes the view off its document's list, destroys the previews and forgets the selection,
    // the pages and the document.
    void ClearAll();

    cad::ObjectId GetCurSelBlockRec() const { return selblock; }
    // Kept for callers built against it; it does nothing.
    void SetCurBlockRec(cad::ObjectId id);

    void SetEnableSel(int enable);
    void SetEnablePan(int enable);
    void SetEnableOrbit(int enable);
    void SetEnableZoom(int enable);
    void SetEnableDrag(int enable);
    void SetEnableTooltip(int enable);
    void SetRenderMode(gfx::RenderMode mode);
    int IsSelEnable() const { return enablesel; }
    int IsPanEnable() const { return enablepan; }
    int IsOrbitEnable() const { return enableorbit; }
    int IsZoomEnable() const { return enablezoom; }
    int IsDragEnable() const { return enabledrag; }
    int IsTooltipEnable() const { return enabletooltip; }
    // A new count takes effect at the next init.
    int GetRowNum() const { return rownum; }
    void setRowNum(int rows) { rownum = rows; }
    int GetColNum() const { return colnum; }
    void setColNum(int columns) { colnum = columns; }
    cad::Document* GetCreateDoc() const { return createdoc; }

    // Enter and Escape addressed to a preview are swallowed, so they do not close the dialog.
    bool preTranslateMessage(ui::Message& message) override;

    int page = 0;
    int pagecount = 0;
    CBtnBlkView* selview = nullptr;
    cad::ObjectIdArray blocks;
    cad::ObjectId selblock;
    int rownum = 5;
    int colnum = 5;
    ui::Rect client;
    int cellheight = 0;
    int cellwidth = 0;
    std::vector<CBtnBlkView*> views;
    CBtnBlkView* bigview = nullptr;
    cad::Document* createdoc = nullptr;
    int enablepan = 0;
    int enablesel = 0;
    int enableorbit = 0;
    int enablezoom = 0;
    int enabledrag = 0;
    int enabletooltip = 1;
    gfx::RenderMode rendermode = gfx::RenderMode::Optimized2D;

protected:
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    int Fill(cad::ObjectIdArray ids);
    void DestroyViews();
    void OnSize();
    ui::LResult OnButtonClick(CBtnBlkView* view);
    ui::LResult OnRButtonClickDown(ui::WParam wParam, ui::LParam lParam);
    // Stores an option and hands it to every preview of the page.
    void SetOption(int CBlockView::*option, void (CBtnBlkView::*setter)(int), int value);
};
