// The tray connection: kqDRAWCONN places the connection point "桥架连接点" at a tray end, and
// kqcoline extends the connection lines that end on the selected trays along the shortest route
// to it. The network of most tests is the tray (0,0)-(1000,0)-(2000,0) with the connection point
// at (2000,0).

#include "ConnectFixture.h"

#include "app/connect/CBlkConnect.h"
#include "app/connect/QJRouteGraph.h"

#include "entities/trays/facades/CKQRef.h"

#include "toolkit/CKQBlkInfo.h"
#include "toolkit/CXData.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"

namespace {

using testsupport::ConnectHost;
using testsupport::kConnectionPointBlock;
using Points = std::vector<geom::Point3d>;

constexpr const char* kNoConnectionPoint = "\n没有找到桥架连接点,请设置连接点";
constexpr const char* kSeveralConnectionPoints = "\n找到桥架连接点大于1,请删除多余的连接点";

class TrayConnection : public ConnectHost {
protected:
    static cad::ObjectId placeConnectionPoint(const geom::Point3d& at) {
        CKQBlkInfo point;
        EXPECT_EQ(point.insterbm(libraryPath(), kConnectionPointBlock, at, 0, 1, 0, 0), 1);
        CXData::SetXData(point.id, "DEVERERECONN", true);
        return point.id;
    }
    // The connection points of model space: where each stands.
    static Points connectionPoints() {
        Points found;
        cad::ObjectPtr<cad::BlockTableRecord> space(drawing().modelSpaceId(), cad::OpenMode::ForRead);
        for (const cad::ObjectId id : space->entityIds()) {
            geom::Point3d at;
            if (CKQRef::GetBlockName(id, at) == kConnectionPointBlock &&
                CXData::GetXData(id, "DEVERERECONN") == "1")
                found.push_back(at);
        }
        return found;
    }
    static void expectVertices(cad::ObjectId line, const Points& expected) {
        const Points vertices = verticesOf(line);
        ASSERT_EQ(vertices.size(), expected.size());
        for (std::size_t v = 0; v < expected.size(); ++v) {
            EXPECT_NEAR(vertices[v].x, expected[v].x, 1e-9) << v;
            EXPECT_NEAR(vertices[v].y, expected[v].y, 1e-9) << v;
        }
    }
};

// kqcoline on one line: how it is drawn and what it becomes.
struct ExtendCase {
    const char* name;
    Points line;
    Points extended;
    // A connection line of the connection commands rather than a tagged polyline.
    bool connectionLine = false;
};

class LineExtension : public TrayConnection, public ::testing::WithParamInterface<ExtendCase> {};

TEST_P(LineExtension, RunsAlongTheShorterRouteToTheConnectionPoint) {
    const cad::ObjectId tray = addTray({{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}});
    // A tray of its own, out of the connection point's reach.
    const cad::ObjectId apart = addTray({{5000, 0, 0}, {6000, 0, 0}});
    placeConnectionPoint({2000, 0, 0});
    const cad::Point3dArray points(GetParam().line.begin(), GetParam().line.end());
    const cad::ObjectId line = GetParam().connectionLine ? CBlkConnect::DrawConnLine(points, "", 0)
                                                         : addTaggedPolyline(GetParam().line);
    run("kqcoline", pick(tray) + pick(apart) + "\n");
    expectVertices(line, GetParam().extended);
    expectBalanced();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineExtension,
    ::testing::Values(
        // The end lies on the segment next to the connection point, whose end node is the source.
        ExtendCase{"NextToTheSource",
                   {{1500, 500, 0}, {1500, 0, 0}},
                   {{1500, 500, 0}, {1500, 0, 0}, {2000, 0, 0}},
                   true},
        ExtendCase{"ThroughTheSegmentEnd",
                   {{500, 500, 0}, {500, 0.5, 0}},
                   {{500, 500, 0}, {500, 0.5, 0}, {1000, 0, 0}, {2000, 0, 0}}},
        // The start lies on the tray: the route goes in front, from the connection point on.
        ExtendCase{"AtItsStart",
                   {{500, 0, 0}, {500, 500, 0}},
                   {{2000, 0, 0}, {1000, 0, 0}, {500, 0, 0}, {500, 500, 0}}},
        // Both ends in the first segment's box: the start is tested first.
        ExtendCase{"BothEndsInOneBox",
                   {{200, 0, 0}, {200, 300, 0}, {800, 300, 0}, {800, 0, 0}},
                   {{2000, 0, 0}, {1000, 0, 0}, {200, 0, 0}, {200, 300, 0}, {800, 300, 0}, {800, 0, 0}}},
        // The end lies in the first segment's box, the start only in the second's.
        ExtendCase{"EndInAnEarlierBox",
                   {{1500, 0, 0}, {1500, 300, 0}, {500, 300, 0}, {500, 0, 0}},
                   {{1500, 0, 0}, {1500, 300, 0}, {500, 300, 0}, {500, 0, 0}, {1000, 0, 0}, {2000, 0, 0}}},
        ExtendCase{
            "FartherThanOneFromTheTray", {{500, 500, 0}, {500, 1.5, 0}}, {{500, 500, 0}, {500, 1.5, 0}}},
        // Its segment's nodes are not reached from the connection point.
        ExtendCase{"OnATrayApart", {{5500, 500, 0}, {5500, 0, 0}}, {{5500, 500, 0}, {5500, 0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrayConnection, AnUntaggedPolylineStaysAsItIs) {
    const cad::ObjectId tray = addTray({{0, 0, 0}, {2000, 0, 0}});
    placeConnectionPoint({2000, 0, 0});
    const cad::ObjectId line = addPolyline({{500, 500, 0}, {500, 0, 0}});
    run("kqcoline", pick(tray) + "\n");
    expectVertices(line, {{500, 500, 0}, {500, 0, 0}});
}

// Connection points the network cannot start from: where they stand and what kqcoline says.
struct RefusalCase {
    const char* name;
    Points points;
    const char* message;
};

class Refusal : public TrayConnection, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, LeavesTheLinesAsTheyAre) {
    const cad::ObjectId tray = addTray({{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}});
    for (const geom::Point3d& at : GetParam().points)
        placeConnectionPoint(at);
    const cad::ObjectId line = addTaggedPolyline({{500, 500, 0}, {500, 0, 0}});
    run("kqcoline", pick(tray) + "\n");
    EXPECT_EQ(transcript().substr(transcript().size() - std::string(GetParam().message).size()),
              GetParam().message);
    expectVertices(line, {{500, 500, 0}, {500, 0, 0}});
    expectBalanced();
}

INSTANTIATE_TEST_SUITE_P(
    Points, Refusal,
    ::testing::Values(RefusalCase{"None", {}, kNoConnectionPoint},
                      // A vertex of the tray, but not one of its ends.
                      RefusalCase{"NotAtATrayEnd", {{1000, 0, 0}}, kNoConnectionPoint},
                      RefusalCase{"TwoAtTrayEnds", {{0, 0, 0}, {2000, 0, 0}}, kSeveralConnectionPoints}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrayConnection, TraysSharingAnEndFormOneNetwork) {
    const cad::ObjectId first = addTray({{0, 0, 0}, {1000, 0, 0}});
    const cad::ObjectId second = addTray({{1000, 0, 0}, {1000, 1000, 0}});
    placeConnectionPoint({1000, 1000, 0});
    QJRouteGraph graph;
    graph.trays = {first, second};
    ASSERT_TRUE(graph.Build());
    EXPECT_EQ(graph.nodes, (cad::Point3dArray{{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}));
    ASSERT_EQ(graph.edges.size(), 2u);
    EXPECT_EQ(std::pair(graph.edges[0].a, graph.edges[0].b), std::pair(1, 0));
    EXPECT_EQ(std::pair(graph.edges[1].a, graph.edges[1].b), std::pair(2, 1));
    EXPECT_EQ(graph.connectionNodes, cad::IntArray{2});
}

// kqDRAWCONN: where the tray is picked and where the connection point goes.
struct PlacementCase {
    const char* name;
    const char* pick;
    geom::Point3d placed;
};

class Placement : public TrayConnection, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, PutsTheConnectionPointAtTheTrayEndNearerAlongTheTray) {
    addTray({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}});
    run("kqDRAWCONN", std::string(GetParam().pick) + "\n");
    EXPECT_EQ(connectionPoints(), Points{GetParam().placed});
    expectBalanced();
}

INSTANTIATE_TEST_SUITE_P(Picks, Placement,
                         ::testing::Values(PlacementCase{"NearTheEnd", "1000,900", {1000, 1000, 0}},
                                           PlacementCase{"NearTheStart", "100,0", {0, 0, 0}},
                                           PlacementCase{"HalfwayAlong", "1000,0", {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrayConnection, APlacedConnectionPointIsTheOneTheRoutesStartFrom) {
    const cad::ObjectId tray = addTray({{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}});
    const cad::ObjectId line = addTaggedPolyline({{500, 500, 0}, {500, 0, 0}});
    // A pick that misses asks again.
    run("kqDRAWCONN", "3000,3000\n1900,0\n");
    run("kqcoline", pick(tray) + "\n");
    expectVertices(line, {{500, 500, 0}, {500, 0, 0}, {1000, 0, 0}, {2000, 0, 0}});
    // The extended line now covers the tray from (500,0) on, and a pick there finds the line.
    run("kqDRAWCONN", "100,0\n");
    EXPECT_EQ(connectionPoints(), (Points{{2000, 0, 0}, {0, 0, 0}}));
    run("kqcoline", pick(tray) + "\n");
    EXPECT_TRUE(transcript().ends_with(kSeveralConnectionPoints));
    expectVertices(line, {{500, 500, 0}, {500, 0, 0}, {1000, 0, 0}, {2000, 0, 0}});
    expectBalanced();
}

} // namespace
