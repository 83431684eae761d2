#pragma once
// The box of what an entity draws: the extents of its world draw (and, where that leaves something
// to each view, of its view's draw), measured whatever its visibility and its layer's state. An
// entity whose extents are those of the graphics it makes up from other entities answers its
// extents with it, so picks, windows and the spatial index see it where it is drawn.

#include "cad/Status.h"
#include "geom/Extents3d.h"
#include "geom/Matrix3d.h"
#include "shared/RecordedGraphics.h"

#include <array>

namespace cad {

class Entity;

// The corners of a recorded text's cells under the platform's text model: the left end of its base
// line, the right end, then the right and left ends of its top line.
std::array<geom::Point3d, 4> textCorners(const shared::RecordedText& text);

// The box around recorded primitives placed by the transform: the points of polylines and
// polygons, arcs to their extremes, each text's cells under the platform's text model, rays and
// construction lines to infinity along each axis they are not square to. Empty for no primitives.
geom::Extents3d graphicsExtents(const shared::RecordedGraphics& graphics, const geom::Matrix3d& xform = {});

// The box of what the entity draws; NotApplicable, the extents emptied, when it draws nothing.
Status drawnExtents(const Entity& entity, geom::Extents3d& extents);

} // namespace cad
