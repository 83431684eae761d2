#include "entities/trays/cabletray/AcDbQJDoubleClickEdit.h"

#include "entities/trays/cabletray/DLGQJline.h"
#include "entities/trays/cabletray/FCQJLine.h"

#include "cad/Entity.h"
#include "cad/graphics/DisplayRequests.h"
#include "cad/selection/SelectionSets.h"
#include "cad/session/DocumentManager.h"
#include "os/Resources.h"
#include "shared/CommandLine.h"

void AcDbQJDoubleClickEdit::startEdit(cad::Entity* entity, geom::Point3d pickPoint) {
    cad::DocumentManager& documents = cad::DocumentManager::instance();
    cad::Document* document = documents.currentDocument();
    // Only a lock that was had is given back.
    const bool locked = documents.lockDocument(document) == cad::Status::Ok;
    auto* tray = FCQJLine::cast(entity);
    if (!tray || entity->upgradeOpen() != cad::Status::Ok) {
        cad::CommandLine::instance().print("Error: Could Not open AcDbCircle Object");
        if (locked)
            documents.unlockDocument(document);
        return;
    }
    {
        os::ResourceScope resources(trayResources());
        DLGQJline dialog;
        dialog.m_tray = tray;
        dialog.m_segment = tray->GetCfgNUM(pickPoint);
        if (dialog.doModal() == ui::IdOk)
            tray->redrawent();
        entity->close();
        if (locked)
            documents.unlockDocument(document);
        cad::SelectionSets::instance().setPickFirst({});
        cad::flushGraphics();
        cad::updateDisplay();
    }
}

void AcDbQJDoubleClickEdit::attach() {
    if (FCQJLine::desc() && !FCQJLine::desc()->getX(cad::DoubleClickEdit::desc()))
        FCQJLine::desc()->addX(cad::DoubleClickEdit::desc(), new AcDbQJDoubleClickEdit);
}

void AcDbQJDoubleClickEdit::detach() {
    if (FCQJLine::desc())
        delete FCQJLine::desc()->delX(cad::DoubleClickEdit::desc());
}
