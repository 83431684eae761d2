#pragma once
// Double-clicking a counting line opens its edit dialog, with the document locked for the change.

#include "hostapp/editor/DoubleClickEdit.h"

class FCountLineDbDoubleClickEdit : public cad::DoubleClickEdit {
public:
    void startEdit(cad::Entity* entity, geom::Point3d pickPoint) override;
    void finishEdit() override {}

    // Made and attached to the counting line's class at start-up; detached and destroyed at unload.
    static void attach();
    static void detach();
};
