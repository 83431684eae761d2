#pragma once
// Shared set-up of the editor's tests: each test starts with the host empty (no document) and the
// host's default variables.

#include "cad/ObjectId.h"
#include "cad/session/tests/HostTestSupport.h"

#include <string>
#include <vector>

namespace cad {
class Database;
class Entity;
} // namespace cad

namespace cadtest {

class EditorTest : public hosttest::HostTest {
protected:
    void SetUp() override;
};

// Adds a layer or a text style to the database and returns its id.
cad::ObjectId addLayer(cad::Database& database, const char* name, bool frozen = false);
cad::ObjectId addTextStyle(cad::Database& database, const char* name);
// Appends the entity to a block (model space unless one is named), closes it and returns its id.
cad::ObjectId addEntity(cad::Database& database, cad::Entity* entity, cad::ObjectId block = {});
// Adds a block of that name holding the entities.
cad::ObjectId addBlock(cad::Database& database, const std::string& name,
                       const std::vector<cad::Entity*>& entities);

} // namespace cadtest
