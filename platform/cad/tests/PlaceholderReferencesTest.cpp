// The ids among a placeholder's own fields follow it as a loaded class's ids do: cloned in the same
// drawing or into another one, the placeholder's clone names the cloned and mapped objects (the
// block it points at comes along), so that the class, loaded again, reads the written drawing with
// the right references. The drawing it came from is written back byte for byte, and own fields
// that cannot be read item by item are kept as their bytes.

#include "testing/Drawing.h"
#include "testing/TempFolder.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/IdMapping.h"
#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
#include "cad/ResBuf.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A module's entity pointing at a block's definition (a hard pointer) and at another entity (a soft
// one). Tests may have it file bytes of their own after its fields, as a damaged record would.
class FittingRef : public cad::Entity {
    CAD_RX_DECLARE(FittingRef)
public:
    static inline std::vector<std::uint8_t> trailing;
    cad::ObjectId block;
    cad::ObjectId partner;
    std::string tag;

    cad::Status dwgOutFields(cad::DwgFiler& filer) const override {
        Entity::dwgOutFields(filer);
        filer.writeInt16(1);
        filer.writeId(block, cad::IdKind::HardPointer);
        filer.writeString(tag);
        filer.writeId(partner, cad::IdKind::SoftPointer);
        if (auto* memory = dynamic_cast<cad::MemoryFiler*>(&filer); memory && !trailing.empty())
            memory->appendRaw(trailing);
        return filer.status();
    }
    cad::Status dwgInFields(cad::DwgFiler& filer) override {
        if (Entity::dwgInFields(filer) != cad::Status::Ok)
            return filer.status();
        std::int16_t format = 0;
        if (cad::readFormatNumber(filer, 1, format) != cad::Status::Ok)
            return filer.status();
        filer.readId(block);
        filer.readString(tag);
        filer.readId(partner);
        return filer.status();
    }
};
CAD_RX_DEFINE_FULL(FittingRef, cad::Entity, "KQFITTINGREF", "TestModule", 25, 0, 1023, new FittingRef)

namespace {

using namespace cad;
using testsupport::addBlock;
using testsupport::addEntity;

// A drawing with a block "BOX" (a circle), a line, and a fitting pointing at both, written with the
// fitting's class registered.
struct Saved {
    std::string path;
    std::uint64_t block = 0;
    std::uint64_t line = 0;
    std::uint64_t fitting = 0;
};

Saved saveFitting(const std::string& path) {
    Saved saved{path};
    EXPECT_EQ(FittingRef::rxInit(), Status::Ok);
    Database db;
    auto* circle = new Circle;
    circle->setRadius(2);
    const ObjectId block = addBlock(db, "BOX", {circle});
    auto* line = new Line;
    line->setEndPoint({10, 0, 0});
    const ObjectId lineId = addEntity(db, line);
    auto* fitting = new FittingRef;
    fitting->block = block;
    fitting->partner = lineId;
    fitting->tag = "端子箱";
    const ObjectId fittingId = addEntity(db, fitting);
    EXPECT_EQ(db.saveAs(path), Status::Ok);
    FittingRef::rxUninit();
    saved.block = block.handle().value();
    saved.line = lineId.handle().value();
    saved.fitting = fittingId.handle().value();
    return saved;
}

ObjectId idOf(Database& db, std::uint64_t handle) {
    ObjectId id;
    db.getObjectId(id, Handle(handle));
    return id;
}

std::string blockName(ObjectId id) {
    ObjectPtr<BlockTableRecord> block(id, OpenMode::ForRead);
    return block ? block->getName() : "(no block)";
}

TEST(PlaceholderReferences, ClonesNameTheClonedAndMappedObjects) {
    const testsupport::TempFolder folder;
    const Saved saved = saveFitting(folder / "source.dwg");

    struct Case {
        const char* name;
        bool sameDrawing;
    };
    const Case cases[] = {{"a deep clone in the same drawing", true},
                          {"a wblock clone into another drawing", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read where the class is missing: the fitting is a placeholder.
        Database source(false);
        ASSERT_EQ(source.readDwgFile(saved.path), Status::Ok);
        const ObjectId fitting = idOf(source, saved.fitting);
        const ObjectId line = idOf(source, saved.line);
        ASSERT_TRUE(ObjectPtr<PlaceholderEntity>(fitting, OpenMode::ForRead));

        Database other;
        Database& target = c.sameDrawing ? source : other;
        IdMapping map(c.sameDrawing ? DeepCloneType::Copy : DeepCloneType::Wblock);
        const Status cloned = c.sameDrawing
                                  ? Database::deepCloneObjects({fitting, line}, target.modelSpaceId(), map)
                                  : Database::wblockCloneObjects({fitting, line}, target.modelSpaceId(), map);
        ASSERT_EQ(cloned, Status::Ok);
        IdPair fittingClone, lineClone;
        ASSERT_TRUE(map.compute(fitting, fittingClone));
        ASSERT_TRUE(map.compute(line, lineClone));
        const std::string written = folder / (c.sameDrawing ? "same.dwg" : "other.dwg");
        ASSERT_EQ(target.saveAs(written), Status::Ok);

        // The class loaded again reads the written drawing; the clone names the line's clone and
        // a block "BOX" holding the circle: the source's own in the same drawing, one that came
        // along into the other.
        ASSERT_EQ(FittingRef::rxInit(), Status::Ok);
        Database read(false);
        ASSERT_EQ(read.readDwgFile(written), Status::Ok);
        ObjectPtr<FittingRef> clone(idOf(read, fittingClone.value.handle().value()), OpenMode::ForRead);
        ASSERT_TRUE(clone);
        EXPECT_EQ(clone->tag, "端子箱");
        EXPECT_EQ(clone->partner.handle().value(), lineClone.value.handle().value());
        EXPECT_TRUE(ObjectPtr<Line>(clone->partner, OpenMode::ForRead));
        EXPECT_EQ(blockName(clone->block), "BOX");
        if (c.sameDrawing) {
            EXPECT_EQ(clone->block.handle().value(), saved.block);
        }
        ObjectPtr<BlockTableRecord> block(clone->block, OpenMode::ForRead);
        ASSERT_TRUE(block);
        const std::vector<ObjectId> contents = block->entityIds();
        ASSERT_EQ(contents.size(), 1u);
        EXPECT_TRUE(ObjectPtr<Circle>(contents.front(), OpenMode::ForRead));
        block.close();
        clone.close();
        FittingRef::rxUninit();
    }
}

// The first item of that code in the object's entity list, as text (an id as its handle).
std::string listItem(ObjectId id, short code) {
    ObjectPtr<DbObject> object(id, OpenMode::ForRead);
    ResBufPtr list(object->entityList());
    for (const ResBuf* rb = list.get(); rb; rb = rb->rbnext) {
        if (rb->restype != code)
            continue;
        if (code == dxf::kSoftPointerId)
            return rb->resval.rlname.handle().text();
        return rb->resval.rstring ? rb->resval.rstring : "";
    }
    return "(none)";
}

// A clone's entity list names the clone and its owner, not the placeholder it was cloned from; the
// kept items follow its head.
TEST(PlaceholderReferences, AClonesListNamesTheCloneAndItsOwner) {
    const testsupport::TempFolder folder;
    const Saved saved = saveFitting(folder / "source.dwg");
    Database source(false);
    ASSERT_EQ(source.readDwgFile(saved.path), Status::Ok);
    const ObjectId fitting = idOf(source, saved.fitting);
    Database other;
    IdMapping map(DeepCloneType::Wblock);
    ASSERT_EQ(Database::wblockCloneObjects({fitting}, other.modelSpaceId(), map), Status::Ok);
    IdPair clone;
    ASSERT_TRUE(map.compute(fitting, clone));
    for (const ObjectId id : {fitting, clone.value}) {
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        EXPECT_EQ(listItem(id, dxf::kHandle), entity->handle().text());
        EXPECT_EQ(listItem(id, dxf::kSoftPointerId), entity->ownerId().handle().text());
        EXPECT_EQ(listItem(id, dxf::kStart), "KQFITTINGREF");
        EXPECT_EQ(listItem(id, dxf::kLayerName), "0");
    }
}

// A state the undo history recorded of the fitting, naming a line that the command erased with it,
// is kept as its placeholder's state as the class goes: undoing brings both back, and the class,
// loaded again, reads the fitting's reference to the line.
TEST(PlaceholderReferences, AnUndoStateKeepsItsReferencesThroughTheClassGoing) {
    const testsupport::TempFolder folder;
    ASSERT_EQ(FittingRef::rxInit(), Status::Ok);
    Database db;
    auto* circle = new Circle;
    circle->setRadius(2);
    const ObjectId block = addBlock(db, "BOX", {circle});
    const ObjectId line = addEntity(db, new Line);
    auto* made = new FittingRef;
    made->block = block;
    made->partner = line;
    const ObjectId fitting = addEntity(db, made);
    SlotIds slots;
    std::vector<std::uint8_t> state;
    {
        ObjectPtr<FittingRef> recorded(fitting, OpenMode::ForRead);
        MemoryFiler out(FilerType::Undo, slots);
        ASSERT_EQ(recorded->dwgOutFields(out), Status::Ok);
        state = out.bytes();
    }
    for (ObjectId id : {line, fitting})
        ASSERT_EQ(ObjectPtr<Entity>(id, OpenMode::ForWrite)->erase(), Status::Ok);
    {
        ObjectPtr<FittingRef> gone(fitting, OpenMode::ForWrite, true);
        ASSERT_EQ(keepUndoStateAsPlaceholder(*gone, state), Status::Ok);
    }
    ASSERT_EQ(keepAsPlaceholder(fitting), Status::Ok);
    FittingRef::rxUninit();

    // Undone: the line and the placeholder back as they were recorded.
    ASSERT_EQ(ObjectPtr<Entity>(line, OpenMode::ForWrite, true)->erase(false), Status::Ok);
    {
        ObjectPtr<PlaceholderEntity> kept(fitting, OpenMode::ForWrite, true);
        ASSERT_TRUE(kept);
        MemoryFiler in(FilerType::Undo, slots, state);
        ASSERT_EQ(kept->dwgInFields(in), Status::Ok);
        ASSERT_EQ(kept->erase(false), Status::Ok);
    }
    const std::string path = folder / "undone.dwg";
    ASSERT_EQ(db.saveAs(path), Status::Ok);

    ASSERT_EQ(FittingRef::rxInit(), Status::Ok);
    Database read(false);
    ASSERT_EQ(read.readDwgFile(path), Status::Ok);
    ObjectPtr<FittingRef> back(idOf(read, fitting.handle().value()), OpenMode::ForRead);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->partner.handle().value(), line.handle().value());
    EXPECT_EQ(blockName(back->block), "BOX");
    back.close();
    FittingRef::rxUninit();
}

// Saved again where the class is missing, the drawing is written back byte for byte; own fields
// that cannot be read item by item (a damaged run) are kept as their bytes, never a crash, and still
// go into a clone.
TEST(PlaceholderReferences, ADrawingWrittenBackKeepsItsBytesDamagedFieldsIncluded) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> trailing;
    };
    const Case cases[] = {
        {"whole fields", {}},
        {"a run cut inside an id item", {12, 1, 0x80}},
        {"an item of an unknown tag", {0xEE, 1, 2}},
        {"an id of a handle the file lacks", {12, 1, 0xFF, 0x7F}},
    };
    const testsupport::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FittingRef::trailing = c.trailing;
        const Saved saved = saveFitting(folder / "fitting.dwg");
        FittingRef::trailing.clear();
        Database db(false);
        ASSERT_EQ(db.readDwgFile(saved.path), Status::Ok);
        ASSERT_TRUE(ObjectPtr<PlaceholderEntity>(idOf(db, saved.fitting), OpenMode::ForRead));
        ASSERT_EQ(db.saveAs(folder / "again.dwg"), Status::Ok);
        EXPECT_TRUE(testsupport::readBytes(folder / "again.dwg") == testsupport::readBytes(saved.path))
            << "the file written back differs";
        Database other;
        IdMapping map(DeepCloneType::Wblock);
        EXPECT_EQ(Database::wblockCloneObjects({idOf(db, saved.fitting)}, other.modelSpaceId(), map),
                  Status::Ok);
    }
}

} // namespace
