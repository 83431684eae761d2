#pragma once
// How the traits an entity keeps become the plain values it is drawn with: ByLayer from its
// layer's record, ByBlock from the entity that draws it (the block reference), and the default line
// weight as the host's default. A true colour goes where the colour goes: the entity's own, else
// the layer's (ByLayer) or the reference's (ByBlock).

#include "cad/graphics/WorldDraw.h"
#include "shared/RecordedGraphics.h"

namespace cad {

// The host's default line weight, 0.25 mm.
inline constexpr int kDefaultLineWeight = 25;

// Traits with nothing left to look up elsewhere, except for names.
struct EffectiveTraits {
    int color = 7;
    // Drawn instead of `color` where present (0x00RRGGBB).
    std::optional<std::int32_t> trueColor;
    ObjectId layer;
    // A line type record other than ByLayer and ByBlock; null for none (a continuous line).
    ObjectId linetype;
    double linetypeScale = 1;
    int lineWeight = kDefaultLineWeight;
};

// What ByBlock means for an entity drawn on its own: colour 7, a continuous line of the default
// weight.
inline constexpr EffectiveTraits kTopLevelTraits{};

EffectiveTraits resolveTraits(const SubEntityTraits& traits, const EffectiveTraits& enclosing);

// The names and the scaled dash pattern of effective traits.
shared::ResolvedTraits describeTraits(const EffectiveTraits& traits);

// The layer's off and frozen flags: entities on such a layer are not drawn.
bool isLayerShown(ObjectId layer);
bool isLayerPlottable(ObjectId layer);
// True for the layer named "0", whose entities in a block take the layer of the reference.
bool isLayerZero(ObjectId layer);

} // namespace cad
