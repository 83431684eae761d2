#pragma once
// Which entities the editor shows highlighted. Highlighting is a display state only: it changes
// nothing in the drawing and needs the entity open for read, not for write. The highlights of a
// drawing are forgotten when its document closes (the document manager tells it).

#include "cad/ObjectId.h"
#include "cad/Status.h"

#include <set>

namespace cad {

class Database;
class Entity;

class Highlighting {
public:
    static Highlighting& instance();

    // Highlights the whole entity, or takes its highlight away. NotInDatabase for an entity that is
    // in no drawing.
    Status highlight(const Entity& entity, bool on);
    bool isHighlighted(ObjectId entity) const;
    // Forgets the highlights of a drawing that goes away, so that a later drawing's ids cannot
    // match them.
    void forgetDrawing(const Database* database);
    // Forgets every highlight.
    void clear() { m_highlighted.clear(); }

private:
    Highlighting() = default;

    std::set<ObjectId> m_highlighted;
};

} // namespace cad
