/*
 * Shows the rooms that CRoomData gathers as an editable tree list and writes the edited values
 * back to the room texts. Refresh rebuilds every row from a fresh Gather and the store's room
 * items, and it makes the item columns only on its first call. Each row's item data packs its
 * frame and room index, so the click and save handlers can find its record in m_data again. A
 * finished edit saves every room row's joined values as extended data on its room text. A click in
 * column 0 zooms to the frame or to the room's number.
 */
#include "app/rooms/CMySuperGrid.h"

#include "app/core/VossikResources.h"
#include "app/rooms/RoomTags.h"

#include "config/DbBase.h"
#include "toolkit/CXData.h"
#include "toolkit/KQT.h"

#include "gfx/Dib.h"
#include "os/NumberText.h"
#include "os/Resources.h"
#include "ui/controls/ListControl.h"

#include "hostapp/session/DocumentManager.h"

namespace {

// The resource id the row images are kept under in the module; Create adds them there when they
// are absent.
constexpr int kImagesResource = 131;
constexpr int kImageSize = 16;
// Pixels of this colour are transparent in the image list, and the strip starts filled with it.
const gfx::Rgb kMaskColour{0, 255, 255};
// The zoom factors handed to KQT::Zoom, one for a frame row and one for a room row.
constexpr double kFrameZoom = 1.5;
constexpr double kRoomZoom = 5.0;
// The columns before the item columns: number and room name.
constexpr int kFirstItemColumn = 2;

// The row images: none (all mask colour), a frame (a dark outline) and a room (a filled square).
std::vector<std::uint8_t> rowImages() {
    // Three 16 x 16 images side by side in one strip 48 pixels wide, so image k covers columns 16k
    // to 16k + 15.
    gfx::Image strip{
        3 * kImageSize, kImageSize,
        std::vector<gfx::Rgb>(static_cast<std::size_t>(3 * kImageSize * kImageSize), kMaskColour)};
    const auto paint = [&](int image, int x, int y, gfx::Rgb colour) {
        // Row-major index into the strip: image 2 at x 4, y 5 gives 5 * 48 + 32 + 4 = 276.
        strip.pixels[static_cast<std::size_t>(y * strip.width + image * kImageSize + x)] = colour;
    };
    for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 14; ++x) {
            // The border of the square running from 2 to 13 on both axes draws the frame image's
            // outline.
            if (x == 2 || y == 2 || x == 13 || y == 13)
                paint(CMySuperGrid::kFrameImage, x, y, {64, 64, 64});
            // Pixels 4 to 11 on both axes give the room image an 8 x 8 fill.
            if (x > 3 && y > 3 && x < 12 && y < 12)
                paint(CMySuperGrid::kRoomImage, x, y, {0, 0, 192});
        }
    // Stored as a packed 24-bit DIB; the result is dereferenced without a check.
    return *gfx::writePackedDib(strip, 24);
}

// A row's frame and room index travel in its item data; a frame row's room index is -1.
ui::ItemData packRow(int frame, int row) {
    // The frame goes in the high 32 bits and row + 1 in the low 32, so a frame row's -1 is stored
    // as 0; for example, frame 3, row 0 gives (3 << 32) | 1.
    return (static_cast<ui::ItemData>(frame) << 32) | static_cast<std::uint32_t>(row + 1);
}

int frameIndexOf(ui::ItemData data) {
    return static_cast<int>(data >> 32);
}

int roomIndexOf(ui::ItemData data) {
    // Undoes the +1 of packRow, so a low word of 0 gives -1, which marks a frame row.
    return static_cast<int>(data & 0xFFFFFFFFu) - 1;
}

} // namespace

CMySuperGrid::CMySuperGrid() : TreeList(Deferred{}) {}

bool CMySuperGrid::Create(ui::Window& parent, int id) {
    // Returns before touching the images when the window cannot be made.
    if (!create(&parent, {}, id, ui::WsChild | ui::WsVisible | ui::WsTabStop | ui::TvsHasButtons))
        return false;
    os::ResourceModule& module = VossikResources();
    // The images are made once per module, and later tables reuse the stored bytes.
    if (!module.find(os::kBitmapResource, kImagesResource))
        module.add(os::kBitmapResource, kImagesResource, rowImages());
    m_images.create(kImageSize, kImageSize);
    // When the stored bytes do not read back as an image, the list stays empty and the rows show
    // no image.
    if (const auto* bytes = module.find(os::kBitmapResource, kImagesResource))
        if (const std::optional<gfx::Image> strip = gfx::readPackedDib(*bytes))
            m_images.add(*strip, kMaskColour);
    setImageList(&m_images);
    return true;
}

void CMySuperGrid::Refresh() {
    deleteAllItems();
    // Gather rebuilds the room data from the drawing, so the rows match the drawing as it is at
    // this call.
    m_data.Gather();
    m_items = DbBase::instance()->roomItems;
    setExtendedStyle(extendedStyle() | ui::LvsExGridLines);
    // Inserts one column per room item record, with the column index equal to the record index;
    // the row loop below treats indices 0 and 1 as the number and name columns. Later refreshes
    // keep these columns.
    if (m_columnsToMake) {
        for (const CRoomCFG& item : m_items.records)
            insertColumn(columnCount(), item.ROOMNAME, os::parseInt(item.RWEIGHT));
        m_columnsToMake = false;
    }
    const int columns = static_cast<int>(m_items.records.size());
    for (std::size_t f = 0; f < m_data.frames.size(); ++f) {
        const RoomFrameData& frame = m_data.frames[f];
        ui::TreeListItem frameRow;
        frameRow.label = frame.floor;
        frameRow.image = kFrameImage;
        frameRow.data = packRow(static_cast<int>(f), -1);
        // No cell of a frame row can be edited.
        for (int c = 0; c < columns; ++c)
            frameRow.editors[c] = ui::CellEditor::None;
        const ui::TreeItem parent = insertItem(std::move(frameRow));
        for (std::size_t r = 0; r < frame.rows.size(); ++r) {
            const RoomRowData& room = frame.rows[r];
            ui::TreeListItem roomRow;
            roomRow.label = room.num;
            roomRow.image = kRoomImage;
            roomRow.data = packRow(static_cast<int>(f), static_cast<int>(r));
            roomRow.editors[0] = ui::CellEditor::None;
            roomRow.editors[1] = ui::CellEditor::None;
            roomRow.subItems.push_back(room.name);
            cad::StringArray values;
            // The room text's stored values are split at the separator and fill columns 2 onwards
            // in order.
            KQT::Str2Arr(room.values, kRoomValueSeparator, values);
            for (int c = kFirstItemColumn; c < columns; ++c) {
                const std::size_t k = static_cast<std::size_t>(c - kFirstItemColumn);
                // A column with no stored value shows 0, so a room without values starts every
                // item at zero.
                roomRow.subItems.push_back(k < values.size() ? values[k] : "0");
                roomRow.editors[c] = ui::CellEditor::Text;
            }
            insertItem(std::move(roomRow), parent);
        }
        // The rooms are what the table is for: they show under their frame, ready to edit.
        expand(parent, ui::TveExpand);
    }
}

// Joins the cells from kFirstItemColumn up to columnCount, putting the separator after each one;
// cells 2, 1 and 0 give "2;1;0;".
std::string CMySuperGrid::JoinedValues(ui::TreeItem room) const {
    std::string joined;
    for (int c = kFirstItemColumn; c < columnCount(); ++c)
        joined += cellText(room, c) + kRoomValueSeparator;
    return joined;
}

template <class Use> void CMySuperGrid::ForEachRoomRow(Use use) const {
    for (ui::TreeItem frame = rootItem(); frame; frame = nextSiblingItem(frame))
        for (ui::TreeItem room = childItem(frame); room; room = nextSiblingItem(room)) {
            const ui::ItemData data = itemData(room);
            const int f = frameIndexOf(data);
            const int r = roomIndexOf(data);
            // A row whose indices no longer fit m_data is skipped, so a table out of step with the
            // data never indexes past the vectors.
            if (f >= 0 && f < static_cast<int>(m_data.frames.size()) && r >= 0 &&
                r < static_cast<int>(m_data.frames[f].rows.size()))
                use(f, r, room);
        }
}

void CMySuperGrid::SaveToDrawing() {
    cad::DocumentManager& documents = cad::DocumentManager::instance();
    ForEachRoomRow([&](int f, int r, ui::TreeItem room) {
        // Each write takes the document lock around it; when there is no current document, the
        // write runs without a lock.
        cad::Document* document = documents.currentDocument();
        if (document)
            documents.lockDocument(document);
        CXData::SetXData(m_data.frames[f].rows[r].text, kRoomValuesTag, JoinedValues(room));
        if (document)
            documents.unlockDocument(document);
    });
}

void CMySuperGrid::TableToMemory() {
    ForEachRoomRow(
        [&](int f, int r, ui::TreeItem room) { m_data.frames[f].rows[r].values = JoinedValues(room); });
}

void CMySuperGrid::onCellClick(ui::TreeItem item, int column) {
    // Only column 0 zooms. A frame row (room index -1) shows its frame reference at the frame
    // zoom, and a room row shows its number text at the room zoom.
    if (column == 0) {
        const ui::ItemData data = itemData(item);
        const int f = frameIndexOf(data);
        const int r = roomIndexOf(data);
        if (f >= 0 && f < static_cast<int>(m_data.frames.size())) {
            if (r < 0)
                KQT::Zoom(m_data.frames[f].frame, kFrameZoom, false);
            else if (r < static_cast<int>(m_data.frames[f].rows.size()))
                KQT::Zoom(m_data.frames[f].rows[r].number, kRoomZoom, false);
        }
    }
    // The base handler runs after any zoom on every click, so editing the cell still starts.
    TreeList::onCellClick(item, column);
}

bool CMySuperGrid::onEndLabelEdit(ui::TreeListEditNotify& edit) {
    // The base result is returned unchanged. A save follows only an edit that was not cancelled
    // and has an item, and it covers every room row, not just the one edited.
    const bool taken = TreeList::onEndLabelEdit(edit);
    if (!edit.cancelled && edit.item)
        SaveToDrawing();
    return taken;
}
