/*
 * Handles double-click editing for broadcast lines. startEdit runs the broadcast dialog on the
 * picked FCPASLine through pardel::RunDialogOnEntity, and attach and detach add or remove this
 * edit for that class.
 */
#include "entities/trays/pasline/AcDbPASDoubleCheckEdit.h"

#include "entities/DoubleClickEdits.h"
#include "entities/trays/pasline/FCPASLine.h"
#include "entities/trays/pasline/PASLineData.h"

void AcDbPASDoubleCheckEdit::startEdit(cad::Entity* entity, geom::Point3d) {
    // Entities that are not broadcast lines are ignored.
    if (FCPASLine* line = FCPASLine::cast(entity))
        pardel::RunDialogOnEntity(entity, [line] { runBroadcastDialog(*line); });
}

void AcDbPASDoubleCheckEdit::attach() {
    pardel::attachDoubleClickEdit<FCPASLine, AcDbPASDoubleCheckEdit>();
}

void AcDbPASDoubleCheckEdit::detach() {
    pardel::detachDoubleClickEdit<FCPASLine>();
}
