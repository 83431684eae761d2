#pragma once
// The room table of the room palette: a tree list with a root row per drawing frame (its floor)
// and below it, shown, a row per numbered room (number, room name, one column per counted item,
// edited in place). It keeps the room data of its last refresh, which saving and the report work on.

#include "app/rooms/CRoomData.h"

#include "config/CRoomCFGArray.h"

#include "ui/controls/ImageList.h"
#include "ui/controls/TreeList.h"

class CMySuperGrid : public ui::TreeList {
public:
    // The row images: a frame's and a room's.
    static constexpr int kFrameImage = 1;
    static constexpr int kRoomImage = 2;

    CMySuperGrid();

    // Creates the table as a visible tab-stop child of the parent with the row images.
    bool Create(ui::Window& parent, int id);

    // Rebuilds the rows from the drawing with the configuration store's room items; the columns
    // are made from them at the first refresh and kept afterwards.
    void Refresh();
    // Writes every room row's item values to its room text, each followed by ";".
    void SaveToDrawing();
    // Copies every room row's item values into the room data.
    void TableToMemory();

    const CRoomData& Data() const { return m_data; }
    const CRoomCFGArray& Items() const { return m_items; }

protected:
    // A click in column 0 shows the row's frame, or its room's number, in the middle of the view;
    // then the cell is edited as its column allows.
    void onCellClick(ui::TreeItem item, int column) override;
    // A finished edit saves the whole table to the drawing.
    bool onEndLabelEdit(ui::TreeListEditNotify& edit) override;

private:
    // The item values of a room row, each followed by ";".
    std::string JoinedValues(ui::TreeItem room) const;
    // Calls `use` with the frame index, row index and item of every room row that names a room of
    // the room data.
    template <class Use> void ForEachRoomRow(Use use) const;

    CRoomData m_data;
    CRoomCFGArray m_items;
    bool m_columnsToMake = true;
    ui::ImageList m_images;
};
