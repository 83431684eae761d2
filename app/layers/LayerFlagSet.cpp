/*
 * Carries out the layer visibility and lock commands. SetLayersOff and SetLayersLock build a
 * LayerFlagSet with one flag chosen, then applyToGroup has Collect fill its names from the group
 * and Apply set that flag. Names come from DbBase's system-layer records, from the working
 * drawing's layer names through KQLayer, or from a selection through FSsget. Apply and
 * KeepPickedLayerOnly both walk every layer with ForEachLayer and match by name.
 */
#include "app/layers/LayerFlagSet.h"

#include "config/DbBase.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQLayer.h"
#include "toolkit/LayerStates.h"

#include "cad/LayerTable.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/session/DocumentManager.h"

#include <algorithm>

namespace {

constexpr const char* kPickPrompt = "请选择要处理的图层上的对象:";

bool listed(const cad::StringArray& names, const std::string& name) {
    // Membership is an exact match by ==, found by a linear search.
    return std::ranges::find(names, name) != names.end();
}

cad::StringArray systemLayerNames() {
    cad::StringArray names;
    // A name configured twice is listed twice, which only repeats a membership test in Apply.
    for (const Blayerdata& system : DbBase::instance()->systemLayers.records)
        names.push_back(system.LNAME);
    return names;
}

cad::StringArray drawingLayerNames() {
    cad::StringArray names;
    KQLayer::GetAllLayerName(names, cad::DocumentManager::instance().workingDatabase());
    return names;
}

// The layers of the entities the user selects, each once, in selection order.
cad::StringArray pickedLayerNames() {
    cad::StringArray names;
    FSsget selection;
    cad::ObjectIdArray ids;
    if (!selection.Getss(kPickPrompt, "", "", ids))
        return names;
    for (cad::ObjectId id : ids)
        if (const std::string layer = KQLayer::GetlayerName(id); !listed(names, layer))
            names.push_back(layer);
    return names;
}

void applyToGroup(LayerFlagSet change, LayerGroup group) {
    // change is a copy, so Collect appends to names the caller never sees again.
    change.Collect(group);
    change.Apply();
}

} // namespace

void LayerFlagSet::Collect(LayerGroup group) {
    cad::StringArray found;
    switch (group) {
    case LayerGroup::All:
        found = drawingLayerNames();
        break;
    case LayerGroup::System:
        found = systemLayerNames();
        break;
    case LayerGroup::Other: {
        const cad::StringArray systems = systemLayerNames();
        // Other layers are the drawing's names that match no configured system's layer name.
        for (std::string& name : drawingLayerNames())
            if (!listed(systems, name))
                found.push_back(std::move(name));
        break;
    }
    case LayerGroup::Picked:
        found = pickedLayerNames();
        break;
    }
    // Collect appends rather than replaces, so collecting two groups lists both.
    names.insert(names.end(), found.begin(), found.end());
}

void LayerFlagSet::Apply() const {
    if (names.empty())
        return;
    // The host's refusal of a change is ignored.
    ForEachLayer([this](cad::LayerTableRecord& layer) {
        if (!listed(names, layer.getName()))
            return;
        // The off and lock flags are set independently, and each command chooses only one.
        if (applyOff)
            layer.setIsOff(offValue);
        if (applyLock)
            layer.setIsLocked(lockValue);
    });
}

void SetLayersOff(LayerGroup group, bool off) {
    applyToGroup({.names = {}, .applyOff = true, .offValue = off}, group);
}

void SetLayersLock(LayerGroup group, bool locked) {
    applyToGroup({.names = {}, .applyLock = true, .lockValue = locked}, group);
}

void KeepPickedLayerOnly() {
    cad::ObjectId entity;
    geom::Point3d picked;
    if (cad::Editor::instance().getEntity(std::string("\n") + kPickPrompt, entity, picked) != cad::RTNORM)
        return;
    const std::string kept = KQLayer::GetlayerName(entity);
    ForEachLayer([&kept](cad::LayerTableRecord& layer) {
        // Every layer with a different name goes off, the current layer included, while the picked
        // entity's layer keeps its flags.
        if (layer.getName() != kept)
            layer.setIsOff(true);
    });
}
