#pragma once
// The placement record of a placed block, an equipment reference or a plain block reference, and
// the way the application places equipment as equipment references with their link points.

#include "toolkit/CKQBlkInfo.h"

#include "cad/Filer.h"
#include "cad/Vocabulary.h"
#include "geom/Extents3d.h"

#include <string>

class FNCRef;

class FCRefInfo : public CKQBlkInfo {
public:
    FCRefInfo() = default;
    // The record of that equipment reference or block reference.
    explicit FCRefInfo(cad::ObjectId ref);

    // Reads the placement, then computes the box points.
    void KQGreatdata();

    // Places an equipment reference of the block (from the working drawing when it has it, else
    // from the block file) and keeps its id: 1, or 0 with the id null and nothing appended.
    int insterbFmS(std::string path, std::string name, geom::Point3d at, double angle, cad::Scale3d factors,
                   int mirrorX, int mirrorY);
    int insterbFm(std::string path, std::string name, geom::Point3d at, double angle, double factor,
                  int mirrorX, int mirrorY);
    // The user drags a plain reference into place, which then becomes an equipment reference.
    int insterbF(std::string path, std::string name, double angle, double factor);

    // An equipment reference of the block definition at that placement, its link points from the
    // definition's extents; in no database, the caller's.
    static FNCRef* newEquipmentReference(cad::ObjectId record, const geom::Point3d& at, double angle,
                                         const cad::Scale3d& factors);

    // The nine link points of a block whose entities span `extents`: centre, the four corners from
    // the lower left counter-clockwise, then the midpoints of the bottom, right, top and left edges.
    static cad::Point3dArray linkPointsOf(const geom::Extents3d& extents);

private:
    // Reads a placement of an equipment reference, a block reference, or a placeholder of the older
    // equipment reference (whose class is not registered any more) from its entity list.
    void KQGetBasedata();
    // The placeholder's block name (2), position (10), scale factors (41 to 43) and rotation (50),
    // its definition looked up in its drawing: false when it is no placeholder, lacks the name or
    // position, or its drawing has no such block.
    bool placementFromList(cad::ObjectId entity, cad::ObjectId& definition);
};
