#pragma once
// CKQBlkInfo: the value record of one block reference: its id and placement, the name and extents of
// its definition, and the box points of those extents (corners, edge midpoints, centre) in block and
// in world coordinates. Filled from an existing reference or by inserting a new one. The members are
// public and their order is part of the interface: callers embed, copy and read the record directly.

#include "cad/Filer.h"
#include "cad/Vocabulary.h"
#include "geom/Extents3d.h"

#include <array>
#include <string>

class CKQBlkInfo {
public:
    cad::ObjectId id;
    double xScale = 1;
    double rotation = 0;
    std::string blockName;
    geom::Extents3d extents; // of the definition's entities, block coordinates
    // Block coordinates from the extents: 0 lower left, 1 lower right, 2 upper right, 3 upper left,
    // 4 to 7 the midpoints of the left, bottom, right and top edges, 8 unused, 9 the centre.
    std::array<geom::Point3d, 10> boxPoints{};
    cad::Point3dArray corners;       // box points 0 to 3
    cad::Point3dArray edgeMidpoints; // box points 4 to 7
    geom::Point3d position;
    geom::Point3d centre; // box point 9 in world coordinates
    cad::Point3dArray worldCorners;
    cad::Point3dArray worldEdgeMidpoints;
    cad::Scale3d scale;

    CKQBlkInfo() = default;
    // The record of that reference (see Greatdata).
    explicit CKQBlkInfo(cad::ObjectId ref);

    // Reads the reference named by `id` and computes the box points from the extents. Values the
    // reference cannot give (it does not open) stay as they were, but the name becomes empty; the
    // extents grow by the definition's rather than being replaced.
    void Greatdata();
    // The world position of a point in block coordinates, in plan: scaled by the x and y factors,
    // turned by the rotation about the origin and moved by the position; z is 0.
    geom::Point3d GetEntPoint(geom::Point3d point) const;

    // Insert a reference of the block (from the working drawing when it has the block, else from the
    // drawing file), keep its id and fill the record: 1, or 0 with the id null when nothing was
    // inserted (the rest of the record then stays as it was). insterb inserts at the origin, unmirrored,
    // and lets the user drag the reference into place: a cancelled drag leaves no reference and gives 0.
    int insterb(std::string path, std::string name, double angle, double factor);
    int insterbmS(std::string path, std::string name, geom::Point3d at, double angle, cad::Scale3d factors,
                  int mirror1, int mirror2);
    int insterbm(std::string path, std::string name, geom::Point3d at, double angle, double factor,
                 int mirror1, int mirror2);

protected:
    // The box points in block and world coordinates from the extents and the placement read.
    void computeBoxPoints();
    // Takes a reference's position, rotation and scale factors.
    void takePlacement(const geom::Point3d& at, double angle, const cad::Scale3d& factors);

private:
    void GetBasedata();
    // Keeps the reference and fills the record; 0 for a null reference.
    int keepInserted(cad::ObjectId ref);
};
