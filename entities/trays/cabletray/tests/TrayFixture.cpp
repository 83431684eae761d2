#include "TrayFixture.h"

#include "entities/FCHelpers.h"

namespace testsupport {

TrayDrawing::TrayDrawing() {
    FCQJLine::rxInit();
}

TrayDrawing::~TrayDrawing() = default;

FCQJLine* TrayDrawing::makeTray(const std::vector<geom::Point2d>& points) {
    cad::Point3dArray list;
    for (const geom::Point2d& p : points)
        list.push_back({p.x, p.y, 0});
    return new FCQJLine(list);
}

std::string TrayDrawing::vertices(const FCQJLine& tray) {
    std::string text;
    for (const geom::Point3d& p : tray.getlinepts())
        text += "(" + DoubleToStr(p.x, 2) + "," + DoubleToStr(p.y, 2) + ")";
    return text;
}

} // namespace testsupport
