#pragma once
// layerdata: a layer's colour index and name, as the layer operations read and write them. Callers
// use the members directly, so their order is part of the interface.

#include <string>

class layerdata {
public:
    // A new layer's colour (white) until set.
    int colour = 7;
    std::string name;
};
