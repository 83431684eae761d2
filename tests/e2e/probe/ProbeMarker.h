#pragma once
// The probe's own entity, derived from the base entity: a marker, a square of a size around its
// centre, turned by a rotation, with a text in the middle. It answers every virtual the host calls
// itself, noting each call's name first (see ProbeCalls.h).
//
// Grips: 0 the centre (drags the marker), 1 the middle of its right side (sets size and rotation).
// Stretch point: the centre. Snaps: END its corners, MID the middles of its sides, CEN and INS its
// centre, PER the feet of the perpendiculars from the last point on its sides, NEA the nearest
// point of each side. It explodes into its four sides and its text.

#include "NotedFiling.h"

#include "cad/Entity.h"

#include <array>
#include <string>

class ProbeMarker : public probe::NotedFiling<cad::Entity> {
    CAD_RX_DECLARE(ProbeMarker)
public:
    ProbeMarker() = default;
    ProbeMarker(const geom::Point3d& center, double size, std::string text)
        : m_center(center), m_size(size), m_text(std::move(text)) {}

    const geom::Point3d& center() const { return m_center; }
    double size() const { return m_size; }
    double rotation() const { return m_rotation; }
    const std::string& text() const { return m_text; }

    void fields(cad::FieldVisitor& visitor) override;

    bool worldDraw(cad::WorldDraw* context) const override;
    cad::Status getGeomExtents(geom::Extents3d& extents) const override;
    cad::Status getGripPoints(std::vector<geom::Point3d>& points) const override;
    cad::Status moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) override;
    cad::Status getStretchPoints(std::vector<geom::Point3d>& points) const override;
    cad::Status moveStretchPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) override;
    cad::Status getOsnapPoints(cad::OsnapMode mode, int marker, const geom::Point3d& pick,
                               const geom::Point3d& last, const geom::Matrix3d& view,
                               std::vector<geom::Point3d>& points,
                               std::vector<int>& geometryIds) const override;
    cad::Status transformBy(const geom::Matrix3d& xform) override;
    cad::Status getTransformedCopy(const geom::Matrix3d& xform, cad::Entity*& copy) const override;
    cad::Status explode(std::vector<cad::Entity*>& pieces) const override;
    void list() const override;

private:
    // The corners, counter-clockwise from the lower left one as the marker is turned.
    std::array<geom::Point3d, 4> corners() const;
    // The unit vector of the marker's right (its rotation).
    geom::Vector3d direction() const;
    double textHeight() const { return m_size / 4; }

    geom::Point3d m_center;
    double m_size = 1;
    double m_rotation = 0;
    std::string m_text;
};
