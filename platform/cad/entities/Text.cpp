#include "cad/entities/Text.h"

#include "cad/Database.h"
#include "cad/entities/NormalPlane.h"
#include "cad/graphics/WorldDraw.h"
#include "geom/Angles.h"
#include "shared/TextMetrics.h"

#include <cmath>
#include <utility>

namespace cad {

CAD_RX_DEFINE(Text, BasicEntity, "TEXT")

namespace {

constexpr double kMaxOblique = geom::toRadians(85);

} // namespace

Text::Text(const geom::Point3d& position, std::string text, double height, double rotation)
    : m_position(position), m_alignment(position), m_height(height < 0 ? 0 : height),
      m_rotation(geom::normalizeAngle(rotation)), m_text(std::move(text)) {}

Status Text::setPosition(const geom::Point3d& position) {
    return assign(m_position, position);
}

Status Text::setAlignmentPoint(const geom::Point3d& point) {
    return assign(m_alignment, point);
}

Status Text::setHeight(double height) {
    return assign(m_height, height, height >= 0);
}

Status Text::setRotation(double rotation) {
    return assign(m_rotation, geom::normalizeAngle(rotation));
}

Status Text::setWidthFactor(double factor) {
    return assign(m_widthFactor, factor, factor > 0);
}

Status Text::setOblique(double angle) {
    return assign(m_oblique, angle, std::abs(angle) <= kMaxOblique);
}

Status Text::setTextString(const std::string& text) {
    return assign(m_text, text);
}

Status Text::setTextStyle(ObjectId style) {
    return assign(m_style, style);
}

Status Text::setHorizontalMode(TextHorzMode mode) {
    const auto value = static_cast<std::int16_t>(mode);
    return assign(m_horizontalMode, value,
                  value >= 0 && value <= static_cast<std::int16_t>(TextHorzMode::Fit));
}

Status Text::setVerticalMode(TextVertMode mode) {
    const auto value = static_cast<std::int16_t>(mode);
    return assign(m_verticalMode, value, value >= 0 && value <= static_cast<std::int16_t>(TextVertMode::Top));
}

bool Text::isDefaultAlignment() const {
    return horizontalMode() == TextHorzMode::Left && verticalMode() == TextVertMode::Base;
}

bool Text::placedByPosition() const {
    return isDefaultAlignment() || spansBothPoints();
}

bool Text::spansBothPoints() const {
    return horizontalMode() == TextHorzMode::Aligned || horizontalMode() == TextHorzMode::Fit;
}

Status Text::setThickness(double thickness) {
    return assign(m_thickness, thickness);
}

Status Text::setNormal(const geom::Vector3d& normal) {
    return assignNormal(m_normal, normal);
}

Status Text::settleFields() {
    return firstFailure({setHeight(m_height), setRotation(m_rotation), setWidthFactor(m_widthFactor),
                         setOblique(m_oblique), setHorizontalMode(horizontalMode()),
                         setVerticalMode(verticalMode()), setNormal(m_normal)});
}

void Text::textFields(FieldVisitor& visitor) {
    visitor.subclass("AcDbText");
    visitor.real(dxf::kThickness, m_thickness);
    visitor.point(10, m_position);
    visitor.real(40, m_height);
    visitor.text(dxf::kText, m_text);
    visitor.real(dxf::kAngle, m_rotation);
    visitor.real(41, m_widthFactor);
    visitor.real(51, m_oblique);
    visitor.recordName(dxf::kTextStyleName, m_style, &Database::textStyleTableId);
    visitor.int16(72, m_horizontalMode);
    visitor.point(11, m_alignment);
    visitor.vector(dxf::kNormal, m_normal);
}

void Text::verticalModeField(FieldVisitor& visitor, short code) {
    visitor.int16(code, m_verticalMode);
}

void Text::fields(FieldVisitor& visitor) {
    textFields(visitor);
    visitor.subclass("AcDbText");
    verticalModeField(visitor, 73);
}

Text::Placement Text::placement(std::string_view text) const {
    const shared::TextSize size = shared::textExtentsModel(text, m_height, m_widthFactor);
    geom::Point3d origin = m_alignment;
    double left = 0, width = size.width, rotation = m_rotation;
    switch (horizontalMode()) {
    case TextHorzMode::Left:
        if (verticalMode() == TextVertMode::Base)
            origin = m_position;
        break;
    case TextHorzMode::Center:
    case TextHorzMode::Middle:
        left = -width / 2;
        break;
    case TextHorzMode::Right:
        left = -width;
        break;
    case TextHorzMode::Aligned:
    case TextHorzMode::Fit:
        origin = m_position;
        width = m_position.distanceTo(m_alignment);
        if (width > 0)
            rotation = planeAngle(m_normal, m_alignment - m_position);
        break;
    }
    // Aligned and fit texts always sit on their base line; the model has no descent, so a text's
    // bottom is its base line too.
    double bottom = 0;
    if (horizontalMode() != TextHorzMode::Aligned && horizontalMode() != TextHorzMode::Fit) {
        if (horizontalMode() == TextHorzMode::Middle || verticalMode() == TextVertMode::Middle)
            bottom = -size.height / 2;
        else if (verticalMode() == TextVertMode::Top)
            bottom = -size.height;
    }
    return {origin, rotation, {left, bottom}, {left + width, bottom + size.height}};
}

Status Text::getGeomExtents(geom::Extents3d& extents) const {
    const Placement box = placement(m_text);
    extents = geom::Extents3d{};
    addPlaneBox(extents, box.origin, m_normal, box.rotation, box.min, box.max);
    return Status::Ok;
}

bool Text::worldDraw(WorldDraw* context) const {
    drawString(context, m_text);
    return true;
}

void Text::drawString(WorldDraw* context, std::string_view text) const {
    const Placement box = placement(text);
    const double naturalWidth = shared::textExtentsModel(text, m_height, 1).width;
    if (naturalWidth <= 0)
        return;
    TextParams params;
    params.normal = m_normal;
    params.direction = planeDirection(m_normal, box.rotation);
    params.position = box.origin + params.direction * box.min.x +
                      planeDirection(m_normal, box.rotation + geom::kPi / 2) * box.min.y;
    params.height = m_height;
    params.widthFactor = (box.max.x - box.min.x) / naturalWidth;
    params.oblique = m_oblique;
    params.style = m_style;
    context->geometry().text(params, text);
}

Status Text::transformBy(const geom::Matrix3d& xform) {
    const Status status = checkWritable();
    if (status != Status::Ok)
        return status;
    FrameStretch stretch;
    if (!transformPlaneFrame(xform, m_normal, m_rotation, m_thickness, stretch))
        return Status::NotApplicable;
    m_position.transformBy(xform);
    m_alignment.transformBy(xform);
    m_height *= stretch.up;
    m_widthFactor *= stretch.along / stretch.up;
    return Status::Ok;
}

Status Text::getGripPoints(std::vector<geom::Point3d>& points) const {
    points.push_back(placedByPosition() ? m_position : m_alignment);
    if (spansBothPoints())
        points.push_back(m_alignment);
    return Status::Ok;
}

Status Text::moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) {
    const bool twoGrips = spansBothPoints();
    if (const Status status = checkGripMove(indices, twoGrips ? 2 : 1); status != Status::Ok)
        return status;
    if (indices.empty())
        return Status::Ok;
    if (!twoGrips) {
        m_position += offset;
        m_alignment += offset;
        return Status::Ok;
    }
    // An end of the base line stays in the text's plane.
    const geom::Vector3d inPlane = offset - m_normal * offset.dotProduct(m_normal);
    if (listsGrip(indices, 0))
        m_position += inPlane;
    if (listsGrip(indices, 1))
        m_alignment += inPlane;
    return Status::Ok;
}

Status Text::getOsnapPoints(OsnapMode mode, int, const geom::Point3d&, const geom::Point3d&,
                            const geom::Matrix3d&, std::vector<geom::Point3d>& snapPoints,
                            std::vector<int>& geometryIds) const {
    if (mode == OsnapMode::Insertion) {
        snapPoints.push_back(placedByPosition() ? m_position : m_alignment);
        geometryIds.push_back(0);
    }
    return Status::Ok;
}

void Text::subSetDatabaseDefaults(const Database* db) {
    if (m_style.isNull() || m_style.database() != db)
        m_style = db->textstyle();
}

} // namespace cad
