/*
 * Keeps the ids of highlighted entities in one set, held by a single instance that is created on
 * first use. highlight adds or removes an id, isHighlighted looks one up, and forgetDrawing drops
 * every id of one database.
 */
#include "cad/entities/Highlighting.h"

#include "cad/Entity.h"
#include "shared/HostServices.h"

namespace cad {

Highlighting& Highlighting::instance() {
    static Highlighting highlighting;
    return highlighting;
}

Status Highlighting::highlight(const Entity& entity, bool on) {
    if (!entity.isDatabaseResident())
        return Status::NotInDatabase;
    if (on)
        m_highlighted.insert(entity.objectId());
    else
        m_highlighted.erase(entity.objectId());
    return Status::Ok;
}

bool Highlighting::isHighlighted(ObjectId entity) const {
    return m_highlighted.contains(entity);
}

void Highlighting::forgetDrawing(const Database* database) {
    std::erase_if(m_highlighted, [database](ObjectId id) { return id.database() == database; });
}

namespace {

// Registered during static initialization. The host's reset empties the whole set, and no snapshot
// is kept.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "highlighting",
    .order = 32,
    .reset = [] { Highlighting::instance().clear(); },
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace cad
