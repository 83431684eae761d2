#pragma once
// A block reference's clipping boundary, kept as the host keeps it: a spatial filter under the name
// "SPATIAL" in the dictionary "ACAD_FILTER" of the reference's extension dictionary. The boundary is
// a closed polygon in the block's own coordinates (those of its entities, in plan), so it moves,
// turns and scales with the reference. A clipped reference shows of its block's entities what
// each one's clipTo keeps: lines cut to the parts inside the boundary, every other entity whole
// when its extents box meets the boundary's box and not at all otherwise; its attributes show as
// they are.

#include "cad/DbObject.h"
#include "geom/Point2d.h"

#include <vector>

namespace cad {

inline constexpr const char* kFilterDictionaryName = "ACAD_FILTER";
inline constexpr const char* kSpatialFilterName = "SPATIAL";

class SpatialFilter : public DbObject {
    CAD_RX_DECLARE(SpatialFilter)
public:
    const std::vector<geom::Point2d>& boundary() const { return m_boundary; }
    // A polygon of at least three points; fewer are refused (InvalidInput).
    Status setBoundary(std::vector<geom::Point2d> points);

    // The boundary's points in order.
    void fields(FieldVisitor& visitor) override;

private:
    std::vector<geom::Point2d> m_boundary;
};

// The reference's spatial filter; a null id when it has none.
ObjectId spatialFilterOf(const DbObject& reference);
// Clips the reference (open for write, in a database) to the boundary, given in the block's own
// coordinates: its filter takes the new boundary, or a new filter is made (and the dictionaries
// that hold it, where missing).
Status setSpatialFilter(DbObject& reference, std::vector<geom::Point2d> boundary);

} // namespace cad
