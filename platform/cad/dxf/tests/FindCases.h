#pragma once
// What the DXF tests find in a drawing read in: a window, a crossing or a pick, and the entities it
// finds, as a table of cases names them.

#include "cad/Database.h"
#include "hostapp/editor/EntityPicking.h"
#include "hostapp/selection/SelectionSets.h"

#include <vector>

namespace testsupport {

struct FindCase {
    const char* name;
    // "W" a window, "C" a crossing, "P" a pick at the first point.
    const char* mode;
    geom::Point3d first;
    geom::Point3d second;
    // What the test names the entities found by, joined by spaces; "" for nothing.
    const char* found;
};

// The entities the case's selection finds, in its order.
inline std::vector<cad::ObjectId> entitiesFound(cad::Database& db, const FindCase& c) {
    if (std::string_view(c.mode) == "P") {
        const cad::ObjectId id = cad::pickEntityAt(db, c.first);
        return id.isNull() ? std::vector<cad::ObjectId>{} : std::vector<cad::ObjectId>{id};
    }
    std::vector<cad::ObjectId> found;
    cad::SelectionSets& sets = cad::SelectionSets::instance();
    cad::SelectionSetName set = 0;
    if (sets.select(c.mode, {c.first, c.second}, nullptr, set) == cad::RTNORM) {
        std::int32_t length = 0;
        sets.length(set, length);
        for (std::int32_t i = 0; i < length; ++i) {
            cad::ObjectId id;
            sets.member(set, i, id);
            found.push_back(id);
        }
        sets.free(set);
    }
    return found;
}

} // namespace testsupport
