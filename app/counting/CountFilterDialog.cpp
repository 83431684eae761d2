/*
 * Builds the count filter. The constructor drops ignored references and groups the rest, and
 * onInitDialog shows one grid row per group under the header, so grid row r stands for
 * m_rows[r-1]. The three buttons change m_rows, m_ids and the grid together so that pairing holds.
 * On "确定" FilterCountBlocks copies m_ids back, and the ignore list that "删除选中的行" grows is saved
 * when the dialog is destroyed.
 */
#include "app/counting/CountFilterDialog.h"

#include "app/blocks/BlockPictures.h"
#include "app/blocks/IgnoreTable.h"
#include "app/core/VossikResources.h"

#include "entities/GridOverFrame.h"
#include "entities/trays/facades/CKQRef.h"

#include "services/FGridDataSet.h"
#include "toolkit/CKQGeo.h"
#include "toolkit/KQGridARX.h"
#include "toolkit/KQLayer.h"

#include "hostapp/session/DocumentManager.h"
#include "os/CleanupFailure.h"
#include "os/Resources.h"
#include "ui/controls/Button.h"

#include <algorithm>

namespace {

// One header per column, in the order of the Column enum, which sizes the array.
const char* const kHeaders[DLGSSGet::Columns] = {"序号", "块名", "数量", "图层", "图片"};
constexpr int kIconSize = 32;

bool isAnonymous(const FilterRow& group) {
    return group.name.find('*') != std::string::npos;
}

} // namespace

ui::DialogTemplate countFilterDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    return {"统计过滤",
            ui::rectAt(0, 0, 417, 222),
            ui::WsPopup | ui::WsCaption,
            {{DLGSSGet::kGridFrame, ui::kStaticKind, "", ui::rectAt(7, 7, 403, 170), 0},
             {DLGSSGet::kDeleteSelected, ui::kButtonKind, "删除选中的行", ui::rectAt(7, 182, 60, 14), tab},
             {DLGSSGet::kDeleteAnonymous, ui::kButtonKind, "删除无名块", ui::rectAt(71, 182, 60, 14), tab},
             {DLGSSGet::kSortByLayer, ui::kButtonKind, "按图层排序", ui::rectAt(135, 182, 60, 14), tab},
             {-1, ui::kStaticKind, "    如果没有图片，请退出在命令行输入KQBICON,再选择图块",
              ui::rectAt(7, 201, 280, 14), 0},
             {ui::IdOk, ui::kButtonKind, "确定", ui::rectAt(296, 182, 54, 14),
              tab | unsigned{ui::BsDefPushButton}},
             {ui::IdCancel, ui::kButtonKind, "取消", ui::rectAt(356, 182, 54, 14), tab}}};
}

DLGSSGet::DLGSSGet(const cad::ObjectIdArray& ids) : Dialog(kTemplateId) {
    KQGridARX::open(kIgnoreTable, m_ignored);
    for (const cad::ObjectId id : ids)
        if (CKQGeo::FindInArr(CKQRef::GetBlkRefName(id), m_ignored) < 0)
            m_ids.push_back(id);
    // Groups are found by a linear search over those made so far, so they keep the order of their
    // first references; a later reference with the same name and layer only adds its id and raises
    // the count.
    for (const cad::ObjectId id : m_ids) {
        const std::string name = CKQRef::GetBlkRefName(id);
        const std::string layer = KQLayer::GetlayerName(id);
        const auto same = std::ranges::find_if(
            m_rows, [&](const FilterRow& group) { return group.name == name && group.layer == layer; });
        if (same != m_rows.end()) {
            same->ids.push_back(id);
            ++same->count;
            continue;
        }
        FilterRow& group = m_rows.emplace_back();
        group.layer = layer;
        group.count = 1;
        group.name = name;
        group.record = CKQRef::GetBlkRecId(id);
        group.ids = {id};
    }
}

DLGSSGet::~DLGSSGet() {
    // The save runs through os::cleanUp because an exception must not leave this destructor.
    os::cleanUp([this] { KQGridARX::Save(kIgnoreTable, m_ignored); });
}

bool DLGSSGet::onInitDialog() {
    m_grid = gridOverFrame(*this, kGridFrame, kGrid, kBorderedGridStyle);
    m_grid->setRowCount(static_cast<int>(m_rows.size()) + 1);
    m_grid->setColumnCount(Columns);
    m_grid->setFixedRowCount(1);
    // Picture is 4, so the number, name, count and layer columns are fixed and only the picture
    // column is not.
    m_grid->setFixedColumnCount(Picture);
    m_images.create(kIconSize, kIconSize);
    m_grid->setImageList(&m_images);
    for (int col = 0; col < Columns; ++col)
        FGridDataSet::SetStr(m_grid.get(), 0, col, std::string(kHeaders[col]));
    for (std::size_t k = 0; k < m_rows.size(); ++k) {
        // The picture index stays in the group, so any later refill of its row shows the same
        // image.
        m_rows[k].picture = AddBlockPicture(m_rows[k].record, m_images);
        fillRow(static_cast<int>(k) + 1, m_rows[k]);
    }
    m_grid->autoSize();
    return Dialog::onInitDialog();
}

void DLGSSGet::fillRow(int row, const FilterRow& group) {
    ui::Grid* grid = m_grid.get();
    FGridDataSet::SetStr(grid, row, Number, row);
    FGridDataSet::SetStr(grid, row, Name, group.name);
    FGridDataSet::SetStr(grid, row, Count, group.count);
    FGridDataSet::SetStr(grid, row, Layer, group.layer);
    grid->setItemImage(row, Picture, group.picture);
}

void DLGSSGet::dropReferences(const FilterRow& group) {
    std::erase_if(m_ids,
                  [&](cad::ObjectId id) { return std::ranges::find(group.ids, id) != group.ids.end(); });
}

void DLGSSGet::deleteSelected() {
    std::vector<FilterRow> kept;
    std::vector<int> marked;
    // Each grid row stands for m_rows[row-1]; a row counts as selected when any one of its cells
    // is.
    for (int row = 1; row < m_grid->rowCount(); ++row) {
        FilterRow& group = m_rows[static_cast<std::size_t>(row) - 1];
        bool selected = false;
        for (int col = 0; col < Columns && !selected; ++col)
            selected = m_grid->isCellSelected(row, col);
        if (!selected) {
            // Unselected groups move into kept; selected ones stay behind and go away with the old
            // m_rows.
            kept.push_back(std::move(group));
            continue;
        }
        marked.push_back(row);
        // Only the name is ignored, so later filters in this drawing leave the block out on every
        // layer, not just this group's.
        m_ignored.push_back(group.name);
        dropReferences(group);
    }
    m_rows = std::move(kept);
    // Rows are deleted from the last marked to the first, so each deletion leaves the numbers of
    // the rows still to delete unchanged.
    for (auto row = marked.rbegin(); row != marked.rend(); ++row)
        m_grid->deleteRow(*row);
    m_grid->invalidate();
}

void DLGSSGet::deleteAnonymous() {
    // The search starts again from the front after each erase, because the erase invalidates the
    // iterator.
    for (auto group = std::ranges::find_if(m_rows, isAnonymous); group != m_rows.end();
         group = std::ranges::find_if(m_rows, isAnonymous)) {
        dropReferences(*group);
        // The grid row comes from the group's position, taken before the erase shifts the later
        // groups up.
        m_grid->deleteRow(static_cast<int>(group - m_rows.begin()) + 1);
        m_rows.erase(group);
    }
    m_grid->invalidate();
}

void DLGSSGet::sortByLayer() {
    cad::StringArray layers;
    KQLayer::GetAllLayerName(layers, cad::DocumentManager::instance().workingDatabase());
    std::vector<FilterRow> sorted;
    // Groups follow the order of the drawing's layer names and keep their order within a layer;
    // each row is rewritten in place from row 1 down.
    for (const std::string& layer : layers)
        for (const FilterRow& group : m_rows)
            if (group.layer == layer) {
                sorted.push_back(group);
                fillRow(static_cast<int>(sorted.size()), group);
            }
    m_rows = std::move(sorted);
    m_grid->invalidate();
}

ui::LResult DLGSSGet::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    // Only clicks on the three editing buttons are handled here; "确定", "取消" and all other messages
    // go to the base dialog.
    if (message == ui::WmCommand && ui::hiWord(wParam) == ui::BnClicked) {
        switch (ui::loWord(wParam)) {
        case kDeleteSelected:
            deleteSelected();
            return 0;
        case kDeleteAnonymous:
            deleteAnonymous();
            return 0;
        case kSortByLayer:
            sortByLayer();
            return 0;
        default:
            break;
        }
    }
    return Dialog::windowProc(message, wParam, lParam);
}

bool FilterCountBlocks(cad::ObjectIdArray& ids) {
    const os::ResourceScope resources(VossikResourcesWith(DLGSSGet::kTemplateId, &countFilterDialogTemplate));
    DLGSSGet dialog(ids);
    if (dialog.doModal() != ui::IdOk)
        return false;
    // The dialog is still alive here, so its destructor saves the ignore table after this copy,
    // and on "取消" too.
    ids = dialog.m_ids;
    return true;
}
