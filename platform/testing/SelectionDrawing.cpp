/*
 * Builds the selection tests' drawing once per suite, saves it to a temporary DWG file, and opens
 * that file as the working document before each test. Two entity classes are registered only while
 * the drawing is built and saved, so the opened file holds classes the process no longer knows.
 * Entities are recorded by handle because ids differ between the built database and the opened
 * document; id() and names() map through those handles. Each selection goes through the host's
 * selection sets and is freed once its members are copied out.
 */
#include "SelectionDrawing.h"

#include "Drawing.h"

#include "cad/BlockTable.h"
#include "cad/Entity.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/SymbolTable.h"
#include "cad/entities/Arc.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "cad/entities/Point.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Text.h"
#include "geom/Angles.h"
#include "hostapp/selection/SelectionSets.h"
#include "hostapp/session/DocumentManager.h"

#include <filesystem>

#include <unistd.h>

// A module's wall: two points, filed by its own fields.
class TchWall : public cad::Entity {
    CAD_RX_DECLARE(TchWall)
public:
    geom::Point3d start, end;

    // Extents are cleared first so the two points alone bound the wall, for example
    // (100,0,0)-(110,0,0).
    cad::Status getGeomExtents(geom::Extents3d& extents) const override {
        extents = {};
        extents.addPoint(start).addPoint(end);
        return cad::Status::Ok;
    }
    // Base fields go first, then start and end; dwgInFields reads them back in the same order.
    cad::Status dwgOutFields(cad::DwgFiler& filer) const override {
        Entity::dwgOutFields(filer);
        filer.writePoint3d(start);
        filer.writePoint3d(end);
        return filer.status();
    }
    cad::Status dwgInFields(cad::DwgFiler& filer) override {
        Entity::dwgInFields(filer);
        filer.readPoint3d(start);
        filer.readPoint3d(end);
        return filer.status();
    }
};
CAD_RX_DEFINE(TchWall, cad::Entity, "TCH_WALL")

// A module's linked block: a position and a box of 2 by 2 around it.
class KqnInsert : public cad::Entity {
    CAD_RX_DECLARE(KqnInsert)
public:
    geom::Point3d position;

    cad::Status getGeomExtents(geom::Extents3d& extents) const override {
        // For position (140,0,0) this gives (139,-1,0)-(141,1,0).
        extents = {position - geom::Vector3d{1, 1, 0}, position + geom::Vector3d{1, 1, 0}};
        return cad::Status::Ok;
    }
    cad::Status dwgOutFields(cad::DwgFiler& filer) const override {
        Entity::dwgOutFields(filer);
        filer.writePoint3d(position);
        return filer.status();
    }
    cad::Status dwgInFields(cad::DwgFiler& filer) override {
        Entity::dwgInFields(filer);
        filer.readPoint3d(position);
        return filer.status();
    }
};
CAD_RX_DEFINE(KqnInsert, cad::Entity, "KQNINSERT")

namespace testsupport {

using namespace cad;

// Shared by every test of the suite: set once in SetUpTestSuite and only read afterwards.
std::string SelectionTest::s_path;
std::map<std::string, Handle> SelectionTest::s_handles;

namespace {

const char* const kApplication = "KQXDATA";

// Returns the entity so the call can sit inside addEntity.
Entity* onLayer(Entity* entity, ObjectId layer) {
    entity->setLayer(layer);
    return entity;
}

void tagWithApplication(ObjectId id) {
    ObjectPtr<Entity> entity(id, OpenMode::ForWrite);
    // The extended data starts with the application name, which buildDrawing registers with
    // addRegApp before tagging; 1000 is an extended-data string item.
    ResBufPtr xdata(
        buildRbChain({{dxf::kRegAppName, std::string(kApplication)}, {1000, std::string("tag")}}));
    EXPECT_EQ(entity->setXData(xdata.get()), Status::Ok);
}

Polyline* polyline(std::initializer_list<geom::Point2d> points, double firstBulge, bool closed) {
    auto* made = new Polyline;
    // Appends each point at the current end; only the first vertex gets the bulge, so with bulge 1
    // the first segment is a half circle and the others are straight.
    for (const geom::Point2d& point : points)
        made->addVertexAt(made->numVerts(), point, made->numVerts() == 0 ? firstBulge : 0);
    made->setClosed(closed);
    return made;
}

std::map<std::string, Handle> buildDrawing(Database& db) {
    addRegApp(db, kApplication);
    const ObjectId walls = addLayer(db, {"WALLS"});
    const ObjectId dotted = addLayer(db, {"A.B"});
    const ObjectId dashed = addLayer(db, {"A-B"});
    const ObjectId off = addLayer(db, {.name = "OFFL", .off = true});
    const ObjectId frozen = addLayer(db, {.name = "FRZ", .frozen = true});
    const ObjectId block = addBlock(db, "KQBLOCK", {new Circle({0, 0, 0}, 1)});

    // Ids are valid only in this database, so they are turned into handles before the map is
    // returned.
    std::map<std::string, ObjectId> ids;
    ids["line"] = addEntity(db, new Line({0, 0, 0}, {10, 0, 0}));
    auto* line2 = new Line({0, 5, 0}, {10, 5, 0});
    line2->setColorIndex(1);
    ids["line2"] = addEntity(db, onLayer(line2, walls));
    ids["circle"] = addEntity(db, new Circle({20, 0, 0}, 2));
    ids["arc"] = addEntity(db, new Arc({30, 0, 0}, 2, 0, geom::kPi));
    ids["polyline"] = addEntity(db, polyline({{40, 0}, {50, 0}, {50, 10}}, 1, false));
    ids["rect"] = addEntity(db, polyline({{120, 0}, {130, 0}, {130, 10}, {120, 10}}, 0, true));
    ids["point"] = addEntity(db, onLayer(new Point({60, 0, 0}), dotted));
    auto* text = new Text;
    text->setPosition({70, 0, 0});
    text->setHeight(2.5);
    text->setTextString("ABC");
    ids["text"] = addEntity(db, text);
    auto* mtext = new MText;
    mtext->setLocation({80, 10, 0});
    mtext->setTextHeight(2.5);
    mtext->setWidth(5);
    mtext->setContents("M");
    ids["mtext"] = addEntity(db, onLayer(mtext, dashed));
    ids["insert"] = addEntity(db, new BlockReference({90, 0, 0}, block));
    tagWithApplication(ids["insert"]);
    auto* wall = new TchWall;
    wall->start = {100, 0, 0};
    wall->end = {110, 0, 0};
    ids["wall"] = addEntity(db, onLayer(wall, walls));
    tagWithApplication(ids["wall"]);
    auto* kqn = new KqnInsert;
    kqn->position = {140, 0, 0};
    ids["kqn"] = addEntity(db, kqn);
    ids["offline"] = addEntity(db, onLayer(new Line({0, 20, 0}, {10, 20, 0}), off));
    ids["frozenline"] = addEntity(db, onLayer(new Line({0, 25, 0}, {10, 25, 0}), frozen));
    auto* hidden = new Circle({20, 20, 0}, 1);
    hidden->setVisibility(false);
    ids["hidden"] = addEntity(db, hidden);
    // The only entity placed in paper space; all the others go to model space.
    ids["paperline"] = addEntity(db, new Line({0, 0, 0}, {5, 5, 0}), db.paperSpaceId());

    std::map<std::string, Handle> handles;
    for (const auto& [name, entityId] : ids)
        handles[name] = entityId.handle();
    return handles;
}

} // namespace

void SelectionTest::SetUpTestSuite() {
    // The process id in the file name keeps test processes running at the same time from sharing
    // one file.
    s_path = (std::filesystem::temp_directory_path() / ("selection-" + std::to_string(getpid()) + ".dwg"))
                 .string();
    // The module classes exist while the drawing is written, and are gone when it is read.
    ASSERT_EQ(TchWall::rxInit(), Status::Ok);
    ASSERT_EQ(KqnInsert::rxInit(), Status::Ok);
    {
        Database db;
        s_handles = buildDrawing(db);
        ASSERT_EQ(db.saveAs(s_path), Status::Ok);
    }
    TchWall::rxUninit();
    KqnInsert::rxUninit();
}

void SelectionTest::TearDownTestSuite() {
    std::filesystem::remove(s_path);
}

void SelectionTest::SetUp() {
    // Host setup runs first, then the saved file becomes the working document that id() resolves
    // handles in.
    HostTest::SetUp();
    ASSERT_EQ(DocumentManager::instance().openDocument(s_path), Status::Ok);
}

ObjectId SelectionTest::id(const std::string& name) const {
    // map::at throws std::out_of_range for a name the drawing does not have.
    return DocumentManager::instance().workingDatabase()->handleToId(s_handles.at(name));
}

std::vector<std::string> SelectionTest::names(const ObjectIdArray& ids) const {
    std::vector<std::string> result;
    for (ObjectId entity : ids) {
        std::string found = "?";
        // Checks every recorded handle in turn; an id whose handle matches none stays "?".
        for (const auto& [name, handle] : s_handles)
            if (entity.handle() == handle)
                found = name;
        result.push_back(found);
    }
    return result;
}

namespace {

int selectInto(std::string_view mode, const Point3dArray& points, const ResBuf* filter, ObjectIdArray& ids) {
    SelectionSets& sets = SelectionSets::instance();
    SelectionSetName set = 0;
    // Any status other than RTNORM is returned at once, leaving ids untouched.
    const int status = sets.select(mode, points, filter, set);
    if (status != RTNORM)
        return status;
    std::int32_t length = 0;
    EXPECT_EQ(sets.length(set, length), RTNORM);
    // Sized to the set's length, so three members fill indices 0 to 2.
    ids.resize(static_cast<std::size_t>(length));
    for (std::int32_t i = 0; i < length; ++i)
        EXPECT_EQ(sets.member(set, i, ids[static_cast<std::size_t>(i)]), RTNORM);
    // Freed once copied, so no set stays allocated between selections.
    EXPECT_EQ(sets.free(set), RTNORM);
    return status;
}

} // namespace

int SelectionTest::selectNames(std::string_view mode, const Point3dArray& points, const ResBuf* filter,
                               std::vector<std::string>& found) const {
    ObjectIdArray ids;
    const int status = selectInto(mode, points, filter, ids);
    // found keeps its earlier contents unless the selection succeeds.
    if (status == RTNORM)
        found = names(ids);
    return status;
}

ObjectIdArray selectedIds(std::string_view mode, const Point3dArray& points, const ResBuf* filter) {
    ObjectIdArray ids;
    // The status is dropped; a failed selection yields an empty array because ids starts empty.
    selectInto(mode, points, filter, ids);
    return ids;
}

ResBufPtr chainOf(const std::vector<RbItem>& items) {
    ResBuf* head = nullptr;
    ResBuf* tail = nullptr;
    for (const RbItem& item : items) {
        // Each item becomes a chain of its own, so a refused item is reported by its code.
        ResBuf* node = buildRbChain({item});
        EXPECT_NE(node, nullptr) << item.code;
        (head ? tail->rbnext : head) = node;
        tail = node;
    }
    // The returned ResBufPtr owns the whole chain; with no items it holds null.
    return ResBufPtr(head);
}

} // namespace testsupport
