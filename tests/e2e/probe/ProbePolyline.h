#pragma once
// The probe's lightweight polyline: every virtual the host calls on an entity notes its name (see
// ProbeCalls.h) and then does what the polyline does. It keeps one field of its own, a tag, so
// that its binary and DXF filing carry more than the polyline's.

#include "NotedFiling.h"

#include "cad/entities/Polyline.h"

#include <string>

class ProbePolyline : public probe::NotedFiling<cad::Polyline> {
    CAD_RX_DECLARE(ProbePolyline)
public:
    const std::string& tag() const { return m_tag; }
    cad::Status setTag(const std::string& tag) { return assign(m_tag, tag); }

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
    std::string m_tag;
};
