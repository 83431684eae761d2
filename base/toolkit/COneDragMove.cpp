/*
 * Runs a one-shot move drag as a jig that is also its own drawn entity: startDrag hides the
 * entities, drag() calls sampler for each cursor sample to update m_current, and worldDraw paints
 * moved clones. After a normal end the same translation is applied to the real entities.
 */
#include "toolkit/COneDragMove.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/graphics/WorldDraw.h"
#include "hostapp/commands/UntransformedEntities.h"
#include "shared/CommandLine.h"
#include "toolkit/CDrag.h"

#include <memory>

namespace {

// The input controls of the drag: 3-D points and Enter are taken.
constexpr int kDragInput = cad::Jig::Accept3dCoordinates | cad::Jig::NullResponseAccepted;

// Shows or hides an entity that opens for write, with the attributes of a block reference.
void setShown(cad::Entity& entity, bool shown) {
    entity.setVisibility(shown);
    // Attributes are objects apart from their block reference, so each one is opened and switched
    // on its own.
    const auto* reference = cad::rxCast<cad::BlockReference>(&entity);
    if (!reference)
        return;
    for (cad::ObjectId attribute : reference->attributeIds()) {
        cad::ObjectPtr<cad::Entity> part(attribute, cad::OpenMode::ForWrite);
        if (part)
            part->setVisibility(shown);
    }
}

} // namespace

int COneDragMove::startDrag(geom::Point3d& picked, const cad::ObjectIdArray& ids, const char* prompt,
                            geom::Point3d base) {
    m_ids = ids;
    m_base = base;
    // m_current starts at the base, so the translation is zero until the first sample.
    m_current = base;
    if (prompt)
        shared::CommandLine::instance().print(prompt);
    for (cad::ObjectId id : m_ids) {
        cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForWrite);
        if (entity)
            setShown(*entity, false);
    }
    if (drag() != DragStatus::Normal) {
        CDrag::del(m_ids);
        return 0;
    }
    // One matrix from the last acquired point moves every entity by the same vector: base (1,1,0)
    // and point (4,5,0) give a translation of (3,4,0).
    const geom::Matrix3d move = displacement();
    for (cad::ObjectId id : m_ids) {
        cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForWrite);
        if (!entity)
            continue;
        // One that cannot be moved stays where it was, named on the command line.
        cad::transformOrReport(*entity, move);
        setShown(*entity, true);
    }
    picked = m_current;
    return 1;
}

cad::Jig::DragStatus COneDragMove::sampler() {
    setUserInputControls(kDragInput);
    return acquirePoint(m_current);
}

geom::Matrix3d COneDragMove::displacement() const {
    return geom::Matrix3d::translation(m_current - m_base);
}

bool COneDragMove::worldDraw(cad::WorldDraw* context) const {
    const geom::Matrix3d move = displacement();
    for (cad::ObjectId id : m_ids) {
        cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead);
        if (!entity)
            continue;
        const std::unique_ptr<cad::Entity> ghost(entity->cloneEntity());
        if (!ghost)
            continue;
        // A clone keeps its original's hidden state, so it is switched on before drawing; the
        // unique_ptr frees it after each pass.
        ghost->setVisibility(true);
        ghost->transformBy(move);
        context->geometry().draw(*ghost);
    }
    return true;
}
