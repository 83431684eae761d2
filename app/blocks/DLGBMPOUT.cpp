/*
 * Runs the block picture export dialog. The constructor takes the library path and the output
 * folder; onInitDialog attaches the block view to its frame, sizes its matrix to whole 32-pixel
 * cells, and reads the library drawing into a database of its own, handing it to the view only
 * when it reads. Export walks every block of the view and asks CellPicture for each one;
 * CellPicture turns to the page that holds the block and copies that cell's rendering into a
 * cell-sized image, which Export saves as a bitmap. windowProc sends the export button's click to
 * Export, and FMOutBmp makes the template current for the modal run.
 */
#include "app/blocks/DLGBMPOUT.h"

#include "app/blocks/BlockLibrary.h"
#include "app/core/VossikResources.h"

#include "services/CBtnBlkView.h"
#include "services/CPicture.h"
#include "toolkit/CKQBlk.h"

#include "gfx/GraphicObjects.h"
#include "hostapp/session/CommandStack.h"
#include "os/Files.h"
#include "os/Paths.h"
#include "ui/MessageBox.h"
#include "ui/controls/Button.h"

#include <algorithm>

namespace {

constexpr const char* kDone = "输出成功";
constexpr const char* kNoLibrary = "没有找块文件";

// The picture's file name: a "*" cannot be part of one.
std::string pictureName(std::string blockName) {
    // For example "*U12" gives "#U12".
    std::replace(blockName.begin(), blockName.end(), '*', '#');
    return blockName;
}

} // namespace

ui::DialogTemplate blockPictureDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    return {"图块输出图片",
            ui::rectAt(0, 0, 341, 290),
            ui::WsPopup | ui::WsCaption,
            {{DLGBMPOUT::kViewFrame, ui::kStaticKind, "", ui::rectAt(7, 7, 327, 257), 0},
             {DLGBMPOUT::kExport, ui::kButtonKind, "输出", ui::rectAt(7, 269, 50, 14), tab},
             {ui::IdOk, ui::kButtonKind, "确定", ui::rectAt(230, 269, 50, 14),
              tab | unsigned{ui::BsDefPushButton}},
             {ui::IdCancel, ui::kButtonKind, "取消", ui::rectAt(284, 269, 50, 14), tab}}};
}

DLGBMPOUT::DLGBMPOUT()
    : Dialog(kTemplateId), m_libraryPath(BlockLibraryPath()), m_outputFolder(BlockPictureFolder()) {}

DLGBMPOUT::~DLGBMPOUT() {
    // This body runs before any member is destroyed, so the view is cleared while m_library, which
    // is declared after m_view and goes first, still holds the database the view was given.
    m_view.ClearAll();
}

bool DLGBMPOUT::onInitDialog() {
    subclassDlgItem(kViewFrame, m_view);
    sizeMatrix();
    m_view.ClearAll();
    m_library = std::make_unique<cad::Database>(false);
    // When the read fails, m_libraryRead stays false and the view is never initialised; Export
    // then reports the missing library.
    m_libraryRead = m_library->readDwgFile(os::resolvePath(m_libraryPath)) == cad::Status::Ok;
    if (m_libraryRead)
        m_view.init(m_library.get());
    return Dialog::onInitDialog();
}

void DLGBMPOUT::sizeMatrix() {
    const ui::Rect client = m_view.clientRect();
    // Columns are whole cells of the width and rows whole cells of the height: a 100 x 70 client
    // gives 100.5 / 32 → 3 columns and 70 / 32 → 2 rows.
    m_view.setColNum(static_cast<int>((client.width() + 0.5) / kCellSize));
    m_view.setRowNum(client.height() / kCellSize);
}

std::optional<gfx::Image> DLGBMPOUT::CellPicture(int block) {
    const int perPage = m_view.GetRowNum() * m_view.GetColNum();
    // An empty matrix (perPage 0) would divide by zero below, so it is refused along with an index
    // outside the view's blocks.
    if (block < 0 || perPage <= 0 || block >= static_cast<int>(m_view.blocks.size()))
        return std::nullopt;
    // With 4 columns by 3 rows, perPage is 12, so block 25 lies on page 2 in cell 1; the page is
    // redrawn only when another one is showing.
    const int page = block / perPage;
    if (m_view.page != page)
        m_view.DisplayOnePage(page);
    const int cell = block % perPage;
    CBtnBlkView* preview = m_view.views[static_cast<std::size_t>(cell)];
    gfx::Image picture{kCellSize, kCellSize, {}};
    // The cell starts as the device's background, or white without a device, so parts the
    // rendering does not cover keep that colour.
    picture.pixels.assign(kCellSize * kCellSize,
                          preview->device() ? preview->device()->background() : gfx::Rgb{255, 255, 255});
    const std::optional<gfx::Image> drawn = preview->view() ? preview->view()->render() : std::nullopt;
    if (!drawn)
        return picture;
    // Where the preview's client area lies in its cell, as the cell would show it on the screen.
    const ui::Point viewOrigin = m_view.clientToScreen(ui::Point{0, 0});
    const ui::Point previewOrigin = preview->clientToScreen(ui::Point{0, 0});
    // This is the offset of the preview's client origin from its cell's top-left corner: cell 5 of
    // 4 columns is column 1, so a preview 36 pixels right of the view's origin gives 36 − 32 = 4.
    const int offsetX = previewOrigin.x - viewOrigin.x - (cell % m_view.GetColNum()) * kCellSize;
    const int offsetY = previewOrigin.y - viewOrigin.y - (cell / m_view.GetColNum()) * kCellSize;
    for (int y = 0; y < drawn->height; ++y)
        for (int x = 0; x < drawn->width; ++x) {
            const int cellX = x + offsetX;
            const int cellY = y + offsetY;
            // Rendered pixels that fall outside the 32 x 32 cell are dropped.
            if (cellX >= 0 && cellX < kCellSize && cellY >= 0 && cellY < kCellSize)
                picture.pixels[static_cast<std::size_t>(cellY) * kCellSize + cellX] = drawn->at(x, y);
        }
    return picture;
}

void DLGBMPOUT::Export() {
    if (!m_libraryRead) {
        ui::messageBox(kNoLibrary);
        return;
    }
    sizeMatrix();
    std::string failed;
    // The folder is made only when there is at least one block to write.
    if (!m_view.blocks.empty() && !os::isFolder(m_outputFolder))
        os::createFolder(m_outputFolder);
    for (int i = 0; i < static_cast<int>(m_view.blocks.size()); ++i) {
        const std::string path =
            m_outputFolder + "/" +
            pictureName(CKQBlk::GetBlkRecName(m_view.blocks[static_cast<std::size_t>(i)])) + ".bmp";
        const std::optional<gfx::Image> image = CellPicture(i);
        CPicture picture;
        // A missing image skips both calls, and either failing call marks the file as not written.
        const bool written =
            image && picture.SetPicture(gfx::makeHandle<gfx::Bitmap>(*image)) && picture.Save(path);
        // Only the first path that failed is kept and reported.
        if (!written && failed.empty())
            failed = path;
    }
    // CellPicture may have left the view on a later page, so it goes back to the first.
    m_view.DisplayOnePage(0);
    ui::messageBox(failed.empty() ? std::string(kDone) : kPictureNotWritten + failed);
    if (!failed.empty())
        cad::CommandStack::instance().failCommand();
}

ui::LResult DLGBMPOUT::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    if (message == ui::WmCommand && ui::hiWord(wParam) == ui::BnClicked && ui::loWord(wParam) == kExport) {
        Export();
        return 0;
    }
    return Dialog::windowProc(message, wParam, lParam);
}

void FMOutBmp() {
    const os::ResourceScope resources(
        VossikResourcesWith(DLGBMPOUT::kTemplateId, &blockPictureDialogTemplate));
    DLGBMPOUT dialog;
    dialog.doModal();
}
