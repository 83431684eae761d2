#pragma once
// The layer visibility and lock commands: a group of layers (all, the configured systems', the
// others, or those of picked entities) switched on or off, locked or unlocked, and the command
// that keeps only a picked entity's layer on. They run without a command scope, which would give
// the layers their locked flags back at the end.

#include "cad/Vocabulary.h"

// The layers a command works on.
enum class LayerGroup {
    All,    // every layer of the working drawing
    System, // the layer name of every configured system, whether the drawing has it or not
    Other,  // every layer of the drawing that no configured system names
    Picked, // the layers of the entities the user selects
};

// One command's change: the names of the layers, and which flags it sets to what.
class LayerFlagSet {
public:
    // Appends the group's names in the order found; a picked layer is named once. A cancelled
    // selection adds nothing.
    void Collect(LayerGroup group);
    // Sets the flags of every layer of the working drawing whose name is one of the names,
    // exactly; nothing for an empty list. A layer that does not open is passed over.
    void Apply() const;

    cad::StringArray names;
    bool applyLock = false;
    bool lockValue = false;
    bool applyOff = false;
    bool offValue = false;
};

// Switches the group's layers off (true) or on (false).
void SetLayersOff(LayerGroup group, bool off);
// Locks (true) or unlocks (false) the group's layers.
void SetLayersLock(LayerGroup group, bool locked);
// KQ_s_layer_one: asks for one entity and switches every other layer off; the entity's own layer
// stays as it is. Nothing when no entity is picked.
void KeepPickedLayerOnly();
