#pragma once
// A drag-and-drop list box whose entries can also be dropped on any other list box of this class:
// the list under the mouse shows its own insert mark and scrolls, and a drop there moves the
// selected entries, with their item data, to its insert position.

#include "services/CDragListBoxEx.h"

class CInterDragListBox : public CDragListBoxEx {
public:
    explicit CInterDragListBox(ui::Window* parent = nullptr, int id = 0,
                               unsigned style = ui::WsChild | ui::WsVisible | ui::LbsNotify);
    explicit CInterDragListBox(Deferred deferred) : CDragListBoxEx(deferred) {}

    unsigned Dragging(ui::Point point) override;
    void Dropped(ui::Point point) override;
    void EndDrag() override;

    // The list box of this class under a screen point, or null.
    CInterDragListBox* ListFromPoint(ui::Point point) const;
    // Moves this list's selected entries to the destination list before `pos`, selected there.
    void MoveSelectedItems(CInterDragListBox* destination, int pos);
    // Takes the insert mark and the scrolling away from the list that shows them for this drag.
    void EraseTarget();

private:
    // The list box that shows the insert mark for this drag, or null.
    CInterDragListBox* m_pTarget = nullptr;
};
