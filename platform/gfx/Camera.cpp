/*
 * Keeps a camera's position, target, up vector, field size and projection flag, and derives an eye
 * frame and the matrices into eye and device coordinates from them. The eye axes are recomputed
 * from the stored state on every call. The movements therefore change only the stored points, up
 * vector and field, and every matrix asked for later reflects them.
 */
#include "gfx/Camera.h"

#include <algorithm>

namespace gfx {

void Camera::setView(const geom::Point3d& position, const geom::Point3d& target,
                     const geom::Vector3d& upVector, double fieldWidth, double fieldHeight, bool parallel) {
    m_position = position;
    m_target = target;
    m_up = upVector;
    m_fieldWidth = fieldWidth;
    m_fieldHeight = fieldHeight;
    m_parallel = parallel;
}

geom::Vector3d Camera::eyeZ() const {
    const geom::Vector3d sight = m_position - m_target;
    // A camera standing on its target has no line of sight; +Z is used instead.
    return sight.isZeroLength() ? geom::Vector3d{0, 0, 1} : sight.normal();
}

geom::Vector3d Camera::eyeX() const {
    // up × z points right: up (0,1,0) and z (0,0,1) give (1,0,0).
    const geom::Vector3d x = m_up.crossProduct(eyeZ());
    // An up vector along the line of sight leaves x open: any perpendicular does.
    return x.isZeroLength() ? eyeZ().perpVector().normal() : x.normal();
}

geom::Vector3d Camera::eyeY() const {
    // y comes from z and x rather than from m_up, so it stays perpendicular to the line of sight
    // even when m_up is tilted.
    return eyeZ().crossProduct(eyeX());
}

void Camera::dolly(const geom::Vector3d& eyeVector) {
    // The eye components weight the world eye axes. Camera and target move by the same amount, so
    // the direction of view is unchanged.
    const geom::Vector3d world = eyeX() * eyeVector.x + eyeY() * eyeVector.y + eyeZ() * eyeVector.z;
    m_position += world;
    m_target += world;
}

void Camera::orbit(double xAngle, double yAngle) {
    // m_up becomes the turned eye y, not the turned stored up, so it ends up perpendicular to the
    // sight. The tilt then uses the eye x recomputed after the turn.
    const geom::Matrix3d turn = geom::Matrix3d::rotation(xAngle, eyeY(), m_target);
    m_position = m_position.transformedBy(turn);
    m_up = eyeY().transformedBy(turn);
    const geom::Matrix3d tilt = geom::Matrix3d::rotation(yAngle, eyeX(), m_target);
    m_position = m_position.transformedBy(tilt);
    m_up = m_up.transformedBy(tilt);
}

void Camera::roll(double angle) {
    // Vectors ignore a matrix's translation, so the centre point of the rotation does not matter
    // here.
    m_up = eyeY().transformedBy(geom::Matrix3d::rotation(angle, eyeZ(), geom::Point3d{}));
}

void Camera::zoom(double factor) {
    if (factor <= 0)
        return;
    // Factor 2 halves both sides of the field.
    m_fieldWidth /= factor;
    m_fieldHeight /= factor;
}

geom::Matrix3d Camera::viewingMatrix() const {
    // The eye system placed in the world, inverted: world points into eye coordinates.
    return geom::Matrix3d::coordSystem(m_target, eyeX(), eyeY(), eyeZ()).inverse();
}

geom::Matrix3d Camera::worldToDeviceMatrix(int deviceWidth, int deviceHeight) const {
    // Pixels per drawing unit along each side; 0 when that side of the field is not positive.
    const double byWidth = m_fieldWidth > 0 ? deviceWidth / m_fieldWidth : 0;
    const double byHeight = m_fieldHeight > 0 ? deviceHeight / m_fieldHeight : 0;
    // A field without height (a horizontal line) is fitted by its width, and the other way round.
    double scale = std::min(byWidth, byHeight);
    if (scale <= 0)
        scale = std::max({byWidth, byHeight, 1.0});
    geom::Matrix3d device;
    device.entry[0][0] = scale;
    // Negated because device y runs down. The translation puts the target, the eye origin, in the
    // device's centre.
    device.entry[1][1] = -scale;
    device.entry[2][2] = scale;
    device.entry[0][3] = deviceWidth / 2.0;
    device.entry[1][3] = deviceHeight / 2.0;
    // World points go to eye coordinates first, then are scaled onto the device.
    return device * viewingMatrix();
}

} // namespace gfx
