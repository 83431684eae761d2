// Objects of a module's classes where the module is absent: unloading the module turns those in
// every live database (documents and side databases, open objects, erased ones, the states the undo
// history recorded) into placeholders that hold their current bytes, and no code of the module runs
// again; a drawing saved with the module opens without it as placeholders, is written back byte for
// byte and opens whole again once the module is loaded.

#include "modules/HostTestProbe.h"
#include "testing/Drawing.h"
#include "testing/FreshProcess.h"
#include "testing/HostTest.h"
#include "testing/TempFolder.h"

#include "cad/BlockTable.h"
#include "cad/Dictionary.h"
#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
#include "hostapp/session/Document.h"

#include <cstdlib>
#include <optional>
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

// A new object of one of the module's classes; null when the class is not registered.
template <class T> T* newModuleObject(const std::string& className) {
    const RxClass* cls = ClassRegistry::instance().find(className);
    RxObject* made = cls ? cls->create() : nullptr;
    T* object = rxCast<T>(made);
    if (!object)
        delete made;
    return object;
}

// A drawing of the module's entity, coloured 5, in a new document; on a locked layer when asked.
Database& drawingWithModuleEntity(bool lockedLayer = false) {
    Document* document = DocumentManager::instance().newDocument();
    Database& db = *document->database();
    auto* entity = newModuleObject<Entity>("KeptRun");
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
    EXPECT_TRUE(testsupport::readBytes(kept1) == testsupport::readBytes(withModule))
        << "the placeholder's drawing is written differently";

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

// Says the module is gone for as long as it is: any of its code that still ran would stop the test.
class ModuleGone {
public:
    ModuleGone() { setenv(testsupport::kKeptModuleGoneVariable, "1", 1); }
    ~ModuleGone() { unsetenv(testsupport::kKeptModuleGoneVariable); }
    ModuleGone(const ModuleGone&) = delete;
    ModuleGone& operator=(const ModuleGone&) = delete;
};

// The module's note, under that name in the named-object dictionary.
ObjectId addNote(Database& db, const std::string& name) {
    ObjectPtr<Dictionary> named(db.namedObjectsDictionaryId(), OpenMode::ForWrite);
    auto* note = newModuleObject<DbObject>("KeptNote");
    ObjectId id;
    if (!named || !note || named->setAt(name, note, id) != Status::Ok) {
        delete note;
        return {};
    }
    note->close();
    return id;
}

ObjectId noteIn(Database& db, const std::string& name) {
    ObjectPtr<Dictionary> named(db.namedObjectsDictionaryId(), OpenMode::ForRead);
    ObjectId id;
    if (named)
        named->getAt(name, id);
    return id;
}

// The class name the object's drawing file records: the module's class, or the one a placeholder
// keeps.
std::string classNameOf(ObjectId id, bool placeholder) {
    ObjectPtr<DbObject> object(id, OpenMode::ForRead, true);
    if (!object)
        return "(does not open)";
    const bool isPlaceholder =
        rxCast<PlaceholderEntity>(object.get()) || rxCast<PlaceholderObject>(object.get());
    return isPlaceholder == placeholder ? object->className() : "(not as expected)";
}

geom::Point3d highCorner(ObjectId id) {
    ObjectPtr<Entity> entity(id, OpenMode::ForRead);
    geom::Extents3d extents;
    return entity && entity->getGeomExtents(extents) == Status::Ok ? extents.maxPoint
                                                                   : geom::Point3d{-1, -1, -1};
}

std::vector<ObjectId> entitiesOf(Database& db) {
    ObjectPtr<BlockTableRecord> space(db.modelSpaceId(), OpenMode::ForRead);
    return space ? space->entityIds() : std::vector<ObjectId>{};
}

TEST_F(ModuleClassPlaceholders, UnloadingReachesOpenSideErasedAndNonEntityObjectsAndTheUndoHistory) {
    Database& db = drawingWithModuleEntity();
    const ObjectId held = onlyEntity(db);
    const ObjectId erased = testsupport::addEntity(db, newModuleObject<Entity>("KeptRun"));
    const ObjectId moved = testsupport::addEntity(db, newModuleObject<Entity>("KeptRun"));
    ASSERT_FALSE(addNote(db, "KEPT_NOTE").isNull());
    auto side = std::make_unique<Database>(true);
    const ObjectId sideRun = testsupport::addEntity(*side, newModuleObject<Entity>("KeptRun"));
    const std::string withModule = folder / "with.dwg";
    const std::string sideWithModule = folder / "side.dwg";
    ASSERT_EQ(db.saveAs(withModule), Status::Ok);
    ASSERT_EQ(side->saveAs(sideWithModule), Status::Ok);

    // One command erases one entity and moves another; it can be undone.
    UndoLog::beginCommand("EDIT");
    {
        ObjectPtr<Entity> entity(erased, OpenMode::ForWrite);
        ASSERT_TRUE(entity);
        ASSERT_EQ(entity->erase(), Status::Ok);
    }
    {
        ObjectPtr<Entity> entity(moved, OpenMode::ForWrite);
        ASSERT_TRUE(entity);
        ASSERT_EQ(entity->transformBy(geom::Matrix3d::translation({0, 5, 0})), Status::Ok);
    }
    UndoLog::endCommand();
    ASSERT_EQ(highCorner(moved), (geom::Point3d{11, 7, 0}));

    // One entity is open for read while the module goes: its reader closes it afterwards.
    ObjectPtr<Entity> reader(held, OpenMode::ForRead);
    ASSERT_TRUE(reader);
    ASSERT_EQ(ModuleLoader::instance().unload(kModule), Status::Ok);
    std::optional<ModuleGone> gone(std::in_place);
    EXPECT_EQ(reader.close(), Status::NotInDatabase)
        << "the reader holds the module's object, out of the drawing";

    for (ObjectId id : {held, erased, moved, sideRun})
        EXPECT_EQ(classNameOf(id, true), "KeptRun");
    EXPECT_EQ(classNameOf(noteIn(db, "KEPT_NOTE"), true), "KeptNote");
    EXPECT_EQ(labelOf(held), "run 7");
    EXPECT_EQ(labelOf(sideRun), "run 7");
    EXPECT_EQ(highCorner(moved), (geom::Point3d{11, 7, 0}));
    {
        ObjectPtr<Entity> kept(erased, OpenMode::ForRead, true);
        ASSERT_TRUE(kept);
        EXPECT_TRUE(kept->isErased());
    }
    // The held placeholder is closed: it opens for write.
    EXPECT_TRUE((ObjectPtr<Entity>(held, OpenMode::ForWrite)));

    // Undoing the command files its recorded states into the placeholders.
    std::string command;
    ASSERT_EQ(db.undoLog().undoLast(command), Status::Ok);
    EXPECT_EQ(command, "EDIT");
    EXPECT_EQ(classNameOf(erased, true), "KeptRun");
    EXPECT_TRUE((ObjectPtr<Entity>(erased, OpenMode::ForRead))) << "the erased entity is back";
    EXPECT_EQ(highCorner(moved), (geom::Point3d{11, 2, 0}));
    EXPECT_EQ(labelOf(moved), "run 7");

    // Written while the module is absent, both drawings are the files saved with it.
    const std::string kept = folder / "kept.dwg";
    const std::string sideKept = folder / "side-kept.dwg";
    ASSERT_EQ(db.saveAs(kept), Status::Ok);
    ASSERT_EQ(side->saveAs(sideKept), Status::Ok);
    EXPECT_TRUE(testsupport::readBytes(kept) == testsupport::readBytes(withModule))
        << "the drawing is written differently";
    EXPECT_TRUE(testsupport::readBytes(sideKept) == testsupport::readBytes(sideWithModule))
        << "the side database is written differently";
    side.reset();

    // With the module back, both open whole.
    gone.reset();
    ASSERT_EQ(ModuleLoader::instance().load(kModule), Status::Ok);
    Document* reopened = nullptr;
    ASSERT_EQ(DocumentManager::instance().openDocument(kept, &reopened), Status::Ok);
    Database& again = *reopened->database();
    const std::vector<ObjectId> entities = entitiesOf(again);
    ASSERT_EQ(entities.size(), 3u);
    for (ObjectId id : entities) {
        EXPECT_EQ(classNameOf(id, false), "KeptRun");
        EXPECT_EQ(labelOf(id), "run 7");
        EXPECT_EQ(highCorner(id), (geom::Point3d{11, 2, 0}));
    }
    EXPECT_EQ(classNameOf(noteIn(again, "KEPT_NOTE"), false), "KeptNote");
    Database sideAgain(false);
    ASSERT_EQ(sideAgain.readDwgFile(sideKept), Status::Ok);
    EXPECT_EQ(classNameOf(onlyEntity(sideAgain), false), "KeptRun");
    EXPECT_EQ(labelOf(onlyEntity(sideAgain)), "run 7");
}

TEST_F(ModuleClassPlaceholders, AnEntityOpenForWriteAtUnloadIsKeptAsItsWriterLeftIt) {
    Database& db = drawingWithModuleEntity();
    const ObjectId id = onlyEntity(db);
    ObjectPtr<Entity> writer(id, OpenMode::ForWrite);
    ASSERT_TRUE(writer);
    ASSERT_EQ(writer->setColorIndex(3), Status::Ok);
    ASSERT_EQ(ModuleLoader::instance().unload(kModule), Status::Ok);
    ModuleGone gone;
    EXPECT_EQ(writer.close(), Status::NotInDatabase);

    ObjectPtr<PlaceholderEntity> kept(id, OpenMode::ForWrite);
    ASSERT_TRUE(kept) << "the placeholder is not left open";
    EXPECT_EQ(kept->className(), "KeptRun");
    EXPECT_EQ(kept->colorIndex(), 3);
    kept.close();
    EXPECT_EQ(labelOf(id), "run 7");
}

TEST_F(ModuleClassPlaceholders, ADrawingSavedWithTheModuleOpensWithoutItAndBackAgain) {
    Database& db = drawingWithModuleEntity();
    const std::string path = folder / "saved.dwg";
    ASSERT_EQ(db.saveAs(path), Status::Ok);
    ASSERT_TRUE(testsupport::runInFreshProcess(
        "ModuleClassPlaceholdersFresh.DISABLED_WrittenBackWithoutTheModule", kPathVariable, path));
    EXPECT_TRUE(testsupport::readBytes(path + ".back.dwg") == testsupport::readBytes(path))
        << "written back differently";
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
