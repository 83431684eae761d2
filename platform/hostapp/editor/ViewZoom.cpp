/*
 * Zooms by collecting world points, taking them into the current view's display coordinates and
 * fitting their box. A changed copy of the current view is then handed to DocumentViews, with only
 * its centre and height altered.
 */
#include "hostapp/editor/ViewZoom.h"

#include "geom/Extents3d.h"
#include "hostapp/editor/CoordTranslation.h"
#include "hostapp/editor/DocumentViews.h"
#include "hostapp/editor/DrawingViews.h"
#include "hostapp/editor/EntityPicking.h"
#include "hostapp/session/DocumentManager.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

// Width over height of the screen the views are shown on.
double screenAspect() {
    const ui::Size size = drawingViewSize();
    // A zero height gives an aspect of 1 rather than a division by zero.
    return size.height > 0 ? static_cast<double>(size.width) / size.height : 1;
}

// Fits the box of the world points, as the view's display coordinates see them.
Status fitWorldPoints(const std::vector<geom::Point3d>& points) {
    ViewState view = DocumentViews::instance().currentView();
    const geom::Matrix3d toDisplay = view.worldToDisplay();
    geom::Extents3d box;
    for (const geom::Point3d& point : points)
        box.addPoint(point.transformedBy(toDisplay));
    const double width = box.maxPoint.x - box.minPoint.x;
    const double height = box.maxPoint.y - box.minPoint.y;
    if (width <= 0 && height <= 0)
        return Status::InvalidInput;
    view.center = box.center().convert2d();
    // For example, a box 20 wide and 5 high on a screen of aspect 2 gets height max(5, 10) = 10,
    // so the width just fits.
    view.height = std::max(height, width / screenAspect());
    return DocumentViews::instance().changeView(view);
}

} // namespace

Status zoomWindow(const geom::Point3d& corner1, const geom::Point3d& corner2) {
    if (!DocumentManager::instance().currentDocument())
        return Status::NoDatabase;
    std::vector<geom::Point3d> corners(2);
    // The corners are converted as points, not displacements, so the UCS origin is applied to
    // them.
    translateCoords(corner1, kUserCoords, kWorldCoords, false, corners[0]);
    translateCoords(corner2, kUserCoords, kWorldCoords, false, corners[1]);
    return fitWorldPoints(corners);
}

Status zoomExtents() {
    const Document* document = DocumentManager::instance().currentDocument();
    if (!document)
        return Status::NoDatabase;
    geom::Extents3d extents = pickableExtents(*document->database());
    if (!extents.isValid())
        extents = {{0, 0, 0}, {12, 9, 0}};
    std::vector<geom::Point3d> corners;
    // All eight corners are fitted because in a view that is not plan, any of them may be the
    // extreme one on screen. Bit 0 of i picks x, bit 1 picks y and bit 2 picks z.
    for (int i = 0; i < 8; ++i)
        corners.push_back({i & 1 ? extents.maxPoint.x : extents.minPoint.x,
                           i & 2 ? extents.maxPoint.y : extents.minPoint.y,
                           i & 4 ? extents.maxPoint.z : extents.minPoint.z});
    return fitWorldPoints(corners);
}

Status zoomPrevious() {
    return DocumentViews::instance().restorePreviousView();
}

} // namespace cad
