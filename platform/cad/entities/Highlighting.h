#pragma once
// Which entities the editor shows highlighted. Highlighting is a display state only: it changes
// nothing in the drawing and needs the entity open for read, not for write. The highlights of a
// drawing are forgotten when its document closes.

#include "cad/ObjectId.h"
#include "cad/Status.h"
#include "cad/session/DocManagerReactor.h"

#include <set>

namespace cad {

class Entity;

class Highlighting : private DocManagerReactor {
public:
    static Highlighting& instance();

    // Highlights the whole entity, or takes its highlight away. NotInDatabase for an entity that is
    // in no drawing.
    Status highlight(const Entity& entity, bool on);
    bool isHighlighted(ObjectId entity) const;

private:
    Highlighting();
    void documentToBeDestroyed(Document* document) override;

    std::set<ObjectId> m_highlighted;
};

} // namespace cad
