/*
 * Implements the marker entity: each host-called virtual first notes its call through record, then
 * works only from the centre, size, rotation and text fields. All geometry comes from direction
 * and corners, so drawing, extents, snaps and explode use the same four corners, and grip index 1
 * is the side middle that getGripPoints returns second. Each edit checks that the marker is
 * writable before changing anything, and transformBy refuses any matrix that would not keep the
 * square a square.
 */
#include "ProbeMarker.h"

#include "ProbeCalls.h"

#include "cad/FieldVisitor.h"
#include "cad/entities/Line.h"
#include "cad/entities/Text.h"
#include "cad/graphics/WorldDraw.h"
#include "shared/CommandLine.h"

#include <cmath>
#include <memory>

using cad::Status;
using geom::Point3d;
using geom::Vector3d;
using probe::record;

CAD_RX_DEFINE_FULL(ProbeMarker, cad::Entity, "PROBEMARKER", "CustomEntityProbe", 1, 0, 1023, new ProbeMarker)

namespace {

// The point of the segment from a to b nearest to p (in plan and height alike).
Point3d nearestOnSegment(const Point3d& a, const Point3d& b, const Point3d& p) {
    const Vector3d along = b - a;
    const double length2 = along.lengthSqrd();
    // Clamping t to 0..1 keeps the result on the segment. For a=(0,0,0), b=(2,0,0) and p=(3,1,0),
    // t is 6/4=1.5, which clamps to 1 and gives b. A zero-length segment yields a.
    double t = length2 > 0 ? (p - a).dotProduct(along) / length2 : 0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return a + along * t;
}

} // namespace

// Every visitor sees the subclass marker first and then the four fields in this fixed order.
void ProbeMarker::fields(cad::FieldVisitor& visitor) {
    visitor.subclass("ProbeMarker");
    visitor.point(10, m_center);
    visitor.real(40, m_size);
    visitor.real(50, m_rotation);
    visitor.text(1, m_text);
}

Vector3d ProbeMarker::direction() const {
    return {std::cos(m_rotation), std::sin(m_rotation), 0};
}

// Up is right turned a quarter turn counter-clockwise. With size 2 and rotation 0, right is
// (1,0,0) and up is (0,1,0), so the corners are centre plus (-1,-1), (1,-1), (1,1) and (-1,1).
std::array<Point3d, 4> ProbeMarker::corners() const {
    const Vector3d right = direction() * (m_size / 2);
    const Vector3d up = Vector3d{-right.y, right.x, 0};
    return {m_center - right - up, m_center + right - up, m_center + right + up, m_center - right + up};
}

bool ProbeMarker::worldDraw(cad::WorldDraw* context) const {
    record(*this, "worldDraw");
    const std::array<Point3d, 4> c = corners();
    // Repeating the first corner closes the outline. The text is placed at the centre, turned with
    // the marker and a quarter of its size high.
    context->geometry().polyline({c[0], c[1], c[2], c[3], c[0]});
    cad::TextParams params;
    params.position = m_center;
    params.direction = direction();
    params.height = textHeight();
    context->geometry().text(params, m_text);
    return true;
}

Status ProbeMarker::getGeomExtents(geom::Extents3d& extents) const {
    record(*this, "getGeomExtents");
    // The extents start empty and take only the four corners, so the text is left out of them.
    extents = geom::Extents3d{};
    for (const Point3d& corner : corners())
        extents.addPoint(corner);
    return Status::Ok;
}

Status ProbeMarker::getGripPoints(std::vector<Point3d>& points) const {
    record(*this, "getGripPoints");
    // This order fixes the grip indices that moveGripPointsAt reads: 0 is the centre and 1 is the
    // middle of the right side. Both points are appended to whatever the caller passed in.
    points.push_back(m_center);
    points.push_back(m_center + direction() * (m_size / 2));
    return Status::Ok;
}

Status ProbeMarker::moveGripPointsAt(const std::vector<int>& indices, const Vector3d& offset) {
    record(*this, "moveGripPointsAt");
    if (const Status status = checkWritable(); status != Status::Ok)
        return status;
    // Indices are applied in turn. An index other than 0 or 1 stops with InvalidIndex, and the
    // indices before it stay applied.
    for (int index : indices) {
        if (index == 0) {
            m_center += offset;
        } else if (index == 1) {
            // The side's middle goes where it is dragged: the marker turns and grows to reach it.
            const Vector3d reach = m_center + direction() * (m_size / 2) + offset - m_center;
            // The centre cancels out, so reach is the half-size direction plus the offset. For
            // size 2, rotation 0 and offset (0,1,0), reach is (1,1,0), size becomes 2·√2 ≈ 2.8284
            // and rotation becomes atan2(1,1) ≈ 0.7854. A zero reach leaves no direction to turn
            // to.
            if (reach.isZeroLength())
                return Status::InvalidInput;
            m_size = 2 * std::hypot(reach.x, reach.y);
            m_rotation = std::atan2(reach.y, reach.x);
        } else {
            return Status::InvalidIndex;
        }
    }
    return Status::Ok;
}

Status ProbeMarker::getStretchPoints(std::vector<Point3d>& points) const {
    record(*this, "getStretchPoints");
    points.push_back(m_center);
    return Status::Ok;
}

Status ProbeMarker::moveStretchPointsAt(const std::vector<int>& indices, const Vector3d& offset) {
    record(*this, "moveStretchPointsAt");
    if (const Status status = checkWritable(); status != Status::Ok)
        return status;
    // Every index is checked before the centre moves. The centre moves once however often index 0
    // appears, and an empty list changes nothing.
    for (int index : indices)
        if (index != 0)
            return Status::InvalidIndex;
    if (!indices.empty())
        m_center += offset;
    return Status::Ok;
}

Status ProbeMarker::getOsnapPoints(cad::OsnapMode mode, int, const Point3d& pick, const Point3d& last,
                                   const geom::Matrix3d&, std::vector<Point3d>& points,
                                   std::vector<int>& geometryIds) const {
    record(*this, "getOsnapPoints " + std::to_string(static_cast<int>(mode)));
    const std::array<Point3d, 4> c = corners();
    // geometryIds runs parallel to points, holding the side (0 to 3) each point lies on, or -1 for
    // the centre.
    auto add = [&](const Point3d& point, int side) {
        points.push_back(point);
        geometryIds.push_back(side);
    };
    for (int side = 0; side < 4; ++side) {
        const Point3d& from = c[side];
        const Point3d& to = c[(side + 1) % 4];
        switch (mode) {
        case cad::OsnapMode::End:
            add(from, side);
            break;
        case cad::OsnapMode::Middle:
            add(from + (to - from) * 0.5, side);
            break;
        case cad::OsnapMode::Near:
            add(nearestOnSegment(from, to, pick), side);
            break;
        case cad::OsnapMode::Perpendicular: {
            // Only feet that lie on the side itself.
            const Point3d foot = nearestOnSegment(from, to, last);
            // When the foot is clamped to a corner, the line from last is generally not
            // perpendicular to the side, so that foot is dropped.
            if ((last - foot).isPerpendicularTo(to - from))
                add(foot, side);
            break;
        }
        // Other modes add nothing for the sides; CEN and INS add the centre after the loop.
        default:
            break;
        }
    }
    if (mode == cad::OsnapMode::Center || mode == cad::OsnapMode::Insertion)
        add(m_center, -1);
    return Status::Ok;
}

Status ProbeMarker::transformBy(const geom::Matrix3d& xform) {
    record(*this, "transformBy");
    if (const Status status = checkWritable(); status != Status::Ok)
        return status;
    // Right and up are the marker's own unit axes as the matrix maps them.
    const Vector3d right = direction().transformedBy(xform);
    const Vector3d up = Vector3d{-std::sin(m_rotation), std::cos(m_rotation), 0}.transformedBy(xform);
    // A square stays a square only under uniform scaling in plan.
    if (right.isZeroLength() || std::abs(right.length() - up.length()) > 1e-9 * right.length() ||
        !right.isPerpendicularTo(up) || std::abs(right.z) > 1e-12)
        return Status::NotApplicable;
    // This is reached only when every check passes, so a refused matrix leaves the marker
    // unchanged. A uniform scale by 3 gives right a length of 3, so a size of 2 becomes 6.
    m_center.transformBy(xform);
    m_size *= right.length();
    m_rotation = std::atan2(right.y, right.x);
    return Status::Ok;
}

Status ProbeMarker::getTransformedCopy(const geom::Matrix3d& xform, cad::Entity*& copy) const {
    record(*this, "getTransformedCopy");
    // The fresh copy takes the rotation and the properties before it is transformed. When
    // transformBy refuses, the unique_ptr frees the copy and leaves copy as it was.
    auto made = std::make_unique<ProbeMarker>(m_center, m_size, m_text);
    made->m_rotation = m_rotation;
    made->setPropertiesFrom(*this);
    if (const Status status = made->transformBy(xform); status != Status::Ok)
        return status;
    copy = made.release();
    return Status::Ok;
}

Status ProbeMarker::explode(std::vector<cad::Entity*>& pieces) const {
    record(*this, "explode");
    const std::array<Point3d, 4> c = corners();
    for (int side = 0; side < 4; ++side) {
        // The sides run corner to corner in the order corners gives them. Each piece is newly
        // allocated, takes the marker's properties and is appended to pieces, which is not cleared
        // first.
        auto* line = new cad::Line(c[side], c[(side + 1) % 4]);
        line->setPropertiesFrom(*this);
        pieces.push_back(line);
    }
    // The text piece keeps the marker's rotation and its size/4 height.
    auto* text = new cad::Text(m_center, m_text, textHeight(), m_rotation);
    text->setPropertiesFrom(*this);
    pieces.push_back(text);
    return Status::Ok;
}

void ProbeMarker::list() const {
    record(*this, "list");
    // The base listing comes first, then the marker's own fields to four decimals. The rotation is
    // printed in radians, as cos and sin take it.
    Entity::list();
    shared::CommandLine::instance().print(
        "  Center: " + probe::pointText(m_center) + "\n  Size: " + probe::realText(m_size) +
        "\n  Rotation: " + probe::realText(m_rotation) + "\n  Text: " + m_text + "\n");
}
