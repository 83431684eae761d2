/*
 * Runs the layer-colour dialog. The constructor rebuilds the stored default-colour table from the
 * drawing's layers and saves it. onInitDialog lays a grid over the frame control and fills it with
 * one row per layer, and the button handlers recolour ticked rows or save edited defaults. Grid
 * row r stands for m_layers[r-1] and m_defaults row r-1, because row 0 holds the headers. OK
 * copies the chosen mode, object colour and each grid row's name and colour into the public
 * fields, which hold the dialog's choice only after OK.
 */
#include "app/tools/CDLGEntco.h"

#include "entities/GridOverFrame.h"

#include "config/KQdbDef.h"
#include "services/FGridDataSet.h"
#include "toolkit/KQGridARX.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQT.h"

#include "hostapp/session/DocumentManager.h"
#include "os/NumberText.h"
#include "ui/MessageBox.h"
#include "ui/controls/Button.h"
#include "ui/dc/Color.h"

namespace {

// Indexed by the Column enum, so the order must stay Name, Ticked, Colour, DefaultColour.
const char* const kHeaders[CDLGEntco::Columns] = {"名称", "修改", "颜色", "默认颜色"};
const int kColumnWidths[CDLGEntco::Columns] = {200, 40, 60, 60};
// The colour the objects of the selection mode take, kept in the small settings.
constexpr const char* kColourSection = "DEF";
constexpr const char* kColourKey = "DEFCO";
// Passed as the first argument of ini_DEFString at dialog start; the parsed value seeds both
// colour combos.
constexpr const char* kDefaultColour = "9";
// The background of the grid's non-fixed cells in table mode, and the grey they take in the other
// modes.
const ui::ColorRef kEnabledGrid = ui::rgb(255, 255, 255);
const ui::ColorRef kDisabledGrid = ui::rgb(0xAD, 0xAD, 0xAD);

// The default colour stored for the layer's exact name, else its current colour.
std::string defaultColourOf(const layerdata& layer, const KQGrid& stored) {
    // A linear search for each layer, so building the table is quadratic in the layer count; if a
    // name is stored twice, the first row wins.
    for (int row = 0; row < stored.GetRowS(); ++row)
        if (stored.GetData(row, 0) == layer.name)
            return stored.GetData(row, 1);
    // Stored as decimal text, so colour 7 becomes "7".
    return KQT::int2str(layer.colour);
}

} // namespace

// The grid frame static and the tree view share the rectangle (7,7,250,216), and the grid is later
// created over the frame. Group boxes use id -1 because no code addresses them.
ui::DialogTemplate entityColourDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    // WsGroup on kByTable starts the radio group, so the three mode buttons act as one set up to
    // the next WsGroup on the second group box.
    const unsigned radio = tab | unsigned{ui::BsAutoRadioButton};
    const unsigned check = tab | unsigned{ui::BsAutoCheckBox};
    // Owner-drawn fixed drop-down lists with strings, which the ColorComboBox members take over
    // through subclassDlgItem.
    const unsigned colourCombo = tab | ui::CbsDropDownList | ui::CbsOwnerDrawFixed | ui::CbsHasStrings;
    using C = CDLGEntco;
    return {
        "对象颜色设置",
        ui::rectAt(0, 0, 398, 230),
        ui::WsPopup | ui::WsCaption,
        {{C::kGridFrame, ui::kStaticKind, "", ui::rectAt(7, 7, 250, 216), 0},
         {-1, ui::kButtonKind, "模式设置", ui::rectAt(264, 7, 127, 52), unsigned{ui::BsGroupBox}},
         {C::kByTable, ui::kButtonKind, "根据表去设置图层颜色", ui::rectAt(270, 19, 115, 10),
          radio | ui::WsGroup},
         {C::kByLayerMode, ui::kButtonKind, "根据图层设置对象随层", ui::rectAt(270, 31, 115, 10), radio,
          true},
         {C::kBySelection, ui::kButtonKind, "根据当前选择对象修改颜色", ui::rectAt(270, 43, 115, 10), radio},
         {-1, ui::kButtonKind, "图层表操作", ui::rectAt(264, 64, 127, 104),
          unsigned{ui::BsGroupBox} | ui::WsGroup},
         {-1, ui::kStaticKind, "颜色", ui::rectAt(270, 78, 24, 10), 0},
         {C::kLayerColour, "combobox", "", ui::rectAt(298, 76, 87, 100), colourCombo},
         {C::kTickAll, ui::kButtonKind, "全选", ui::rectAt(270, 94, 55, 14), tab},
         {C::kTickNone, ui::kButtonKind, "全不选", ui::rectAt(330, 94, 55, 14), tab},
         {C::kColourTicked, ui::kButtonKind, "批量图层颜色", ui::rectAt(270, 112, 115, 14), tab},
         {C::kDefaultsToTicked, ui::kButtonKind, "恢复图层为默认颜色", ui::rectAt(270, 130, 115, 14), tab},
         {C::kSaveDefaults, ui::kButtonKind, "更新图层默认信息到文件", ui::rectAt(270, 148, 115, 14), tab},
         {C::kSetByLayer, ui::kButtonKind, "并设置对象颜色为随层", ui::rectAt(270, 172, 115, 10), check},
         {C::kKeepTextColours, ui::kButtonKind, "文字的颜色不修改", ui::rectAt(270, 186, 115, 10), check},
         {C::kObjectColour, "combobox", "", ui::rectAt(270, 200, 115, 100), colourCombo},
         {C::kTree, "SysTreeView32", "", ui::rectAt(7, 7, 250, 216), tab, true},
         {ui::IdOk, ui::kButtonKind, "确定", ui::rectAt(282, 216, 50, 14),
          tab | unsigned{ui::BsDefPushButton}},
         {ui::IdCancel, ui::kButtonKind, "取消", ui::rectAt(338, 216, 50, 14), tab}}};
}

CDLGEntco::CDLGEntco(ui::Window* parent) : Dialog(kTemplateId, parent) {
    KQLayer::GetAllLayerdata(m_layers, cad::DocumentManager::instance().workingDatabase());
    KQGrid stored;
    KQGridARX::open(kDefaultLayerColourTable, stored);
    // Sizes the table to one row per current layer, so rows of layers no longer in the drawing are
    // dropped.
    m_defaults.SetNum(static_cast<int>(m_layers.size()), 2);
    for (std::size_t k = 0; k < m_layers.size(); ++k) {
        const int row = static_cast<int>(k);
        m_defaults.SetData(row, 0, m_layers[k].name);
        m_defaults.SetData(row, 1, defaultColourOf(m_layers[k], stored));
    }
    // With layers "0" and "A" and a stored row ("A","3"), the saved table is ("0", current colour
    // of "0") and ("A","3").
    KQGridARX::Save(kDefaultLayerColourTable, m_defaults);
}

CDLGEntco::~CDLGEntco() = default;

bool CDLGEntco::onInitDialog() {
    // The selection mode starts checked, matching enableMode below.
    checkRadioButton(kByTable, kBySelection, kBySelection);
    // m_grid must exist before fillGrid and enableMode, which dereference it.
    m_grid = gridOverFrame(*this, kGridFrame, kGrid, kBorderedGridStyle);
    fillGrid();
    // The same stored colour seeds both the object combo and the layer combo.
    const int colour = os::parseInt(KQdbDef::ini_DEFString(kDefaultColour, kColourKey, kColourSection));
    subclassDlgItem(kObjectColour, m_objectColour);
    m_objectColour.setCurrentColor(colour);
    // ByBlock and ByLayer entries are turned off for the layer combo only, before it is
    // subclassed; the object combo keeps them.
    m_layerColour.setUseByBlock(false);
    m_layerColour.setUseByLayer(false);
    subclassDlgItem(kLayerColour, m_layerColour);
    m_layerColour.setCurrentColor(colour);
    // Greys out the table controls and grid cells until the user picks the table mode.
    enableMode(SelectionMode);
    return Dialog::onInitDialog();
}

void CDLGEntco::fillGrid() {
    ui::Grid* grid = m_grid.get();
    grid->setEditable(true);
    grid->enableDragAndDrop(true);
    // One extra row for the headers.
    grid->setRowCount(static_cast<int>(m_layers.size()) + 1);
    grid->setColumnCount(Columns);
    grid->setFixedRowCount(1);
    grid->setFixedColumnCount(1);
    for (int col = 0; col < Columns; ++col) {
        FGridDataSet::SetStr(grid, 0, col, std::string(kHeaders[col]));
        grid->setColumnWidth(col, kColumnWidths[col]);
    }
    for (std::size_t k = 0; k < m_layers.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        FGridDataSet::SetStr(grid, row, Name, m_layers[k].name);
        // Every layer starts ticked.
        FGridDataSet::SetCheck(grid, row, Ticked, true);
        FGridDataSet::SetColor(grid, row, Colour, m_layers[k].colour, false);
        int defaultColour = 0;
        // Row row-1 of m_defaults matches this grid row; its text is read as an int.
        m_defaults.GetData(row - 1, 1, defaultColour);
        FGridDataSet::SetColor(grid, row, DefaultColour, defaultColour, false);
    }
}

void CDLGEntco::enableMode(int mode) {
    const bool table = mode == TableMode;
    for (int id :
         {kGrid, kTickAll, kTickNone, kLayerColour, kColourTicked, kTree, kDefaultsToTicked, kSetByLayer})
        if (ui::Window* control = child(id))
            control->enableWindow(table);
    if (ui::Window* control = child(kObjectColour))
        control->enableWindow(!table);
    ui::Grid* grid = m_grid.get();
    // Only non-fixed cells are recoloured, so the header row and the name column keep their look.
    for (int row = grid->fixedRowCount(); row < grid->rowCount(); ++row)
        for (int col = grid->fixedColumnCount(); col < grid->columnCount(); ++col)
            grid->setItemBkColour(row, col, table ? kEnabledGrid : kDisabledGrid);
    grid->invalidate();
}

void CDLGEntco::tickAll(bool ticked) {
    // Starts at row 1 to skip the headers.
    for (int row = 1; row < m_grid->rowCount(); ++row)
        FGridDataSet::SetCheck(m_grid.get(), row, Ticked, ticked);
    m_grid->invalidate();
}

// colourOf receives the grid row; the batch-colour button ignores it, while the restore-defaults
// button reads that row's default-colour cell.
template <class ColourOf> void CDLGEntco::colourTicked(ColourOf colourOf) {
    ui::Grid* grid = m_grid.get();
    for (int row = 1; row < grid->rowCount(); ++row)
        if (FGridDataSet::GetCheck(grid, row, Ticked))
            FGridDataSet::SetColor(grid, row, Colour, colourOf(row), false);
    grid->invalidate();
}

void CDLGEntco::saveDefaults() {
    // Commits an in-place cell edit before the cells are read.
    m_grid->endEditing();
    // Nothing is saved unless the user answers Yes.
    if (ui::messageBox("是否要更新图层的颜色信息到文件?", {}, ui::Buttons::YesNo, ui::Icon::Question) !=
        ui::Answer::Yes)
        return;
    // Grid row r writes row r-1 of m_defaults.
    for (int row = 1; row < m_grid->rowCount(); ++row)
        m_defaults.SetData(row - 1, 1, FGridDataSet::GetColor(m_grid.get(), row, DefaultColour));
    KQGridARX::Save(kDefaultLayerColourTable, m_defaults);
    ui::messageBox("保存成功!");
}

void CDLGEntco::onOK() {
    m_grid->endEditing();
    // kByLayerMode checked gives HiddenMode; with neither checked, the result is SelectionMode.
    m_mode = isDlgButtonChecked(kByTable)       ? TableMode
             : isDlgButtonChecked(kByLayerMode) ? HiddenMode
                                                : SelectionMode;
    // In the selection mode, objects are never set by layer, whatever the check box shows.
    m_byLayer = m_mode != SelectionMode && isDlgButtonChecked(kSetByLayer);
    m_colour = m_objectColour.currentColor();
    // The object colour is remembered for next time in every mode.
    KQdbDef::ini_SETString(KQT::int2str(m_colour), kColourKey, kColourSection);
    m_withTexts = !isDlgButtonChecked(kKeepTextColours);
    // m_layers is replaced by the grid rows in grid order, carrying only name and colour.
    m_layers.clear();
    for (int row = 1; row < m_grid->rowCount(); ++row)
        m_layers.push_back({FGridDataSet::GetColor(m_grid.get(), row, Colour),
                            FGridDataSet::GetStr(m_grid.get(), row, Name)});
    Dialog::onOK();
}

ui::LResult CDLGEntco::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    // Only button clicks are handled here; every other message goes to the base.
    if (message != ui::WmCommand || ui::hiWord(wParam) != ui::BnClicked)
        return Dialog::windowProc(message, wParam, lParam);
    // Clicks on kByLayerMode fall to the default branch, so choosing it changes no controls.
    switch (ui::loWord(wParam)) {
    case kByTable:
        enableMode(TableMode);
        return 0;
    case kBySelection:
        enableMode(SelectionMode);
        return 0;
    case kTickAll:
        tickAll(true);
        return 0;
    case kTickNone:
        tickAll(false);
        return 0;
    case kColourTicked:
        colourTicked([this](int) { return m_layerColour.currentColor(); });
        return 0;
    case kDefaultsToTicked:
        colourTicked([this](int row) { return FGridDataSet::GetColor(m_grid.get(), row, DefaultColour); });
        return 0;
    case kSaveDefaults:
        saveDefaults();
        return 0;
    default:
        return Dialog::windowProc(message, wParam, lParam);
    }
}
