#include "cad/entities/MText.h"

#include "cad/Database.h"
#include "cad/entities/PlaneGeometry.h"
#include "cad/entities/TextMetrics.h"
#include "geom/Angles.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace cad {

CAD_RX_DEFINE(MText, BasicEntity, "MTEXT")

namespace {

// The distance between base lines, in text heights, at line spacing factor 1.
constexpr double kLinePitch = 5.0 / 3.0;

// The widest paragraph's width and the number of paragraphs.
std::pair<double, int> paragraphsOf(std::string_view contents, double height) {
    double widest = 0;
    int count = 0;
    for (std::size_t start = 0;;) {
        const std::size_t feed = contents.find('\n', start);
        const std::size_t code = contents.find("\\P", start);
        const std::size_t end = std::min(feed, code);
        widest = std::max(widest, textExtentsModel(contents.substr(start, end - start), height, 1).width);
        ++count;
        if (end == std::string_view::npos)
            return {widest, count};
        start = end + (end == feed ? 1 : 2);
    }
}

} // namespace

Status MText::setLocation(const geom::Point3d& location) {
    return assign(m_location, location);
}

Status MText::setContents(const std::string& contents) {
    return assign(m_contents, contents);
}

Status MText::setTextHeight(double height) {
    return assign(m_height, height, height >= 0);
}

Status MText::setWidth(double width) {
    return assign(m_width, width, width >= 0);
}

Status MText::setRotation(double rotation) {
    return assign(m_rotation, geom::normalizeAngle(rotation));
}

Status MText::setAttachment(MTextAttachment attachment) {
    const auto value = static_cast<std::int16_t>(attachment);
    return assign(m_attachment, value,
                  value >= static_cast<std::int16_t>(MTextAttachment::TopLeft) &&
                      value <= static_cast<std::int16_t>(MTextAttachment::BottomRight));
}

Status MText::setTextStyle(ObjectId style) {
    return assign(m_style, style);
}

Status MText::setNormal(const geom::Vector3d& normal) {
    return assignNormal(m_normal, normal);
}

Status MText::setLineSpacingFactor(double factor) {
    return assign(m_lineSpacing, factor, factor >= kMinLineSpacing && factor <= kMaxLineSpacing);
}

Status MText::settleFields() {
    return firstFailure({setTextHeight(m_height), setWidth(m_width), setRotation(m_rotation),
                         setAttachment(attachment()), setNormal(m_normal),
                         setLineSpacingFactor(m_lineSpacing)});
}

void MText::fields(FieldVisitor& visitor) {
    visitor.subclass("AcDbMText");
    visitor.point(10, m_location);
    visitor.real(40, m_height);
    visitor.real(41, m_width);
    visitor.int16(71, m_attachment);
    visitor.text(dxf::kText, m_contents);
    visitor.recordName(dxf::kTextStyleName, m_style, &Database::textStyleTableId);
    visitor.vector(dxf::kNormal, m_normal);
    visitor.real(dxf::kAngle, m_rotation);
    visitor.real(44, m_lineSpacing);
}

Status MText::getGeomExtents(geom::Extents3d& extents) const {
    const auto [widest, lines] = paragraphsOf(m_contents, m_height);
    const double width = m_width > 0 ? m_width : widest;
    const double height = m_height + (lines - 1) * m_height * kLinePitch * m_lineSpacing;
    // Attachments 1 to 9 run left to right, then top to bottom.
    const int index = std::clamp<int>(m_attachment, 1, 9) - 1;
    const double left = -width * (index % 3) / 2;
    const double bottom = -height * (2 - index / 3) / 2;
    extents = geom::Extents3d{};
    addPlaneBox(extents, m_location, m_normal, m_rotation, {left, bottom}, {left + width, bottom + height});
    return Status::Ok;
}

Status MText::transformBy(const geom::Matrix3d& xform) {
    const Status status = checkWritable();
    if (status != Status::Ok)
        return status;
    FrameStretch stretch;
    double noThickness = 0;
    if (!transformPlaneFrame(xform, m_normal, m_rotation, noThickness, stretch))
        return Status::NotApplicable;
    m_location.transformBy(xform);
    m_height *= stretch.up;
    m_width *= stretch.along;
    return Status::Ok;
}

void MText::subSetDatabaseDefaults(const Database* db) {
    if (m_style.isNull() || m_style.database() != db)
        m_style = db->textstyle();
}

} // namespace cad
