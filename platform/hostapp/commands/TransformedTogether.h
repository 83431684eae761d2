#pragma once
// The entities an editing command transforms together, known for as long as it transforms them:
// the selection of MOVE, ROTATE and SCALE, the originals MIRROR copies, the clones COPY moves, the
// entities PASTECLIP moves into place, the entities whose grips one grip stretch moves. An entity
// that drags others along when it changes (the ends of lines attached to it) asks here and leaves
// alone those the command changes itself, so each moves once, in whatever order the command takes
// them.

#include "cad/Vocabulary.h"

namespace cad {

class TransformedTogether {
public:
    // The entities are transformed together while the scope lives; an inner scope counts instead
    // of the outer one until it ends.
    explicit TransformedTogether(ObjectIdArray entities);
    ~TransformedTogether();
    TransformedTogether(const TransformedTogether&) = delete;
    TransformedTogether& operator=(const TransformedTogether&) = delete;

    // Whether the command that runs transforms this entity together with the others; false while
    // no command transforms a set.
    static bool contains(ObjectId id);

private:
    ObjectIdArray m_entities;
    const TransformedTogether* m_outer;
};

} // namespace cad
