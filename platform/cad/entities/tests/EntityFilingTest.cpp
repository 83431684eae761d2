// Every basic kind through the drawing: filing out and in, and its entity list.

#include "testing/Drawing.h"
#include "testing/EntityKinds.h"

#include "cad/HandleIds.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BasicEntity.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

using namespace cad;
using namespace testsupport;

// Each case from allKinds() builds one configured entity of a basic kind inside the drawing it is
// given.
class EveryKind : public ::testing::TestWithParam<KindCase> {};

std::unique_ptr<Entity> newOfSameClass(const Entity& entity) {
    // Makes a default-constructed entity of the same runtime class through its class descriptor,
    // owned by the returned pointer. The tests use it as the blank to read into or to compare
    // against.
    return std::unique_ptr<Entity>(rxCast<Entity>(entity.isA()->create()));
}

// Makes the filing checks below meaningful: a field left at its default would file equal even if
// it were never read. Owned objects come with attributes (see the block reference tests).
TEST_P(EveryKind, TableSetsEveryOwnFieldAwayFromItsDefault) {
    Database db;
    std::unique_ptr<Entity> made(GetParam().make(db));
    const auto ownFields = [](Entity& entity) {
        std::vector<std::string> own;
        for (const DumpedField& field : dumpFields(entity))
            if (field.ownValue)
                own.push_back(field.text);
        return own;
    };
    const auto set = ownFields(*made);
    const auto defaults = ownFields(*newOfSameClass(*made));
    // The loop pairs fields by position, so both dumps must list the same own fields in the same
    // order.
    ASSERT_EQ(set.size(), defaults.size());
    for (std::size_t i = 0; i < set.size(); ++i)
        EXPECT_NE(set[i], defaults[i]);
}

TEST_P(EveryKind, FilesOutAndInWithEveryFieldEqual) {
    Database db;
    const ObjectId id = addEntity(db, GetParam().make(db));
    ObjectPtr<BasicEntity> original(id, OpenMode::ForRead);
    ASSERT_TRUE(original);
    // One handle map serves both filers, so object references written out resolve to the same ids
    // when read back.
    HandleIds ids(db);
    MemoryFiler out(FilerType::File, ids);
    ASSERT_EQ(original->dwgOutFields(out), Status::Ok);

    const auto copy = newOfSameClass(*original);
    MemoryFiler in(FilerType::File, ids, out.bytes());
    ASSERT_EQ(copy->dwgInFields(in), Status::Ok);
    // The reader must end exactly where the writer stopped; bytes left over would mean a field was
    // written but never read.
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(dumpFields(*copy), dumpFields(*original));
    EXPECT_EQ(copy->layerId(), original->layerId());
    MemoryFiler again(FilerType::File, ids);
    ASSERT_EQ(copy->dwgOutFields(again), Status::Ok);
    // Filing the copy out again must give the same bytes, which catches a value that reads back
    // changed while its dump still looks alike.
    EXPECT_EQ(again.bytes(), out.bytes());
}

TEST_P(EveryKind, SavedDrawingReadsBackAsTheSameKindWithEveryFieldEqual) {
    Database db;
    const ObjectId id = addEntity(db, GetParam().make(db));
    // The case name keeps the parametrised runs from sharing one file.
    const std::string path = ::testing::TempDir() + "entities-" + GetParam().name() + ".dwg";
    ASSERT_EQ(db.saveAs(path), Status::Ok);
    Database read(false);
    ASSERT_EQ(read.readDwgFile(path), Status::Ok);
    // The file is removed before any check, so a failing expectation leaves nothing behind.
    std::remove(path.c_str());
    ObjectPtr<Entity> original(id, OpenMode::ForRead);
    // Ids belong to one drawing, so the loaded object is found through the handle it kept.
    ObjectPtr<Entity> loaded(read.handleToId(id.handle()), OpenMode::ForRead);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->isA(), original->isA());
    EXPECT_EQ(dumpFields(*loaded), dumpFields(*original));
}

TEST_P(EveryKind, TruncatedBytesAreRefused) {
    Database db;
    const ObjectId id = addEntity(db, GetParam().make(db));
    ObjectPtr<BasicEntity> original(id, OpenMode::ForRead);
    HandleIds ids(db);
    MemoryFiler out(FilerType::File, ids);
    ASSERT_EQ(original->dwgOutFields(out), Status::Ok);
    std::vector<std::uint8_t> bytes = out.bytes();
    // Dropping the last byte leaves the final field short, and reading must report that.
    bytes.resize(bytes.size() - 1);
    const auto copy = newOfSameClass(*original);
    MemoryFiler in(FilerType::File, ids, bytes);
    EXPECT_NE(copy->dwgInFields(in), Status::Ok);
}

TEST_P(EveryKind, EntityListStartsWithNameAndTypeAndHoldsTheSubclassMarkersInOrder) {
    Database db;
    const ObjectId id = addEntity(db, GetParam().make(db));
    ObjectPtr<Entity> entity(id, OpenMode::ForRead);
    ResBufPtr list(entity->entityList());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->restype, dxf::kEntityName);
    EXPECT_EQ(list->resval.rlname, id);
    ASSERT_TRUE(list->rbnext);
    EXPECT_EQ(list->rbnext->restype, dxf::kStart);
    EXPECT_STREQ(list->rbnext->resval.rstring, GetParam().dxfName.c_str());

    std::vector<std::string> markers;
    for (const ResBuf* rb = list.get(); rb; rb = rb->rbnext)
        if (rb->restype == dxf::kSubclass)
            markers.emplace_back(rb->resval.rstring);
    // Markers come in class order: the entity marker first, then the kind's own ones from its
    // case.
    std::vector<std::string> expected{"AcDbEntity"};
    expected.insert(expected.end(), GetParam().markers.begin(), GetParam().markers.end());
    EXPECT_EQ(markers, expected);
}

TEST_P(EveryKind, ExtendedDataFollowsTheFields) {
    Database db;
    const ObjectId id = addEntity(db, GetParam().make(db));
    ObjectPtr<Entity> entity(id, OpenMode::ForWrite);
    ResBufPtr xdata(
        buildRbChain({{dxf::kRegAppName, std::string("ACAD")}, {dxf::kXdAsciiString, std::string("x")}}));
    ASSERT_EQ(entity->setXData(xdata.get()), Status::Ok);
    ResBufPtr plain(entity->entityList(false));
    ResBufPtr withXData(entity->entityList(true));
    const ResBuf* a = plain.get();
    const ResBuf* b = withXData.get();
    // Both lists are walked in step. Each node of the plain list must match the extended list's
    // node at the same place, and the extended list must then go on with the data-start marker
    // followed by the data as it was set.
    for (; a; a = a->rbnext, b = b->rbnext) {
        ASSERT_TRUE(b);
        EXPECT_TRUE(rbNodesEqual(a, b));
    }
    ASSERT_TRUE(b);
    EXPECT_EQ(b->restype, dxf::kXdataStart);
    EXPECT_TRUE(rbChainsEqual(b->rbnext, xdata.get()));
}

INSTANTIATE_TEST_SUITE_P(BasicEntities, EveryKind, ::testing::ValuesIn(allKinds()),
                         [](const auto& info) { return info.param.name(); });

} // namespace
