#pragma once
// Layer states: every layer's locked, frozen and off flags recorded by name, the layers unlocked and
// thawed so a module's tools reach every entity, and the flags given back afterwards. The scopes of
// the modules (a command's, a save swap's) do this around their work; a drawing's set-up keeps the
// recorded states in the drawing's layer-state table, from which they are restored on request.

#include <functional>
#include <string>
#include <vector>

namespace cad {
class LayerTableRecord;
}

struct LayerStateData {
    std::string name;
    bool locked = false;
    bool frozen = false;
    bool off = false;
};

using LayerStateArr = std::vector<LayerStateData>;

// Visits each layer of the working drawing that opens for write, in table order; nothing when
// there is no working drawing or its layer table does not open.
void ForEachLayer(const std::function<void(cad::LayerTableRecord&)>& visit);

// Appends a record of every layer of the working drawing, in table order, and unlocks and thaws
// each; the off flag stays. A layer that does not open for write is skipped; nothing is recorded
// when the table does not open.
void RecordLayerStates(LayerStateArr& states);
// Gives every layer of the working drawing the frozen flag, then the locked flag, of the first
// record of exactly its name. Layers without a record keep their flags, records without a layer are
// passed over, and the current layer is not frozen (the host refuses it).
void RestoreLayerStates(const LayerStateArr& states);
// The same with the off flag as well.
void RestoreLayerStatesAll(const LayerStateArr& states);
