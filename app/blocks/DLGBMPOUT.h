#pragma once
// Command FMOutBmp and its dialog "图块输出图片": the blocks of the project's library drawing in a
// paged view of 32 x 32 pixel cells, and "输出", which writes each block as its cell shows it to
// "blkbmp/NAME.bmp" of the project folder (every "*" of a name as "#"), making the folder when it
// is missing. Each picture is the view's own rendering of the block's cell, page by page, so a
// block on a later page, or a dialog under another window, gives the same picture. "输出成功" is
// said only when every file was written; an unreadable library says "没有找块文件", a file that
// cannot be written is named and fails the command.

#include "services/CBlockView.h"

#include "cad/Database.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"

#include <memory>
#include <optional>
#include <string>

class DLGBMPOUT : public ui::Dialog {
public:
    static constexpr int kTemplateId = 214;
    static constexpr int kExport = 200;
    // The frame the block view takes over.
    static constexpr int kViewFrame = 237;
    // A cell's side in pixels.
    static constexpr int kCellSize = 32;

    DLGBMPOUT();
    ~DLGBMPOUT() override;

    // The 32 x 32 picture of the view's block i, rendered on the page that holds it; nothing for an
    // index past the view's blocks.
    std::optional<gfx::Image> CellPicture(int block);
    // Writes every block's picture and tells the user how it went.
    void Export();

    CBlockView m_view;
    std::string m_libraryPath;
    std::string m_outputFolder;

protected:
    bool onInitDialog() override;
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    // Sizes the view's matrix to whole cells of its client area.
    void sizeMatrix();

    // The library drawing, read at initialisation; null before and when it does not read.
    std::unique_ptr<cad::Database> m_library;
    bool m_libraryRead = false;
};

ui::DialogTemplate blockPictureDialogTemplate();

// Command FMOutBmp (no command scope), also the block configuration dialog's "生成图块表": with the
// module's resources current, runs the dialog.
void FMOutBmp();
