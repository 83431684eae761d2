#pragma once
// The drawing tab strip inside the tab bar: a custom-drawn window with one trapezoid tab per open
// drawing and two scroll buttons at its left end, created with no optional style bits (fixed-width
// tabs, four buttons, tooltips, multiple selection, label editing and dragging stay off). Tab i
// stands for document i of the bar's document array.
//
// A click on a tab selects it and tells the parent (code 3), which reflects the notification back:
// the strip then asks the host to activate that tab's drawing, and the host's activation selects the
// tab again through the bar, without a new notification. A double click on a tab closes its drawing
// (with the host's question about changes); a right click selects as a left press does and shows
// menu 202 on a tab ("关闭", "关于") or menu 203 elsewhere ("新建", "打开", "关闭全部", "关于"). A
// scroll button held down steps once at once and then once per 250 ms or more on the 100 ms timer,
// until it is released or the mouse leaves the strip.

#include "tabbar/CustomTabCtrlItem.h"
#include "tabbar/ThemeUtil.h"

#include "gfx/Image.h"
#include "ui/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace cad {
class Document;
}

// Hit codes beside a tab's index (-1 and -4 belong to the four-button layout, which is off).
inline constexpr int kHitLeftButton = -2;
inline constexpr int kHitRightButton = -3;
inline constexpr int kHitNothing = -5;

// The strip's notification codes.
inline constexpr int kNotifyLeftPressed = 1;
inline constexpr int kNotifyRightPressed = 2;
inline constexpr int kNotifySelectionChanged = 3;

// The record the strip sends its parent with WM_NOTIFY; for a negative index the item fields are 0.
struct CTC_NMHDR {
    ui::NotifyHeader hdr;
    int nItem = 0;         // the item's index; the hit code for presses
    char pszText[32] = {}; // the item's label, cut on a character boundary, ending with a zero byte
    int lParam = 0;        // the item's data
    ui::Rect rItem;        // the item's rectangle
    ui::Point ptHitTest;   // the point, in the strip's client coordinates
    int fSelected = 0;
    int fHighlighted = 0; // no tab is ever highlighted with the optional style bits off
};

// The states of a scroll button.
enum class ScrollButtonState { Hidden, Normal, Hot, Pressed };

class CCustomTabCtrl : public ui::Window {
public:
    // The strip works on the documents of its bar: tab i stands for documents[i]. Registers the
    // window class "CCustomTabCtrl" when it is not registered yet.
    explicit CCustomTabCtrl(const std::vector<cad::Document*>& documents);
    ~CCustomTabCtrl() override;

    bool Create(unsigned style, const ui::Rect& rect, ui::Window* parent, int id);

    // A tab with the shortened label at the index (0 to the count); its index, or -1 for an index out
    // of range.
    int InsertItem(int index, const std::string& label, int data = 0);
    // Removes the tab and moves the selection (see the .cpp); -2 for an index out of range, else 0.
    int DeleteItem(int index);
    // The shortened label; -2 for an index out of range, else 0.
    int SetItemText(int index, const std::string& label);
    // Selects the tab without telling anyone, keeping the scroll position; -2 out of range, else 0.
    int SetCurSel(int index);
    int GetCurSel() const { return m_selected; }
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // The tab at the index, or null.
    const CCustomTabCtrlItem* GetItem(int index) const;
    int GetFirstVisible() const { return m_firstVisible; }

    // The tab (its index) or scroll button (kHitLeftButton, kHitRightButton) at the point, or
    // kHitNothing.
    int HitTest(ui::Point point) const;
    ScrollButtonState LeftButtonState() const { return m_leftState; }
    ScrollButtonState RightButtonState() const { return m_rightState; }
    // The scroll buttons' places: the left one from x 0 to h - 2, the right one from h - 2 to 2h - 3.
    ui::Rect LeftButtonRect() const;
    ui::Rect RightButtonRect() const;

protected:
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    enum class Scroll { Keep, Left, Right, MakeVisible };

    void RecalcLayout(Scroll action, int index = -1);
    // Places every tab from the first visible one on, right of the scroll buttons.
    void PlaceTabs();
    void Select(int index);

    void OnPaint();
    void DrawScrollButton(ui::DeviceContext& dc, const ui::Rect& rect, ScrollButtonState state,
                          int glyph) const;
    void DrawTab(ui::DeviceContext& dc, const CCustomTabCtrlItem& item) const;

    void Repaint();

    void OnLButtonDown(unsigned flags, ui::Point point);
    // What a left press does after its notification (a right press does the same): the capture, then
    // a scroll button's first step and its timer, or a tab selected and made visible.
    void ProcessPress(int hit, ui::Point point);
    void OnLButtonUp();
    void OnLButtonDblClk(ui::Point point);
    void OnRButtonDown(unsigned flags, ui::Point point);
    void OnMouseMove(unsigned flags, ui::Point point);
    // The shown buttons back to normal, repainted, and the scroll timer stopped (a release, or the
    // mouse leaving the strip).
    void ReleaseButtons();
    void OnTimer(unsigned timerId);
    void ScrollStep(int button);
    // The reflected selection change: the host is asked to activate the selected tab's drawing.
    void OnSelChange();
    bool OnCommand(unsigned command);
    void CloseAll();

    void Notify(int code, int index, ui::Point point);

    const std::vector<cad::Document*>& m_documents;
    std::vector<std::unique_ptr<CCustomTabCtrlItem>> m_items;
    int m_selected = -1;
    int m_firstVisible = 0;
    ScrollButtonState m_leftState = ScrollButtonState::Normal;
    ScrollButtonState m_rightState = ScrollButtonState::Normal;
    int m_pressed = kHitNothing;
    unsigned long m_lastStep = 0;
    gfx::Image m_arrows;
    CThemeUtil m_theme;
    bool m_themed = false;
};
