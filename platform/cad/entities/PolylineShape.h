#pragma once
// What lightweight and 2-D polylines share: vertices as 2-D points in the plane of the normal at
// an elevation, each with the bulge (tangent of a quarter of the included angle, positive
// counter-clockwise) and the widths of the segment that starts there; the closed and linetype
// generation flags; the thickness. Their stored fields, extents, graphics, transforms and curve
// pieces are worked out here once.

#include "cad/FieldVisitor.h"
#include "cad/Status.h"
#include "cad/entities/CurvePieces.h"
#include "geom/Extents3d.h"
#include "geom/Matrix3d.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace cad {

class WorldDraw;

struct PolylineVertex {
    geom::Point2d point;
    double startWidth = 0;
    double endWidth = 0;
    double bulge = 0;
    bool operator==(const PolylineVertex&) const = default;
};

struct PolylineShape {
    static constexpr std::int16_t kClosedFlag = 1;
    // Linetype generation: the line-type pattern runs on along the whole polyline instead of
    // starting again at every vertex.
    static constexpr std::int16_t kPlinegenFlag = 128;

    std::vector<PolylineVertex> vertices;
    std::int16_t flags = 0;
    double elevation = 0;
    double thickness = 0;
    geom::Vector3d normal = geom::Vector3d::kZAxis;
    bool operator==(const PolylineShape&) const = default;

    bool isClosed() const { return (flags & kClosedFlag) != 0; }
    // The segments there are: one per vertex when closed, one fewer when open.
    unsigned int segmentCount() const;
    geom::Point3d toWorld(const geom::Point2d& point) const;

    // The vertices as a repeating group: point (10), start and end width (40, 41), bulge (42).
    void vertexFields(FieldVisitor& visitor);
    // InvalidInput for a negative width or a zero normal; the normal is brought to unit length.
    Status settle();

    // The vertices, the arcs of bulged segments and the band the widths cover (see
    // PolylineBand.h; a constant width above zero stands for every segment's widths); NotApplicable
    // without vertices.
    Status extents(geom::Extents3d& extents, double constantWidth = 0) const;
    // Straight runs as polylines and bulged segments as arcs, along the centre line, and the band
    // the widths cover as filled faces.
    void draw(WorldDraw* context, double constantWidth = 0) const;
    // NotApplicable, with nothing changed, for non-uniform scaling. Widths scale with the shape; a
    // reflection reverses the turn of every arc segment, so the bulges change sign.
    Status transformBy(const geom::Matrix3d& xform);
    // The vertices in world coordinates.
    void gripPoints(std::vector<geom::Point3d>& points) const;
    // Moves each listed vertex (valid indices, each once however often listed) by the offset as
    // seen in the shape's plane; bulges and widths stay.
    void moveVertices(const std::vector<int>& indices, const geom::Vector3d& offset);
    // One piece per segment with a length, in vertex order, in world coordinates.
    void pieces(std::vector<CurvePiece>& pieces) const;
    // Segment `index` (from the vertex of that index) in world coordinates; nothing for a segment
    // of no length or past the last one.
    std::optional<CurvePiece> segmentPiece(unsigned int index) const;
};

} // namespace cad
