#include "entities/lines/counting/CountingDialogs.h"

#include "entities/lines/counting/FCountDLGCfg.h"
#include "entities/lines/counting/FCountDlg.h"

#include "entities/PardelResources.h"

os::ResourceModule& countingResources() {
    PardelResourcesWith(FCountDlg::kTemplateId, &countDialogTemplate);
    return PardelResourcesWith(FCountDLGCfg::kTemplateId, &configDialogTemplate);
}

std::unique_ptr<ui::Grid> gridOverFrame(ui::Dialog& dialog, int frame, int id) {
    auto grid = std::make_unique<ui::Grid>(ui::Window::Deferred{});
    ui::Rect rect{0, 0, 100, 100};
    if (ui::Window* area = dialog.child(frame))
        rect = dialog.screenToClient(area->windowRect());
    grid->create(&dialog, rect, id, ui::WsChild | ui::WsVisible | ui::WsTabStop);
    return grid;
}
