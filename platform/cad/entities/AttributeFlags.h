#pragma once
// The flag bits attribute definitions and attribute references keep under group code 70.

#include <cstdint>

namespace cad {

inline constexpr std::int16_t kAttributeInvisible = 1;
inline constexpr std::int16_t kAttributeConstant = 2;
inline constexpr std::int16_t kAttributeVerifiable = 4;
inline constexpr std::int16_t kAttributePreset = 8;

} // namespace cad
