#pragma once
// The summary settings dialog "汇总配置": the summary's depth (一级, 二级, 三级) and its grouping
// entries in a tree with check boxes, reordered by the right-click menu's "上移" and "下移". Checking
// entries enables only the depths they allow. The systems' layers are listed for display only.

#include "app/numbering/NumberReport.h"

#include "ui/controls/TreeControl.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"

class DLGREPORTCFG : public ui::Dialog {
public:
    static constexpr int kTemplateId = 229;
    static constexpr int kFirstLevel = 208;
    static constexpr int kSecondLevel = 209;
    static constexpr int kThirdLevel = 210;
    static constexpr int kGrouping = 230;
    static constexpr int kSystems = 231;
    static constexpr unsigned kMoveUp = 40820;
    static constexpr unsigned kMoveDown = 40821;

    DLGREPORTCFG(GroupingList grouping, int level);

    GroupingList m_grouping;
    int m_level = 0;

protected:
    bool onInitDialog() override;
    void onOK() override;
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    // The depths the checked entries allow, the clicked item counted as toggled.
    void onGroupingClick();
    void onGroupingRightClick();
    // Swaps text and check state of the item with its neighbour and selects the neighbour.
    void swapWith(ui::TreeItem item, ui::TreeItem neighbour);

    ui::TreeControl m_groupingTree{ui::Window::Deferred{}};
    ui::TreeControl m_systemsTree{ui::Window::Deferred{}};
};

ui::DialogTemplate reportSettingsDialogTemplate();
