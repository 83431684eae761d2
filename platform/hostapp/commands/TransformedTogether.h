#pragma once
// The entities an editing command transforms together, known for as long as it transforms them:
// the selection of MOVE, ROTATE and SCALE, the sources MIRROR mirrors or the copies it mirrors,
// the clones COPY moves, the entities PASTECLIP moves into place, the entities whose grips one grip
// stretch moves. An entity that drags others along when it changes (the ends of lines attached to
// it) asks here and leaves alone those the command changes itself, so each moves once, in whatever
// order the command takes them.

#include "cad/Vocabulary.h"

namespace cad {

class TransformedTogether {
public:
    // The entities are transformed together while the scope lives; an inner scope counts instead
    // of the outer one until it ends. `copies`: they are copies the command puts in place.
    explicit TransformedTogether(ObjectIdArray entities, bool copies = false);
    ~TransformedTogether();
    TransformedTogether(const TransformedTogether&) = delete;
    TransformedTogether& operator=(const TransformedTogether&) = delete;

    // Whether the command that runs transforms this entity together with the others; false while
    // no command transforms a set.
    static bool contains(ObjectId id);
    // Whether the command puts copies in place (COPY's and MIRROR's clones, PASTECLIP's entities): a
    // copy is tied to nothing but what was copied with it, so it drags nothing along from where its
    // original stands.
    static bool placesCopies();

private:
    ObjectIdArray m_entities;
    bool m_copies;
    const TransformedTogether* m_outer;
};

} // namespace cad
