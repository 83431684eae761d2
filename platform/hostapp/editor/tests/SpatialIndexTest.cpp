// Windows, crossings, polygons, fences and picks find exactly what testing every entity of the
// drawing finds, and the pickable entities' extents are what measuring each of them gives, while
// the drawing changes between the questions: entities appended, moved, erased and un-erased,
// hidden, and a block whose definition changes under its references (one of them nested in
// another block).

#include "EditorTestSupport.h"
#include "testing/Drawing.h"
#include "testing/SelectionDrawing.h"
#include "testing/TempFolder.h"

#include "cad/BlockTable.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
#include "cad/entities/Arc.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/Point.h"
#include "geom/FiniteExtents.h"
#include "hostapp/editor/EntityPicking.h"
#include "hostapp/editor/SpatialIndex.h"
#include "hostapp/selection/RegionTest.h"
#include "hostapp/selection/SelectionModes.h"
#include "hostapp/selection/SelectionSets.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace {

using namespace cad;
using geom::Point2d;
using geom::Point3d;

class SpatialIndexTest : public testsupport::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        DocumentManager::instance().setWorkingDatabase(&m_db);
        m_frozenLayer = testsupport::addLayer(m_db, {.name = "FROZEN", .frozen = true});
        m_inner = testsupport::addBlock(m_db, "INNER", {new Circle({0, 0, 0}, 1)});
        m_outer = testsupport::addBlock(m_db, "OUTER", {new BlockReference({3, 0, 0}, m_inner)});
    }
    void TearDown() override {
        DocumentManager::instance().setWorkingDatabase(nullptr);
        HostTest::TearDown();
    }

    static ObjectId append(ObjectId block, Entity* entity) {
        return testsupport::addEntity(*block.database(), entity, block);
    }

    double coordinate() { return std::uniform_real_distribution<double>(0, 100)(m_random); }
    Point3d point() { return {coordinate(), coordinate(), 0}; }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    Entity* randomEntity() {
        const Point3d at = point();
        Entity* made = nullptr;
        switch (below(5)) {
        case 0:
            made = new Line(at, at + geom::Vector3d{coordinate() / 10 - 5, coordinate() / 10 - 5, 0});
            break;
        case 1:
            made = new Circle(at, 0.5 + coordinate() / 20);
            break;
        case 2:
            made = new Arc(at, 1 + coordinate() / 20, coordinate() / 16, coordinate() / 30);
            break;
        case 3:
            // Above or below the plan: heights count in the drawing's extents.
            made = new Point({at.x, at.y, coordinate() / 10 - 5});
            break;
        default:
            made = new BlockReference(at, below(2) ? m_inner : m_outer);
        }
        if (below(10) == 0)
            made->setLayer(m_frozenLayer);
        if (below(15) == 0)
            made->setVisibility(false);
        return made;
    }

    // Another program's construction line or ray through a random point, in a random direction.
    Entity* randomUnboundedLine() {
        const Point3d through = point();
        KeptRecord kept;
        kept.className = kept.dxfName = below(2) ? "XLINE" : "RAY";
        const double angle = coordinate() / 10;
        kept.entityList.reset(
            buildRbChain({{10, std::array<double, 3>{through.x, through.y, 0}},
                          {11, std::array<double, 3>{std::cos(angle), std::sin(angle), 0}}}));
        auto* line = new PlaceholderEntity;
        line->keep(std::move(kept));
        return line;
    }

    void appendSome(int count) {
        for (int i = 0; i < count; ++i)
            m_entities.push_back(append(m_db.modelSpaceId(), randomEntity()));
    }

    // Moves, erases and un-erases some entities, and changes the inner block now and then.
    void changeSome() {
        for (int i = 0; i < 15; ++i) {
            ObjectPtr<Entity> entity(m_entities[below(static_cast<int>(m_entities.size()))],
                                     OpenMode::ForWrite, true);
            ASSERT_TRUE(entity);
            switch (below(3)) {
            case 0:
                entity->transformBy(
                    geom::Matrix3d::translation({coordinate() / 5 - 10, coordinate() / 5 - 10, 0}));
                break;
            case 1:
                entity->erase(!entity->isErased());
                break;
            default:
                entity->setVisibility(below(4) != 0);
            }
        }
        if (below(2) == 0) {
            ObjectPtr<BlockTableRecord> inner(m_inner, OpenMode::ForRead);
            ObjectPtr<Entity> first(inner->entityIds().front(), OpenMode::ForWrite);
            first->transformBy(
                geom::Matrix3d::translation({coordinate() / 20 - 2.5, coordinate() / 20 - 2.5, 0}));
        } else {
            append(m_inner, new Line({coordinate() / 20, coordinate() / 20, 0}, {coordinate() / 20, 0, 0}));
        }
    }

    // What a test of every pickable entity finds.
    ObjectIdArray scan(const std::function<bool(const PlanOutline&)>& caught) {
        ObjectIdArray found;
        visitPickableEntities(m_db, [&](const Entity& entity, const PlanOutline& outline) {
            if (caught(outline))
                found.push_back(entity.objectId());
        });
        return found;
    }

    ObjectId scannedPick(const Point2d& at) {
        ObjectId found;
        double nearest = std::numeric_limits<double>::infinity();
        visitPickableEntities(m_db, [&](const Entity& entity, const PlanOutline& outline) {
            const double distance = distanceToOutline(outline, at);
            if (distance <= kPickAperture && distance <= nearest + geom::Tolerance::global().equalPoint) {
                found = entity.objectId();
                nearest = std::min(nearest, distance);
            }
        });
        return found;
    }

    void expectAgreement() {
        for (int question = 0; question < 6; ++question) {
            const Point3d a = point();
            const Point3d b = a + geom::Vector3d{coordinate() / 3, coordinate() / 3, 0};
            const PlanPolygon window = windowRegion(a, b);
            EXPECT_EQ(testsupport::selectedIds("W", {a, b}),
                      scan([&](const PlanOutline& o) { return outlineInside(o, window); }));
            EXPECT_EQ(testsupport::selectedIds("C", {a, b}),
                      scan([&](const PlanOutline& o) { return outlineCrosses(o, window); }));
            const Point3dArray corners{point(), point(), point(), point()};
            const PlanPolygon polygon = polygonRegion(corners);
            EXPECT_EQ(testsupport::selectedIds("WP", corners),
                      scan([&](const PlanOutline& o) { return outlineInside(o, polygon); }));
            EXPECT_EQ(testsupport::selectedIds("CP", corners),
                      scan([&](const PlanOutline& o) { return outlineCrosses(o, polygon); }));
            const Point3dArray fencePoints{point(), point(), point()};
            const PlanPolygon fence = polygonRegion(fencePoints);
            EXPECT_EQ(testsupport::selectedIds("F", fencePoints),
                      scan([&](const PlanOutline& o) { return outlineMeetsFence(o, fence); }));
        }
        for (int pick = 0; pick < 40; ++pick) {
            const Point3d at = point();
            EXPECT_EQ(pickEntityAt(m_db, at), scannedPick(at.convert2d()));
        }
        EXPECT_EQ(pickableExtents(m_db), scannedExtents());
    }

    // The extents of every pickable entity, each measured anew.
    geom::Extents3d scannedExtents() {
        geom::Extents3d extents;
        visitPickableEntities(m_db, [&](const Entity& entity, const PlanOutline&) {
            geom::Extents3d own;
            entity.getGeomExtents(own);
            // Rays and construction lines run across the rest.
            if (geom::isFinite(own))
                extents.addExt(own);
        });
        return extents;
    }

    Database m_db;
    ObjectId m_frozenLayer, m_inner, m_outer;
    ObjectIdArray m_entities;
    std::mt19937 m_random{20261214};
};

TEST_F(SpatialIndexTest, AgreesWithAScanOfEveryEntityAsTheDrawingChanges) {
    appendSome(600);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        expectAgreement();
        appendSome(20);
        changeSome();
    }
}

// More rays and construction lines than the index keeps loose before it builds its tree again:
// their extents reach to infinity, so they stay beside the tree and meet every question they run
// through.
TEST_F(SpatialIndexTest, AgreesWithAScanWithRaysAndConstructionLinesAmongTheEntities) {
    appendSome(300);
    for (int i = 0; i < 300; ++i)
        m_entities.push_back(append(m_db.modelSpaceId(), randomUnboundedLine()));
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        expectAgreement();
        appendSome(20);
        changeSome();
    }
}

TEST_F(SpatialIndexTest, AnEntityOpenForWriteIsLeftOutUntilItIsClosed) {
    const ObjectId line = append(m_db.modelSpaceId(), new Line({0, 0, 0}, {10, 0, 0}));
    EXPECT_EQ(testsupport::selectedIds("C", {{-1, -1, 0}, {11, 1, 0}}), ObjectIdArray{line});
    {
        ObjectPtr<Entity> moving(line, OpenMode::ForWrite);
        moving->transformBy(geom::Matrix3d::translation({0, 50, 0}));
        EXPECT_EQ(testsupport::selectedIds("C", {{-1, 49, 0}, {11, 51, 0}}), ObjectIdArray{});
    }
    EXPECT_EQ(testsupport::selectedIds("C", {{-1, 49, 0}, {11, 51, 0}}), ObjectIdArray{line});
    EXPECT_EQ(testsupport::selectedIds("C", {{-1, -1, 0}, {11, 1, 0}}), ObjectIdArray{});
}

// A drawing read from a file is indexed as it loads: its first question measures nothing, so an
// entity open for write by then is still found where the drawing had it.
TEST_F(SpatialIndexTest, ADrawingReadFromAFileIsIndexedAsItLoads) {
    append(m_db.modelSpaceId(), new Line({0, 0, 0}, {10, 0, 0}));
    testsupport::TempFolder folder;
    ASSERT_EQ(m_db.saveAs(folder / "line.dwg"), Status::Ok);
    Database read(false);
    ASSERT_EQ(read.readDwgFile(folder / "line.dwg"), Status::Ok);
    const ObjectId line =
        ObjectPtr<BlockTableRecord>(read.modelSpaceId(), OpenMode::ForRead)->entityIds().at(0);
    ObjectPtr<Entity> open(line, OpenMode::ForWrite);
    const std::vector<IndexedEntity> found = entitiesMeetingBox(read.modelSpaceId(), {-1, -1}, {11, 1});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].id, line);
}

// A reference takes its block's new shape however the block is defined again: the block "B" (a
// circle of radius 1) becomes a circle of radius 20, so a reference at (100,0), or one of a block
// holding a reference to "B" at (200,0), is picked and windowed at the new shape.
TEST_F(SpatialIndexTest, AReferenceTakesItsBlocksNewShapeHoweverTheBlockIsDefinedAgain) {
    struct Case {
        const char* name;
        bool nested;
        void (*redefine)(Database& db, ObjectId block);
    };
    const auto insertFromAnotherDrawing = [](Database& db, ObjectId) {
        Database source;
        append(source.modelSpaceId(), new Circle({0, 0, 0}, 20));
        ObjectId defined;
        ASSERT_EQ(db.insert(defined, "B", &source), Status::Ok);
    };
    const Case cases[] = {
        {"EntityChanged", false,
         [](Database&, ObjectId block) {
             ObjectPtr<BlockTableRecord> definition(block, OpenMode::ForRead);
             ObjectPtr<Circle>(definition->entityIds().front(), OpenMode::ForWrite)->setRadius(20);
         }},
        {"ErasedAndAppended", false,
         [](Database&, ObjectId block) {
             const ObjectId first =
                 ObjectPtr<BlockTableRecord>(block, OpenMode::ForRead)->entityIds().front();
             ObjectPtr<Entity>(first, OpenMode::ForWrite)->erase();
             append(block, new Circle({0, 0, 0}, 20));
         }},
        {"InsertedFromAnotherDrawing", false, insertFromAnotherDrawing},
        {"NestedInsertedFromAnotherDrawing", true, insertFromAnotherDrawing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Database db;
        DocumentManager::instance().setWorkingDatabase(&db);
        const ObjectId block = testsupport::addBlock(db, "B", {new Circle({0, 0, 0}, 1)});
        const double x = c.nested ? 200 : 100;
        const ObjectId shown =
            c.nested ? testsupport::addBlock(db, "A", {new BlockReference({0, 0, 0}, block)}) : block;
        const ObjectId reference = append(db.modelSpaceId(), new BlockReference({x, 0, 0}, shown));
        EXPECT_EQ(pickEntityAt(db, {x + 1, 0, 0}), reference);
        EXPECT_EQ(testsupport::selectedIds("W", {{x - 5, -5, 0}, {x + 5, 5, 0}}), ObjectIdArray{reference});
        c.redefine(db, block);
        EXPECT_EQ(pickEntityAt(db, {x + 20, 0, 0}), reference);
        EXPECT_EQ(testsupport::selectedIds("C", {{x + 19, -1, 0}, {x + 21, 1, 0}}), ObjectIdArray{reference});
        EXPECT_EQ(testsupport::selectedIds("W", {{x - 5, -5, 0}, {x + 5, 5, 0}}), ObjectIdArray{});
        EXPECT_EQ(testsupport::selectedIds("W", {{x - 25, -25, 0}, {x + 25, 25, 0}}),
                  ObjectIdArray{reference});
        DocumentManager::instance().setWorkingDatabase(&m_db);
    }
}

} // namespace
