/*
 * Turns an entity's kept traits into effective ones, then into names. resolveTraits opens the
 * layer record only when some trait is ByLayer, and it takes ByBlock values from the enclosing
 * effective traits that the recorder passes for each nested entity. describeTraits names the layer
 * and line type and scales the dashes. A layer that does not open counts as shown and plottable.
 */
#include "cad/graphics/TraitResolution.h"

#include "cad/Database.h"
#include "cad/Entity.h"
#include "cad/LayerTable.h"
#include "cad/LinetypeTable.h"
#include "cad/ObjectPtr.h"

namespace cad {

namespace {

struct LayerTraits {
    int color = 7;
    std::optional<std::int32_t> trueColor;
    ObjectId linetype;
    int lineWeight = kDefaultLineWeight;
};

LayerTraits layerTraits(ObjectId layer) {
    LayerTraits traits;
    ObjectPtr<LayerTableRecord> record(layer, OpenMode::ForRead);
    // A layer that does not open yields colour 7, no true colour, a continuous line and the
    // default weight.
    if (!record)
        return traits;
    // A negative index counts by its size, so -3 gives 3; anything outside 1 to 255 keeps 7.
    const int color = record->colorIndex() < 0 ? -record->colorIndex() : record->colorIndex();
    if (color >= 1 && color <= 255)
        traits.color = color;
    traits.trueColor = record->trueColor();
    traits.linetype = record->linetypeObjectId();
    if (record->lineWeight() >= 0)
        traits.lineWeight = record->lineWeight();
    return traits;
}

bool isByLayer(ObjectId linetype) {
    const Database* db = linetype.database();
    return db && linetype == db->byLayerLinetype();
}

bool isByBlock(ObjectId linetype) {
    const Database* db = linetype.database();
    return db && linetype == db->byBlockLinetype();
}

} // namespace

EffectiveTraits resolveTraits(const SubEntityTraits& traits, const EffectiveTraits& enclosing) {
    EffectiveTraits result;
    result.layer = traits.layer;
    const bool needsLayer = traits.color == kColorByLayer || isByLayer(traits.linetype) ||
                            traits.lineWeight == kLineWeightByLayer;
    const LayerTraits layer = needsLayer ? layerTraits(traits.layer) : LayerTraits{};

    if (traits.color == kColorByLayer) {
        result.color = layer.color;
        result.trueColor = layer.trueColor;
    } else if (traits.color == kColorByBlock) {
        result.color = enclosing.color;
        result.trueColor = enclosing.trueColor;
    } else if (traits.color >= 1 && traits.color <= 255) {
        result.color = traits.color;
    }
    // The entity's true colour wins only while the index still matches the one kept with it. Kept
    // with 256 and still 256, it replaces the layer's; if drawing code sets the index to 1, index
    // 1 stands.
    if (traits.trueColor && traits.trueColor->withIndex == traits.color)
        result.trueColor = traits.trueColor->value;

    if (isByLayer(traits.linetype))
        result.linetype = layer.linetype;
    else if (isByBlock(traits.linetype))
        result.linetype = enclosing.linetype;
    else
        result.linetype = traits.linetype;
    // A zero or negative scale draws at 1.
    result.linetypeScale = traits.linetypeScale > 0 ? traits.linetypeScale : 1;

    if (traits.lineWeight == kLineWeightByLayer)
        result.lineWeight = layer.lineWeight;
    else if (traits.lineWeight == kLineWeightByBlock)
        result.lineWeight = enclosing.lineWeight;
    else if (traits.lineWeight >= 0)
        result.lineWeight = traits.lineWeight;
    return result;
}

shared::ResolvedTraits describeTraits(const EffectiveTraits& traits) {
    shared::ResolvedTraits described;
    described.color = traits.color;
    described.trueColor = traits.trueColor;
    described.layer = symbolRecordName(traits.layer);
    described.lineWeight = traits.lineWeight;
    described.linetypeScale = traits.linetypeScale;
    ObjectPtr<LinetypeTableRecord> linetype(traits.linetype, OpenMode::ForRead);
    if (linetype) {
        described.linetype = linetype->getName();
        // Each dash is multiplied by the line type scale, so 0.5 at scale 2 becomes 1.
        for (double dash : linetype->dashes())
            described.dashes.push_back(dash * traits.linetypeScale);
    } else {
        // A null or unopenable line type reads as continuous, with no dashes.
        described.linetype = "Continuous";
    }
    return described;
}

bool isLayerShown(ObjectId layer) {
    ObjectPtr<LayerTableRecord> record(layer, OpenMode::ForRead);
    return !record || (!record->isOff() && !record->isFrozen());
}

bool isLayerPlottable(ObjectId layer) {
    ObjectPtr<LayerTableRecord> record(layer, OpenMode::ForRead);
    return !record || record->isPlottable();
}

bool isLayerZero(ObjectId layer) {
    return symbolRecordName(layer) == "0";
}

} // namespace cad
