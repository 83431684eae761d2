/*
 * Fills the record of one block reference. Greatdata reads the reference's placement and its
 * definition's name and extents, then computeBoxPoints derives the block-coordinate box points and
 * maps them to world through GetEntPoint. The constructor and each insert member end in Greatdata,
 * and each insert member clears id before inserting.
 */
#include "toolkit/CKQBlkInfo.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CKQGeo.h"
#include "toolkit/KQT.h"

#include <cmath>

CKQBlkInfo::CKQBlkInfo(cad::ObjectId ref) : id(ref) {
    Greatdata();
}

void CKQBlkInfo::GetBasedata() {
    cad::ObjectId definition;
    // Extents are read only when the reference opened, so a null definition id is never looked up;
    // the inner scope closes the reference before the definition's entities are opened.
    bool opened = false;
    {
        cad::ObjectPtr<cad::BlockReference> ref(id, cad::OpenMode::ForRead);
        if (ref) {
            opened = true;
            definition = ref->blockTableRecord();
            takePlacement(ref->position(), ref->rotation(), ref->scaleFactors());
        }
    }
    if (opened)
        KQT::GetEntExtents(CKQBlk::GetAllEnt(definition), extents);
    // GetBlockName opens the reference again and gives an empty name when it does not open.
    blockName = CKQBlk::GetBlockName(id);
}

void CKQBlkInfo::takePlacement(const geom::Point3d& at, double angle, const cad::Scale3d& factors) {
    position = at;
    rotation = angle;
    // xScale keeps only the x factor; scale keeps all three.
    xScale = factors.x;
    scale = factors;
}

void CKQBlkInfo::Greatdata() {
    GetBasedata();
    computeBoxPoints();
}

void CKQBlkInfo::computeBoxPoints() {
    // Corners 2 and 0 come first because every other box point is derived from them. For extents
    // (0,0) to (4,2): 1 is (4,0), 3 is (0,2), 4 is (0,1), 5 is (2,0), 6 is (4,1), 7 is (2,2) and 9
    // is (2,1).
    boxPoints[2] = extents.maxPoint;
    boxPoints[0] = extents.minPoint;
    boxPoints[9] = CKQGeo::Mid(boxPoints[2], boxPoints[0]);
    // The z of the two other corners is not the box's: they keep whatever z they had.
    boxPoints[1].x = boxPoints[2].x;
    boxPoints[1].y = boxPoints[0].y;
    boxPoints[3].x = boxPoints[0].x;
    boxPoints[3].y = boxPoints[2].y;
    boxPoints[4] = CKQGeo::Mid(boxPoints[3], boxPoints[0]);
    boxPoints[5] = CKQGeo::Mid(boxPoints[0], boxPoints[1]);
    boxPoints[6] = CKQGeo::Mid(boxPoints[1], boxPoints[2]);
    boxPoints[7] = CKQGeo::Mid(boxPoints[2], boxPoints[3]);
    edgeMidpoints.assign(boxPoints.begin() + 4, boxPoints.begin() + 8);
    corners.assign(boxPoints.begin(), boxPoints.begin() + 4);
    centre = GetEntPoint(boxPoints[9]);
    worldEdgeMidpoints.clear();
    worldCorners.clear();
    for (const geom::Point3d& point : edgeMidpoints)
        worldEdgeMidpoints.push_back(GetEntPoint(point));
    for (const geom::Point3d& point : corners)
        worldCorners.push_back(GetEntPoint(point));
}

geom::Point3d CKQBlkInfo::GetEntPoint(geom::Point3d point) const {
    // The z factor and position.z are not used. For example, point (1,0) with x factor 2, rotation
    // π/2 and position (10,5) gives x 2, y 0 and the world point (10,7,0).
    const double x = point.x * scale.x;
    const double y = point.y * scale.y;
    return {x * std::cos(rotation) - y * std::sin(rotation) + position.x,
            x * std::sin(rotation) + y * std::cos(rotation) + position.y, 0};
}

int CKQBlkInfo::keepInserted(cad::ObjectId ref) {
    if (ref.isNull())
        return 0;
    id = ref;
    Greatdata();
    return 1;
}

int CKQBlkInfo::insterb(std::string path, std::string name, double angle, double factor) {
    // Clearing id first means a failed insert leaves the id null, because keepInserted assigns
    // only a non-null reference.
    id = cad::ObjectId();
    return keepInserted(CKQBlk::InsertBlockRef(std::move(path), std::move(name), angle, factor, 0, 0));
}

int CKQBlkInfo::insterbmS(std::string path, std::string name, geom::Point3d at, double angle,
                          cad::Scale3d factors, int mirror1, int mirror2) {
    id = cad::ObjectId();
    return keepInserted(
        CKQBlk::InsertBlockRefmS(std::move(path), std::move(name), at, angle, factors, mirror1, mirror2));
}

int CKQBlkInfo::insterbm(std::string path, std::string name, geom::Point3d at, double angle, double factor,
                         int mirror1, int mirror2) {
    id = cad::ObjectId();
    return keepInserted(
        CKQBlk::InsertBlockRefm(std::move(path), std::move(name), at, angle, factor, mirror1, mirror2));
}
