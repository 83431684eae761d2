#pragma once
// KQLayer: static layer operations: the current layer, a layer's visibility and id, creating a
// layer with a colour, putting entities on a layer (creating a missing one), moving what a block
// reference shows to a layer, the entities of a layer in model space, and the colours of all layers
// as layerdata records. Names compare exactly, byte for byte, except where the table's own look-up
// (which ignores case) is named.

#include "cad/Database.h"
#include "cad/Vocabulary.h"
#include "toolkit/layerdata.h"

#include <string>
#include <vector>

class KQLayer {
public:
    KQLayer() = delete;

    static void SetClayer(cad::ObjectId layer, cad::Database* db);
    static cad::ObjectId GetClayer(cad::Database* db);
    // False only when a layer of exactly that name exists and is off; frozen layers are not looked at.
    static bool isshow(std::string name, cad::Database* db);
    // The first layer of exactly that name in table order; null when none or the table does not open.
    static cad::ObjectId GetId(std::string name, cad::Database* db);
    // "" when the entity does not open.
    static std::string GetlayerName(cad::ObjectId id);
    // The entities of model space (in order, erased ones left out) whose layer has exactly that name.
    static cad::ObjectIdArray GetEntByLayer(const char* name, cad::Database* db);

    // Finds the layer in the working drawing (the table's look-up) or creates it with the colour
    // index; 1 with `id` set when it exists afterwards. A name the drawing refuses prints a message
    // and gives 0; a table that does not open gives 0 silently.
    static int AddLayer(std::string name, cad::ObjectId& id, int colour);
    static int AddLayer(std::string name, int colour);

    // Puts the entities on the layer in order; 0 for an empty array or a null layer, and at the
    // first entity that does not open for write (those before it stay moved); else 1.
    static int SetEntLayer(cad::ObjectIdArray ids, cad::ObjectId layer);
    static int SetEntLayer(cad::ObjectId id, cad::ObjectId layer);
    // The layer of that name, created with colour index 0 when missing; 0 when it cannot be made.
    static int SetEntLayer(cad::ObjectIdArray ids, std::string layer);
    static int SetEntLayer(cad::ObjectId id, std::string layer);
    // Puts the reference's attributes and every entity of its definition, nested definitions
    // included, on the layer (the reference's own layer for a null id). The definitions change in
    // place, for every reference of them; the reference itself keeps its layer. 0 when a null layer
    // is asked for and the reference does not open, else 1.
    static int SetblkEntLayer(cad::ObjectId reference, cad::ObjectId layer);

    // Gives every layer of the database the colour of the first record of the same name.
    static void SetLayerCO(std::vector<layerdata>& list, cad::Database* db);
    // Empties the list, then {colour index, name} of every layer in table order; the number of
    // records, or -1 when the table does not open.
    static int GetAllLayerdata(std::vector<layerdata>& list, cad::Database* db);
    // Appends every layer's name (the array is not emptied first); the array's size.
    static int GetAllLayerName(cad::StringArray& names, cad::Database* db);
};
