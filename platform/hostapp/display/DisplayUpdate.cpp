#include "hostapp/display/DisplayUpdate.h"

#include "cad/Database.h"
#include "cad/DatabaseReactor.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/UndoLog.h"
#include "cad/graphics/GraphicsRecorder.h"

#include <algorithm>
#include <exception>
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

// Notes an appended or modified object of the database; only entities are drawn.
void noteDisplayChange(const Database* db, const DbObject* object) {
    Pending& state = pending();
    if (state.drawing || !db || !object || !object->isKindOf(Entity::desc()))
        return;
    const ObjectId id = object->objectId();
    if (!id.isNull() && state.noted.insert(id.slot()).second)
        state.ids.emplace_back(db, id);
}

// Forgets what was noted for a database that goes away.
void forgetDisplayChanges(const Database* db) {
    Pending& state = pending();
    std::erase_if(state.ids, [&](const auto& entry) {
        if (entry.first != db)
            return false;
        state.noted.erase(entry.second.slot());
        return true;
    });
}

// Told by every database of its events, before the database's own reactors, and of its end after
// them.
class DisplayChanges : public DatabaseReactor {
public:
    void objectAppended(const Database* db, const DbObject* object) override {
        noteDisplayChange(db, object);
    }
    void objectModified(const Database* db, const DbObject* object) override {
        noteDisplayChange(db, object);
    }
    void databaseToBeDestroyed(const Database* db) override { forgetDisplayChanges(db); }
};

// Set as the platform loads; never destroyed, as databases may outlive the statics and still tell it
// as they go.
[[maybe_unused]] const bool kInstalled = (Database::setHostReactor(new DisplayChanges), true);

} // namespace

void drawChangedEntities() {
    Pending& state = pending();
    if (state.drawing || state.ids.empty())
        return;
    const auto ids = std::exchange(state.ids, {});
    state.noted.clear();
    // A draw that throws (memory running out, a module's draw failing) leaves the others drawn,
    // and the first throw goes on to the caller once they are: the update was not made whole.
    std::exception_ptr failure;
    state.drawing = true;
    for (const auto& [db, id] : ids) {
        try {
            ObjectPtr<Entity> entity(id, OpenMode::ForRead);
            if (!entity)
                continue;
            GraphicsRecorder discarded;
            discarded.setDiscarding(true);
            discarded.geometry().draw(*entity);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    state.drawing = false;
    if (failure)
        std::rethrow_exception(failure);
}

namespace {

// Never destroyed, and made as the platform loads, so that settling never allocates.
std::vector<SettleOutsideWork>& outsideWork() {
    static auto* settles = new std::vector<SettleOutsideWork>;
    return *settles;
}
[[maybe_unused]] const bool kOutsideWorkMade = (outsideWork(), true);

// Tells the outside work handed over whether the command's changes were kept; never allocates.
void settleOutsideWork(bool kept) noexcept {
    const std::vector<SettleOutsideWork> settles = std::exchange(outsideWork(), {});
    for (SettleOutsideWork settle : settles)
        settle(kept);
}

// Undoes what the command changed, tells the outside work so, and draws the drawings as they are
// again.
void undoCommandChanges() {
    UndoLog::abandonCommand();
    settleOutsideWork(false);
    drawChangedEntities();
}

} // namespace

void settleWithCommandChanges(SettleOutsideWork settle) {
    if (std::ranges::find(outsideWork(), settle) == outsideWork().end())
        outsideWork().push_back(settle);
}

void closeCommandChanges(bool completed) {
    if (completed) {
        try {
            drawChangedEntities();
        } catch (...) {
            undoCommandChanges();
            throw;
        }
        UndoLog::endCommand();
        settleOutsideWork(true);
        return;
    }
    undoCommandChanges();
}

} // namespace cad
