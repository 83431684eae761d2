#pragma once
// "PDS设置对话框": the designer chooses the diagram's workbook, loads its IDF numbers into the first
// of four lists, drags them into up to four columns (top of a list is top of the column), and sets
// alignment, head blocks and the gap between columns. It writes nothing to the drawing; on OK its
// table holds the shown columns for the builder.

#include "app/diagram/CPdsTable.h"

#include "services/CInterDragListBox.h"

#include "ui/controls/ComboBox.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"

#include <array>

class DLGPDSsel : public ui::Dialog {
public:
    static constexpr int kTemplateId = 216;
    static constexpr int kAlignTop = 206;
    static constexpr int kAlignBottom = 207;
    static constexpr int kTitle = 214;
    static constexpr int kOpen = 227;
    static constexpr int kLoad = 228;
    static constexpr int kPath = 234;
    static constexpr int kGap = 235;
    static constexpr std::array<int, 4> kLists = {23122, 231, 232, 233};
    static constexpr std::array<int, 4> kShows = {223, 224, 225, 226};
    static constexpr std::array<int, 4> kMirrors = {254, 255, 256, 257};

    explicit DLGPDSsel(ui::Window* parent = nullptr);

    CPdsTable m_table;
    // The gap combo and the four column lists keep what the user left in them after the dialog.
    ui::ComboBox m_gap{ui::Window::Deferred{}};
    std::array<CInterDragListBox, 4> m_lists{
        CInterDragListBox{ui::Window::Deferred{}}, CInterDragListBox{ui::Window::Deferred{}},
        CInterDragListBox{ui::Window::Deferred{}}, CInterDragListBox{ui::Window::Deferred{}}};

protected:
    bool onInitDialog() override;
    void onOK() override;
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    // "打开": a workbook chosen into the path box; nothing is read yet.
    void OnOpen();
    // "加载": the workbook of the path box read again, its IDF numbers into the first list.
    void OnLoad();
};

ui::DialogTemplate pdsDialogTemplate();
