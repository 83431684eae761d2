/*
 * Carries an aligned dimension's four points, its text and height through the field visitor for
 * its DXF groups, boxes the points for extents, draws only the text and moves all four points with
 * a transform.
 */
#include "cad/entities/AlignedDimension.h"

#include "cad/Database.h"
#include "cad/FieldVisitor.h"
#include "cad/entities/SpecialCharacters.h"
#include "cad/graphics/WorldDraw.h"
#include "geom/Matrix3d.h"

namespace cad {

CAD_RX_DEFINE(AlignedDimension, BasicEntity, "DIMENSION")

void AlignedDimension::fields(FieldVisitor& visitor) {
    // The subclass markers split the groups as DXF does: the common dimension items first, then
    // the aligned ones, 13 and 14, after the second marker.
    visitor.subclass("AcDbDimension");
    visitor.recordName(dxf::kBlockName, m_block, &Database::blockTableId);
    visitor.point(10, m_dimLine);
    visitor.point(11, m_textPosition);
    visitor.text(1, m_text);
    visitor.real(140, m_height);
    visitor.subclass("AcDbAlignedDimension");
    visitor.point(13, m_xLine1);
    visitor.point(14, m_xLine2);
}

Status AlignedDimension::getGeomExtents(geom::Extents3d& extents) const {
    // Starts from an empty box so it holds just the four points; text reaching past the text
    // position is not counted.
    extents = geom::Extents3d{};
    extents.addPoint(m_xLine1).addPoint(m_xLine2).addPoint(m_dimLine).addPoint(m_textPosition);
    return Status::Ok;
}

bool AlignedDimension::worldDraw(WorldDraw* context) const {
    // An empty override draws nothing, yet still reports the drawing as done.
    if (m_text.empty())
        return true;
    TextParams params;
    params.position = m_textPosition;
    params.height = m_height;
    context->geometry().text(params, shownText(m_text));
    return true;
}

Status AlignedDimension::transformBy(const geom::Matrix3d& xform) {
    // A dimension not open for write is left unchanged and its status passed back.
    if (const Status status = checkWritable(); status != Status::Ok)
        return status;
    m_xLine1.transformBy(xform);
    m_xLine2.transformBy(xform);
    m_dimLine.transformBy(xform);
    m_textPosition.transformBy(xform);
    return Status::Ok;
}

} // namespace cad
