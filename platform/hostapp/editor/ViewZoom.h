#pragma once
// Zooming the current document's view: to a window given by two corners, to the drawing's
// extents, and back to the view before. The view keeps its direction, twist and target; its centre and height
// change so that the window just fits the screen, which is as wide as the view's height times the screen's
// aspect (SCREENSIZE).

#include "cad/Status.h"
#include "geom/Point3d.h"

namespace cad {

// The corners are in user coordinates. NoDatabase without a current document; InvalidInput for a
// window of no width and no height on the screen.
Status zoomWindow(const geom::Point3d& corner1, const geom::Point3d& corner2);

// Fits the extents of the pickable entities of model space (see EntityPicking.h); a drawing
// without any shows its limits, (0,0) to (12,9). NoDatabase without a current document.
Status zoomExtents();

// Goes back to the view before the last zoom (the last ten are kept per document); NotApplicable
// when there is none, NoDatabase without a current document.
Status zoomPrevious();

} // namespace cad
