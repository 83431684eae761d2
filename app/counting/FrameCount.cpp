/*
 * Decides whether a block or broadcast line lies in a count frame and tallies its names there. A
 * point is inside the outline by a strict box test when the outline is an axis-aligned rectangle,
 * else by the general area test. Each hit adds to the frame's item of that name, and the item is
 * created the first time the name is seen.
 */
#include "app/counting/CBlkCount.h"

#include "entities/trays/pasline/PASLineData.h"

#include "toolkit/CKQGeo.h"

#include <algorithm>

namespace {

// Four vertices A, B, C, D whose sides run along the axes, in either turning direction (exact
// comparisons: a drawn rectangle has them).
bool isAxisRectangle(const cad::Point3dArray& v) {
    if (v.size() != 4)
        return false;
    // The two alternatives cover a first side that is horizontal or vertical; e.g.
    // (0,0),(5,0),(5,3),(0,3) matches the first.
    return (v[0].y == v[1].y && v[1].x == v[2].x && v[2].y == v[3].y && v[3].x == v[0].x) ||
           (v[0].x == v[1].x && v[1].y == v[2].y && v[2].x == v[3].x && v[3].y == v[0].y);
}

bool strictlyInsideBox(const geom::Point3d& point, const cad::Point3dArray& corners) {
    const auto [minX, maxX] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const auto [minY, maxY] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    // The comparisons are strict, so a point on the rectangle's edge is outside.
    return minX < point.x && point.x < maxX && minY < point.y && point.y < maxY;
}

} // namespace

bool IsPointInOutline(const geom::Point3d& point, const cad::Point3dArray& outline) {
    if (isAxisRectangle(outline))
        return strictlyInsideBox(point, outline);
    return CKQGeo::IsPtInArea(point, outline);
}

bool FrameCount::CheckInView(const geom::Point3d& lowerLeft, const geom::Point3d& upperRight) {
    // True only when every outline vertex lies in the view's box, edges included; an empty outline
    // counts as in view.
    inView = std::all_of(data.outline.begin(), data.outline.end(), [&](const geom::Point3d& vertex) {
        return lowerLeft.x <= vertex.x && vertex.x <= upperRight.x && lowerLeft.y <= vertex.y &&
               vertex.y <= upperRight.y;
    });
    return inView;
}

void FrameCount::add(const std::string& name, int count) {
    const auto item =
        std::find_if(items.begin(), items.end(), [&](const CountItem& it) { return it.name == name; });
    if (item != items.end())
        item->count += count;
    else
        items.push_back({name, count});
}

bool FrameCount::AddBlock(const geom::Point3d& point, const std::string& name) {
    if (!IsPointInOutline(point, data.outline))
        return false;
    add(name, 1);
    return true;
}

bool FrameCount::AddBroadcastLine(cad::ObjectId line) {
    geom::Point3d end;
    std::string speakerName;
    std::string boxName;
    std::string unusedName;
    int speakers = 0;
    int boxes = 0;
    int unusedCount = 0;
    PASLineData().GetCountData(line, end, speakerName, speakers, boxName, boxes, unusedName, unusedCount);
    // The line counts for the frame its end point lies in; a zero or negative count adds nothing,
    // but the line is still reported as inside.
    if (!IsPointInOutline(end, data.outline))
        return false;
    if (speakers > 0)
        add(speakerName, speakers);
    if (boxes > 0)
        add(boxName, boxes);
    return true;
}
