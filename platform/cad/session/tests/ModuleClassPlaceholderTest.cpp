// Entities of a module's class where the module is absent: unloading the module turns those in open
// drawings into placeholders that hold their current bytes (no code of the module runs again), and
// a drawing saved with the module opens without it as placeholders, is written back byte for byte
// and opens whole again once the module is loaded.

#include "testing/Drawing.h"
#include "testing/FreshProcess.h"
#include "testing/HostTest.h"
#include "testing/TempFolder.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
#include "cad/session/Document.h"

#include <cstdlib>
#include <string>

namespace {

using namespace cad;

const std::string kModule = "KeptEntityModule.arx";
constexpr const char* kPathVariable = "CAD_KEPT_ENTITY_DRAWING";

ObjectId onlyEntity(Database& db) {
    ObjectPtr<BlockTableRecord> space(db.modelSpaceId(), OpenMode::ForRead);
    const std::vector<ObjectId> ids = space ? space->entityIds() : std::vector<ObjectId>{};
    return ids.size() == 1 ? ids.front() : ObjectId();
}

// The text of group 1 in the entity's list: the module's label.
std::string labelOf(ObjectId id) {
    ObjectPtr<Entity> entity(id, OpenMode::ForRead);
    if (!entity)
        return "(does not open)";
    ResBufPtr list(entity->entityList());
    for (const ResBuf* rb = list.get(); rb; rb = rb->rbnext)
        if (rb->restype == 1)
            return rb->resval.rstring;
    return "(none)";
}

// A drawing of the module's entity, coloured 5, in a new document; on a locked layer when asked.
Database& drawingWithModuleEntity(bool lockedLayer = false) {
    Document* document = DocumentManager::instance().newDocument();
    Database& db = *document->database();
    const RxClass* cls = ClassRegistry::instance().find("KeptRun");
    auto* entity = cls ? rxCast<Entity>(cls->create()) : nullptr;
    if (!entity)
        return db;
    entity->setColorIndex(5);
    if (lockedLayer)
        entity->setLayer(testsupport::addLayer(db, {.name = "KEPT", .locked = true}));
    testsupport::addEntity(db, entity);
    return db;
}

// The drawing's one entity is the module's, whole: its class, its own colour and its own label.
void expectWhole(Database& db) {
    const ObjectId id = onlyEntity(db);
    ObjectPtr<Entity> entity(id, OpenMode::ForRead);
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity->isA(), ClassRegistry::instance().find("KeptRun"));
    EXPECT_EQ(entity->colorIndex(), 5);
    entity.close();
    EXPECT_EQ(labelOf(id), "run 7");
}

// Saves the drawing, unloads the module: its one entity is a placeholder that writes the same
// file; with the module back, that file opens whole.
void expectKeptThroughUnload(Database& db, const std::string& prefix) {
    const ObjectId id = onlyEntity(db);
    const std::string withModule = prefix + "with.dwg";
    ASSERT_EQ(db.saveAs(withModule), Status::Ok);

    ASSERT_EQ(ModuleLoader::instance().unload(kModule), Status::Ok);
    ObjectPtr<PlaceholderEntity> kept(id, OpenMode::ForRead);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->className(), "KeptRun");
    EXPECT_EQ(kept->dxfName(), "KEPTRUN");
    EXPECT_EQ(kept->colorIndex(), 5);
    geom::Extents3d extents;
    ASSERT_EQ(kept->getGeomExtents(extents), Status::Ok);
    EXPECT_EQ(extents.maxPoint, (geom::Point3d{11, 2, 0}));
    kept.close();
    EXPECT_EQ(labelOf(id), "run 7");
    const std::string kept1 = prefix + "kept.dwg";
    ASSERT_EQ(db.saveAs(kept1), Status::Ok);
    EXPECT_TRUE(testsupport::readBytes(kept1) == testsupport::readBytes(withModule)) << "the placeholder's drawing is written differently";

    // With the module back, the drawing reopened has the entity whole.
    ASSERT_EQ(ModuleLoader::instance().load(kModule), Status::Ok);
    Document* reopened = nullptr;
    ASSERT_EQ(DocumentManager::instance().openDocument(kept1, &reopened), Status::Ok);
    expectWhole(*reopened->database());
}

class ModuleClassPlaceholders : public testsupport::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_EQ(ModuleLoader::instance().load(kModule), Status::Ok) << ModuleLoader::instance().lastError();
    }
    const testsupport::TempFolder folder;
};

TEST_F(ModuleClassPlaceholders, UnloadingTheModuleKeepsItsEntitiesAsPlaceholders) {
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "on a locked layer" : "on an unlocked layer");
        ASSERT_EQ(ModuleLoader::instance().load(kModule), Status::Ok);
        expectKeptThroughUnload(drawingWithModuleEntity(locked), folder / (locked ? "locked" : "unlocked"));
    }
}

TEST_F(ModuleClassPlaceholders, ADrawingSavedWithTheModuleOpensWithoutItAndBackAgain) {
    Database& db = drawingWithModuleEntity();
    const std::string path = folder / "saved.dwg";
    ASSERT_EQ(db.saveAs(path), Status::Ok);
    ASSERT_TRUE(testsupport::runInFreshProcess(
        "ModuleClassPlaceholdersFresh.DISABLED_WrittenBackWithoutTheModule", kPathVariable, path));
    EXPECT_TRUE(testsupport::readBytes(path + ".back.dwg") == testsupport::readBytes(path)) << "written back differently";
    Database again(false);
    ASSERT_EQ(again.readDwgFile(path + ".back.dwg"), Status::Ok);
    expectWhole(again);
}

TEST(ModuleClassPlaceholdersFresh, DISABLED_WrittenBackWithoutTheModule) {
    const std::string path = std::getenv(kPathVariable);
    ASSERT_EQ(ClassRegistry::instance().find("KeptRun"), nullptr);
    Database db(false);
    ASSERT_EQ(db.readDwgFile(path), Status::Ok);
    const ObjectId id = onlyEntity(db);
    ObjectPtr<PlaceholderEntity> kept(id, OpenMode::ForRead);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->className(), "KeptRun");
    kept.close();
    EXPECT_EQ(labelOf(id), "run 7");
    ASSERT_EQ(db.saveAs(path + ".back.dwg"), Status::Ok);
    testsupport::confirmChecked(path);
}

} // namespace
