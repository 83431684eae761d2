#pragma once
// What the entity families' double-click edits share: the edit runs with the current document
// locked and the entity upgraded to a write open; afterwards the entity is closed, the document
// unlocked, the pick-first selection cleared and the display updated. Attaching and detaching an
// edit to a class is the same for every family too.

#include "cad/RxClass.h"
#include "cad/editor/DoubleClickEdit.h"

#include <functional>

namespace cad {
class Entity;
}

// `isKind` says whether the entity is the family's; when it is not, or the write open fails,
// "Error: Could Not open AcDbCircle Object" is printed and nothing is edited.
void RunDoubleClickEdit(cad::Entity* entity, bool isKind, const std::function<void()>& edit);

// Attaches a new edit to the class unless it has one; detaching destroys it.
void AttachDoubleClickEdit(cad::RxClass* cls, cad::DoubleClickEdit* (*make)());
void DetachDoubleClickEdit(cad::RxClass* cls);
