#include "entities/trays/cabletray/AcDbQJDoubleClickEdit.h"

#include "entities/trays/cabletray/DLGQJline.h"
#include "entities/trays/cabletray/FCQJLine.h"

#include "entities/DoubleClickEdits.h"

#include "os/Resources.h"

void AcDbQJDoubleClickEdit::startEdit(cad::Entity* entity, geom::Point3d pickPoint) {
    auto* tray = FCQJLine::cast(entity);
    if (!tray)
        return;
    os::ResourceScope resources(trayResources());
    pardel::RunDialogOnEntity(entity, [&] {
        DLGQJline dialog;
        dialog.m_tray = tray;
        dialog.m_segment = tray->GetCfgNUM(pickPoint);
        if (dialog.doModal() == ui::IdOk)
            tray->redrawent();
    });
}

void AcDbQJDoubleClickEdit::attach() {
    pardel::attachDoubleClickEdit<FCQJLine, AcDbQJDoubleClickEdit>();
}

void AcDbQJDoubleClickEdit::detach() {
    pardel::detachDoubleClickEdit<FCQJLine>();
}
