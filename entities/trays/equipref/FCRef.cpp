/*
 * Keeps the older reference's link points in block coordinates on top of a block reference. It
 * files them as a UInt16 count followed by the points, and gives them in world coordinates through
 * the block transformation. Setting and reading both build the new list before replacing the
 * stored one.
 */
#include "entities/trays/equipref/FCRef.h"

#include "entities/PardelTables.h"

#include "cad/Filer.h"

#include <limits>

// Defined with the module's class values, but never registered.
PARDEL_CLASS_DEFINE(FCRef, cad::BlockReference)

cad::Status FCRef::setLinkPoints(cad::Point3dArray points) {
    if (const cad::Status status = checkWritable(); status != cad::Status::Ok)
        return status;
    // The count is filed as a UInt16, so at most 65535 points are accepted; a larger array is
    // refused and the stored points stay.
    if (points.size() > std::numeric_limits<std::uint16_t>::max())
        return cad::Status::InvalidInput;
    m_linkPoints = std::move(points);
    return cad::Status::Ok;
}

void FCRef::GetWcsLinePoint(cad::Point3dArray& points) const {
    // The result is appended to the caller's array, which is not cleared first.
    const geom::Matrix3d xform = blockTransform();
    for (geom::Point3d p : m_linkPoints)
        points.push_back(p.transformBy(xform));
}

cad::Status FCRef::dwgOutFields(cad::DwgFiler& filer) const {
    if (const cad::Status status = BlockReference::dwgOutFields(filer); status != cad::Status::Ok)
        return status;
    filer.writeUInt16(static_cast<std::uint16_t>(m_linkPoints.size()));
    for (const geom::Point3d& p : m_linkPoints)
        filer.writePoint3d(p);
    return filer.status();
}

cad::Status FCRef::dwgInFields(cad::DwgFiler& filer) {
    if (BlockReference::dwgInFields(filer) != cad::Status::Ok)
        return filer.status();
    std::uint16_t count = 0;
    if (filer.readUInt16(count) != cad::Status::Ok)
        return filer.status();
    // Read into a copy first: a record cut short leaves the points as they were.
    cad::Point3dArray points;
    for (std::uint16_t i = 0; i < count; ++i) {
        geom::Point3d p;
        if (filer.readPoint3d(p) != cad::Status::Ok)
            return filer.status();
        points.push_back(p);
    }
    m_linkPoints = std::move(points);
    return cad::Status::Ok;
}
