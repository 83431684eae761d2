#pragma once
// Double-clicking a broadcast line opens its dialog with the document locked and the line open for
// write; the line is rebuilt after OK.

#include "hostapp/editor/DoubleClickEdit.h"

class AcDbPASDoubleCheckEdit : public cad::DoubleClickEdit {
public:
    void startEdit(cad::Entity* entity, geom::Point3d pickPoint) override;
    void finishEdit() override {}

    // Made and attached to the broadcast line's class at start-up; detached and destroyed at unload.
    static void attach();
    static void detach();
};
