#pragma once
// What the DXF tests find in a drawing read in: a pick, a window, a crossing or another selection,
// and the entities it finds, as a table of cases names them.

#include "cad/Database.h"
#include "hostapp/editor/EntityPicking.h"
#include "testing/SelectionDrawing.h"

#include <ostream>
#include <string_view>

namespace testsupport {

struct FindCase {
    const char* name;
    // "P" a pick at the first point, else a selection mode ("W", "C", "CP", "F", ...) with the points.
    const char* mode;
    cad::Point3dArray points;
    // What the test names the entities found by, joined by spaces; "" for nothing.
    const char* found;
};

inline void PrintTo(const FindCase& c, std::ostream* out) {
    *out << c.name;
}

// The entities a pick ("P", at the first point) or a selection of the mode finds, in its order.
inline cad::ObjectIdArray entitiesFound(cad::Database& db, std::string_view mode,
                                        const cad::Point3dArray& points) {
    if (mode != "P")
        return selectedIds(mode, points);
    const cad::ObjectId id = cad::pickEntityAt(db, points.front());
    return id.isNull() ? cad::ObjectIdArray{} : cad::ObjectIdArray{id};
}

} // namespace testsupport
