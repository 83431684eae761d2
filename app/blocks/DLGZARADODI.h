#pragma once
// Command ZARADODI and its dialog "图块配置": the systems of the configuration store in a tree, each
// with the library blocks whose names begin with the second character of its layer name (the
// others under "其他", or the last system when none has that name). Selecting a system shows its
// name, abbreviation, layer, colour and line type; selecting a block shows its counting data, its
// wall setting and its picture. Edits reach the store's records when the selection moves on;
// "保存数据" gives every listed block its parent system and writes the block and counting tables.
// Opening it drops the records of blocks the library lacks at once and adds records for the new
// ones; OK and Cancel write nothing.

#include "cad/Vocabulary.h"
#include "ui/controls/BitmapButton.h"
#include "ui/controls/TreeControl.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"
#include "ui/grid/Grid.h"

#include <memory>

class DLGZARADODI : public ui::Dialog {
public:
    static constexpr int kTemplateId = 202;
    static constexpr int kTree = 206;
    static constexpr int kPicture = 202;
    static constexpr int kGridFrame = 204;
    static constexpr int kGrid = 2041;
    static constexpr int kSave = 200;
    static constexpr int kLayingMethods = 203;
    static constexpr int kBlockPictures = 205;
    static constexpr int kImport = 243;
    static constexpr int kExport = 244;
    // The side of the block's picture in pixels.
    static constexpr int kPictureSize = 128;

    // Reads the line types the system grid offers.
    DLGZARADODI();
    ~DLGZARADODI() override;

    // "Continuous", then the names the application folder's "acad.lin" defines.
    cad::StringArray m_linetypes;
    // The named blocks of the library drawing.
    cad::StringArray m_libraryNames;

protected:
    bool onInitDialog() override;
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    void fillTree();
    // The system item a block of that name is listed under.
    ui::TreeItem parentOf(const std::string& blockName, ui::TreeItem catchAll) const;
    void onSelectionChanged();
    void showSystemGrid(int system);
    void showBlockGrid(int block);
    void showPicture(const std::string& blockName);
    // Stores the shown grid into the selected item's record.
    void ApplyGrid();
    void save();
    void importCounts();
    void exportCounts();

    ui::TreeControl m_tree{ui::Window::Deferred{}};
    ui::BitmapButton m_picture{ui::Window::Deferred{}};
    std::vector<ui::TreeItem> m_systemItems;
    ui::TreeItem m_selected = 0;
    std::unique_ptr<ui::Grid> m_grid;
};

ui::DialogTemplate blockConfigurationDialogTemplate();

// Command ZARADODI: with the module's resources current, runs the dialog.
void ZARADODI();
