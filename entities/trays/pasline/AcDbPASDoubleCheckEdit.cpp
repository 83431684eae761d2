#include "entities/trays/pasline/AcDbPASDoubleCheckEdit.h"

#include "entities/DoubleClickSupport.h"
#include "entities/trays/pasline/FCPASLine.h"
#include "entities/trays/pasline/PASLineData.h"

void AcDbPASDoubleCheckEdit::startEdit(cad::Entity* entity, geom::Point3d) {
    FCPASLine* line = FCPASLine::cast(entity);
    RunDoubleClickEdit(entity, line != nullptr, [line] { runBroadcastDialog(*line); });
}

void AcDbPASDoubleCheckEdit::attach() {
    AttachDoubleClickEdit(FCPASLine::desc(), []() -> cad::DoubleClickEdit* { return new AcDbPASDoubleCheckEdit; });
}

void AcDbPASDoubleCheckEdit::detach() {
    DetachDoubleClickEdit(FCPASLine::desc());
}
