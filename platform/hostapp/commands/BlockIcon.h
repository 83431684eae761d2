#pragma once
// The preview icons of blocks as the host's BLOCKICON command draws them: the block's entities in
// plan, fitted into a square of kBlockIconSize pixels on white (colour 7 black), as a packed
// device-independent bitmap of 24 bits per pixel.

#include "cad/ObjectId.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace cad {

inline constexpr int kBlockIconSize = 32;

// The icon of the block table record; nothing when the record does not open or cannot be drawn.
std::optional<std::vector<std::uint8_t>> drawBlockIcon(ObjectId block);

} // namespace cad
