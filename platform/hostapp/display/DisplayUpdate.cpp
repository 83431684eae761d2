#include "hostapp/display/DisplayUpdate.h"

#include "cad/Database.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/graphics/GraphicsRecorder.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

namespace cad {

namespace {

struct Pending {
    std::vector<std::pair<const Database*, ObjectId>> ids;
    std::unordered_set<const void*> noted;
    // Set while drawing: what the draws change is not noted again.
    bool drawing = false;
};

Pending& pending() {
    static auto* kept = new Pending;
    return *kept;
}

} // namespace

void noteDisplayChange(const Database* db, const DbObject* object) {
    Pending& state = pending();
    if (state.drawing || !db || !object || !object->isKindOf(Entity::desc()))
        return;
    const ObjectId id = object->objectId();
    if (!id.isNull() && state.noted.insert(id.slot()).second)
        state.ids.emplace_back(db, id);
}

void forgetDisplayChanges(const Database* db) {
    Pending& state = pending();
    std::erase_if(state.ids, [&](const auto& entry) {
        if (entry.first != db)
            return false;
        state.noted.erase(entry.second.slot());
        return true;
    });
}

void drawChangedEntities() {
    Pending& state = pending();
    if (state.drawing || state.ids.empty())
        return;
    state.drawing = true;
    const auto ids = std::exchange(state.ids, {});
    state.noted.clear();
    for (const auto& [db, id] : ids) {
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        if (!entity)
            continue;
        // This runs as a command ends (in a destructor): a module's draw that throws must not
        // take the host down, and the others are still drawn.
        try {
            GraphicsRecorder discarded;
            discarded.geometry().draw(*entity);
        } catch (...) {
        }
    }
    state.drawing = false;
}

} // namespace cad
