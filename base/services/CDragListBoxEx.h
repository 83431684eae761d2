#pragma once
// A list box whose entries the user reorders by dragging: one entry, or every selected entry of a
// multi-selection list, moves to the place a red dotted insert mark with an arrow at each end
// shows. Near the top or bottom edge the list scrolls by itself. Texts travel with their item data.
// Escape during a drag cancels it.

#include "cad/Vocabulary.h"
#include "ui/controls/ListBox.h"
#include "ui/dc/DeviceContext.h"

#include <cstdint>
#include <vector>

class CDragListBoxEx : public ui::ListBox {
public:
    // The drag states.
    enum DragState : int { DragIdle = 0, DragPressed = 1, DragStarting = 2, DragActive = 3 };
    static constexpr unsigned kScrollTimerId = 150;
    static constexpr unsigned kScrollPeriod = 50;

    explicit CDragListBoxEx(ui::Window* parent = nullptr, int id = 0,
                            unsigned style = ui::WsChild | ui::WsVisible | ui::LbsNotify);
    explicit CDragListBoxEx(Deferred deferred) : ui::ListBox(deferred) {}

    // Points of these operations are in screen coordinates.
    virtual int BeginDrag(ui::Point point);
    virtual void CancelDrag(ui::Point point);
    virtual unsigned Dragging(ui::Point point);
    virtual void Dropped(ui::Point point);
    virtual void EndDrag();
    // Draws (true) or erases (false) the insert mark before entry `index` (the count: after the
    // last entry).
    virtual void DrawInsert(int index, bool draw);

    // The entry under the point, or -1; the list does not scroll.
    int HitTest(ui::Point point) const;
    // The place a drop at the point inserts at: before the entry whose upper half, or after the one
    // whose lower half, the point is on; the count below the last entry.
    int GetInsertPos(ui::Point point) const;
    void UpdateInsert(ui::Point point);
    void EraseInsert();
    void AutoScroll(ui::Point point);
    void EndScroll();
    // The selected entries' texts and item data in list order, removed when asked; `pos` is moved
    // down for every removed entry above it. Returns their number.
    int GetSelectedItems(cad::StringArray& texts, std::vector<std::uint32_t>& datas, int& pos, bool remove);
    // Inserts the entries at `pos` (added at their places in a sorted list) and selects exactly them.
    void PasteItems(const cad::StringArray& texts, const std::vector<std::uint32_t>& datas, int pos);
    // The arrow with its tip at the point, pointing right or left, as a polygon region.
    static void MakeArrow(ui::Point point, bool right, ui::Region& region);

    bool preTranslateMessage(ui::Message& message) override;

    int dragState() const { return m_nDragState; }
    int insertMark() const { return m_nInsert; }

protected:
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    void OnLButtonDown(ui::WParam keys, ui::Point point);
    void OnMouseMove(ui::WParam keys, ui::Point point);
    void OnLButtonUp(ui::WParam keys, ui::Point point);
    void OnTimer();
    bool isSorted() const { return (style() & ui::LbsSort) != 0; }

    int m_nDragState = DragIdle;
    ui::Point m_ptPress;
    int m_nScrollDir = 0;
    unsigned m_nTimer = 0;
    bool m_bReselect = false;
    int m_nInsert = -1;
    int m_nLastTop = -1;
};
