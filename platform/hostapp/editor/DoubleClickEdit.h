#pragma once
// The double-click edit protocol: a class that wants to be edited when the user double-clicks one
// of its entities attaches an extension object of this protocol to its run-time class
// (`RxClass::addX(DoubleClickEdit::desc(), extension)`); entities of derived classes find it
// through their parents (`queryX`). A double-click opens the entity for read and hands it to
// `startEdit` with the pick point; the extension takes over the open entity and closes it (it
// may upgrade the open to write first). `finishEdit` follows when `startEdit` returns. The
// protocol class is registered by the host as the platform loads, one of the platform's own classes.

#include "cad/ObjectId.h"
#include "cad/RxClass.h"
#include "cad/Status.h"
#include "geom/Point3d.h"

namespace cad {

class Database;
class Entity;

class DoubleClickEdit : public RxObject {
    CAD_RX_DECLARE(DoubleClickEdit)
public:
    // The entity comes open for read; the pick point is in world coordinates.
    virtual void startEdit(Entity* entity, geom::Point3d pickPoint) = 0;
    virtual void finishEdit() = 0;
};

// What a double-click on an entity did.
enum class DoubleClickResult {
    Edited,      // the entity's extension ran and left the entity closed
    LeftOpen,    // it ran but left the entity open; the driver closed it
    NoExtension, // the entity's class (and its parents) have no double-click extension, or no one
                 // registered its class
    NotOpened,   // the entity does not open for read, or the object is no entity
};

// Runs the double-click edit of the entity: opens it for read, calls the extension's startEdit
// with the world pick point, then finishEdit. An entity the extension leaves open is reported
// on the command line and closed. An exception from the extension passes to the caller, the
// entity closed.
DoubleClickResult runDoubleClickEdit(ObjectId entity, const geom::Point3d& pickPoint);

// A double-click at a world point of the drawing: the entity a pick with the mouse finds there (over
// the pixel of the current view and the pick box around it), if any, is edited; null `picked` when
// nothing lies under the pick box.
DoubleClickResult doubleClickAt(Database& db, const geom::Point3d& worldPoint, ObjectId* picked = nullptr);

} // namespace cad
