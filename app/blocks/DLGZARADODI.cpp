/*
 * Edits the configuration store's systems and blocks through a tree and a two-column grid.
 * onInitDialog lists the library's block names; when there are none, it stops with a command-line
 * message and leaves the tree empty. Otherwise it reconciles the store's block records with those
 * names and fills the tree with systems at the root and blocks under them, each item's data being
 * an index into its records. A selection change first writes the previous item's grid back with
 * ApplyGrid, then builds a fresh grid and shows the new item. save walks the tree to set each
 * block's system and writes the tables; the remaining buttons open the laying-method dialog, the
 * picture export, or the count workbook import and export.
 */
#include "app/blocks/DLGZARADODI.h"

#include "app/blocks/BlockConfiguration.h"
#include "app/blocks/BlockCountWorkbook.h"
#include "app/blocks/BlockLibrary.h"
#include "app/blocks/DLGBMPOUT.h"
#include "app/blocks/DLGFsMode.h"
#include "app/core/VossikResources.h"

#include "entities/GridOverFrame.h"

#include "config/CKQPath.h"
#include "config/DbBase.h"
#include "services/CExcelWriter.h"
#include "services/CPicture.h"
#include "services/FGridDataSet.h"
#include "services/LinetypeNames.h"
#include "toolkit/CKQBlk.h"

#include "gfx/PngFile.h"
#include "os/Gbk.h"
#include "os/Resources.h"
#include "shared/CommandLine.h"
#include "ui/controls/Button.h"
#include "ui/dialog/FileDialog.h"

namespace {

constexpr const char* kCatchAllSystem = "其他";
// The colour of the scaled picture that the button treats as transparent.
constexpr ui::ColorRef kTransparent = ui::rgb(255, 255, 255);

// The system grid: rows 3 to 5 are editable.
enum SystemRow { SystemHeader, SystemName, SystemAbbreviation, LayerName, Colour, Linetype, SystemRows };
// The header, system name and abbreviation rows are fixed, though ApplyGrid still reads the name
// and abbreviation back.
constexpr int kSystemFixedRows = 3;
const char* const kSystemLabels[SystemRows] = {"名称", "系统名称", "系统简称", "图层名称", "颜色", "线型"};

// The block grid: rows 2 to 8 are editable, only the wall setting and the counting fields are kept.
enum BlockRow {
    BlockHeader,
    BlockName,
    BlockSystem,
    WallMode,
    CountName,
    Unit,
    Installation,
    WiringNote,
    LayingMethod,
    BlockRows
};
// The header and block-name rows are fixed; the block name shown is the counting record's.
constexpr int kBlockFixedRows = 2;
const char* const kBlockLabels[BlockRows] = {"名称", "块名称",   "所属系统",       "靠墙设置",    "统计名称",
                                             "单位", "安装方法", "配线及配管说明", "管线敷设方式"};

// The second byte of the layer name against the first of the block name, in the code page the
// names were made for.
bool layerMatchesBlock(const std::string& layerName, const std::string& blockName) {
    const std::string layer = os::utf8ToGbk(layerName);
    const std::string block = os::utf8ToGbk(blockName);
    // An empty block name or a layer name shorter than two bytes after conversion never matches.
    return layer.size() >= 2 && !block.empty() && layer[1] == block[0];
}

} // namespace

ui::DialogTemplate blockConfigurationDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    return {"图块配置",
            ui::rectAt(0, 0, 480, 300),
            ui::WsPopup | ui::WsCaption,
            {{DLGZARADODI::kTree, "SysTreeView32", "", ui::rectAt(7, 7, 150, 262),
              tab | ui::TvsHasButtons | ui::TvsHasLines | ui::TvsLinesAtRoot | ui::TvsShowSelAlways},
             {DLGZARADODI::kPicture, ui::kButtonKind, "",
              ui::rectAt(165, 7, DLGZARADODI::kPictureSize, DLGZARADODI::kPictureSize), tab},
             {DLGZARADODI::kGridFrame, ui::kStaticKind, "", ui::rectAt(300, 7, 173, 262), 0},
             {DLGZARADODI::kSave, ui::kButtonKind, "保存数据", ui::rectAt(7, 277, 50, 14), tab},
             {DLGZARADODI::kLayingMethods, ui::kButtonKind, "敷设方式表", ui::rectAt(62, 277, 50, 14), tab},
             {DLGZARADODI::kBlockPictures, ui::kButtonKind, "生成图块表", ui::rectAt(117, 277, 50, 14),
              tab | ui::WsDisabled},
             {DLGZARADODI::kImport, ui::kButtonKind, "导入图块配置表", ui::rectAt(172, 277, 70, 14), tab},
             {DLGZARADODI::kExport, ui::kButtonKind, "输出图块配置表", ui::rectAt(247, 277, 70, 14), tab},
             {ui::IdOk, ui::kButtonKind, "确定", ui::rectAt(371, 277, 48, 14),
              tab | unsigned{ui::BsDefPushButton}},
             {ui::IdCancel, ui::kButtonKind, "取消", ui::rectAt(425, 277, 48, 14), tab}}};
}

DLGZARADODI::DLGZARADODI()
    : Dialog(kTemplateId, nullptr),
      m_linetypes(trelmo::services::linetypeNames(CKQPath::PathApp() + "acad.lin")) {}

DLGZARADODI::~DLGZARADODI() = default;

bool DLGZARADODI::onInitDialog() {
    subclassDlgItem(kTree, m_tree);
    subclassDlgItem(kPicture, m_picture);
    const bool result = Dialog::onInitDialog();
    if (CKQBlk::GetAllBLKname(BlockLibraryPath(), m_libraryNames) < 1) {
        shared::CommandLine::instance().print("\n没有找块文件");
        return result;
    }
    // Reconciling before the tree is filled keeps the indexes stored in the items in step with the
    // records they name.
    ReconcileBlocksWithLibrary(m_libraryNames);
    fillTree();
    return result;
}

void DLGZARADODI::fillTree() {
    DbBase& store = *DbBase::instance();
    const std::vector<Blayerdata>& systems = store.systemLayers.records;
    ui::TreeItem catchAll = 0;
    for (std::size_t s = 0; s < systems.size(); ++s) {
        const ui::TreeItem item = m_tree.insertItem(systems[s].LSYNAME);
        // A system item's data is its index in systemLayers.records.
        m_tree.setItemData(item, s);
        m_systemItems.push_back(item);
        if (systems[s].LSYNAME == kCatchAllSystem)
            catchAll = item;
    }
    // Without a system for the rest, the rest goes to the last system.
    if (!catchAll && !m_systemItems.empty())
        catchAll = m_systemItems.back();
    const std::vector<EntDB>& blocks = store.blocks.records;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        // The first system whose layer name matches wins; otherwise the block goes to the
        // catch-all item.
        const ui::TreeItem parent = parentOf(blocks[b].BBNAME, catchAll);
        if (!parent)
            continue;
        // A block item's data is its index in blocks.records.
        m_tree.setItemData(m_tree.insertItem(blocks[b].BBNAME, parent), b);
    }
}

ui::TreeItem DLGZARADODI::parentOf(const std::string& blockName, ui::TreeItem catchAll) const {
    const std::vector<Blayerdata>& systems = DbBase::instance()->systemLayers.records;
    for (const ui::TreeItem item : m_systemItems)
        if (layerMatchesBlock(systems[m_tree.itemData(item)].LNAME, blockName))
            return item;
    return catchAll;
}

void DLGZARADODI::onSelectionChanged() {
    const ui::TreeItem item = m_tree.caretItem();
    if (!item)
        return;
    // The grid is written back before m_selected moves, so the edits reach the item that was
    // showing and not the new one.
    ApplyGrid();
    m_selected = item;
    // The previous grid window is destroyed and a new one is built for each selection.
    if (m_grid)
        m_grid->destroyWindow();
    m_grid = gridOverFrame(*this, kGridFrame, kGrid, kBorderedGridStyle);
    m_grid->setEditable(true);
    const int index = static_cast<int>(m_tree.itemData(item));
    // Only block items have a parent, so a parent decides which grid and record kind the index
    // refers to.
    if (m_tree.parentItem(item))
        showBlockGrid(index);
    else
        showSystemGrid(index);
    for (int col = 0; col < m_grid->columnCount(); ++col)
        m_grid->autoSizeColumn(col);
}

void DLGZARADODI::showSystemGrid(int system) {
    const Blayerdata& record = DbBase::instance()->systemLayers.records[static_cast<std::size_t>(system)];
    ui::Grid* grid = m_grid.get();
    grid->setRowCount(SystemRows);
    grid->setColumnCount(2);
    grid->setFixedRowCount(kSystemFixedRows);
    grid->setFixedColumnCount(1);
    for (int row = 0; row < SystemRows; ++row)
        FGridDataSet::SetStr(grid, row, 0, std::string(kSystemLabels[row]));
    FGridDataSet::SetStr(grid, SystemHeader, 1, std::string("值"));
    FGridDataSet::SetStr(grid, SystemName, 1, record.LSYNAME);
    FGridDataSet::SetStr(grid, SystemAbbreviation, 1, record.LSYJC);
    FGridDataSet::SetStr(grid, LayerName, 1, record.LNAME);
    FGridDataSet::SetColor(grid, Colour, 1, record.LCO, true);
    FGridDataSet::SetList(grid, Linetype, 1, record.LLINETYPE, m_linetypes, true);
}

void DLGZARADODI::showBlockGrid(int block) {
    DbBase& store = *DbBase::instance();
    const EntDB& record = store.blocks.records[static_cast<std::size_t>(block)];
    const auto count = store.GetCountBLKdata(record.BBNAME);
    ui::Grid* grid = m_grid.get();
    grid->setRowCount(BlockRows);
    grid->setColumnCount(2);
    grid->setFixedRowCount(kBlockFixedRows);
    grid->setFixedColumnCount(1);
    for (int row = 0; row < BlockRows; ++row)
        if (row != BlockName || count)
            FGridDataSet::SetStr(grid, row, 0, std::string(kBlockLabels[row]));
    FGridDataSet::SetStr(grid, BlockHeader, 1, std::string("值"));
    FGridDataSet::SetStr(grid, BlockSystem, 1, store.Getsysname(record.BSYJC));
    FGridDataSet::SetList(grid, WallMode, 1, WallModeName(record.BMOVEQ), WallModeNames(), true);
    if (count) {
        FGridDataSet::SetStr(grid, BlockName, 1, count->BBNAME);
        int row = CountName;
        // Fields fill the rows from CountName downwards, one row per field, in the order
        // CountSheetFields gives them; ApplyGrid reads them back in the same order.
        for (std::string* field : CountSheetFields(*count))
            FGridDataSet::SetStr(grid, row++, 1, *field);
    }
    showPicture(record.BBNAME);
}

void DLGZARADODI::showPicture(const std::string& blockName) {
    CPicture picture;
    gfx::BitmapHandle bitmap;
    // The bitmap is replaced only when the picture file loads, yields a bitmap and scales to the
    // button's size; the tooltip is set either way.
    if (picture.Load(BlockPicturePath(blockName)) && picture.GetBitmap(bitmap) && bitmap)
        if (const auto shown = gfx::scaled(bitmap->image, kPictureSize, kPictureSize))
            m_picture.setBitmap(*shown, kTransparent);
    m_picture.setTooltipText(blockName);
}

void DLGZARADODI::ApplyGrid() {
    // Nothing is stored before the first selection has built a grid.
    if (!m_grid || !m_selected)
        return;
    m_grid->endEditing();
    DbBase& store = *DbBase::instance();
    ui::Grid* grid = m_grid.get();
    const auto index = static_cast<std::size_t>(m_tree.itemData(m_selected));
    const ui::TreeItem parent = m_tree.parentItem(m_selected);
    // A root item is a system, and its whole grid goes back into that system record.
    if (!parent) {
        Blayerdata& system = store.systemLayers.records[index];
        system.LSYNAME = FGridDataSet::GetStr(grid, SystemName, 1);
        system.LSYJC = FGridDataSet::GetStr(grid, SystemAbbreviation, 1);
        system.LNAME = FGridDataSet::GetStr(grid, LayerName, 1);
        system.LCO = FGridDataSet::GetColor(grid, Colour, 1);
        system.LLINETYPE = FGridDataSet::GetStr(grid, Linetype, 1);
        return;
    }
    EntDB& block = store.blocks.records[index];
    // The block's system comes from its parent in the tree; the system row shown in its grid is
    // never read back.
    block.BSYJC = store.systemLayers.records[static_cast<std::size_t>(m_tree.itemData(parent))].LSYJC;
    block.BMOVEQ = WallModeSetting(FGridDataSet::GetStr(grid, WallMode, 1));
    // Counting fields are written back only when the block has a counting record.
    if (const auto count = store.GetCountBLKdata(block.BBNAME)) {
        int row = CountName;
        for (std::string* field : CountSheetFields(*count))
            *field = FGridDataSet::GetStr(grid, row++, 1);
    }
}

void DLGZARADODI::save() {
    ApplyGrid();
    DbBase& store = *DbBase::instance();
    for (const ui::TreeItem systemItem : m_systemItems) {
        const std::string abbreviation =
            store.systemLayers.records[static_cast<std::size_t>(m_tree.itemData(systemItem))].LSYJC;
        for (ui::TreeItem child = m_tree.childItem(systemItem); child;
             child = m_tree.nextSiblingItem(child)) {
            const std::string name = m_tree.itemText(child);
            // A listed name that already has a record only gets its parent's abbreviation; a name
            // without one gets a new record holding just its name and abbreviation.
            if (auto block = store.GetBLKdata(name)) {
                block->BSYJC = abbreviation;
                continue;
            }
            EntDB added;
            added.BBNAME = name;
            added.BSYJC = abbreviation;
            store.blocks.records.push_back(std::move(added));
        }
    }
    // The tables are written only after the shown grid and the tree's system assignments have
    // reached the store.
    SaveBlockTables();
}

void DLGZARADODI::importCounts() {
    // The chooser opens a file and lists ".xls" files; the import runs only on OK.
    ui::FileDialog chooser(true, "", "", 0, "Excel File|*.xls|", this);
    if (chooser.doModal() == ui::IdOk)
        ImportBlockCounts(chooser.pathName());
}

void DLGZARADODI::exportCounts() {
    std::vector<CKQExcelData> sheets{BlockCountSheet()};
    WriteExceldata(sheets);
}

ui::LResult DLGZARADODI::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    if (message == ui::WmCommand && ui::hiWord(wParam) == ui::BnClicked) {
        switch (ui::loWord(wParam)) {
        case kSave:
            save();
            return 0;
        case kLayingMethods: {
            DLGFsMode methods(this);
            methods.doModal();
            return 0;
        }
        case kBlockPictures:
            FMOutBmp();
            return 0;
        case kImport:
            importCounts();
            return 0;
        case kExport:
            exportCounts();
            return 0;
        default:
            break;
        }
    }
    if (message == ui::WmNotify) {
        // For this message lParam carries the notification header, which is checked for null
        // before it is read.
        const auto* header = reinterpret_cast<const ui::NotifyHeader*>(lParam);
        if (header && header->idFrom == kTree && header->code == ui::TvnSelChanged) {
            onSelectionChanged();
            return 0;
        }
    }
    return Dialog::windowProc(message, wParam, lParam);
}

void ZARADODI() {
    // This call's result is discarded, unlike the next one's, whose scope is kept until the dialog
    // returns.
    VossikResourcesWith(DLGFsMode::kTemplateId, &layingMethodDialogTemplate);
    const os::ResourceScope resources(
        VossikResourcesWith(DLGZARADODI::kTemplateId, &blockConfigurationDialogTemplate));
    DLGZARADODI dialog;
    dialog.doModal();
}
