#include "hostapp/editor/DoubleClickEdit.h"

#include "cad/Database.h"
#include "cad/Entity.h"
#include "cad/UnregisteredClass.h"
#include "hostapp/editor/DrawingViews.h"
#include "hostapp/editor/EntityPicking.h"
#include "shared/CommandLine.h"

namespace cad {

CAD_RX_DEFINE_ABSTRACT(DoubleClickEdit, RxObject, "")

namespace {

// The host's protocol class is there before any module loads, as the database's own classes are.
[[maybe_unused]] const bool kRegistered = [] {
    DoubleClickEdit::rxInit();
    ClassRegistry::instance().markBuiltIn();
    return true;
}();

// Whether the entity is still open after its extension ran: the extension's own opens, not the
// probe's. Closes every open it left.
bool closeLeftOpen(ObjectId id, Entity* entity) {
    DbObject* probe = nullptr;
    const Status status = Database::openObject(probe, id, OpenMode::ForRead, true);
    if (status == Status::WasOpenForWrite) {
        entity->close();
        return true;
    }
    if (status != Status::Ok)
        return false;
    const bool leftOpen = probe->readerCount() > 1;
    while (probe->isReadEnabled())
        probe->close();
    return leftOpen;
}

} // namespace

DoubleClickResult runDoubleClickEdit(ObjectId id, const geom::Point3d& pickPoint) {
    DbObject* object = nullptr;
    if (Database::openObject(object, id, OpenMode::ForRead) != Status::Ok)
        return DoubleClickResult::NotOpened;
    if (!asEntity(*object)) {
        object->close();
        return DoubleClickResult::NotOpened;
    }
    // An entity of a class no one registered has no run-time class, so no extension either,
    // whatever its C++ parents carry.
    Entity* entity = rxCast<Entity>(object);
    auto* extension =
        entity ? static_cast<DoubleClickEdit*>(entity->queryX(DoubleClickEdit::desc())) : nullptr;
    if (!extension) {
        object->close();
        return DoubleClickResult::NoExtension;
    }
    const std::string className = entity->className();
    try {
        extension->startEdit(entity, pickPoint);
        extension->finishEdit();
    } catch (...) {
        // The entity does not stay open behind an edit that failed; the caller hears of the failure.
        closeLeftOpen(id, entity);
        throw;
    }
    if (!closeLeftOpen(id, entity))
        return DoubleClickResult::Edited;
    shared::CommandLine::instance().print("\nThe double-click edit of " + className +
                                          " left the entity open.");
    return DoubleClickResult::LeftOpen;
}

DoubleClickResult doubleClickAt(Database& db, const geom::Point3d& worldPoint, ObjectId* picked) {
    const ObjectId id = pickEntityAt(db, worldPoint, pointerPickAperture());
    if (picked)
        *picked = id;
    if (id.isNull())
        return DoubleClickResult::NotOpened;
    return runDoubleClickEdit(id, worldPoint);
}

} // namespace cad
