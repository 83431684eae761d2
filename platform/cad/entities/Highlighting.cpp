#include "cad/entities/Highlighting.h"

#include "cad/Entity.h"
#include "cad/session/DocumentManager.h"

namespace cad {

Highlighting& Highlighting::instance() {
    static Highlighting highlighting;
    return highlighting;
}

Highlighting::Highlighting() {
    DocumentManager::instance().addReactor(this);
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

void Highlighting::documentToBeDestroyed(Document* document) {
    // Ids of a drawing that goes away must not stay where a later drawing's ids could match them.
    const Database* closing = document->database();
    std::erase_if(m_highlighted, [closing](ObjectId id) { return id.database() == closing; });
}

} // namespace cad
