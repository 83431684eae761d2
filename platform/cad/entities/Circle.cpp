/*
 * A circle entity whose geometry is kept in a CircleShape: the setters pass each field to assign
 * or assignNormal, settleFields runs the radius and normal setters again over values already
 * stored, and extents, drawing, transforms, grips and snaps are all worked out from that shape.
 */
#include "cad/entities/Circle.h"

#include "cad/entities/CurveSnaps.h"
#include "cad/graphics/WorldDraw.h"
#include "geom/Angles.h"

namespace cad {

CAD_RX_DEFINE(Circle, Curve, "CIRCLE")

Circle::Circle(const geom::Point3d& center, double radius) {
    m_shape.center = center;
    // Unlike setRadius, which refuses a negative radius, the constructor clamps it to 0.
    m_shape.radius = radius < 0 ? 0 : radius;
}

Status Circle::setCenter(const geom::Point3d& center) {
    return assign(m_shape.center, center);
}

Status Circle::setRadius(double radius) {
    // The third argument is the condition for accepting the value, so a negative radius is
    // refused.
    return assign(m_shape.radius, radius, radius >= 0);
}

Status Circle::setThickness(double thickness) {
    return assign(m_shape.thickness, thickness);
}

Status Circle::setNormal(const geom::Vector3d& normal) {
    return assignNormal(m_shape.normal, normal);
}

Status Circle::settleFields() {
    // Re-checks fields that were read in directly and returns the first failing status.
    return firstFailure({setRadius(m_shape.radius), setNormal(m_shape.normal)});
}

void Circle::fields(FieldVisitor& visitor) {
    m_shape.fields(visitor);
}

Status Circle::getGeomExtents(geom::Extents3d& extents) const {
    // A full turn from 0 to 2pi gives the whole circle's box, extruded by its thickness.
    extents = m_shape.arcExtents(0, geom::kTwoPi);
    return Status::Ok;
}

bool Circle::worldDraw(WorldDraw* context) const {
    context->geometry().circle(m_shape.center, m_shape.radius, m_shape.normal);
    return true;
}

Status Circle::transformBy(const geom::Matrix3d& xform) {
    // Nothing changes unless the circle is open for write.
    const Status status = checkWritable();
    return status == Status::Ok ? m_shape.transformBy(xform) : status;
}

Status Circle::getGripPoints(std::vector<geom::Point3d>& points) const {
    points.push_back(m_shape.center);
    // Grips 1 to 4 lie at (i - 1) * pi/2, the same angles moveGripPointsAt uses to find them.
    for (int quadrant = 0; quadrant < 4; ++quadrant)
        points.push_back(m_shape.pointAt(quadrant * geom::kPi / 2));
    return Status::Ok;
}

Status Circle::moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) {
    // Five grips: the centre and four quadrants.
    if (const Status status = checkGripMove(indices, 5); status != Status::Ok)
        return status;
    // When the centre is among the dragged grips, the whole circle moves and any quadrants listed
    // with it are ignored.
    if (listsGrip(indices, 0)) {
        m_shape.center += offset;
        return Status::Ok;
    }
    if (indices.empty())
        return Status::Ok;
    // Only the first listed quadrant counts. For example, a quadrant 5 from the centre dragged 3
    // further outward gives a radius of 8.
    const geom::Point3d landed = m_shape.pointAt((indices.front() - 1) * geom::kPi / 2) + offset;
    geom::Vector3d radial = landed - m_shape.center;
    // Removing the part along the normal measures the radius in the circle's plane, so a drag out
    // of the plane alone leaves the radius unchanged.
    radial -= m_shape.normal * radial.dotProduct(m_shape.normal);
    m_shape.radius = radial.length();
    return Status::Ok;
}

Status Circle::getStretchPoints(std::vector<geom::Point3d>& points) const {
    points.push_back(m_shape.center);
    return Status::Ok;
}

Status Circle::getOsnapPoints(OsnapMode mode, int, const geom::Point3d& pickPoint,
                              const geom::Point3d& lastPoint, const geom::Matrix3d&,
                              std::vector<geom::Point3d>& snapPoints, std::vector<int>& geometryIds) const {
    std::vector<CurvePiece> pieces;
    // Snaps come from the first curve piece and carry geometry id 0.
    Circle::getCurvePieces(false, pieces);
    addPieceSnaps(pieces.front(), mode, pickPoint, lastPoint, 0, snapPoints, geometryIds);
    return Status::Ok;
}

} // namespace cad
