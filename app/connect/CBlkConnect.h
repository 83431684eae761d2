#pragma once
// CBlkConnect: the state of one connection command, which draws connection lines (wiring runs)
// from configured equipment blocks to cable trays, between blocks, or along a bundle of parallel
// lines. Every line is a connection-line entity on the layer of its block's system, tagged
// "KQLINEC". The commands that end on a tray use every visible tray of the drawing, or with the
// automatic-tray switch off one segment of a tray the user picks. A command builds one object on
// the stack, calls its worker and lets it go.
//
// A block's link points here are the midpoints of its box's sides in the order left, bottom,
// right, top (FCRefInfo's world edge midpoints); kqconnpl snaps to an equipment reference's own
// nine link points instead (GxLineInfo.h).

#include "cad/Vocabulary.h"
#include "geom/Point3d.h"

#include <string>

// What the nearest-point searches start from: no candidate was found while the result is this.
inline constexpr double kNoDistance = 1e9;

class CBlkConnect {
public:
    // "\n请选择要连接的块": tagged block references and equipment references into `blocks`, in
    // selection order; false when the user cancels.
    bool PickBlocks();
    // The trays and blocks of kqconnbl, kqconnbbl and kqconnbbbpl: every visible tray on a layer
    // that is on, then the blocks; with the automatic-tray switch off, then one picked tray, whose
    // segment under the pick becomes the only place tray points are taken. False when the drawing
    // has no visible tray ("\n图纸上没有找到桥架。"), the user cancels, or the pick finds no tray.
    bool PickTrays();

    // The closest pair of a point of the list and a tray point, over the trays in order (the first
    // of equal pairs wins); the tray is reported outside segment mode only. kNoDistance when none.
    double NearestTrayPoint(const cad::Point3dArray& points, geom::Point3d& point, geom::Point3d& trayPoint,
                            cad::ObjectId& tray) const;
    // The closest point of the tray (in segment mode, of the picked segment) to the point, and its
    // distance; -1 when the tray does not open.
    double ClosestOnTray(cad::ObjectId tray, const geom::Point3d& point, geom::Point3d& closest) const;
    // The nearest tray point over all trays, and its distance; kNoDistance when none.
    double NearestOnTrays(const geom::Point3d& point, geom::Point3d& closest) const;
    // The closest pair of a point of `a` and a point of `b` (the first of equal pairs wins).
    static void NearestLinkPair(const cad::Point3dArray& a, const cad::Point3dArray& b, geom::Point3d& nearA,
                                geom::Point3d& nearB);
    // A connection line through the points on the layer of the block's system ("0" for a block
    // that is not configured), tagged "KQLINEC"; a positive radius rounds the middle vertex of a
    // three-point line. The new line's id.
    static cad::ObjectId DrawConnLine(const cad::Point3dArray& points, const std::string& blockName,
                                      double radius);
    // Puts the blocks in order of their centres' distance to the tray, nearest first, equal
    // distances keeping their order.
    void SortByTrayDistance(cad::ObjectId tray);

    // kqconnpl: a line drawn point by point, its points snapped to equipment references' link points.
    void ConnectByPoints();
    // kqconnbl: each block to its nearest tray point.
    void ConnectToTray();
    // kqconnbbl: the first two blocks joined at the middle of their nearest link points, led on to
    // the tray from there.
    void ConnectPairToTray();
    // kqconnbbbpl: a bundle of parallel lines from the blocks to the tray, shaped in DLGDrawCFG.
    void ConnectParallel();
    // kqconnbbb: the shortest chain through the blocks, from link point to link point.
    void ConnectChain();

    cad::ObjectIdArray trays;
    cad::ObjectIdArray blocks;
    geom::Point3d segmentStart;
    geom::Point3d segmentEnd;
    bool segmentMode = false;

private:
    // The bundle of kqconnbbbpl with its shape, on the side of the direction point.
    void DrawBundle(double d1, double d2, double r, const geom::Point3d& direction);
    // The segment of the tray under the pick point: true with the segment's ends kept.
    bool takeSegmentAt(cad::ObjectId tray, geom::Point3d pick);
};
