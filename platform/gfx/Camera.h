#pragma once
// The camera of a preview view: where it stands, what it looks at, which way is up, how much of the
// world it shows (field width and height, in drawing units) and whether it projects in parallel.
// Eye coordinates have their origin at the target, x to the right, y up and z towards the camera.

#include "geom/Matrix3d.h"
#include "geom/Point3d.h"
#include "geom/Vector3d.h"

namespace gfx {

class Camera {
public:
    void setView(const geom::Point3d& position, const geom::Point3d& target, const geom::Vector3d& upVector,
                 double fieldWidth, double fieldHeight, bool parallel);

    const geom::Point3d& position() const { return m_position; }
    const geom::Point3d& target() const { return m_target; }
    const geom::Vector3d& upVector() const { return m_up; }
    double fieldWidth() const { return m_fieldWidth; }
    double fieldHeight() const { return m_fieldHeight; }
    bool isParallel() const { return m_parallel; }

    // Moves camera and target together by a vector in eye coordinates.
    void dolly(const geom::Vector3d& eyeVector);
    // Turns the camera about the target: by xAngle about the eye's up axis, then by yAngle about
    // the eye's x axis (counter-clockwise seen from the axis' tip).
    void orbit(double xAngle, double yAngle);
    // Turns the up vector about the line of sight.
    void roll(double angle);
    // Shows 1/factor of the field: larger than 1 comes closer. Factors that are not positive are
    // ignored.
    void zoom(double factor);

    // World to eye coordinates.
    geom::Matrix3d viewingMatrix() const;
    // World to device pixels on a device of that size (y down): the field is fitted into the
    // device as large as it goes, the target in the device's centre.
    geom::Matrix3d worldToDeviceMatrix(int deviceWidth, int deviceHeight) const;

    // The eye axes in world coordinates.
    geom::Vector3d eyeX() const;
    geom::Vector3d eyeY() const;
    geom::Vector3d eyeZ() const;

private:
    geom::Point3d m_position{0, 0, 1};
    geom::Point3d m_target;
    geom::Vector3d m_up{0, 1, 0};
    double m_fieldWidth = 1;
    double m_fieldHeight = 1;
    bool m_parallel = true;
};

} // namespace gfx
