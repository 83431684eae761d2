#include "cad/entities/ReadableMirroring.h"

#include "cad/entities/NormalPlane.h"
#include "geom/Angles.h"
#include "geom/Plane.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

// Whether the transforms running now keep mirrored texts readable.
thread_local bool t_readable = false;

// Cosines this close count as equal (an even split between two turns), and angles this close as
// one: the rounding a direction takes through a transform.
constexpr double kEvenSplit = 1e-12;
constexpr double kAngleSlack = 1e-9;

// Whether a text whose base line stands at that angle in its plane is upright: turned more than -90
// and at most 90 degrees.
bool isUpright(double rotation) {
    const double angle = geom::normalizeAngle(rotation);
    return angle <= geom::kPi / 2 + kAngleSlack || angle > 3 * geom::kPi / 2 + kAngleSlack;
}

} // namespace

ReadableMirroring::ReadableMirroring(bool on) : m_outer(t_readable) {
    t_readable = on;
}

ReadableMirroring::~ReadableMirroring() {
    t_readable = m_outer;
}

bool ReadableMirroring::isOn() {
    return t_readable;
}

TextTransform textTransform(const geom::Matrix3d& xform, const TextBox& box) {
    if (!t_readable || !xform.isMirroring())
        return {xform};
    const geom::Vector3d along = planeDirection(box.normal, box.rotation);
    const geom::Vector3d up = planeDirection(box.normal, box.rotation + geom::kPi / 2);
    const geom::Vector3d alongImage = along.transformedBy(xform).normal();
    const geom::Vector3d upImage = up.transformedBy(xform).normal();
    const geom::Vector3d imageNormal = alongImage.crossProduct(upImage).normal();
    if (imageNormal.isZeroLength())
        return {xform}; // a collapsed frame, which the text refuses
    const geom::Point3d anchorImage =
        (box.origin + along * box.anchor.x + up * box.anchor.y).transformedBy(xform);
    // The way the image's characters read; either it or its reverse, one of them upright seen from
    // the side the text faced, which the image's plane faces away from.
    const geom::Vector3d readingImage = box.backwards ? -alongImage : alongImage;
    const bool keptIsUpright = isUpright(planeAngle(-imageNormal, readingImage));
    if (box.backwards != box.upsideDown) {
        // The image reads forwards: the upright way is the image or the image turned half around.
        if (keptIsUpright)
            return {xform};
        return {geom::Matrix3d::rotation(geom::kPi, imageNormal, anchorImage) * xform, true, true};
    }
    // Turned over again, the text stands on the other side of the image's plane, reading forwards:
    // the image's base line either kept or turned around. Above zero when turning the base line
    // around turns the text less from where it stood (a mirror line nearer its up direction than
    // its base line) than standing it back on its feet; written backwards and upside down, its
    // characters read as those of a text turned half around.
    const double turnAroundGain = up.dotProduct(upImage) - along.dotProduct(alongImage);
    const double readingRotation = box.rotation + (box.backwards ? geom::kPi : 0);
    const bool turnAround = isUpright(readingRotation) || std::abs(turnAroundGain) <= kEvenSplit
                                ? !keptIsUpright
                                : turnAroundGain > 0;
    const geom::Vector3d across = imageNormal.crossProduct(turnAround ? upImage : alongImage);
    return {geom::Matrix3d::mirroring(geom::Plane(anchorImage, across)) * xform, turnAround, !turnAround};
}

geom::Matrix3d columnsTransform(const geom::Matrix3d& xform, const TextBox& first,
                                const std::vector<TextBox>& others) {
    TextBox whole = first;
    const geom::Vector3d along = planeDirection(first.normal, first.rotation);
    for (const TextBox& column : others) {
        const geom::Vector3d columnAlong = planeDirection(column.normal, column.rotation);
        const geom::Vector3d columnUp = planeDirection(column.normal, column.rotation + geom::kPi / 2);
        for (const double x : {column.min.x, column.max.x})
            for (const double y : {column.min.y, column.max.y}) {
                const double at =
                    (column.origin + columnAlong * x + columnUp * y - first.origin).dotProduct(along);
                whole.min.x = std::min(whole.min.x, at);
                whole.max.x = std::max(whole.max.x, at);
            }
    }
    whole.anchor.x = (whole.min.x + whole.max.x) / 2;
    const TextTransform taken = textTransform(xform, whole);
    return taken.baseLineTurned ? taken.xform : xform;
}

} // namespace cad
