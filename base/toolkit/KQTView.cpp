// KQT's zooms and current-view queries.

#include "toolkit/KQT.h"

#include "hostapp/editor/CoordTranslation.h"
#include "hostapp/editor/DocumentViews.h"
#include "hostapp/editor/Editor.h"
#include "toolkit/CKQGeo.h"
#include "toolkit/CSysVar.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Perspective, front clip and back clip on, and front clip away from the eye: the bits of VIEWMODE
// that a view takes.
constexpr int kViewModeBits = 1 | 2 | 4 | 16;

// Variables that cannot be read count as 0.
double realVar(const char* name) {
    double value = 0;
    CSysVar::Get(name, value);
    return value;
}

int intVar(const char* name) {
    int value = 0;
    CSysVar::Get(name, value);
    return value;
}

geom::Point3d pointVar(const char* name) {
    geom::Point3d value;
    CSysVar::Get(name, value);
    return value;
}

// Width over height of the screen: how wide a view of a given height is.
double screenAspect() {
    double x = 0, y = 0, z = 0;
    CSysVar::Get("SCREENSIZE", x, y, z);
    return x > 0 && y > 0 ? x / y : 1;
}

void zoomByCommand(const geom::Point3d& p, const geom::Point3d& q) {
    CSysVar::SetVar("CMDECHO", 0);
    cad::ResBufPtr command(cad::buildRbChain({{cad::RTSTR, std::string("ZOOM")},
                                              {cad::RT3DPOINT, std::array<double, 3>{p.x, p.y, p.z}},
                                              {cad::RT3DPOINT, std::array<double, 3>{q.x, q.y, q.z}}}));
    cad::Editor::instance().runCommand(command.get());
    CSysVar::SetVar("CMDECHO", 1);
}

// A new view centred on the box, as large as the box scaled, with the current view's direction,
// lens, twist, clipping and target. The variables give the direction and the target in user
// coordinates; a view takes them in world coordinates, the direction turned as a direction.
void zoomBySettingView(const geom::Point3d& corner1, const geom::Point3d& corner2, double factor) {
    cad::ViewState view;
    geom::Point3d direction;
    cad::translateCoords(pointVar("VIEWDIR"), cad::kUserCoords, cad::kWorldCoords, true, direction);
    view.direction = direction.asVector();
    view.lensLength = realVar("LENSLENGTH");
    view.twist = realVar("VIEWTWIST");
    view.mode = static_cast<short>(intVar("VIEWMODE") & kViewModeBits);
    const bool paperSpace = intVar("TILEMODE") == 0 && intVar("CVPORT") == 1;
    view.frontClip = paperSpace ? 0 : realVar("FRONTZ");
    view.backClip = paperSpace ? 0 : realVar("BACKZ");
    view.target = CKQGeo::U2W(pointVar("TARGET"));
    view.center = CKQGeo::Mid(corner1, corner2).convert2d();
    const double height = std::abs(corner1.y - corner2.y) * factor;
    const double width = std::abs(corner1.x - corner2.x) * factor;
    // The screen shows the box's height and width both: a wide box needs a higher view.
    view.height = std::max(height, width / screenAspect());
    cad::DocumentViews::instance().setCurrentView(view);
}

} // namespace

void KQT::Zoom(geom::Point3d corner1, geom::Point3d corner2, double factor, bool byCommand) {
    if (!byCommand) {
        zoomBySettingView(corner1, corner2, factor);
        return;
    }
    const geom::Point3d center = CKQGeo::Mid(corner1, corner2);
    const double halfWidth = (corner2.x - corner1.x) * factor / 2;
    const double halfHeight = (corner2.y - corner1.y) * factor / 2;
    zoomByCommand({center.x - halfWidth, center.y - halfHeight, 0},
                  {center.x + halfWidth, center.y + halfHeight, 0});
}

void KQT::Zoom(cad::ObjectId id, double factor, bool byCommand) {
    // An entity without extents leaves the box empty: there is nothing to zoom to.
    geom::Extents3d box;
    if (GetEntExtents(id, box) == 1 && box.isValid())
        Zoom(box.maxPoint, box.minPoint, factor, byCommand);
}

void KQT::Zoom(cad::ObjectIdArray ids, double factor, bool byCommand) {
    geom::Extents3d box;
    GetEntExtents(std::move(ids), box);
    if (box.isValid())
        Zoom(box.maxPoint, box.minPoint, factor, byCommand);
}

void KQT::GetCurrentView(geom::Point3d& lowerLeft, geom::Point3d& upperRight) {
    const double height = realVar("VIEWSIZE");
    double sx = 0, sy = 0, sz = 0;
    CSysVar::Get("SCREENSIZE", sx, sy, sz);
    const double width = sy > 0 ? height * sx / sy : 0;
    geom::Point3d center;
    cad::translateCoords(pointVar("VIEWCTR"), cad::kUserCoords, cad::kDisplayCoords, false, center);
    lowerLeft = {center.x - width / 2, center.y - height / 2, 0};
    upperRight = {center.x + width / 2, center.y + height / 2, 0};
}

cad::ViewState KQT::GetCurrentView() {
    return {};
}
