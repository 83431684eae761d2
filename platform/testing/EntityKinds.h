#pragma once
// One entity of every basic kind with every field away from its default, a visitor that records an
// entity's declared fields, and an id translator over a drawing's handles.

#include "cad/Database.h"
#include "cad/Entity.h"
#include "cad/Filer.h"
#include "testing/FieldDump.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

// Files ids as the handles of their drawing, as a drawing file does.
class HandleIds : public cad::IdTranslator {
public:
    explicit HandleIds(cad::Database& db) : m_db(db) {}
    std::uint64_t idToNumber(cad::ObjectId id, cad::IdKind) override { return id.handle().value(); }
    cad::ObjectId numberToId(std::uint64_t number) override { return m_db.handleToId(cad::Handle(number)); }

private:
    cad::Database& m_db;
};

// The entity kind's declared fields (see FieldDump).
std::vector<DumpedField> dumpFields(cad::Entity& entity);

struct KindCase {
    std::string dxfName;
    // The subclass markers after "AcDbEntity", in order.
    std::vector<std::string> markers;
    // A new entity, not yet in the drawing, with every field set away from its default.
    std::function<cad::Entity*(cad::Database&)> make;
};
const std::vector<KindCase>& allKinds();
// Names a kind in test output.
inline void PrintTo(const KindCase& kind, std::ostream* out) {
    *out << kind.dxfName;
}

} // namespace testsupport
