/*
 * Builds the line dialog's template and the number line's context menu in code and stores them in
 * Pardel's resource module under kLineDialog and kNumberLineMenu. The dialog constructor and the
 * resource scope in show() find them there.
 */
#include "entities/lines/numbers/FLineResources.h"

#include "os/Resources.h"
#include "ui/Menu.h"
#include "ui/controls/Button.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"

namespace {

// The static controls kPointFrame and kSettingsFrame have no text and only mark where the dialog
// creates its grids. The group box has id -1, and OK and Cancel use the standard ids, so the base
// dialog handles those two.
ui::DialogTemplate lineDialog() {
    using ui::ControlTemplate;
    const unsigned tab = ui::WsTabStop;
    return {
        "编号线属性",
        ui::rectAt(0, 0, 546, 231),
        ui::WsPopup | ui::WsCaption,
        {
            ControlTemplate{kPointFrame, ui::kStaticKind, "", ui::rectAt(7, 7, 420, 217), 0},
            ControlTemplate{kSettingsFrame, ui::kStaticKind, "", ui::rectAt(432, 66, 106, 130), 0},
            ControlTemplate{-1, ui::kButtonKind, "外观特性", ui::rectAt(429, 56, 112, 144), ui::BsGroupBox},
            ControlTemplate{kFloorEdit, ui::kEditKind, "", ui::rectAt(432, 7, 50, 14), tab},
            ControlTemplate{kBatchFloor, ui::kButtonKind, "批量楼层", ui::rectAt(486, 7, 52, 14), tab},
            ControlTemplate{kRoomEdit, ui::kEditKind, "", ui::rectAt(432, 23, 50, 14), tab},
            ControlTemplate{kBatchRoom, ui::kButtonKind, "批量房间", ui::rectAt(486, 23, 52, 14), tab},
            ControlTemplate{kBatchZone, ui::kButtonKind, "批量分区", ui::rectAt(486, 39, 52, 14), tab},
            ControlTemplate{kZoneEdit, ui::kEditKind, "", ui::rectAt(432, 39, 50, 14), tab},
            ControlTemplate{kSaveDefaults, ui::kButtonKind, "保存缺省", ui::rectAt(432, 202, 52, 14), tab},
            ControlTemplate{kExportExcel, ui::kButtonKind, "输出EXCEL", ui::rectAt(486, 202, 52, 14), tab},
            ControlTemplate{ui::IdOk, ui::kButtonKind, "确定", ui::rectAt(432, 217, 52, 14),
                            tab | ui::BsDefPushButton},
            ControlTemplate{ui::IdCancel, ui::kButtonKind, "取消", ui::rectAt(486, 217, 52, 14), tab},
        }};
}

// Returns a bar with one popup titled "FNUMLINE" whose last item is the "编辑" submenu; each submenu
// is filled before it is moved into its parent.
ui::Menu numberLineMenu() {
    ui::Menu edit;
    edit.appendItem(0, 211, "图块框选延长");
    edit.appendItem(0, 207, "图块延长");
    edit.appendItem(0, 208, "图块删除");
    edit.appendItem(0, 209, "图块增加");
    edit.appendItem(0, 214, "房间延长");
    edit.appendItem(0, 215, "房间删除");
    edit.appendItem(0, 216, "房间增加");
    ui::Menu popup;
    // This item is added grayed and checked.
    popup.appendItem(ui::MfGrayed | ui::MfChecked, 210, "批量修改");
    popup.appendItem(0, 205, "专业属性");
    popup.appendPopup("编辑", std::move(edit));
    ui::Menu bar;
    bar.appendPopup("FNUMLINE", std::move(popup));
    return bar;
}

} // namespace

// Each call adds both resources again from the same descriptions.
void registerLineResources() {
    os::ResourceModule& module = os::resourceModule(kPardelResources);
    ui::addDialogResource(module, kLineDialog, lineDialog());
    ui::addMenuResource(module, kNumberLineMenu, numberLineMenu());
}
