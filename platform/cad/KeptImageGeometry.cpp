// IMAGE and WIPEOUT: 10 the insertion point, 11 and 12 the vectors of one pixel along the image's
// bottom and left side, 13 its size in pixels, 14 the vertices of its clipping boundary in pixels
// from the top left corner. Two vertices are opposite corners of a rectangle; fewer stand for the
// whole image. The boundary is drawn closed, in the world, as the image's own pixels place it.
#include "cad/KeptItemReader.h"
#include "cad/KeptKindDrawing.h"
#include "cad/graphics/WorldDraw.h"

namespace cad {

bool drawImage(const ResBuf* items, WorldGeometry& geometry) {
    const KeptItemReader reader(items);
    const std::optional<geom::Point3d> insertion = reader.firstPoint(10);
    const std::optional<geom::Point3d> uPixel = reader.firstPoint(11);
    const std::optional<geom::Point3d> vPixel = reader.firstPoint(12);
    const std::optional<geom::Point3d> size = reader.firstPoint(13);
    if (!insertion || !uPixel || !vPixel || !size)
        return false;
    std::vector<geom::Point3d> boundary = reader.allPoints(14);
    if (boundary.size() < 2)
        boundary = {{-0.5, -0.5, 0}, {size->x - 0.5, size->y - 0.5, 0}};
    if (boundary.size() == 2)
        boundary = {
            boundary[0], {boundary[1].x, boundary[0].y, 0}, boundary[1], {boundary[0].x, boundary[1].y, 0}};
    // Pixel coordinates count from the centre of the top left pixel, downwards.
    const geom::Vector3d u = uPixel->asVector();
    const geom::Vector3d v = vPixel->asVector();
    const geom::Point3d origin = *insertion + u * 0.5 - v * 0.5;
    std::vector<geom::Point3d> outline;
    for (const geom::Point3d& pixel : boundary)
        outline.push_back(origin + u * pixel.x + v * (size->y - pixel.y));
    if (!outline.front().isEqualTo(outline.back()))
        outline.push_back(outline.front());
    geometry.polyline(outline);
    return true;
}

} // namespace cad
