// The routing graph: its shortest routes (whole-unit weights, ties settled in node order, the last
// of several edges between two nodes counting), its size limits, and the boxes that catch a
// connection line's end on a tray segment.

#include "app/connect/QJRouteGraph.h"
#include "app/connect/TraySegmentBox.h"
#include "testing/AddressSpaceLimit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// An edge between two nodes by index; the end points do not matter to the search.
QJRouteEdge edge(int a, int b, double length) {
    return {a, b, {}, {}, length};
}

// What a route comes to: its target, its path back to the source and its length.
struct Route {
    int target;
    cad::IntArray path;
    double length;
    bool operator==(const Route&) const = default;
};

void PrintTo(const Route& route, std::ostream* out) {
    *out << route.target << " via";
    for (const int node : route.path)
        *out << " " << node;
    *out << " length " << route.length;
}

struct RoutesCase {
    const char* name;
    int nodes;
    std::vector<QJRouteEdge> edges;
    int source;
    std::vector<Route> routes;
};

class ShortestRoutes : public ::testing::TestWithParam<RoutesCase> {};

TEST_P(ShortestRoutes, ReachEveryNodeTheSourceReaches) {
    QJRouteGraph graph;
    graph.nodes.resize(static_cast<std::size_t>(GetParam().nodes));
    graph.edges = GetParam().edges;
    // The routes are appended to what the list holds.
    std::vector<QJRouteResult> results{{7, 7, {7}, 7}};
    graph.ShortestPaths(GetParam().source, results);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results.front().target, 7);
    std::vector<Route> found;
    for (auto result = results.begin() + 1; result != results.end(); ++result) {
        EXPECT_EQ(result->source, GetParam().source);
        found.push_back({result->target, result->path, result->length});
    }
    EXPECT_EQ(found, GetParam().routes);
}

INSTANTIATE_TEST_SUITE_P(
    Graphs, ShortestRoutes,
    ::testing::Values(
        // A segment of 2.7 weighs 2; over 2.7, 3.2 and 4.9 the route is 9 long.
        RoutesCase{"TruncatedLengths",
                   4,
                   {edge(1, 0, 2.7), edge(2, 1, 3.2), edge(3, 2, 4.9)},
                   0,
                   {{0, {0}, 0}, {1, {1, 0}, 2}, {2, {2, 1, 0}, 5}, {3, {3, 2, 1, 0}, 9}}},
        // Nodes 1 and 2 are as near; 1 is settled first and leads on to 3.
        RoutesCase{"TiesInNodeOrder",
                   4,
                   {edge(2, 0, 5), edge(3, 2, 5), edge(1, 0, 5), edge(3, 1, 5)},
                   0,
                   {{0, {0}, 0}, {1, {1, 0}, 5}, {2, {2, 0}, 5}, {3, {3, 1, 0}, 10}}},
        // The last edge between two nodes counts, longer or shorter.
        RoutesCase{"LaterEdgeReplaces",
                   3,
                   {edge(1, 0, 3), edge(0, 1, 7.5), edge(2, 0, 9), edge(2, 0, 4)},
                   0,
                   {{0, {0}, 0}, {1, {1, 0}, 7}, {2, {2, 0}, 4}}},
        // An edge with an end that is no node joins nothing; nodes out of reach get no route.
        RoutesCase{"UnreachedNodes",
                   4,
                   {edge(1, 0, 1), edge(-1, 1, 1), edge(2, -1, 1), edge(3, 2, 1)},
                   1,
                   {{0, {0, 1}, 1}, {1, {1}, 0}}},
        RoutesCase{"SourceNoNode", 2, {edge(1, 0, 1)}, 2, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Searches a star of that many nodes (every node joined to node 0) with the address space limited
// to 2 GiB: exits 0 when every route came out right, 1 when not; an allocation the limit refuses
// ends it otherwise.
[[noreturn]] void searchUnderMemoryLimit(int nodes) {
    QJRouteGraph graph;
    graph.nodes.resize(static_cast<std::size_t>(nodes));
    for (int k = 1; k < nodes; ++k)
        graph.edges.push_back(edge(k, 0, 1.5));
    testsupport::limitAddressSpace(rlim_t{2} << 30);
    std::vector<QJRouteResult> results;
    graph.ShortestPaths(0, results);
    const bool right = results.size() == static_cast<std::size_t>(nodes) && results.back().length == 1 &&
                       results.back().path == cad::IntArray{nodes - 1, 0};
    std::_Exit(right ? 0 : 1);
}

TEST(RouteGraphSize, ALargeNetworkNeedsNoTableOfEveryPairOfNodes) {
    if (!testsupport::kAddressSpaceCanBeLimited)
        GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under an address-space limit";
    // A table of every pair of 40000 nodes would take 6.4 GB.
    EXPECT_EXIT(searchUnderMemoryLimit(40000), ::testing::ExitedWithCode(0), "");
}

struct BoxCase {
    const char* name;
    geom::Point3d start;
    geom::Point3d end;
    geom::Point3d point;
    bool inside;
};

class SegmentBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(SegmentBox, HoldsThePointsWithinOneOfTheSegment) {
    const TraySegmentBox box = TraySegmentBox::around({}, GetParam().start, GetParam().end);
    EXPECT_EQ(box.Contains(GetParam().point), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(
    Points, SegmentBox,
    ::testing::Values(BoxCase{"AlongAxis", {0, 0, 0}, {100, 0, 0}, {50, 0.5, 0}, true},
                      BoxCase{"AlongAxisWithinTolerance", {0, 0, 0}, {100, 0, 0}, {50, 1.0000005, 0}, true},
                      BoxCase{"AlongAxisAside", {0, 0, 0}, {100, 0, 0}, {50, 1.1, 0}, false},
                      BoxCase{"AlongAxisAtItsEnd", {0, 0, 0}, {100, 0, 0}, {100, 0, 0}, true},
                      BoxCase{"AlongAxisBeyondItsEnd", {0, 0, 0}, {100, 0, 0}, {100.5, 0, 0}, false},
                      BoxCase{"Upright", {0, 100, 0}, {0, 0, 0}, {-0.9, 20, 0}, true},
                      BoxCase{"Slanted", {0, 0, 0}, {100, 100, 0}, {50, 50.5, 0}, true},
                      BoxCase{"SlantedAside", {0, 0, 0}, {100, 100, 0}, {50, 52, 0}, false},
                      // Its end lies on the box's edge, which holds nothing.
                      BoxCase{"SlantedAtItsEnd", {0, 0, 0}, {100, 100, 0}, {100, 100, 0}, false},
                      BoxCase{"NoLength", {5, 5, 0}, {5, 5, 0}, {5, 5, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
