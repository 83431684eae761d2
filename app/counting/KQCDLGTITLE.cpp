/*
 * Builds and runs the counting palette's dialog. The template lays out the mode radios, the
 * command buttons and the tree. onInitDialog fills the tree from CountPaletteData's systems, and
 * windowProc routes resizes, button clicks and tree selection changes. Each tree item carries data
 * giving its depth and system index, which selectionChanged decodes to fill CountPaletteSelection
 * before it starts a drawing command. The mode is read from the ini at construction and written
 * back on each radio click.
 */
#include "app/counting/KQCDLGTITLE.h"

#include "app/core/PaletteSteps.h"

#include "config/KQdbDef.h"

#include "os/NumberText.h"
#include "ui/controls/Button.h"

namespace {

constexpr const char* kModeKey = "drawmode";
constexpr const char* kModeSection = "kqcountline";

// The tree's root item above the item.
ui::TreeItem rootOf(const ui::TreeControl& tree, ui::TreeItem item) {
    // Climbs parents until none is left; a root item is returned unchanged.
    while (const ui::TreeItem parent = tree.parentItem(item))
        item = parent;
    return item;
}

} // namespace

ui::DialogTemplate countPaletteDialogTemplate() {
    // Tab-stop push buttons; the two radios form the group that starts at kDraw.
    const unsigned button = ui::WsTabStop | unsigned{ui::BsPushButton};
    return {
        "",
        ui::rectAt(0, 0, 132, 500),
        ui::WsChild,
        {{KQCDLGTITLE::kDraw, ui::kButtonKind, "绘制", ui::rectAt(4, 4, 40, 16),
          ui::WsTabStop | ui::WsGroup | unsigned{ui::BsAutoRadioButton}},
         {KQCDLGTITLE::kBrush, ui::kButtonKind, "刷线", ui::rectAt(46, 4, 40, 16),
          unsigned{ui::BsAutoRadioButton}},
         {KQCDLGTITLE::kLineBrush, ui::kButtonKind, "线刷线", ui::rectAt(88, 4, 40, 16), button},
         {KQCDLGTITLE::kImport, ui::kButtonKind, "导入", ui::rectAt(4, 22, 40, 16), button, true},
         {KQCDLGTITLE::kExport, ui::kButtonKind, "导出", ui::rectAt(46, 22, 40, 16), button, true},
         {KQCDLGTITLE::kReport, ui::kButtonKind, "报表", ui::rectAt(4, 40, 40, 16), button},
         {KQCDLGTITLE::kDrawTrays, ui::kButtonKind, "绘制桥架", ui::rectAt(46, 40, 40, 16), button},
         {KQCDLGTITLE::kTrayReport, ui::kButtonKind, "桥架报表", ui::rectAt(88, 40, 40, 16), button},
         {KQCDLGTITLE::kTree, "SysTreeView32", "", ui::rectAt(0, KQCDLGTITLE::kBandHeight, 132, 439),
          ui::WsTabStop | ui::TvsHasButtons | ui::TvsHasLines | ui::TvsLinesAtRoot | ui::TvsShowSelAlways}}};
}

KQCDLGTITLE::KQCDLGTITLE(ui::Window* parent)
    : Dialog(kTemplateId, parent), m_systems(CountPaletteData::instance().systems()),
      m_mode(os::parseInt(KQdbDef::ini_DEFString("1", kModeKey, kModeSection))) {}

bool KQCDLGTITLE::onInitDialog() {
    // Attaches m_tree to the tree control before it is filled below.
    subclassDlgItem(kTree, m_tree);
    const bool result = Dialog::onInitDialog();
    // Any mode other than 1 shows as draw, while m_mode keeps the parsed value until a radio is
    // clicked.
    checkRadioButton(kDraw, kBrush, m_mode == 1 ? kBrush : kDraw);
    for (std::size_t k = 0; k < m_systems.size(); ++k) {
        const CountSystemItem& system = m_systems[k];
        const ui::TreeItem root = m_tree.insertItem(system.name + "(" + system.abbreviation + ")");
        // Item data encodes depth and system: system k's root gets 10+k, its wiring types 100+k
        // and their names 1000+k; e.g. the third system gives 12, 102 and 1002.
        m_tree.setItemData(root, kSystemData + k);
        for (const CountSpecItem& spec : system.specs) {
            const ui::TreeItem specItem = m_tree.insertItem(spec.name, root);
            m_tree.setItemData(specItem, kSpecData + k);
            for (const std::string& gname : spec.gnames)
                m_tree.setItemData(m_tree.insertItem(gname, specItem), kNameData + k);
        }
    }
    layOut();
    return result;
}

void KQCDLGTITLE::modeChanged() {
    if (isDlgButtonChecked(kDraw)) {
        m_mode = 0;
        KQdbDef::ini_SETString("0", kModeKey, kModeSection);
    } else if (isDlgButtonChecked(kBrush)) {
        m_mode = 1;
        KQdbDef::ini_SETString("1", kModeKey, kModeSection);
    }
}

void KQCDLGTITLE::selectionChanged(ui::TreeItem item) {
    m_selected = item;
    const std::size_t data = m_tree.itemData(item);
    // Data below 100 marks a system root, which selects nothing.
    if (data < kSpecData)
        return;
    // A name item (1000 and up) stands for its parent wiring type, so both kinds of item give the
    // same selection.
    const ui::TreeItem spec = data < kNameData ? item : m_tree.parentItem(item);
    // The system index is the root's data less 10; an out-of-range result, such as data 0 wrapping
    // round, leaves the selection unchanged.
    const std::size_t system = m_tree.itemData(rootOf(m_tree, item)) - kSystemData;
    if (system >= m_systems.size())
        return;
    CountPaletteSelection& selection = CountPaletteSelection::current();
    selection.specName = m_tree.itemText(spec);
    selection.systemAbbreviation = m_systems[system].abbreviation;
    selection.gnames.clear();
    // The selection's names are the wiring type's children, read from the tree as they stand.
    for (ui::TreeItem child = m_tree.childItem(spec); child; child = m_tree.nextSiblingItem(child))
        selection.gnames.push_back(m_tree.itemText(child));
    // The selection is replaced before the command starts, so kqfcdraw finds the new one.
    StartPaletteCommand(m_mode == 0 ? "kqfcdraw" : "kqfcf");
}

void KQCDLGTITLE::layOut() {
    // Skipped while there is no parent or tree window yet, e.g. a WmSize that arrives before
    // onInitDialog.
    if (!parent() || !m_tree.hasWindow())
        return;
    const ui::Rect area = parent()->clientRect();
    // The tree fills the parent's client area below the band.
    m_tree.setWindowPos(area.left, area.top + kBandHeight, area.width(), area.height() - kBandHeight,
                        ui::NoZOrder);
}

ui::LResult KQCDLGTITLE::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    if (message == ui::WmSize) {
        layOut();
    } else if (message == ui::WmCommand && ui::hiWord(wParam) == ui::BnClicked) {
        switch (ui::loWord(wParam)) {
        case kDraw:
        case kBrush:
            // Either radio rewrites the mode from whichever one is checked now.
            modeChanged();
            return 0;
        case kLineBrush:
            StartPaletteCommand("kqfcline");
            return 0;
        case kReport:
            StartPaletteCommand("kqfcout");
            return 0;
        case kTrayReport:
            StartPaletteCommand("kqfqout");
            return 0;
        // Other buttons, such as import, export and draw trays, fall through to the base dialog.
        default:
            break;
        }
    } else if (message == ui::WmNotify) {
        const auto* notify = reinterpret_cast<const ui::TreeViewNotify*>(lParam);
        // Only the tree's selection change is handled here; other notifications go to the base
        // dialog.
        if (notify && notify->header.idFrom == kTree && notify->header.code == ui::TvnSelChanged) {
            selectionChanged(notify->newItem);
            return 0;
        }
    }
    return Dialog::windowProc(message, wParam, lParam);
}
