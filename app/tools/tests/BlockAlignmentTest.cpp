// kqpb1 to kqpb8: block references and equipment references lined up or spread in x or y, picked
// one by one or by a window, with the lines on an equipment reference's link points following it.

#include "VossikFixture.h"

#include "app/core/WorkerRegistry.h"
#include "app/tools/ToolsWorkers.h"

#include "entities/trays/equipref/FCRefInfo.h"
#include "entities/trays/equipref/FNCRef.h"

#include "testing/GeomMatchers.h"
#include "testing/Input.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "shared/CommandLine.h"

#include <string>
#include <vector>

namespace {

using testsupport::IsNear;

class BlockAlignment : public testsupport::VossikHost {
protected:
    void SetUp() override {
        VossikHost::SetUp();
        FNCRef::rxInit();
        newDrawing();
        bindToolsWorkers(m_workers);
    }

    // A new current drawing holding the block "BOX", a line (0,0)-(100,50).
    void newDrawing() {
        newDrawingWith({});
        m_box = testsupport::addBlock(db(), "BOX", {new cad::Line({0, 0, 0}, {100, 50, 0})});
    }

    cad::Database& db() { return *cad::DocumentManager::instance().workingDatabase(); }

    // A block reference of the box at the point.
    cad::ObjectId reference(const geom::Point3d& at) {
        return testsupport::addEntity(db(), new cad::BlockReference(at, m_box));
    }
    // An equipment reference of the box at the point; its right edge's midpoint is at (100,25).
    static cad::ObjectId equipment(const geom::Point3d& at) {
        FCRefInfo placed;
        EXPECT_EQ(placed.insterbFm("", "BOX", at, 0, 1, 0, 0), 1);
        return placed.id;
    }

    static geom::Point3d position(cad::ObjectId id) { return FCRefInfo(id).position; }

    // Runs the command with the blocks picked in that order.
    void run(const std::string& command, const std::vector<cad::ObjectId>& picks) {
        std::string script;
        for (cad::ObjectId id : picks)
            script += "#" + id.handle().text() + "\n";
        testsupport::feed(script + "\n");
        m_workers.find(command)();
    }

    WorkerRegistry m_workers;
    cad::ObjectId m_box;
};

struct ModeCase {
    const char* command;
    std::vector<double> before; // x for kqpb1 to kqpb4, y for the others, in drawing order
    std::vector<int> picks;     // indices into `before`, in the order picked
    std::vector<double> after;
};

TEST_F(BlockAlignment, EachModeMovesOneCoordinateOnly) {
    const ModeCase cases[] = {
        {"kqpb1", {30, 10, 20}, {0, 1, 2}, {10, 10, 10}},
        {"kqpb2", {30, 10, 20}, {0, 1, 2}, {30, 30, 30}},
        // The first block picked is the reference and does not move.
        {"kqpb3", {30, 10, 20}, {2, 0, 1}, {20, 20, 20}},
        // Spread in x order from the smallest to the largest; the blocks at both ends stay.
        {"kqpb4", {0, 40, 7, 10}, {0, 1, 2, 3}, {0, 40, 40.0 / 3, 80.0 / 3}},
        // Equal values keep the order they were picked in, not the drawing's.
        {"kqpb4", {0, 5, 5, 30}, {0, 2, 1, 3}, {0, 20, 10, 30}},
        {"kqpb5", {30, 10, 20}, {0, 1, 2}, {10, 10, 10}},
        {"kqpb6", {30, 10, 20}, {0, 1, 2}, {30, 30, 30}},
        {"kqpb7", {30, 10, 20}, {1, 2, 0}, {10, 10, 10}},
        {"kqpb8", {0, 40, 7, 10}, {3, 2, 1, 0}, {0, 40, 40.0 / 3, 80.0 / 3}},
    };
    for (const ModeCase& test : cases) {
        SCOPED_TRACE(test.command);
        newDrawing();
        const bool inX = std::string(test.command) <= "kqpb4";
        std::vector<cad::ObjectId> blocks;
        for (std::size_t i = 0; i < test.before.size(); ++i) {
            const double other = 100.0 * static_cast<double>(i + 1);
            const geom::Point3d at =
                inX ? geom::Point3d{test.before[i], other, 3} : geom::Point3d{other, test.before[i], 3};
            // Block references and equipment references alike.
            blocks.push_back(i % 2 == 0 ? reference(at) : equipment(at));
        }
        std::vector<cad::ObjectId> picks;
        for (int index : test.picks)
            picks.push_back(blocks[static_cast<std::size_t>(index)]);
        run(test.command, picks);
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const double other = 100.0 * static_cast<double>(i + 1);
            const geom::Point3d expected =
                inX ? geom::Point3d{test.after[i], other, 3} : geom::Point3d{other, test.after[i], 3};
            EXPECT_THAT(position(blocks[i]), IsNear(expected)) << i;
        }
        testsupport::expectResourcesBalanced();
    }
}

TEST_F(BlockAlignment, ByAWindowTheFirstBlockOfTheSelectionIsTheReference) {
    const cad::ObjectId first = reference({30, 0, 0});
    const cad::ObjectId second = equipment({10, 200, 0});
    testsupport::feed("W\n-1000,-1000\n1000,1000\n\n");
    m_workers.find("kqpb3")();
    EXPECT_THAT(position(first), IsNear({30, 0, 0}));
    EXPECT_THAT(position(second), IsNear({30, 200, 0}));
    EXPECT_NE(shared::CommandLine::instance().transcript().find("\n你第一个选择的为对齐的对象"),
              std::string::npos);
}

TEST_F(BlockAlignment, OneBlockMovesNothingAndSaysNothing) {
    const cad::ObjectId only = reference({30, 0, 0});
    reference({10, 0, 0});
    shared::CommandLine::instance().clear();
    run("kqpb1", {only});
    EXPECT_THAT(position(only), IsNear({30, 0, 0}));
    const std::string& said = shared::CommandLine::instance().transcript();
    EXPECT_TRUE(said.starts_with("\n请选择对齐的对象") && said.ends_with("Select objects: ")) << said;
    testsupport::expectResourcesBalanced();
}

TEST_F(BlockAlignment, TheLinesOnAnEquipmentReferencesLinkPointsFollowItOnce) {
    const cad::ObjectId reference = equipment({1000, 1000, 0});
    const cad::ObjectId moved = equipment({3000, 1500, 0});
    // From the moved block's right edge midpoint, square to the right and up.
    auto* line = new cad::Polyline;
    for (const geom::Point2d& p : std::vector<geom::Point2d>{{3100, 1525}, {3500, 1525}, {3500, 2500}})
        line->addVertexAt(line->numVerts(), p);
    const cad::ObjectId attached = testsupport::addEntity(db(), line);
    run("kqpb7", {reference, moved});
    EXPECT_THAT(position(moved), IsNear({3000, 1000, 0}));
    cad::ObjectPtr<cad::Polyline> open(attached, cad::OpenMode::ForRead);
    ASSERT_TRUE(open);
    const std::vector<geom::Point2d> expected{{3100, 1025}, {3500, 1025}, {3500, 2500}};
    for (unsigned int i = 0; i < open->numVerts(); ++i) {
        geom::Point2d p;
        open->getPoint2dAt(i, p);
        EXPECT_THAT(p, IsNear(expected[i])) << i;
    }
    EXPECT_TRUE(fent_getauto()) << "the automatic dragging is on again";
}

} // namespace
