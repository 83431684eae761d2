#include "hostapp/commands/GripEditing.h"

#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "hostapp/commands/EditSelection.h"
#include "hostapp/commands/TransformedTogether.h"
#include "hostapp/display/DisplayUpdate.h"
#include "hostapp/editor/TypedAnswer.h"
#include "hostapp/selection/SelectionSets.h"
#include "shared/Blanks.h"

#include <algorithm>
#include <vector>

namespace cad {

namespace {

// An entity with the grips a stretch moves.
struct HotGrips {
    ObjectId entity;
    std::vector<int> indices;
};

// The grips of the selected entities that lie on the grip dragged: the user drags them with it, as
// coinciding grips become hot together. The gripped entity (with grip `index` only) comes at its
// place in the selection, first when it is not selected.
std::vector<HotGrips> hotGrips(ObjectId gripped, int index, const geom::Point3d& at) {
    ObjectIdArray order = SelectionSets::instance().pickFirst();
    if (std::ranges::find(order, gripped) == order.end())
        order.insert(order.begin(), gripped);
    std::vector<HotGrips> hot;
    for (ObjectId id : order) {
        if (id == gripped) {
            hot.push_back({id, {index}});
            continue;
        }
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        std::vector<geom::Point3d> grips;
        if (!entity || entity->getGripPoints(grips) != Status::Ok)
            continue;
        HotGrips onPoint{id, {}};
        for (std::size_t i = 0; i < grips.size(); ++i)
            if (grips[i].isEqualTo(at))
                onPoint.indices.push_back(static_cast<int>(i));
        if (!onPoint.indices.empty())
            hot.push_back(std::move(onPoint));
    }
    return hot;
}

} // namespace

std::optional<std::string> moveEntityGrip(Database& db, std::string_view handleText,
                                          std::string_view indexText, std::string_view offsetText) {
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
    const ObjectId gripped = db.handleToId(*handle);
    std::vector<geom::Point3d> grips;
    {
        ObjectPtr<Entity> entity(gripped, OpenMode::ForRead);
        if (!entity)
            return "no entity " + name + " to grip";
        if (entity->getGripPoints(grips) != Status::Ok || *index >= static_cast<double>(grips.size()))
            return "entity " + name + " has no grip " + std::string(shared::trimBlanks(indexText));
    }
    const int k = static_cast<int>(*index);
    const std::vector<HotGrips> hot = hotGrips(gripped, k, grips[static_cast<std::size_t>(k)]);
    ObjectIdArray stretched;
    for (const HotGrips& one : hot)
        stretched.push_back(one.entity);
    const geom::Vector3d displacement = toWorldDisplacement(*offset - geom::Point3d());
    // A grip edit is undone as a command is, and ends as one does: what it changed is drawn again,
    // and a stretch or a draw that throws leaves the drawing as it was.
    const Status status = runAsOneChange("GRIP_STRETCH", [&] {
        Status gripStatus = Status::Ok;
        const TransformedTogether together(stretched);
        for (const HotGrips& one : hot) {
            ObjectPtr<Entity> entity(one.entity, OpenMode::ForWrite);
            const Status moved =
                entity ? entity->moveGripPointsAt(one.indices, displacement) : entity.openStatus();
            // Only the gripped entity's failure fails the stretch; other entities that cannot
            // move stay as they are.
            if (one.entity == gripped)
                gripStatus = moved;
        }
        return gripStatus;
    });
    if (status != Status::Ok)
        return "grip " + std::string(shared::trimBlanks(indexText)) + " of entity " + name +
               " cannot move (status " + std::to_string(statusNumber(status)) + ")";
    return std::nullopt;
}

} // namespace cad
