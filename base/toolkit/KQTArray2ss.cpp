// KQT::Array2ss, the partner of KQT::SS2Array that goes with the move jig.

#include "toolkit/KQT.h"

#include "hostapp/selection/SelectionSets.h"

// Adds every entity of the array to the set, skipping ids that are no entity; a set name of 0 opens
// a new set with the first entity added. Always true.
bool KQT::Array2ss(const cad::ObjectIdArray& ids, cad::SelectionSetName& set) {
    cad::SelectionSets& sets = cad::SelectionSets::instance();
    for (cad::ObjectId id : ids) {
        cad::SelectionSetName result = 0;
        if (sets.add(id, set, result) == cad::RTNORM)
            set = result;
    }
    return true;
}
