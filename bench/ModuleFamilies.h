#pragma once
// The entity families the module benchmark measures: Pardel's six families, each made through the
// worker or constructor the application uses and appended to model space of the working drawing,
// and, for comparison, plain lightweight polylines and block references. Every entity is a small
// figure in its own cell of a grid, so a window over the grid selects them all.

#include "cad/ObjectId.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cad {
class Database;
}
namespace geom {
struct Point3d;
}

namespace bench {

struct ModuleFamily {
    // The name the benchmark and its table give the family.
    const char* name;
    // The DXF name of the family's entities, by which the drawing's entities are counted.
    const char* dxfName;
    // Makes one entity whose figure starts at `at`; false when it could not be appended.
    bool (*add)(const geom::Point3d& at);
};

const std::vector<ModuleFamily>& moduleFamilies();
// The family of that name; null when there is none.
const ModuleFamily* findModuleFamily(const std::string& name);

// Adds to the working drawing what the families draw with (the equipment block, the broadcast
// line's symbols); once, before the first entity.
void prepareModuleDrawing();

// The side of a grid cell and the number of columns of the grid for `count` entities.
inline constexpr double kCellSize = 2000;
std::int64_t gridColumns(std::int64_t count);
// The corner of cell `index`.
geom::Point3d cellCorner(std::int64_t index, std::int64_t columns);

// The entities of model space whose DXF name is that.
std::int64_t countModelSpace(cad::Database& db, const std::string& dxfName);

} // namespace bench
