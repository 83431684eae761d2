/*
 * Parses typed text naming an entity handle, a grip number and an offset, then moves that grip as
 * one undoable command. It redraws what changed and returns an error message, or nothing on
 * success.
 */
#include "cad/commands/GripEditing.h"

#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/graphics/DisplayUpdate.h"
#include "cad/UndoLog.h"
#include "cad/commands/EditSelection.h"
#include "cad/editor/TypedAnswer.h"

#include <vector>

namespace cad {

std::optional<std::string> moveEntityGrip(Database& db, std::string_view handleText, std::string_view indexText,
                                          std::string_view offsetText) {
    // All three are parsed first; errors are reported in the order handle, grip number, offset.
    const std::optional<Handle> handle = readTypedHandle(handleText);
    const std::optional<double> index = readTypedWholeNumber(indexText);
    const std::optional<geom::Point3d> offset = readTypedPoint(offsetText);
    if (!handle)
        return "a grip needs an entity as #handle, not \"" + std::string(handleText) + "\"";
    if (!index || *index < 0)
        return "a grip number is a whole number from 0, not \"" + std::string(indexText) + "\"";
    if (!offset)
        return "a grip moves by dx,dy, not \"" + std::string(offsetText) + "\"";
    const std::string name = "#" + handle->text();
    // Opened for read to check the grips; the write open comes later, inside the command, so the
    // undo log records it.
    ObjectPtr<Entity> entity(db.handleToId(*handle), OpenMode::ForRead);
    if (!entity)
        return "no entity " + name + " to grip";
    std::vector<geom::Point3d> grips;
    // The count is compared as a double: with 3 grips, numbers 0 to 2 pass and 3 is refused.
    if (entity->getGripPoints(grips) != Status::Ok || *index >= static_cast<double>(grips.size()))
        return "entity " + name + " has no grip " + std::string(trimBlanks(indexText));
    // A grip edit is undone as a command is.
    UndoLog::beginCommand("GRIP_STRETCH");
    Status status = entity->upgradeOpen();
    if (status == Status::Ok)
        status = entity->moveGripPointsAt({static_cast<int>(*index)}, toWorldDisplacement(*offset - geom::Point3d()));
    // Ends the command before the close; a group that recorded nothing is dropped.
    UndoLog::endCommand();
    entity.close();
    // The grip edit ends as a command does: what it changed is drawn again.
    drawChangedEntities();
    if (status != Status::Ok)
        return "grip " + std::string(trimBlanks(indexText)) + " of entity " + name + " cannot move (status " +
               std::to_string(statusNumber(status)) + ")";
    return std::nullopt;
}

} // namespace cad
