#pragma once
// Layer states: every layer's locked, frozen and off flags recorded by name, the layers unlocked and
// thawed so the module's tools reach every entity, and the flags given back afterwards. A command
// scope does this around a command; the set-up of a drawing keeps the recorded states in the
// drawing's layer-state table, from which kqrestl restores them.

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

// A command scope: records the layer states when built and restores their frozen and locked flags
// when destroyed, however the command leaves. A scope built inside another records the layers as
// the outer one left them, so only the outer restore brings the flags back.
class CLayerScope {
public:
    CLayerScope() { RecordLayerStates(m_states); }
    ~CLayerScope() { RestoreLayerStates(m_states); }
    CLayerScope(const CLayerScope&) = delete;
    CLayerScope& operator=(const CLayerScope&) = delete;

private:
    LayerStateArr m_states;
};
