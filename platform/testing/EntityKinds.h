#pragma once
// One entity of every basic kind with every field away from its default, and the fields an entity
// declares, recorded.

#include "cad/Database.h"
#include "cad/Entity.h"
#include "testing/FieldDump.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

// The entity kind's declared fields (see FieldDump).
std::vector<DumpedField> dumpFields(cad::Entity& entity);

struct KindCase {
    std::string dxfName;
    // The subclass markers after "AcDbEntity", in order.
    std::vector<std::string> markers;
    // A new entity, not yet in the drawing, with every field set away from its default.
    std::function<cad::Entity*(cad::Database&)> make;
    // Where two kinds share a DXF name, the one that names this kind in test output.
    std::string ownName = {};

    const std::string& name() const { return ownName.empty() ? dxfName : ownName; }
};
const std::vector<KindCase>& allKinds();
// Names a kind in test output.
inline void PrintTo(const KindCase& kind, std::ostream* out) {
    *out << kind.name();
}

} // namespace testsupport
