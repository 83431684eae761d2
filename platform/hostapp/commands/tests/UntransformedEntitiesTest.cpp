// Entities a transforming command cannot transform, such as a module's entity whose class is not
// loaded and another program's entity of a kind whose groups are not known here, kept as
// placeholders: every command leaves them whole where they were, names each on the command line
// once (its kind and handle), and MIRROR with "Yes" erases only what it mirrored. Another program's
// ellipse goes with a uniform scale but not with one that stretches it one way. A transform that
// would take an entity beyond the largest number leaves it whole and named too.

#include "EditTestSupport.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
#include "hostapp/commands/UntransformedEntities.h"
#include "shared/CommandLine.h"
#include "testing/Drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace cad;

// Another program's entity as the drawing keeps it: its kind and the box it was read with.
Entity* placeholder(const char* className, const char* dxfName, double x) {
    return testsupport::keptPlaceholder(className, dxfName, geom::Extents3d{{x, 0, 0}, {x + 5, 5, 0}});
}

// How often the transcript names the entity as left untransformed.
int timesNamed(const std::string& kind, ObjectId id) {
    const std::string message =
        "\n" + kind + " " + id.handle().text() + " could not be transformed and was left as it was.";
    const std::string& transcript = shared::CommandLine::instance().transcript();
    int times = 0;
    for (std::size_t at = transcript.find(message); at != std::string::npos;
         at = transcript.find(message, at + 1))
        ++times;
    return times;
}

struct CommandCase {
    const char* name;
    const char* script; // everything selected by the window (-5,-5)-(50,50)
    // The lines model space holds afterwards (the placeholders aside), as their start and end x.
    std::vector<std::pair<double, double>> lines;
};

void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.name;
}

class UntransformedEntities : public testsupport::EditCommandTest,
                              public ::testing::WithParamInterface<CommandCase> {
protected:
    void SetUp() override {
        EditCommandTest::SetUp();
        testsupport::addEntity(*db, testsupport::line(0, 0, 10, 0));
        kept = {testsupport::addEntity(*db, placeholder("KqTrayRun", "KQTRAYRUN", 20)),
                testsupport::addEntity(*db, placeholder("WIPEOUT", "WIPEOUT", 30)),
                testsupport::addEntity(*db, placeholder("WIPEOUT", "WIPEOUT", 40))};
    }

    // Model space's entities that are not erased.
    std::vector<ObjectId> standing() {
        ObjectPtr<BlockTableRecord> space(db->modelSpaceId(), OpenMode::ForRead);
        return space->entityIds();
    }

    std::vector<ObjectId> kept;
};

TEST_P(UntransformedEntities, StayWholeWhereTheyWereAndAreNamedOnce) {
    const CommandCase& c = GetParam();
    ASSERT_EQ(run(c.script), "");
    std::vector<std::pair<double, double>> lines;
    std::vector<ObjectId> placeholders;
    for (ObjectId id : standing()) {
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        ASSERT_TRUE(entity);
        if (rxCast<PlaceholderEntity>(entity.get())) {
            placeholders.push_back(id);
            geom::Extents3d extents;
            ASSERT_EQ(entity->getGeomExtents(extents), Status::Ok);
            const double x = id == kept[0] ? 20 : id == kept[1] ? 30 : 40;
            EXPECT_EQ(extents.minPoint, (geom::Point3d{x, 0, 0})) << "moved: " << entity->dxfName();
            EXPECT_EQ(extents.maxPoint, (geom::Point3d{x + 5, 5, 0})) << "changed: " << entity->dxfName();
        } else {
            geom::Extents3d extents;
            ASSERT_EQ(entity->getGeomExtents(extents), Status::Ok);
            lines.emplace_back(extents.minPoint.x, extents.maxPoint.x);
        }
    }
    EXPECT_EQ(placeholders, kept) << "no placeholder lost, none copied";
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(timesNamed("KQTRAYRUN", kept[0]), 1);
    EXPECT_EQ(timesNamed("WIPEOUT", kept[1]), 1);
    EXPECT_EQ(timesNamed("WIPEOUT", kept[2]), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, UntransformedEntities,
    ::testing::Values(
        CommandCase{"Move", "MOVE\nW\n-5,-5\n50,50\n\n0,0\n0,100\n", {{0, 10}}},
        CommandCase{
            "CopyTwice", "COPY\nW\n-5,-5\n50,50\n\n0,0\n0,100\n0,200\n\n", {{0, 10}, {0, 10}, {0, 10}}},
        CommandCase{"Rotate", "ROTATE\nW\n-5,-5\n50,50\n\n0,0\n180\n", {{-10, 0}}},
        CommandCase{"Scale", "SCALE\nW\n-5,-5\n50,50\n\n0,0\n2\n", {{0, 20}}},
        CommandCase{"MirrorErasingTheSources", "MIRROR\nW\n-5,-5\n50,50\n\n0,-50\n0,50\nY\n", {{-10, 0}}},
        CommandCase{
            "MirrorKeepingTheSources", "MIRROR\nW\n-5,-5\n50,50\n\n0,-50\n0,50\nN\n", {{0, 10}, {-10, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UntransformedEntities, AreNamedAgainByTheNextCommand) {
    ASSERT_EQ(run("MOVE\nW\n15,-5\n50,50\n\n0,0\n0,100\nMOVE\nW\n15,-5\n50,50\n\n0,0\n0,100\n"), "");
    EXPECT_EQ(timesNamed("KQTRAYRUN", kept[0]), 2);
}

struct OverflowCase {
    const char* name;
    // The script, "#H" standing for the line's handle.
    const char* script;
};

void PrintTo(const OverflowCase& c, std::ostream* out) {
    *out << c.name;
}

class OverflowingTransform : public testsupport::EditCommandTest,
                             public ::testing::WithParamInterface<OverflowCase> {};

// A line reaching 1e308 along X: a move, copy, scale or mirror image that would take it past the
// largest number leaves it whole and names it, instead of giving it points of no value.
TEST_P(OverflowingTransform, LeavesTheEntityWholeAndNamesIt) {
    const ObjectId id = testsupport::addEntity(*db, testsupport::line(0, 0, 1e308, 0));
    std::string script = GetParam().script;
    script.replace(script.find("#H"), 2, "#" + id.handle().text());
    ASSERT_EQ(run(script), "");
    ObjectPtr<BlockTableRecord> space(db->modelSpaceId(), OpenMode::ForRead);
    ASSERT_EQ(space->entityIds(), std::vector<ObjectId>{id});
    geom::Extents3d extents;
    ASSERT_EQ(ObjectPtr<Entity>(id, OpenMode::ForRead)->getGeomExtents(extents), Status::Ok);
    EXPECT_EQ(extents.minPoint, (geom::Point3d{0, 0, 0}));
    EXPECT_EQ(extents.maxPoint, (geom::Point3d{1e308, 0, 0}));
    EXPECT_EQ(timesNamed("LINE", id), 1);
}

INSTANTIATE_TEST_SUITE_P(Commands, OverflowingTransform,
                         ::testing::Values(OverflowCase{"Move", "MOVE\n#H\n\n0,0\n1e308,0\n"},
                                           OverflowCase{"Copy", "COPY\n#H\n\n0,0\n1e308,0\n\n"},
                                           OverflowCase{"Scale", "SCALE\n#H\n\n0,0\n10\n"},
                                           OverflowCase{"Mirror", "MIRROR\n#H\n\n-1e308,0\n-1e308,10\nY\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// An elliptical arc centred at 100,0 with a major axis of 10 along X and a ratio of 0.5, kept as the
// placeholder of a record of class `className`: another program's ELLIPSE when it is "ELLIPSE", a
// module's entity of that DXF name otherwise.
Entity* keptEllipse(const char* className) {
    auto* entity = new PlaceholderEntity;
    KeptRecord record;
    record.className = className;
    record.dxfName = "ELLIPSE";
    ResBuf* items = newRb(dxf::kStart);
    setRbString(items, "ELLIPSE");
    ResBuf* tail = items;
    for (const auto& [code, point] : {std::pair<short, geom::Point3d>{10, {100, 0, 0}}, {11, {10, 0, 0}}}) {
        tail = tail->rbnext = newRb(code);
        tail->resval.rpoint[0] = point.x;
        tail->resval.rpoint[1] = point.y;
        tail->resval.rpoint[2] = point.z;
    }
    tail = tail->rbnext = newRb(40);
    tail->resval.rreal = 0.5;
    record.entityList.reset(items);
    entity->keep(std::move(record));
    return entity;
}

struct ScaleCase {
    const char* name;
    const char* className;
    double xScale;
    double yzScale; // along Y and Z
    // The box it has afterwards, from its minimum x to its maximum x, and whether it was named.
    double minX;
    double maxX;
    bool named;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.name;
}

class KeptEllipseScaling : public testsupport::EditCommandTest,
                           public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(KeptEllipseScaling, GoesWithAUniformScaleOnly) {
    const ScaleCase& c = GetParam();
    const ObjectId id = testsupport::addEntity(*db, keptEllipse(c.className));
    geom::Matrix3d xform;
    xform.entry[0][0] = c.xScale;
    xform.entry[1][1] = xform.entry[2][2] = c.yzScale;
    ObjectPtr<Entity> entity(id, OpenMode::ForWrite);
    ASSERT_TRUE(entity);
    EXPECT_EQ(transformOrReport(*entity, xform) == Status::Ok, !c.named);
    geom::Extents3d extents;
    ASSERT_EQ(entity->getGeomExtents(extents), Status::Ok);
    EXPECT_NEAR(extents.minPoint.x, c.minX, 1e-9);
    EXPECT_NEAR(extents.maxPoint.x, c.maxX, 1e-9);
    EXPECT_EQ(timesNamed("ELLIPSE", id), c.named ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, KeptEllipseScaling,
    ::testing::Values(ScaleCase{"AnotherProgramsEllipseUniformly", "ELLIPSE", 2, 2, 180, 220, false},
                      ScaleCase{"AnotherProgramsEllipseOneWay", "ELLIPSE", 2, 1, 90, 110, true},
                      ScaleCase{"AModulesEntityOfThatName", "KqEllipse", 2, 2, 90, 110, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
