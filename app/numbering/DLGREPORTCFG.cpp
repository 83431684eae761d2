/*
 * Builds and runs the summary settings dialog. onInitDialog fills the grouping tree from the list
 * it was handed and the systems tree from the configured system layers. Clicks and right-clicks in
 * the grouping tree reach their handlers as notifications through windowProc, and the handlers
 * change which depths are enabled or the entries' order. onOK writes the chosen depth and the
 * tree's current order and checks back into m_level and m_grouping, for the caller to copy after
 * OK.
 */
#include "app/numbering/DLGREPORTCFG.h"

#include "config/DbBase.h"

#include "ui/Menu.h"
#include "ui/controls/Button.h"
#include "ui/controls/Cursor.h"

namespace {

constexpr const char* kTreeKind = "SysTreeView32";

} // namespace

ui::DialogTemplate reportSettingsDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    // WsGroup on the first radio button starts the group, so the three auto radio buttons exclude
    // one another.
    const unsigned radio = tab | unsigned{ui::BsAutoRadioButton};
    return {"汇总配置",
            ui::rectAt(0, 0, 260, 200),
            ui::WsPopup | ui::WsCaption,
            {{DLGREPORTCFG::kFirstLevel, ui::kButtonKind, "一级", ui::rectAt(7, 7, 40, 12),
              radio | unsigned{ui::WsGroup}},
             {DLGREPORTCFG::kSecondLevel, ui::kButtonKind, "二级", ui::rectAt(52, 7, 40, 12), radio},
             {DLGREPORTCFG::kThirdLevel, ui::kButtonKind, "三级", ui::rectAt(97, 7, 40, 12), radio},
             {DLGREPORTCFG::kGrouping, kTreeKind, "", ui::rectAt(7, 24, 120, 150), tab | ui::TvsCheckBoxes},
             {DLGREPORTCFG::kSystems, kTreeKind, "", ui::rectAt(133, 24, 120, 150), tab | ui::TvsCheckBoxes},
             {ui::IdOk, ui::kButtonKind, "确定", ui::rectAt(133, 180, 58, 14),
              tab | unsigned{ui::BsDefPushButton}},
             {ui::IdCancel, ui::kButtonKind, "取消", ui::rectAt(195, 180, 58, 14), tab}}};
}

DLGREPORTCFG::DLGREPORTCFG(GroupingList grouping, int level)
    : Dialog(kTemplateId), m_grouping(std::move(grouping)), m_level(level) {}

bool DLGREPORTCFG::onInitDialog() {
    // Levels 0 to 2 map onto the consecutive ids 208 to 210; for example, level 1 checks
    // kSecondLevel.
    checkRadioButton(kFirstLevel, kThirdLevel, kFirstLevel + m_level);
    subclassDlgItem(kSystems, m_systemsTree);
    for (const Blayerdata& system : DbBase::instance()->systemLayers.records)
        m_systemsTree.setCheck(m_systemsTree.insertItem(system.LNAME), true);
    subclassDlgItem(kGrouping, m_groupingTree);
    for (const auto& [checked, name] : m_grouping)
        m_groupingTree.setCheck(m_groupingTree.insertItem(name), checked);
    return Dialog::onInitDialog();
}

void DLGREPORTCFG::onGroupingClick() {
    unsigned where = 0;
    const ui::TreeItem clicked =
        m_groupingTree.hitTest(m_groupingTree.screenToClient(ui::cursorPos()), &where);
    // Only a click on an item's check box counts. The clicked item's state is read inverted below,
    // because it is about to toggle.
    if (!clicked || where != ui::TvhtOnItemStateIcon)
        return;
    int checked = 0;
    for (ui::TreeItem item = m_groupingTree.rootItem(); item; item = m_groupingTree.nextSiblingItem(item))
        checked += m_groupingTree.getCheck(item) != (item == clicked) ? 1 : 0;
    ui::Window* first = child(kFirstLevel);
    ui::Window* second = child(kSecondLevel);
    ui::Window* third = child(kThirdLevel);
    second->enableWindow(false);
    third->enableWindow(false);
    // The first button is never disabled here. With one entry or none checked, only 一级 is
    // possible, so it is forced.
    if (checked <= 1) {
        checkRadioButton(kFirstLevel, kThirdLevel, kFirstLevel);
    } else if (checked == 2) {
        second->enableWindow(true);
        // With two entries checked, 三级 is out of reach, so a checked 三级 falls back to 二级.
        if (isDlgButtonChecked(kThirdLevel) == 1)
            checkRadioButton(kFirstLevel, kThirdLevel, kSecondLevel);
    } else {
        first->enableWindow(true);
        second->enableWindow(true);
        third->enableWindow(true);
    }
}

void DLGREPORTCFG::onGroupingRightClick() {
    const ui::Point at = ui::cursorPos();
    const ui::TreeItem item = m_groupingTree.hitTest(m_groupingTree.screenToClient(at));
    if (!item)
        return;
    const ui::TreeItem previous = m_groupingTree.prevSiblingItem(item);
    const ui::TreeItem next = m_groupingTree.nextSiblingItem(item);
    ui::Menu menu;
    if (previous)
        menu.appendItem(ui::MfString, kMoveUp, "上移");
    if (next)
        menu.appendItem(ui::MfString, kMoveDown, "下移");
    // TpmReturnCmd makes the call return the chosen id instead of posting a command. Dismissing
    // the menu gives 0, which matches neither entry.
    const unsigned chosen = menu.trackPopupMenu(ui::TpmReturnCmd | ui::TpmRightButton, at.x, at.y, this);
    if (chosen == kMoveUp)
        swapWith(item, previous);
    else if (chosen == kMoveDown)
        swapWith(item, next);
}

void DLGREPORTCFG::swapWith(ui::TreeItem item, ui::TreeItem neighbour) {
    const std::string text = m_groupingTree.itemText(item);
    const bool checked = m_groupingTree.getCheck(item);
    // Text and check state move, not the tree items themselves. Selecting the neighbour keeps the
    // selection on the entry that moved.
    m_groupingTree.setItemText(item, m_groupingTree.itemText(neighbour));
    m_groupingTree.setCheck(item, m_groupingTree.getCheck(neighbour));
    m_groupingTree.setItemText(neighbour, text);
    m_groupingTree.setCheck(neighbour, checked);
    m_groupingTree.selectItem(neighbour);
}

void DLGREPORTCFG::onOK() {
    m_level = 0;
    // The first checked depth wins; with none checked, the level stays 0 (一级).
    for (int level = 0; level < 3; ++level) {
        if (isDlgButtonChecked(kFirstLevel + level) == 1) {
            m_level = level;
            break;
        }
    }
    m_grouping.clear();
    // The tree's sibling order, as reordered by the menu, becomes the order in which
    // MapReportColumns lays out the summary's group columns.
    for (ui::TreeItem item = m_groupingTree.rootItem(); item; item = m_groupingTree.nextSiblingItem(item))
        m_grouping.emplace_back(m_groupingTree.getCheck(item), m_groupingTree.itemText(item));
    Dialog::onOK();
}

ui::LResult DLGREPORTCFG::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    if (message == ui::WmNotify) {
        const auto* header = ui::fromLParam<ui::NotifyHeader>(lParam);
        if (header->idFrom == kGrouping && header->code == ui::NmClick)
            onGroupingClick();
        else if (header->idFrom == kGrouping && header->code == ui::NmRClick)
            onGroupingRightClick();
    }
    // Notifications still go on to the base procedure after they are handled, as do all other
    // messages.
    return Dialog::windowProc(message, wParam, lParam);
}
