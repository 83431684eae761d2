#pragma once
// COneDragMove: the move jig of CDrag::Move, and its own drag entity. While it drags, the entities
// being placed are hidden and the jig draws translated copies of them, from the base point to the
// cursor; a clicked point moves them there and shows them again, any other end erases them.

#include "cad/Entity.h"
#include "cad/Vocabulary.h"
#include "hostapp/editor/Jig.h"

class COneDragMove : public cad::Jig, public cad::Entity {
public:
    COneDragMove() = default;

    // Prints the prompt and runs one drag of the entities from `base`: 1 with `picked` set once a
    // point is clicked, else 0 with the entities erased and `picked` untouched.
    int startDrag(geom::Point3d& picked, const cad::ObjectIdArray& ids, const char* prompt,
                  geom::Point3d base);

    // Copies of the entities, shown and moved from the base point to the current point.
    bool worldDraw(cad::WorldDraw* context) const override;

protected:
    // Takes 3-D points and Enter, and acquires the current point.
    DragStatus sampler() override;
    // The drawing follows the current point: nothing to recompute.
    bool update() override { return true; }
    const cad::Entity* entity() const override { return this; }

private:
    geom::Matrix3d displacement() const;

    cad::ObjectIdArray m_ids;
    // The last point acquired, in world coordinates.
    geom::Point3d m_current;
    geom::Point3d m_base;
};
