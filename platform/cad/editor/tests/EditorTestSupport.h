#pragma once
// Shared set-up of the editor's tests: each test starts with the host empty (no document) and the
// host's default variables.

#include "cad/ObjectId.h"
#include "cad/host/tests/HostTestSupport.h"

namespace cad {
class Database;
}

namespace cadtest {

class EditorTest : public hosttest::HostTest {
protected:
    void SetUp() override;
};

// Adds a layer or a text style to the database and returns its id.
cad::ObjectId addLayer(cad::Database& database, const char* name, bool frozen = false);
cad::ObjectId addTextStyle(cad::Database& database, const char* name);

} // namespace cadtest
