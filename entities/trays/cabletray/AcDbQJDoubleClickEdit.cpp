/*
 * Ties double-click editing to the cable tray class. attach registers a factory for this editor
 * against FCQJLine's class descriptor and detach removes it. startEdit runs the tray dialog on the
 * picked segment.
 */
#include "entities/trays/cabletray/AcDbQJDoubleClickEdit.h"

#include "entities/DoubleClickSupport.h"
#include "entities/trays/cabletray/DLGQJline.h"
#include "entities/trays/cabletray/FCQJLine.h"

#include "os/Resources.h"

void AcDbQJDoubleClickEdit::startEdit(cad::Entity* entity, geom::Point3d pickPoint) {
    FCQJLine* tray = FCQJLine::cast(entity);
    // The body uses tray unchecked; the second argument tells RunDoubleClickEdit whether the
    // entity is a tray at all.
    RunDoubleClickEdit(entity, tray != nullptr, [tray, pickPoint] {
        os::ResourceScope resources(trayResources());
        DLGQJline dialog;
        dialog.m_tray = tray;
        dialog.m_segment = tray->GetCfgNUM(pickPoint);
        if (dialog.doModal() == ui::IdOk)
            tray->redrawent();
    });
}

void AcDbQJDoubleClickEdit::attach() {
    AttachDoubleClickEdit(FCQJLine::desc(), []() -> cad::DoubleClickEdit* { return new AcDbQJDoubleClickEdit; });
}

void AcDbQJDoubleClickEdit::detach() {
    DetachDoubleClickEdit(FCQJLine::desc());
}
