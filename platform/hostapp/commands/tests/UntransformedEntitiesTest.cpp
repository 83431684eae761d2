// Entities a transforming command cannot transform, such as another program's TRACE and 3DFACE kept
// as placeholders: every command leaves them whole where they were, names each on the command line
// once (its kind and handle), and MIRROR with "Yes" erases only what it mirrored.

#include "EditTestSupport.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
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
        kept = {testsupport::addEntity(*db, placeholder("AcDbTrace", "TRACE", 20)),
                testsupport::addEntity(*db, placeholder("AcDbFace", "3DFACE", 30)),
                testsupport::addEntity(*db, placeholder("AcDbFace", "3DFACE", 40))};
    }

    // Model space's entities that are not erased.
    std::vector<ObjectId> standing() {
        ObjectPtr<BlockTableRecord> space(db->modelSpaceId(), OpenMode::ForRead);
        return space->entityIds();
    }

    // How often the transcript names the entity as left untransformed.
    static int timesNamed(const std::string& kind, ObjectId id) {
        const std::string message =
            "\n" + kind + " " + id.handle().text() + " could not be transformed and was left as it was.";
        const std::string& transcript = shared::CommandLine::instance().transcript();
        int times = 0;
        for (std::size_t at = transcript.find(message); at != std::string::npos;
             at = transcript.find(message, at + 1))
            ++times;
        return times;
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
    EXPECT_EQ(timesNamed("TRACE", kept[0]), 1);
    EXPECT_EQ(timesNamed("3DFACE", kept[1]), 1);
    EXPECT_EQ(timesNamed("3DFACE", kept[2]), 1);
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
    EXPECT_EQ(timesNamed("TRACE", kept[0]), 2);
}

} // namespace
