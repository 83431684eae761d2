/*
 * Turns a list box into a drag-to-reorder list, driven by the mouse messages that windowProc
 * routes to the handlers. A press moves the state from idle to pressed. A move beyond the system
 * drag threshold runs BeginDrag and makes the drag active. Button-up, Escape or window destruction
 * ends the drag through EndDrag. While the drag is active, each move scrolls near the edges on a
 * timer, redraws the insert mark and sets the cursor. A drop removes the selected entries and
 * inserts them again at the marked place.
 */
#include "services/CDragListBoxEx.h"

#include "os/Resources.h"
#include "services/TrelmoResources.h"
#include "ui/Window.h"
#include "ui/controls/Cursor.h"
#include "ui/dc/SystemMetrics.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr ui::ColorRef kMarkColor = ui::rgb(255, 0, 0);

// Shift or Control means the user is extending the selection, so such presses and moves go to the
// list box's own handling instead of starting a drag.
bool modifierHeld(ui::WParam keys) {
    return (keys & (ui::MkShift | ui::MkControl)) != 0;
}

// The drag cursor is Trelmo's own resource, whichever module's resources are current.
ui::Cursor dragCursor() {
    os::ResourceScope scope(os::resourceModule("Trelmo.arx"));
    return ui::loadCursor(kDragCursorResource);
}

} // namespace

CDragListBoxEx::CDragListBoxEx(ui::Window* parent, int id, unsigned style) : ui::ListBox(parent, id, style) {}

// ---- the mouse ---------------------------------------------------------------------------------

void CDragListBoxEx::OnLButtonDown(ui::WParam keys, ui::Point point) {
    // Capture and the press point are taken only from idle, so a press during a drag does not
    // reset them.
    if (m_nDragState == DragIdle) {
        m_nDragState = DragPressed;
        m_ptPress = point;
        setCapture();
    }
    // A press on a selection of several entries is held back, so the whole selection can move.
    m_bReselect = (style() & ui::LbsExtendedSel) != 0 && selCount() > 1 && !modifierHeld(keys);
    // When the press is held back, the selection is settled at button-up if no drag started.
    if (!m_bReselect)
        defaultButtonDown(keys, point);
}

void CDragListBoxEx::OnMouseMove(ui::WParam keys, ui::Point point) {
    const ui::Point screen = clientToScreen(point);
    if (m_nDragState == DragPressed) {
        if (modifierHeld(keys)) {
            defaultMouseMove(keys, point);
        } else if (std::abs(point.x - m_ptPress.x) > ui::systemMetric(ui::SmCxDrag) ||
                   std::abs(point.y - m_ptPress.y) > ui::systemMetric(ui::SmCyDrag)) {
            // A failed BeginDrag leaves the state at pressed, so later moves try again; the
            // threshold is per axis, so with a threshold of 4, a move of 5 pixels on either axis
            // starts the drag.
            if (BeginDrag(screen))
                m_nDragState = DragActive;
        }
    } else if (m_nDragState == DragActive) {
        Dragging(screen);
    }
}

void CDragListBoxEx::OnLButtonUp(ui::WParam keys, ui::Point point) {
    const ui::Point screen = clientToScreen(point);
    if (m_nDragState == DragPressed) {
        if (m_bReselect) {
            // A press that never became a drag now acts as a plain click: everything is deselected
            // and only the entry under the pointer, if any, is selected.
            setSel(-1, false);
            const int index = HitTest(screen);
            if (index != -1)
                setSel(index, true);
        }
        EndDrag();
    } else if (m_nDragState == DragActive) {
        // EndDrag runs first, so capture is released and the mark is erased before Dropped moves
        // the entries.
        EndDrag();
        Dropped(screen);
    } else {
        defaultButtonUp(keys, point);
    }
}

void CDragListBoxEx::OnTimer() {
    if (m_nScrollDir == 0)
        return;
    // Example: top 3, direction 1 gives 4 and setTopIndex(4). If the list could not scroll, the
    // top stays 3, the next tick again gives 4, equal to the stored 4, and stops. The mark is
    // erased before scrolling and redrawn at the cursor, so no stale line stays behind.
    const int newTop = topIndex() + m_nScrollDir;
    // The list did not move at the last step: it cannot scroll further.
    if (newTop == m_nLastTop)
        return;
    EraseInsert();
    setTopIndex(newTop);
    UpdateInsert(ui::cursorPos());
    m_nLastTop = newTop;
}

ui::LResult CDragListBoxEx::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    switch (message) {
    case ui::WmLButtonDown:
        OnLButtonDown(wParam, ui::pointFromLParam(lParam));
        return 0;
    case ui::WmMouseMove:
        OnMouseMove(wParam, ui::pointFromLParam(lParam));
        return 0;
    case ui::WmLButtonUp:
        OnLButtonUp(wParam, ui::pointFromLParam(lParam));
        return 0;
    case ui::WmTimer:
        // Timers other than the scroll timer go to the base list box.
        if (wParam != kScrollTimerId)
            break;
        OnTimer();
        return 0;
    case ui::WmDestroy:
        if (m_nDragState != DragIdle)
            CancelDrag(ui::cursorPos());
        break;
    default:
        break;
    }
    return ui::ListBox::windowProc(message, wParam, lParam);
}

bool CDragListBoxEx::preTranslateMessage(ui::Message& message) {
    // Escape is consumed only while a drag is pending or active; otherwise it passes on.
    if (message.id == ui::WmKeyDown && message.wParam == ui::VkEscape && m_nDragState != DragIdle) {
        CancelDrag(ui::cursorPos());
        return true;
    }
    return ui::ListBox::preTranslateMessage(message);
}

// ---- the drag ----------------------------------------------------------------------------------

int CDragListBoxEx::BeginDrag(ui::Point point) {
    // A single-selection list without a selected entry has nothing to drag.
    if (selCount() == 0)
        return false;
    m_nInsert = -1;
    m_nLastTop = -1;
    // With the state at starting, the synthetic button-up sent next takes the default branch of
    // OnLButtonUp instead of EndDrag or Dropped.
    m_nDragState = DragStarting;
    // Ends the list box's own tracking of the press.
    sendMessage(ui::WmLButtonUp, 0, ui::lParamFromPoint(screenToClient(point)));
    if (ui::captureWindow() != this)
        setCapture();
    return true;
}

void CDragListBoxEx::CancelDrag(ui::Point) {
    EndDrag();
}

unsigned CDragListBoxEx::Dragging(ui::Point point) {
    AutoScroll(point);
    UpdateInsert(point);
    // The drag cursor shows over this list and the system no-entry cursor anywhere else.
    ui::setCursor(ui::windowFromPoint(point) == this ? dragCursor() : ui::loadSystemCursor(ui::IdcNo));
    return 0;
}

void CDragListBoxEx::Dropped(ui::Point point) {
    // A sorted list has no order to change, so a drop does nothing, and UpdateInsert draws no mark
    // either.
    if (isSorted())
        return;
    int pos = GetInsertPos(point);
    const int top = topIndex();
    cad::StringArray texts;
    std::vector<std::uint32_t> datas;
    // Removing entries shifts the drop place. List a b c d e with b and d selected and drop place
    // 4: removing d makes it 3 and removing b makes it 2, so pasting gives a c b d e.
    GetSelectedItems(texts, datas, pos, true);
    PasteItems(texts, datas, pos);
    // The top index is restored so the list does not jump after the deletions and insertions.
    setTopIndex(top);
}

void CDragListBoxEx::EndDrag() {
    if (ui::captureWindow() == this)
        ui::releaseCapture();
    EndScroll();
    EraseInsert();
    m_nDragState = DragIdle;
    m_bReselect = false;
}

// ---- the insert mark ---------------------------------------------------------------------------

int CDragListBoxEx::HitTest(ui::Point point) const {
    const ui::Point client = screenToClient(point);
    bool outside = false;
    // itemFromPoint can report the nearest entry with outside set, so the rectangle check also
    // rejects points below the last entry.
    const int index = itemFromPoint(client, outside);
    ui::Rect rect;
    if (index == ui::kListError || outside || !itemRect(index, rect) || client.y < rect.top ||
        client.y >= rect.bottom)
        return -1;
    return index;
}

int CDragListBoxEx::GetInsertPos(ui::Point point) const {
    if (count() == 0)
        return 0;
    // Shifting by half an entry maps the lower half of an entry to the next one. With height 16,
    // entry 2 spans 32 to 48; a point at 42 becomes 50, which is entry 3, so the mark goes after
    // entry 2.
    point.y += itemHeight(0) / 2;
    const ui::Point client = screenToClient(point);
    bool outside = false;
    const int index = itemFromPoint(client, outside);
    ui::Rect rect;
    itemRect(index, rect);
    if ((index == count() - 1 && outside) || client.y >= rect.bottom)
        return count();
    return index;
}

void CDragListBoxEx::UpdateInsert(ui::Point point) {
    if (isSorted())
        return;
    const int pos = GetInsertPos(point);
    // Nothing is redrawn while the place stays the same, which avoids flicker on every move.
    if (pos == m_nInsert)
        return;
    if (m_nInsert != -1)
        DrawInsert(m_nInsert, false);
    DrawInsert(pos, true);
    m_nInsert = pos;
}

void CDragListBoxEx::EraseInsert() {
    if (m_nInsert == -1)
        return;
    DrawInsert(m_nInsert, false);
    m_nInsert = -1;
}

void CDragListBoxEx::MakeArrow(ui::Point point, bool right, ui::Region& region) {
    // The tip is at the point, the head reaches 5 pixels back and the shaft reaches 9 pixels back.
    // With s = 1 the other points lie to the left of the tip, so the arrow points right.
    const int s = right ? 1 : -1;
    const int x = point.x;
    const int y = point.y;
    region = ui::Region::polygon({{x, y},
                                  {x - 5 * s, y + 5},
                                  {x - 5 * s, y + 2},
                                  {x - 9 * s, y + 2},
                                  {x - 9 * s, y - 1},
                                  {x - 5 * s, y - 1},
                                  {x - 5 * s, y - 5}});
}

void CDragListBoxEx::DrawInsert(int index, bool draw) {
    const ui::Rect client = clientRect();
    ui::Rect rect;
    int y = client.top;
    // The mark goes at the top of the entry, at the bottom of the last entry for the count, or at
    // the client top when the list is empty. It is clamped to the last client row.
    if (index < count() && itemRect(index, rect))
        y = rect.top;
    else if (count() > 0 && itemRect(count() - 1, rect))
        y = rect.bottom;
    y = std::min(y, client.bottom - 1);

    ui::Region left;
    ui::Region right;
    MakeArrow({client.left, y}, true, left);
    MakeArrow({client.right, y}, false, right);

    if (draw) {
        ui::ClientDC dc(*this);
        const ui::Pen old = dc.selectPen({ui::PsDot, 1, kMarkColor});
        dc.setBkMode(ui::Transparent);
        dc.moveTo({client.left, y});
        dc.lineTo({client.right, y});
        const ui::Brush red{kMarkColor};
        dc.fillRegion(left, red);
        dc.fillRegion(right, red);
        dc.selectPen(old);
        return;
    }
    // Erasing invalidates the one-pixel line and repaints it at once, so the list draws over the
    // dotted line.
    invalidateRect({client.left, y, client.right, y + 1}, true);
    updateWindow();
    // The arrows reach out of the list into its parent.
    ui::Window* owner = parent();
    if (!ui::isWindow(owner))
        return;
    for (const ui::Region* arrow : {&left, &right}) {
        owner->invalidateRect(owner->screenToClient(clientToScreen(arrow->box())), true);
        owner->updateWindow();
    }
}

// ---- scrolling ---------------------------------------------------------------------------------

void CDragListBoxEx::AutoScroll(ui::Point point) {
    ui::Rect first;
    // The first entry's rectangle gives the edge-zone height; when it has none, the item height is
    // used.
    const int h = itemRect(0, first) ? first.height() : itemHeight(0);
    const ui::Point client = screenToClient(point);
    const ui::Rect area = clientRect();
    // Each edge has a scroll zone one entry high. With h 16 and a client area 0 to 200, y below 16
    // scrolls up, y from 184 scrolls down and anything else stops.
    m_nScrollDir = client.y < area.top + h ? -1 : client.y >= area.bottom - h ? 1 : 0;
    // The timer is made once and kept until EndScroll; at direction 0 it keeps ticking but OnTimer
    // returns at once.
    if (m_nScrollDir != 0 && m_nTimer == 0)
        m_nTimer = setTimer(kScrollTimerId, kScrollPeriod);
}

void CDragListBoxEx::EndScroll() {
    if (m_nTimer != 0)
        killTimer(m_nTimer);
    m_nTimer = 0;
    m_nScrollDir = 0;
}

// ---- moving entries ----------------------------------------------------------------------------

int CDragListBoxEx::GetSelectedItems(cad::StringArray& texts, std::vector<std::uint32_t>& datas, int& pos,
                                     bool remove) {
    std::vector<int> indexes;
    if (isMultiSelect())
        indexes = selectedIndexes();
    else if (curSel() != ui::kListError)
        indexes.push_back(curSel());
    const int n = static_cast<int>(indexes.size());
    texts.assign(indexes.size(), {});
    datas.assign(indexes.size(), 0);
    // Walking backwards means that, with indexes in ascending order, deleting an entry does not
    // shift the indexes still to be read; filling by k keeps list order in the arrays.
    for (int k = n - 1; k >= 0; --k) {
        const int index = indexes[static_cast<std::size_t>(k)];
        texts[static_cast<std::size_t>(k)] = itemText(index);
        datas[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(itemData(index));
        if (remove) {
            deleteString(index);
            if (index < pos)
                --pos;
        }
    }
    return n;
}

void CDragListBoxEx::PasteItems(const cad::StringArray& texts, const std::vector<std::uint32_t>& datas,
                                int pos) {
    // Clearing first means only the pasted entries end up selected.
    if (isMultiSelect())
        setSel(-1, false);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // A sorted list places each text by its sort order; otherwise the texts go in one after
        // another from pos.
        const int index =
            isSorted() ? addString(texts[i]) : insertString(pos + static_cast<int>(i), texts[i]);
        // Texts without matching data get 0.
        setItemData(index, i < datas.size() ? datas[i] : 0);
        if (isMultiSelect())
            setSel(index, true);
        else
            setCurSel(index);
    }
}
