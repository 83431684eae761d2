// kqconnbbbpl: the blocks joined to one tray by a bundle of parallel connection lines. Each line
// leaves its block sideways (from the side next to the one facing the tray, on the side of the
// direction the user gives), runs parallel to the others, bends towards the tray and ends on it;
// the bends step back by d2 from block to block, so the lines do not overlap.

#include "app/connect/CBlkConnect.h"
#include "app/connect/DLGDrawCFG.h"
#include "app/core/VossikResources.h"

#include "entities/trays/equipref/FCRefInfo.h"

#include "toolkit/CKQGeo.h"

#include "cad/Vocabulary.h"
#include "hostapp/editor/Editor.h"

#include <cmath>
#include <numbers>

namespace {

// The index of the link point (left, bottom, right, top) whose direction from the block's centre
// is closest to the angle, measured around the circle (the first of equals).
std::size_t linkFacing(const FCRefInfo& block, double angle) {
    double best = kNoDistance;
    std::size_t facing = 0;
    for (std::size_t k = 0; k < block.worldEdgeMidpoints.size(); ++k) {
        const double turn = CKQGeo::Angle(block.centre, block.worldEdgeMidpoints[k]) - angle;
        if (const double difference = std::abs(std::remainder(turn, 2 * std::numbers::pi));
            difference < best) {
            best = difference;
            facing = k;
        }
    }
    return facing;
}

} // namespace

void CBlkConnect::ConnectParallel() {
    if (!PickTrays())
        return;
    const os::ResourceScope resources(
        VossikResourcesWith(DLGDrawCFG::kTemplateId, &drawConfigDialogTemplate));
    DLGDrawCFG shape;
    shape.createModeless();
    shape.showWindow(true);
    geom::Point3d direction;
    if (cad::Editor::instance().getPoint("\n指定绘制线方向:", direction) == cad::RTNORM)
        DrawBundle(shape.d1, shape.d2, shape.r, direction);
    // The dialog goes with the command and stores the shape as it goes.
    shape.setMinimized(true);
}

void CBlkConnect::DrawBundle(double d1, double d2, double r, const geom::Point3d& direction) {
    cad::Point3dArray centres;
    for (const cad::ObjectId block : blocks)
        centres.push_back(FCRefInfo(block).centre);
    geom::Point3d nearest;
    geom::Point3d trayPoint;
    cad::ObjectId tray;
    if (NearestTrayPoint(centres, nearest, trayPoint, tray) >= kNoDistance)
        return;
    SortByTrayDistance(tray);
    const bool left = CKQGeo::ClockWise(nearest, trayPoint, direction) == 1;
    const double towardTray = CKQGeo::Angle(nearest, trayPoint);
    // The first line's bend, and the direction every line leaves its block in.
    geom::Point3d firstBend;
    geom::Vector3d along;
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const FCRefInfo block(blocks[k]);
        const geom::Point3d link =
            block.worldEdgeMidpoints[(linkFacing(block, towardTray) + (left ? 1 : 3)) % 4];
        geom::Point3d bend;
        if (k == 0) {
            const geom::Vector3d side{-std::sin(towardTray), std::cos(towardTray), 0};
            bend = link + (d1 + r) * (left ? side : -side);
            firstBend = bend;
            along = (bend - link).normal();
        } else {
            bend = link + ((firstBend - link).dotProduct(along) + static_cast<double>(k) * d2) * along;
        }
        geom::Point3d onTray;
        ClosestOnTray(tray, bend, onTray);
        DrawConnLine({link, bend, onTray}, block.blockName, r);
    }
}
