#include "hostapp/selection/RegionTest.h"

#include <algorithm>

namespace cad {

namespace {

using geom::Point2d;

bool boxesMeet(const PlanOutline& outline, const PlanPolygon& region) {
    Point2d min = region.front();
    Point2d max = region.front();
    for (const Point2d& corner : region) {
        min = {std::min(min.x, corner.x), std::min(min.y, corner.y)};
        max = {std::max(max.x, corner.x), std::max(max.y, corner.y)};
    }
    return outline.min.x <= max.x && outline.max.x >= min.x && outline.min.y <= max.y &&
           outline.max.y >= min.y;
}

bool pieceMeetsRegion(const PlanPiece& piece, const PlanPolygon& region) {
    if (polygonContains(region, piece.start) || polygonContains(region, piece.end))
        return true;
    for (std::size_t i = 0; i < region.size(); ++i)
        if (pieceMeetsSegment(piece, region[i], region[(i + 1) % region.size()]))
            return true;
    return false;
}

} // namespace

bool outlineInside(const PlanOutline& outline, const PlanPolygon& region) {
    const Point2d corners[4] = {
        outline.min, {outline.max.x, outline.min.y}, outline.max, {outline.min.x, outline.max.y}};
    for (const Point2d& corner : corners)
        if (!polygonContains(region, corner))
            return false;
    for (std::size_t i = 0; i < region.size(); ++i)
        if (segmentEntersBox(region[i], region[(i + 1) % region.size()], outline.min, outline.max))
            return false;
    return true;
}

bool outlineCrosses(const PlanOutline& outline, const PlanPolygon& region) {
    if (!boxesMeet(outline, region))
        return false;
    for (const PlanPiece& piece : outline.pieces)
        if (pieceMeetsRegion(piece, region))
            return true;
    const Point2d& corner = region.front();
    return outline.filled && corner.x >= outline.min.x && corner.x <= outline.max.x &&
           corner.y >= outline.min.y && corner.y <= outline.max.y;
}

bool outlineMeetsFence(const PlanOutline& outline, const PlanPolygon& fence) {
    if (!boxesMeet(outline, fence))
        return false;
    for (std::size_t i = 0; i + 1 < fence.size(); ++i)
        for (const PlanPiece& piece : outline.pieces)
            if (pieceMeetsSegment(piece, fence[i], fence[i + 1]))
                return true;
    const Point2d& corner = fence.front();
    return outline.filled && corner.x >= outline.min.x && corner.x <= outline.max.x &&
           corner.y >= outline.min.y && corner.y <= outline.max.y;
}

} // namespace cad
