#pragma once
// An aligned dimension as a jig's dimension data carry it: the two extension-line points, the
// dimension-line point, the text position and the text shown (the override; empty shows nothing).
// It is drawn as its text alone (its "%%" codes as the characters they stand for), without
// extension lines or arrows. A dimension record of another
// program (one that gives its dimension type) is read as a `BlockDrawnEntity`, which keeps the block
// of its graphics and draws it.

#include "cad/entities/BasicEntity.h"

#include <string>

namespace cad {

class AlignedDimension : public BasicEntity {
    CAD_RX_DECLARE(AlignedDimension)
public:
    AlignedDimension() = default;

    const geom::Point3d& xLine1Point() const { return m_xLine1; }
    Status setXLine1Point(const geom::Point3d& point) { return assign(m_xLine1, point); }
    const geom::Point3d& xLine2Point() const { return m_xLine2; }
    Status setXLine2Point(const geom::Point3d& point) { return assign(m_xLine2, point); }
    const geom::Point3d& dimLinePoint() const { return m_dimLine; }
    Status setDimLinePoint(const geom::Point3d& point) { return assign(m_dimLine, point); }
    const geom::Point3d& textPosition() const { return m_textPosition; }
    Status setTextPosition(const geom::Point3d& point) { return assign(m_textPosition, point); }
    const std::string& dimensionText() const { return m_text; }
    Status setDimensionText(const std::string& text) { return assign(m_text, text); }
    double textHeight() const { return m_height; }
    Status setTextHeight(double height) { return assign(m_height, height, height > 0); }

    void fields(FieldVisitor& visitor) override;
    Status getGeomExtents(geom::Extents3d& extents) const override;
    bool worldDraw(WorldDraw* context) const override;
    Status transformBy(const geom::Matrix3d& xform) override;
    // Hands another program's dimension record over to `BlockDrawnEntity` (DxfFiler::readAs).
    Status dxfInFields(DxfFiler& filer) override;

private:
    ObjectId m_block;
    geom::Point3d m_xLine1;
    geom::Point3d m_xLine2;
    geom::Point3d m_dimLine;
    geom::Point3d m_textPosition;
    std::string m_text;
    double m_height = 2.5;
};

} // namespace cad
