#pragma once
// The current view of a drawing: the direction it is seen from, how the screen is turned, and the
// part of the drawing it shows. It defines the display coordinate system: origin at the target,
// Z axis towards the viewer, X and Y the screen's right and up. A new drawing is seen in plan
// (from +Z, untwisted), where display and world coordinates agree.

#include "geom/Matrix3d.h"
#include "geom/Point2d.h"
#include "geom/Point3d.h"
#include "geom/Vector3d.h"

namespace cad {

struct ViewState {
    // From the target towards the viewer, in world coordinates; never zero.
    geom::Vector3d direction = geom::Vector3d::kZAxis;
    // The drawing appears turned counter-clockwise on the screen by this angle (radians).
    double twist = 0;
    geom::Point3d target;
    // The middle of the view, in display coordinates, and its height in drawing units.
    geom::Point2d center{6, 4.5};
    double height = 9;
    double lensLength = 50;
    double frontClip = 0;
    double backClip = 0;
    // Perspective and clipping bits, as the host's view mode.
    short mode = 0;

    // Takes world coordinates to display coordinates. Before the twist, the screen's X axis is the
    // one the arbitrary-axis rule gives the direction (Matrix3d::planeToWorld), so in a view that is
    // not plan the world's Z axis points up the screen.
    geom::Matrix3d worldToDisplay() const;
    geom::Matrix3d displayToWorld() const;
};

} // namespace cad
