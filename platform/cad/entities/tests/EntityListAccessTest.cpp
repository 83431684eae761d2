// The entity-list routes: reading an object's list by id, and changing an object from a list.

#include "testing/Drawing.h"
#include "testing/EntityKinds.h"

#include "cad/Dictionary.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/SymbolTable.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BasicEntity.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/EntityListAccess.h"
#include "cad/entities/Polyline.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

using namespace cad;
using namespace testsupport;

using Point = std::array<double, 3>;

// Adds a named record of the given kind to a symbol table and returns its id. EXPECT_EQ is used
// because gtest's ASSERT_EQ needs a void function.
template <class Record> ObjectId addRecord(ObjectId table, const std::string& name) {
    ObjectPtr<SymbolTable> records(table, OpenMode::ForWrite);
    auto* record = new Record;
    record->setName(name);
    ObjectId id;
    EXPECT_EQ(records->add(record, id), Status::Ok);
    record->close();
    return id;
}

// Names must be in the application table before a list's data section can use them; an
// unregistered name is refused, as the UnregisteredApplication case shows.
void registerApps(Database& db, std::initializer_list<const char*> names) {
    for (const char* name : names)
        addRecord<RegAppTableRecord>(db.regAppTableId(), name);
}

// Returns the status of setXData so callers can assert on it.
Status setXData(ObjectId id, std::initializer_list<RbItem> items) {
    ObjectPtr<DbObject> object(id, OpenMode::ForWrite);
    ResBufPtr chain(buildRbChain(items));
    return object->setXData(chain.get());
}

// The whole observable state of an object: its list with all its extended data.
ResBufPtr stateOf(ObjectId id) {
    return ResBufPtr(entityListOf(id, {"*"}));
}

// Gives the object's extended data as one chain owned by the returned pointer, for comparison
// against expected chains.
ResBufPtr xdataOf(ObjectId id) {
    ObjectPtr<DbObject> object(id, OpenMode::ForRead);
    return ResBufPtr(object->xData());
}

// A list naming the object, followed by the given items.
ResBufPtr listFor(ObjectId id, std::initializer_list<RbItem> items) {
    ResBufPtr list(buildRbChain({{dxf::kEntityName, id}}));
    // The entity-name group must head the list, because modifyFromEntityList finds its object
    // there and refuses a list without it.
    list->rbnext = buildRbChain(items);
    return list;
}

class EveryKindList : public ::testing::TestWithParam<KindCase> {};

TEST_P(EveryKindList, ListStartsWithNameAndTypeAndTheExtendedFormAppendsTheDataSection) {
    Database db;
    // The application is registered first so that extended data naming it can be set.
    registerApps(db, {"KQXTYPE"});
    const ObjectId id = addEntity(db, GetParam().make(db));
    ASSERT_EQ(
        setXData(id, {{dxf::kRegAppName, std::string("KQXTYPE")}, {dxf::kXdAsciiString, std::string("1")}}),
        Status::Ok);

    ResBufPtr plain(entityListOf(id));
    ASSERT_TRUE(plain && plain->rbnext);
    EXPECT_EQ(plain->restype, dxf::kEntityName);
    EXPECT_EQ(plain->resval.rlname, id);
    EXPECT_EQ(plain->rbnext->restype, dxf::kStart);
    EXPECT_STREQ(plain->rbnext->resval.rstring, GetParam().dxfName.c_str());

    ResBufPtr extended(entityListOf(id, {"*"}));
    const ResBuf* marker = extended.get();
    // The extended form must repeat the plain list node for node and only then add the data
    // section, whose contents match the object's own extended data.
    for (const ResBuf* rb = plain.get(); rb; rb = rb->rbnext, marker = marker->rbnext) {
        ASSERT_TRUE(marker);
        EXPECT_TRUE(rbNodesEqual(rb, marker));
    }
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->restype, dxf::kXdataStart);
    EXPECT_TRUE(rbChainsEqual(marker->rbnext, xdataOf(id).get()));
}

TEST_P(EveryKindList, AnotherEntitysListGivesEveryFieldItsValue) {
    Database db;
    const ObjectId source = addEntity(db, GetParam().make(db));
    Entity* blank = nullptr;
    {
        ObjectPtr<Entity> made(source, OpenMode::ForRead);
        // The scope closes the source again before the blank is appended and the source's list is
        // read.
        blank = rxCast<Entity>(made->isA()->create());
    }
    const ObjectId target = addEntity(db, blank);

    ResBufPtr list(entityListOf(source));
    // Pointing the head at the blank makes the source's values land there; matching dumps then
    // show that the list carries every field.
    list->resval.rlname = target;
    ASSERT_EQ(modifyFromEntityList(list.get()), Status::Ok);

    ObjectPtr<Entity> original(source, OpenMode::ForRead);
    ObjectPtr<Entity> changed(target, OpenMode::ForRead);
    EXPECT_EQ(dumpFields(*changed), dumpFields(*original));
}

TEST_P(EveryKindList, ItsOwnListGivenBackChangesNothing) {
    Database db;
    const ObjectId id = addEntity(db, GetParam().make(db));
    // The full state includes extended data, so giving it back also passes each application's
    // group through the change.
    const ResBufPtr before = stateOf(id);
    ASSERT_EQ(modifyFromEntityList(before.get()), Status::Ok);
    EXPECT_TRUE(rbChainsEqual(stateOf(id).get(), before.get()));
}

INSTANTIATE_TEST_SUITE_P(BasicEntities, EveryKindList, ::testing::ValuesIn(allKinds()),
                         [](const auto& info) { return info.param.name(); });

TEST(EntityListOf, GivesTheGroupsOfTheNamedApplicationsOnly) {
    Database db;
    registerApps(db, {"APP1", "APP2"});
    const ObjectId id = addEntity(db, new Circle({0, 0, 0}, 1));
    ASSERT_EQ(setXData(id, {{dxf::kRegAppName, std::string("APP1")},
                            {dxf::kXdAsciiString, std::string("a")},
                            {dxf::kRegAppName, std::string("APP2")},
                            {dxf::kXdReal, 2.5}}),
              Status::Ok);

    // Only APP2 is asked for, so the section after the marker holds APP2's group and not APP1's.
    ResBufPtr second(entityListOf(id, {"APP2"}));
    const ResBuf* marker = second.get();
    while (marker && marker->restype != dxf::kXdataStart)
        marker = marker->rbnext;
    ASSERT_TRUE(marker);
    ResBufPtr expected(buildRbChain({{dxf::kRegAppName, std::string("APP2")}, {dxf::kXdReal, 2.5}}));
    EXPECT_TRUE(rbChainsEqual(marker->rbnext, expected.get()));

    // Application names match case for case here: app1 does not pick out APP1, and when no named
    // group is found the list has no data-start marker at all.
    ResBufPtr none(entityListOf(id, {"app1", "OTHER"}));
    for (const ResBuf* rb = none.get(); rb; rb = rb->rbnext)
        EXPECT_NE(rb->restype, dxf::kXdataStart);
}

TEST(EntityListOf, IsNullForAnObjectThatDoesNotOpen) {
    Database db;
    const ObjectId id = addEntity(db, new Circle({0, 0, 0}, 1));
    {
        ObjectPtr<Entity> entity(id, OpenMode::ForWrite);
        // While the entity is held open for write, its list cannot be read and the call gives
        // null.
        EXPECT_EQ(entityListOf(id), nullptr);
        entity->erase();
    }
    // An erased object and the null id also give null.
    EXPECT_EQ(entityListOf(id), nullptr);
    EXPECT_EQ(entityListOf(ObjectId()), nullptr);
}

TEST(ModifyFromEntityList, SetsTheCommonItemsTheListHolds) {
    Database db;
    addRecord<LayerTableRecord>(db.layerTableId(), "WALLS");
    const ObjectId id = addEntity(db, new Circle({0, 0, 0}, 1));
    // The layer is given in lower case and still resolves to the WALLS record; visibility 1 makes
    // the circle invisible.
    ResBufPtr list = listFor(id, {{dxf::kLayerName, std::string("walls")},
                                  {dxf::kLinetypeName, std::string("Continuous")},
                                  {dxf::kColor, short(1)},
                                  {dxf::kLinetypeScale, 2.0},
                                  {dxf::kLineWeight, short(50)},
                                  {dxf::kVisibility, short(1)}});
    ASSERT_EQ(modifyFromEntityList(list.get()), Status::Ok);
    ObjectPtr<Circle> circle(id, OpenMode::ForRead);
    EXPECT_EQ(circle->layer(), "WALLS");
    EXPECT_EQ(circle->linetype(), "Continuous");
    EXPECT_EQ(circle->colorIndex(), 1);
    EXPECT_EQ(circle->linetypeScale(), 2.0);
    EXPECT_EQ(circle->lineWeight(), 50);
    EXPECT_FALSE(circle->visible());
    EXPECT_EQ(circle->radius(), 1.0) << "a field the list lacks keeps its value";
}

TEST(ModifyFromEntityList, RebuildsPolylineVerticesFromTheListAndKeepsThemWhenItHasNone) {
    Database db;
    auto* polyline = new Polyline;
    polyline->addVertexAt(0, {0, 0}, 0, 1, 1);
    polyline->addVertexAt(1, {5, 0});
    const ObjectId id = addEntity(db, polyline);

    ResBufPtr colourOnly = listFor(id, {{dxf::kColor, short(3)}});
    // A list with no vertex points leaves the vertices as they were.
    ASSERT_EQ(modifyFromEntityList(colourOnly.get()), Status::Ok);
    EXPECT_EQ(ObjectPtr<Polyline>(id, OpenMode::ForRead)->numVerts(), 2u);

    // The second vertex gives only its point: its bulge and widths are the defaults.
    ResBufPtr vertices = listFor(id, {{10, Point{1, 1, 0}},
                                      {40, 0.5},
                                      {41, 0.5},
                                      {42, 1.0},
                                      {10, Point{2, 2, 0}},
                                      {10, Point{3, 3, 0}},
                                      {dxf::kNormal, Point{0, 0, 1}}});
    // Each 10 group starts a new vertex, and the 40, 41 and 42 groups after it set that vertex's
    // start width, end width and bulge. So three points give three vertices, and only vertex 0
    // gets bulge 1.
    ASSERT_EQ(modifyFromEntityList(vertices.get()), Status::Ok);
    ObjectPtr<Polyline> changed(id, OpenMode::ForRead);
    ASSERT_EQ(changed->numVerts(), 3u);
    geom::Point2d point;
    double bulge = -1, start = -1, end = -1;
    changed->getPoint2dAt(2, point);
    EXPECT_EQ(point, (geom::Point2d{3, 3}));
    changed->getBulgeAt(0, bulge);
    EXPECT_EQ(bulge, 1.0);
    changed->getWidthsAt(1, start, end);
    EXPECT_EQ(start, 0.0);
    EXPECT_EQ(end, 0.0);
}

TEST(ModifyFromEntityList, KeepsTheObjectsAnEntityOwnsWhetherTheChangeIsTakenOrRefused) {
    Database db;
    const ObjectId block = addBlock(db, "SOCKET", {new Circle({0, 0, 0}, 1)});
    const ObjectId id = addEntity(db, new BlockReference({0, 0, 0}, block));
    ObjectId attribute;
    {
        ObjectPtr<BlockReference> reference(id, OpenMode::ForWrite);
        auto* text = new AttributeReference;
        ASSERT_EQ(reference->appendAttribute(text, attribute), Status::Ok);
        text->close();
    }
    // Group 41 at zero is refused for the whole list, while 66 at zero (in DXF, no attributes
    // follow) is taken. In both cases the attribute the reference owns stays attached.
    ResBufPtr refused = listFor(id, {{dxf::kAngle, 1.0}, {41, 0.0}});
    EXPECT_EQ(modifyFromEntityList(refused.get()), Status::InvalidInput);
    ResBufPtr taken = listFor(id, {{dxf::kAngle, 1.0}, {66, short(0)}});
    ASSERT_EQ(modifyFromEntityList(taken.get()), Status::Ok);
    ObjectPtr<BlockReference> reference(id, OpenMode::ForRead);
    EXPECT_EQ(reference->rotation(), 1.0);
    EXPECT_EQ(reference->attributeIds(), std::vector<ObjectId>{attribute});
}

TEST(ModifyFromEntityList, PutsValuesIntoTheKindsOwnForm) {
    Database db;
    const ObjectId id = addEntity(db, new Circle({0, 0, 0}, 1));
    ResBufPtr list = listFor(id, {{dxf::kNormal, Point{0, 0, 2}}});
    ASSERT_EQ(modifyFromEntityList(list.get()), Status::Ok);
    // The stored normal is unit length: (0,0,2) becomes (0,0,1).
    EXPECT_EQ(ObjectPtr<Circle>(id, OpenMode::ForRead)->normal(), (geom::Vector3d{0, 0, 1}));
}

// One refused list: its name labels the run, the factory builds the list for the circle's id, and
// expected is the status the change must return.
struct RefusedCase {
    std::string name;
    std::function<ResBufPtr(ObjectId)> list;
    Status expected;
};

// Lets gtest print a case by its name rather than by its bytes.
void PrintTo(const RefusedCase& refused, std::ostream* out) {
    *out << refused.name;
}

// One byte past the limit for a single extended-data string.
const std::string kLongText(kMaxXDataStringBytes + 1, 'x');

const std::vector<RefusedCase>& refusedCases() {
    // Every list pairs a valid item, mostly a radius of 7, with one bad item. An unchanged state
    // then shows the whole list was dropped, not only the bad group.
    static const std::vector<RefusedCase> cases = {
        {"NegativeRadius",
         [](ObjectId id) {
             // The valid colour stands before the bad radius, and it too must stay unset.
             return listFor(id, {{dxf::kColor, short(1)}, {40, -1.0}});
         },
         Status::InvalidInput},
        {"ZeroNormal",
         [](ObjectId id) {
             return listFor(id, {{40, 7.0}, {dxf::kNormal, Point{0, 0, 0}}});
         },
         Status::InvalidInput},
        {"ColourOutOfRange",
         [](ObjectId id) {
             return listFor(id, {{40, 7.0}, {dxf::kColor, short(300)}});
         },
         Status::InvalidInput},
        {"VisibilityNeitherZeroNorOne",
         [](ObjectId id) {
             return listFor(id, {{40, 7.0}, {dxf::kVisibility, short(2)}});
         },
         Status::InvalidInput},
        {"UnknownLayer",
         [](ObjectId id) {
             return listFor(id, {{40, 7.0}, {dxf::kLayerName, std::string("NONE")}});
         },
         Status::KeyNotFound},
        {"OtherDxfName",
         [](ObjectId id) {
             // A circle's list naming LINE as its type is refused as the wrong type.
             return listFor(id, {{dxf::kStart, std::string("LINE")}, {40, 7.0}});
         },
         Status::WrongObjectType},
        {"UnregisteredApplication",
         [](ObjectId id) {
             // NOT_REGISTERED is absent from the application table, so the data section is
             // refused.
             return listFor(id, {{40, 7.0},
                                 {dxf::kXdataStart, {}},
                                 {dxf::kRegAppName, std::string("NOT_REGISTERED")},
                                 {dxf::kXdAsciiString, std::string("v")}});
         },
         Status::InvalidInput},
        {"ExtendedDataOverTheLimits",
         [](ObjectId id) {
             // APP1 is registered, but its string exceeds the size limit by one byte.
             return listFor(id, {{40, 7.0},
                                 {dxf::kXdataStart, {}},
                                 {dxf::kRegAppName, std::string("APP1")},
                                 {dxf::kXdAsciiString, kLongText}});
         },
         Status::XDataSizeExceeded},
    };
    return cases;
}

class RefusedList : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedList, ChangesNothing) {
    Database db;
    registerApps(db, {"APP1"});
    const ObjectId id = addEntity(db, new Circle({0, 0, 0}, 1));
    // Extended data set beforehand lets the check see that a refused data section leaves the old
    // group in place.
    ASSERT_EQ(
        setXData(id, {{dxf::kRegAppName, std::string("APP1")}, {dxf::kXdAsciiString, std::string("old")}}),
        Status::Ok);
    const ResBufPtr before = stateOf(id);
    ResBufPtr list = GetParam().list(id);
    ASSERT_TRUE(list);
    EXPECT_EQ(modifyFromEntityList(list.get()), GetParam().expected);
    // The state is compared with all its extended data, so a partial change anywhere fails here.
    EXPECT_TRUE(rbChainsEqual(stateOf(id).get(), before.get()));
}

INSTANTIATE_TEST_SUITE_P(Lists, RefusedList, ::testing::ValuesIn(refusedCases()),
                         [](const auto& info) { return info.param.name; });

TEST(ModifyFromEntityList, RefusesAListWithoutItsObjectAndAnEntityOnALockedLayer) {
    Database db;
    const ObjectId layer = addRecord<LayerTableRecord>(db.layerTableId(), "LOCKED");
    auto* circle = new Circle({0, 0, 0}, 1);
    const ObjectId id = addEntity(db, circle);
    ResBufPtr noName(buildRbChain({{dxf::kColor, short(1)}}));
    EXPECT_EQ(modifyFromEntityList(noName.get()), Status::InvalidInput);
    // A null list is refused like one without a name.
    EXPECT_EQ(modifyFromEntityList(nullptr), Status::InvalidInput);

    // Each temporary ObjectPtr ends with its statement, so the circle is closed before its layer
    // is locked; the lock then refuses even a colour change.
    ObjectPtr<Circle>(id, OpenMode::ForWrite)->setLayer(layer);
    ObjectPtr<LayerTableRecord>(layer, OpenMode::ForWrite)->setIsLocked(true);
    ResBufPtr list = listFor(id, {{dxf::kColor, short(1)}});
    EXPECT_EQ(modifyFromEntityList(list.get()), Status::OnLockedLayer);
}

TEST(ModifyFromEntityList, ReplacesTheGroupsTheDataSectionNamesAndKeepsTheOthers) {
    Database db;
    registerApps(db, {"APP1", "APP2", "APP3"});
    const ObjectId id = addEntity(db, new Circle({0, 0, 0}, 1));
    ASSERT_EQ(setXData(id, {{dxf::kRegAppName, std::string("APP1")},
                            {dxf::kXdAsciiString, std::string("a")},
                            {dxf::kRegAppName, std::string("APP2")},
                            {dxf::kXdAsciiString, std::string("b")},
                            {dxf::kRegAppName, std::string("APP3")},
                            {dxf::kXdAsciiString, std::string("c")}}),
              Status::Ok);
    // APP1 comes with new data and APP3 with none; APP2 is not named.
    ResBufPtr list = listFor(id, {{dxf::kXdataStart, {}},
                                  {dxf::kRegAppName, std::string("APP1")},
                                  {dxf::kXdReal, 1.5},
                                  {dxf::kRegAppName, std::string("APP3")}});
    ASSERT_EQ(modifyFromEntityList(list.get()), Status::Ok);
    // Before the change the groups are APP1 a, APP2 b, APP3 c. Afterwards APP2's group is kept and
    // comes first, APP1's is replaced by 1.5 and placed after it, and APP3, named with no items,
    // is gone.
    ResBufPtr expected(buildRbChain({{dxf::kRegAppName, std::string("APP2")},
                                     {dxf::kXdAsciiString, std::string("b")},
                                     {dxf::kRegAppName, std::string("APP1")},
                                     {dxf::kXdReal, 1.5}}));
    EXPECT_TRUE(rbChainsEqual(xdataOf(id).get(), expected.get()));
}

TEST(ModifyFromEntityList, ChangesOnlyTheExtendedDataOfAnObjectThatIsNotAnEntity) {
    Database db;
    registerApps(db, {"APP1"});
    const ObjectId dictionary = db.namedObjectsDictionaryId();
    // The plain list, without extended data, stands for the rest of the dictionary's state.
    const ResBufPtr before(entityListOf(dictionary));
    ResBufPtr list = listFor(dictionary, {{dxf::kColor, short(1)},
                                          {dxf::kXdataStart, {}},
                                          {dxf::kRegAppName, std::string("APP1")},
                                          {dxf::kXdAsciiString, std::string("tag")}});
    // The colour group has no effect on a dictionary: its list reads back unchanged while the
    // extended data is set.
    ASSERT_EQ(modifyFromEntityList(list.get()), Status::Ok);
    EXPECT_TRUE(rbChainsEqual(ResBufPtr(entityListOf(dictionary)).get(), before.get()));
    ResBufPtr expected(
        buildRbChain({{dxf::kRegAppName, std::string("APP1")}, {dxf::kXdAsciiString, std::string("tag")}}));
    EXPECT_TRUE(rbChainsEqual(xdataOf(dictionary).get(), expected.get()));
}

TEST(ModifyFromEntityList, AChangeSurvivesSaveAndLoad) {
    Database db;
    registerApps(db, {"APP1"});
    addRecord<LayerTableRecord>(db.layerTableId(), "WALLS");
    const ObjectId id = addEntity(db, new Circle({0, 0, 0}, 1));
    // Group 10 sets the centre and 40 the radius; the data section names APP1, which is registered
    // above.
    ResBufPtr list = listFor(id, {{dxf::kLayerName, std::string("WALLS")},
                                  {dxf::kColor, short(5)},
                                  {10, Point{4, 5, 6}},
                                  {40, 2.5},
                                  {dxf::kXdataStart, {}},
                                  {dxf::kRegAppName, std::string("APP1")},
                                  {dxf::kXdAsciiString, std::string("saved")}});
    ASSERT_EQ(modifyFromEntityList(list.get()), Status::Ok);
    const std::string path = ::testing::TempDir() + "entity-modification.dwg";
    ASSERT_EQ(db.saveAs(path), Status::Ok);

    Database read(false);
    ASSERT_EQ(read.readDwgFile(path), Status::Ok);
    std::remove(path.c_str());
    // The circle is found in the read drawing through its handle, since ids differ between
    // drawings.
    const ObjectId loaded = read.handleToId(id.handle());
    ObjectPtr<Circle> circle(loaded, OpenMode::ForRead);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->layer(), "WALLS");
    EXPECT_EQ(circle->colorIndex(), 5);
    EXPECT_EQ(circle->center(), (geom::Point3d{4, 5, 6}));
    EXPECT_EQ(circle->radius(), 2.5);
    ResBufPtr xdata(circle->xData("APP1"));
    ResBufPtr expected(
        buildRbChain({{dxf::kRegAppName, std::string("APP1")}, {dxf::kXdAsciiString, std::string("saved")}}));
    EXPECT_TRUE(rbChainsEqual(xdata.get(), expected.get()));
}

} // namespace
