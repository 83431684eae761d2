#pragma once
// A 2-D solid: a filled area of three or four corners in the plane of its normal, optionally
// extruded by a thickness along it. The corners are drawn in the order 0, 1, 3, 2 (a triangle
// repeats its third corner as its fourth). It keeps its corners as DXF gives them, in the object
// coordinates of its normal (see NormalPlane.h), and files and lists them so; everything that
// measures, draws or moves it works on the world points they stand for.

#include "cad/entities/BasicEntity.h"

#include <array>

namespace cad {

class Solid : public BasicEntity {
    CAD_RX_DECLARE(Solid)
public:
    static constexpr int kCorners = 4;

    Solid() = default;
    // Corners in world coordinates, under the world's normal.
    Solid(const geom::Point3d& p0, const geom::Point3d& p1, const geom::Point3d& p2, const geom::Point3d& p3)
        : m_corners{p0, p1, p2, p3} {}
    // A triangle: its third corner stands for the fourth too.
    Solid(const geom::Point3d& p0, const geom::Point3d& p1, const geom::Point3d& p2)
        : Solid(p0, p1, p2, p2) {}

    // Corner `index` (0 to 3) in world coordinates; InvalidIndex past the last.
    Status getPointAt(int index, geom::Point3d& point) const;
    Status setPointAt(int index, const geom::Point3d& point);
    double thickness() const { return m_thickness; }
    Status setThickness(double thickness);
    const geom::Vector3d& normal() const { return m_normal; }
    // A zero vector is refused; the normal is kept at unit length. The corners stay where they are
    // in the world: they are given again in the object coordinates of the new normal.
    Status setNormal(const geom::Vector3d& normal);

    void fields(FieldVisitor& visitor) override;

    Status getGeomExtents(geom::Extents3d& extents) const override;
    // The filled outline through the corners in drawing order; the thickness is not drawn.
    bool worldDraw(WorldDraw* context) const override;
    Status transformBy(const geom::Matrix3d& xform) override;

protected:
    Status settleFields() override;

private:
    std::array<geom::Point3d, kCorners> worldCorners() const;

    // In the object coordinates of the normal.
    std::array<geom::Point3d, kCorners> m_corners;
    double m_thickness = 0;
    geom::Vector3d m_normal = geom::Vector3d::kZAxis;
};

} // namespace cad
