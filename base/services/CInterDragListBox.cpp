/*
 * Extends CDragListBoxEx's drag so that the list under the pointer decides the outcome. Over this
 * list the base behaviour runs, over another list of this class the drag is forwarded to it or the
 * drop is moved into it, and anywhere else the no-entry cursor is shown. m_pTarget follows the
 * list under the pointer, so that list's mark and scrolling are cleared whenever the pointer
 * leaves it and when the drag ends.
 */
#include "services/CInterDragListBox.h"

#include "ui/controls/Cursor.h"

CInterDragListBox::CInterDragListBox(ui::Window* parent, int id, unsigned style)
    : CDragListBoxEx(parent, id, style) {}

CInterDragListBox* CInterDragListBox::ListFromPoint(ui::Point point) const {
    // Any other window under the point, or none, makes the cast give null.
    return dynamic_cast<CInterDragListBox*>(ui::windowFromPoint(point));
}

unsigned CInterDragListBox::Dragging(ui::Point point) {
    CInterDragListBox* list = ListFromPoint(point);
    if (list == this)
        CDragListBoxEx::Dragging(point);
    else if (list != nullptr)
        list->Dragging(point);
    else
        ui::setCursor(ui::loadSystemCursor(ui::IdcNo));
    // Leaving a list, this one included, clears its insert mark before the new list is tracked.
    if (list != m_pTarget) {
        EraseTarget();
        m_pTarget = list;
    }
    return 0;
}

void CInterDragListBox::Dropped(ui::Point point) {
    CInterDragListBox* list = ListFromPoint(point);
    if (list == this)
        CDragListBoxEx::Dropped(point);
    else if (list != nullptr)
        MoveSelectedItems(list, list->GetInsertPos(point));
}

void CInterDragListBox::MoveSelectedItems(CInterDragListBox* destination, int pos) {
    const int top = topIndex();
    cad::StringArray texts;
    std::vector<std::uint32_t> datas;
    // The position is the destination's: removals from this list do not move it.
    int unused = 0;
    GetSelectedItems(texts, datas, unused, true);
    destination->PasteItems(texts, datas, pos);
    // Restores this list's scroll position after its entries have been removed.
    setTopIndex(top);
}

void CInterDragListBox::EndDrag() {
    CDragListBoxEx::EndDrag();
    EraseTarget();
}

void CInterDragListBox::EraseTarget() {
    // The target's window may already be destroyed, so it is checked before it is touched.
    if (m_pTarget != nullptr && ui::isWindow(m_pTarget)) {
        m_pTarget->EraseInsert();
        m_pTarget->EndScroll();
    }
    m_pTarget = nullptr;
}
