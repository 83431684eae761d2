#pragma once
// The context an entity draws its view-dependent graphics into, one view at a time: the world-draw
// primitives and traits, and the direction the view looks from. The graphics code asks an entity
// for them (Entity::viewportDraw) when its world draw says it has not drawn all it has to draw.
// Implemented by the graphics recorder.

#include "cad/graphics/WorldDraw.h"
#include "geom/Vector3d.h"

namespace cad {

class ViewportDraw : public WorldDraw {
public:
    // From the view's target towards its eye; views are seen in plan, from above.
    virtual geom::Vector3d viewDirection() const = 0;
};

} // namespace cad
