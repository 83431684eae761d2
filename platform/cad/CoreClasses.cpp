// Registers the platform's own classes when the library is loaded, parents before children, so
// that drawing files can name them and modules can derive from them.

#include "cad/BlockDrawnEntity.h"
#include "cad/BlockTable.h"
#include "cad/Dictionary.h"
#include "cad/DimStyleTable.h"
#include "cad/Entity.h"
#include "cad/LayerTable.h"
#include "cad/LinetypeTable.h"
#include "cad/Placeholder.h"
#include "cad/TextStyleTable.h"
#include "cad/Xrecord.h"
#include "cad/data/DataClasses.h"
#include "cad/entities/BasicEntityClasses.h"
#include "cad/entities/SpatialFilter.h"

namespace cad {
namespace {

// Holds no state: its constructor does all the work, and the one instance below runs it while this
// translation unit is initialized.
struct CoreClasses {
    CoreClasses() {
        // The platform's classes, parents before their children.
        using ClassInit = Status (*)();
        // Walked front to back, so a class added here must come after every class it derives from.
        const ClassInit inits[] = {&DbObject::rxInit,
                                   &Entity::rxInit,
                                   &SymbolTableRecord::rxInit,
                                   &SymbolTable::rxInit,
                                   &BlockTableRecord::rxInit,
                                   &BlockTable::rxInit,
                                   &LayerTableRecord::rxInit,
                                   &LayerTable::rxInit,
                                   &TextStyleTableRecord::rxInit,
                                   &TextStyleTable::rxInit,
                                   &LinetypeTableRecord::rxInit,
                                   &LinetypeTable::rxInit,
                                   &RegAppTableRecord::rxInit,
                                   &RegAppTable::rxInit,
                                   &ViewTableRecord::rxInit,
                                   &ViewTable::rxInit,
                                   &UcsTableRecord::rxInit,
                                   &UcsTable::rxInit,
                                   &ViewportTableRecord::rxInit,
                                   &ViewportTable::rxInit,
                                   &DimStyleTableRecord::rxInit,
                                   &DimStyleTable::rxInit,
                                   &Dictionary::rxInit,
                                   &Xrecord::rxInit,
                                   &SpatialFilter::rxInit,
                                   &PlaceholderEntity::rxInit,
                                   &BlockDrawnEntity::rxInit,
                                   &PlaceholderObject::rxInit};
        // Each init runs once, in array order.
        for (ClassInit init : inits)
            init();
        // These run after the whole array, so they come after every class it lists.
        registerBasicEntityClasses();
        registerDataClasses();
        // Called only after every registration above has run.
        ClassRegistry::instance().markBuiltIn();
    }
};

// A namespace-scope object, so its constructor runs during dynamic initialization, as the library
// loads.
const CoreClasses registered;

} // namespace
} // namespace cad
