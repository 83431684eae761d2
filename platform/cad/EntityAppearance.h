#pragma once
// What an entity may have beside its colour index: a true colour and a transparency, each as a DXF
// file gives it (group 420: 0x00RRGGBB; group 440: the transparency's 32-bit value). Few entities
// have either, so they are kept among the entity's rare fields; absent is the default (the colour
// index alone, the layer's transparency).

#include <cstdint>
#include <optional>

namespace cad {

namespace dxf {
inline constexpr short kTrueColor = 420;
inline constexpr short kTransparency = 440;
} // namespace dxf

struct EntityAppearance {
    std::optional<std::int32_t> trueColor;
    std::optional<std::int32_t> transparency;
    bool operator==(const EntityAppearance&) const = default;
};

// The items, declared once: group code, field, and the drawing-file format version that added them
// (a file of an older version has none). Binary filing, entity lists, DXF and changing an entity
// from its list walk them.
struct AppearanceItem {
    short code;
    std::optional<std::int32_t> EntityAppearance::*field;
    std::uint32_t addedInVersion;
};
inline constexpr AppearanceItem kAppearanceItems[] = {
    {dxf::kTrueColor, &EntityAppearance::trueColor, 5},
    {dxf::kTransparency, &EntityAppearance::transparency, 5},
};

} // namespace cad
