#pragma once
// The number line: a polyline through the numbered points of a plan (equipment blocks and room
// texts), one FNUMdata record per vertex, labelled on every draw. Dragging the grip of a point
// taken from a room text onto another room text takes that text as the point's room. Filed as
// itself ("FNUMLINE"); DXF carries only the polyline.

#include "entities/PardelFamily.h"
#include "entities/lines/numbers/FLabelLine.h"

#include "cad/ResBuf.h"

class FNUMLine : public FLabelLine<FNUMdata> {
    CAD_RX_DECLARE(FNUMLine)
    static constexpr const char* kDxfName = "FNUMLINE";
    // The family's traits, in the list of families Pardel starts, unloads and swaps.
    static const pardel::Family family;

public:
    FNUMLine() = default;

    // One grip at every vertex, in vertex order.
    cad::Status getGripPoints(std::vector<geom::Point3d>& points) const override;
    // Moves the vertex of the first index; a room point of a line in a drawing then takes the plain
    // text of the first text found near its new place as its room. Always Ok.
    cad::Status moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) override;

    // Appends colour bands along the segments, which the caller owns: a first row offset by the
    // width of vertex 0 whose colour changes where the zone changes, a second row offset twice as
    // far whose colour changes where the room changes.
    void GetEnts(std::vector<cad::Polyline*>& bands) const;
    using FLabelLine::GetEnts;

    // The texts near the point by a growing search: crossing windows of distance 100, 600, ...
    // 4100 until one catches a text. True when one did.
    bool FindEntAtPoint(const geom::Point3d& point, cad::ObjectIdArray& ids) const;
    // One crossing window of half-size d * 0.001 around the point with the filter; clears the ids
    // first; true when it caught something.
    bool FindEntAtPoint(const geom::Point3d& point, const cad::ResBuf* filter, double d,
                        cad::ObjectIdArray& ids) const;

protected:
    FLabelLine* newLine() const override { return new FNUMLine; }
};
