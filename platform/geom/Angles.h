#pragma once
// Angle constants and conversions. Angles are radians, counter-clockwise.

#include <numbers>

namespace geom {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2 * std::numbers::pi;

constexpr double toRadians(double degrees) {
    return degrees * (kPi / 180);
}
constexpr double toDegrees(double radians) {
    return radians * (180 / kPi);
}

// The same direction as `angle`, in [0, 2pi).
double normalizeAngle(double angle);

} // namespace geom
