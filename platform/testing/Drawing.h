#pragma once
// Drawings built in code for tests: helpers that add layers, styles, line types, application names,
// blocks and entities to a drawing, and a fixture whose drawing is the working drawing while a test
// runs.

#include "cad/Database.h"
#include "cad/Entity.h"
#include "cad/Vocabulary.h"

#include <gtest/gtest.h>

#include <iosfwd>
#include <string>
#include <vector>

namespace testsupport {

// A layer; what is not named keeps the default of a new layer.
struct LayerSpec {
    std::string name;
    int color = 7;
    int lineWeight = -3;
    cad::ObjectId linetype = {};
    bool off = false;
    bool frozen = false;
    bool plottable = true;
    bool locked = false;
};

cad::ObjectId addLayer(cad::Database& db, const LayerSpec& spec);

// A layer's name and flags as a test states and checks them.
struct LayerFlags {
    std::string name;
    bool frozen = false;
    bool locked = false;
    bool off = false;
    bool operator==(const LayerFlags&) const = default;
};

std::ostream& operator<<(std::ostream& out, const LayerFlags& flags);

// Every layer of the drawing with its flags, in table order.
std::vector<LayerFlags> layerFlags(const cad::Database& db);

cad::ObjectId addTextStyle(cad::Database& db, const std::string& name);
cad::ObjectId addLinetype(cad::Database& db, const std::string& name, std::vector<double> dashes);
// Registers an application name in the drawing.
cad::ObjectId addRegApp(cad::Database& db, const std::string& name);
// Appends the entity to a block (model space unless one is named), closes it and returns its id.
cad::ObjectId addEntity(cad::Database& db, cad::Entity* entity, cad::ObjectId block = {});
// Another program's entity as a drawing keeps it when it has no class for it: a placeholder of that
// class and DXF name that keeps the box it was read with, and transforms refuse.
cad::Entity* keptPlaceholder(const std::string& className, const std::string& dxfName,
                             const geom::Extents3d& extents);
// Checks that a transform left such an entity as it was: shown, its box the one it was made with, and
// named by its DXF name and handle on the command line, whose transcript held `printedBefore` before.
void expectLeftWholeAndNamed(cad::ObjectId kept, const geom::Extents3d& extents,
                             const std::string& printedBefore = "");
// Adds a block of that name holding the entities, in order, all closed again.
cad::ObjectId addBlock(cad::Database& db, const std::string& name, const std::vector<cad::Entity*>& entities);
// Names the objects as the further columns of the multi-line text `first`, in that order, as an older
// file's extended data does (platform/cad/entities/MTextLinkedColumns.h).
void linkAsColumns(cad::ObjectId first, const cad::ObjectIdArray& columns);

// A drawing of the test's own (default tables only), made the working drawing while the test runs.
class WorkingDrawing : public ::testing::Test {
protected:
    WorkingDrawing();
    ~WorkingDrawing() override;

    // Appends the entity to model space and closes it.
    cad::ObjectId add(cad::Entity* entity) { return addEntity(db, entity); }
    // A line in model space.
    cad::ObjectId addLine();
    // A new layer of that name.
    cad::ObjectId addLayer(const std::string& name) { return testsupport::addLayer(db, {name}); }
    // Puts the entity on a new locked layer.
    void lockEntitysLayer(cad::ObjectId entity);
    // Registers an application name in the drawing.
    void registerApp(const std::string& name) { addRegApp(db, name); }
    // The application's group on the object, or null.
    cad::ResBufPtr groupOf(cad::ObjectId id, const std::string& app);

    cad::Database db;
};

} // namespace testsupport
