#pragma once
// What the module's double-click edits share: attaching one edit object to an entity class at
// start-up and taking it away (destroying it) at unload, and running a dialog on the clicked entity
// with the current document locked for write.

#include "cad/Entity.h"
#include "hostapp/editor/DoubleClickEdit.h"

#include <functional>

namespace pardel {

// Makes an Edit and attaches it to EntityClass unless the class has a double-click edit already.
template <class EntityClass, class Edit> void attachDoubleClickEdit() {
    if (EntityClass::desc() && !EntityClass::desc()->getX(cad::DoubleClickEdit::desc()))
        EntityClass::desc()->addX(cad::DoubleClickEdit::desc(), new Edit);
}

// Detaches EntityClass's double-click edit and destroys it.
template <class EntityClass> void detachDoubleClickEdit() {
    if (EntityClass::desc())
        delete EntityClass::desc()->delX(cad::DoubleClickEdit::desc());
}

// Locks the current document for write (only a lock that was had is given back), upgrades the
// entity to a write open ("Error: Could Not open AcDbCircle Object" on the command line when it
// cannot be, and nothing else happens), runs the dialog, closes the entity, gives the lock back,
// clears the pick-first set and brings the display up to date.
void RunDialogOnEntity(cad::Entity* entity, const std::function<void()>& dialog);

} // namespace pardel
