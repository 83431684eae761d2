/*
 * The product applies from right to left: move the target to the origin, take it into the view
 * plane, then turn by the twist.
 */
#include "hostapp/editor/ViewState.h"

namespace cad {

geom::Matrix3d ViewState::worldToDisplay() const {
    using geom::Matrix3d;
    return Matrix3d::rotation(twist, geom::Vector3d::kZAxis, geom::Point3d::kOrigin) *
           Matrix3d::worldToPlane(direction) * Matrix3d::translation(-target.asVector());
}

geom::Matrix3d ViewState::displayToWorld() const {
    return worldToDisplay().inverse();
}

} // namespace cad
