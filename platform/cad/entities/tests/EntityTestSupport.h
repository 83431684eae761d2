#pragma once
// Shared pieces of the entity tests: an id translator over a drawing's handles, helpers that put
// entities into a drawing, a visitor that records declared fields, and one entity of every basic
// kind with every field away from its default.

#include "cad/Database.h"
#include "cad/Entity.h"
#include "cad/Filer.h"
#include "cad/tests/FieldDump.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace cad::test {

// Files ids as the handles of their drawing, as a drawing file does.
class HandleIds : public IdTranslator {
public:
    explicit HandleIds(Database& db) : m_db(db) {}
    std::uint64_t idToNumber(ObjectId id, IdKind) override { return id.handle().value(); }
    ObjectId numberToId(std::uint64_t number) override { return m_db.handleToId(Handle(number)); }

private:
    Database& m_db;
};

// Appends the entity to model space and closes it.
ObjectId addToModelSpace(Database& db, Entity* entity);
// Adds a block of that name holding the entities, all closed again.
ObjectId addBlock(Database& db, const std::string& name, const std::vector<Entity*>& entities);

// The entity kind's declared fields (see FieldDump).
std::vector<DumpedField> dumpFields(Entity& entity);

struct KindCase {
    std::string dxfName;
    // The subclass markers after "AcDbEntity", in order.
    std::vector<std::string> markers;
    // A new entity, not yet in the drawing, with every field set away from its default.
    std::function<Entity*(Database&)> make;
};
const std::vector<KindCase>& allKinds();
// Names a kind in test output.
inline void PrintTo(const KindCase& kind, std::ostream* out) {
    *out << kind.dxfName;
}

} // namespace cad::test
