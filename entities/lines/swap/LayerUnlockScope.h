#pragma once
// Unlocks and thaws every layer of the working database for the life of a scope, so that marked
// references can be made and entities erased on locked or frozen layers, and gives each layer that
// was there at the start its frozen and locked flags back at the end (the toolkit's layer states).

#include "toolkit/LayerStates.h"

namespace pardel {

class LayerUnlockScope {
public:
    LayerUnlockScope();
    ~LayerUnlockScope();
    LayerUnlockScope(const LayerUnlockScope&) = delete;
    LayerUnlockScope& operator=(const LayerUnlockScope&) = delete;

private:
    LayerStateArr m_layers;
};

} // namespace pardel
