#pragma once
// KQLayerManger: a layer look-up over a map of layer records, KQLAYER_INF. Its map is never filled,
// so every name leads to layer "0".

#include "cad/Database.h"

#include <map>
#include <string>

// The settings a layer is made with: name, colour index, line type, line weight (-3, the default),
// the off, frozen and locked flags, the plot flag and a description. Callers use the members
// directly, so their order is part of the interface.
class KQLAYER_INF {
public:
    std::string name = "0";
    int colour = 7;
    std::string linetype = "Continuous";
    int lineWeight = -3;
    int off = 0;
    int frozen = 0;
    int locked = 0;
    int plottable = 1;
    std::string description;
};

class KQLayerManger {
public:
    virtual ~KQLayerManger() = default;

    // The name of the default record, "0", whatever is asked.
    static std::string GetName(const char* name, int kind, cad::Database* db);
    // The id of the layer GetName gives, through the table's look-up; null for a null database or
    // when the layer is not found.
    static cad::ObjectId GetId(const char* name, int kind, cad::Database* db);

protected:
    KQLayerManger() = default;
    // Leaves the map as it is; 1.
    static int Init(std::map<std::string, KQLAYER_INF>& layers, const char* key);
};
