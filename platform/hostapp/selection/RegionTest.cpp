/*
 * Decides whether an entity's plan outline lies inside a region, crosses it, or meets an open
 * fence. Each public test first uses the outline's extents box: boxesMeet rejects when the boxes
 * miss each other, and boxInside accepts a box held wholly by the region. Only when neither
 * decides are the outline's pieces traced, against the region's corners and edges. A region or
 * fence that touches no piece but starts in one of the outline's filled areas still counts as
 * crossing or meeting.
 */
#include "hostapp/selection/RegionTest.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

using geom::Point2d;

// The region's bounding box is taken from its corners, so the region must have at least one. The
// comparisons are inclusive, so boxes that only touch meet.
bool boxesMeet(const PlanOutline& outline, const PlanPolygon& region) {
    Point2d min = region.front();
    Point2d max = region.front();
    for (const Point2d& corner : region) {
        min = {std::min(min.x, corner.x), std::min(min.y, corner.y)};
        max = {std::max(max.x, corner.x), std::max(max.y, corner.y)};
    }
    return outline.min().x <= max.x && outline.max().x >= min.x && outline.min().y <= max.y &&
           outline.max().y >= min.y;
}

// The extents box lies in the region, and no edge of the region passes through it: so does all
// the entity draws. A box reaching to infinity (a ray's, a construction line's) lies in no region.
bool boxInside(const PlanOutline& outline, const PlanPolygon& region) {
    const Point2d& min = outline.min();
    const Point2d& max = outline.max();
    if (!std::isfinite(min.x) || !std::isfinite(min.y) || !std::isfinite(max.x) || !std::isfinite(max.y))
        return false;
    // Both checks are needed: a concave region can hold all four corners while one of its edges
    // cuts into the box.
    const Point2d corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    for (const Point2d& corner : corners)
        if (!polygonContains(region, corner))
            return false;
    // The index wraps modulo the size, so the last corner joins the first and the region is
    // closed.
    for (std::size_t i = 0; i < region.size(); ++i)
        if (segmentEntersBox(region[i], region[(i + 1) % region.size()], min, max))
            return false;
    return true;
}

bool pieceMeetsRegion(const PlanPiece& piece, const PlanPolygon& region) {
    // A piece with an end inside meets the region; otherwise it must meet one of the edges.
    if (polygonContains(region, piece.start) || polygonContains(region, piece.end))
        return true;
    for (std::size_t i = 0; i < region.size(); ++i)
        if (pieceMeetsSegment(piece, region[i], region[(i + 1) % region.size()]))
            return true;
    return false;
}

bool inAnArea(const PlanOutline& outline, const Point2d& point) {
    return std::ranges::any_of(outline.areas(),
                               [&point](const PlanPolygon& area) { return polygonContains(area, point); });
}

} // namespace

bool outlineInside(const PlanOutline& outline, const PlanPolygon& region) {
    // When the box alone is inside, the pieces are never traced; when the boxes miss, no piece can
    // be inside.
    if (boxInside(outline, region))
        return true;
    if (!boxesMeet(outline, region))
        return false;
    const std::vector<PlanPiece>& pieces = outline.pieces();
    return std::ranges::all_of(
        pieces, [&region](const PlanPiece& piece) { return pieceInsidePolygon(piece, region); });
}

bool outlineCrosses(const PlanOutline& outline, const PlanPolygon& region) {
    // The miss test comes first here, as the cheapest way out for most entities.
    if (!boxesMeet(outline, region))
        return false;
    if (boxInside(outline, region))
        return true;
    for (const PlanPiece& piece : outline.pieces())
        if (pieceMeetsRegion(piece, region))
            return true;
    // No piece touches the region, so the region lies wholly within the outline or wholly outside
    // it. Testing its first corner against the filled areas tells which.
    return inAnArea(outline, region.front());
}

bool outlineMeetsFence(const PlanOutline& outline, const PlanPolygon& fence) {
    if (!boxesMeet(outline, fence))
        return false;
    // A fence is open: only consecutive points form segments, with no closing edge from the last
    // to the first.
    for (std::size_t i = 0; i + 1 < fence.size(); ++i)
        for (const PlanPiece& piece : outline.pieces())
            if (pieceMeetsSegment(piece, fence[i], fence[i + 1]))
                return true;
    return inAnArea(outline, fence.front());
}

} // namespace cad
