#include "geom/Angles.h"

#include <cmath>

namespace geom {

double normalizeAngle(double angle) {
    double result = std::fmod(angle, kTwoPi);
    if (result < 0)
        result += kTwoPi;
    // A tiny negative remainder plus 2pi rounds to 2pi itself, which is the direction 0.
    return result >= kTwoPi ? 0.0 : result;
}

} // namespace geom
