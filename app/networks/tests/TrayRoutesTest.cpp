// Tray networks and routes: the trays reaching a floor connection block, the entry into them, the
// route along them to the block, and kqtjmake's check of picked trays. The network of most tests
// is a loop of two trays through the block at (0,0): (0,0)-(1000,0)-(1000,1000) and
// (1000,1000)-(0,1000)-(0,0), with a stray piece (1000,0.0005)-(2000,0) that touches it within
// 0.001, so it belongs to the network, but shares no vertex with it, so the block reaches none of
// its vertices.

#include "NetworksFixture.h"

#include "app/networks/CTrayCount.h"

#include "toolkit/CXData.h"
#include "toolkit/KQT.h"

#include "shared/CommandLine.h"
#include "ui/MessageBox.h"

#include <optional>

namespace {

using testsupport::NetworksHost;
using testsupport::Points;

constexpr const char* kNoNetwork = "\n没有找到可以连接的桥架或者桥架和楼层连接点连接不正确.";

class TrayRoutes : public NetworksHost {
protected:
    void SetUp() override {
        NetworksHost::SetUp();
        block = addConnectionBlock({0, 0, 0});
        first = addTray({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}});
        second = addTray({{1000, 1000, 0}, {0, 1000, 0}, {0, 0, 0}});
        stray = addTray({{1000, 0.0005, 0}, {2000, 0, 0}});
    }
    static std::string lastMessage() {
        const auto& shown = ui::shownMessageBoxes();
        return shown.empty() ? std::string() : shown.back().text;
    }
    cad::ObjectId block;
    cad::ObjectId first;
    cad::ObjectId second;
    cad::ObjectId stray;
};

// Where a route for a point starts and how it runs; none when the network gives no route.
struct RouteCase {
    const char* name;
    geom::Point3d point;
    // The segment the entry is taken on; the nearest tray when there is none.
    std::optional<std::pair<geom::Point3d, geom::Point3d>> segment;
    std::optional<Points> route;
};

TEST_F(TrayRoutes, EnterTheNetworkAndRunToTheConnectionBlockByTheNearerEnd) {
    const RouteCase cases[] = {
        {"the nearest segment, left by its nearer end", {500, -100, 0}, {}, Points{{500, 0, 0}, {0, 0, 0}}},
        {"the way back along the tray is shorter than round the loop",
         {1100, 300, 0},
         {},
         Points{{1000, 300, 0}, {1000, 0, 0}, {0, 0, 0}}},
        {"ends as far from the block: the segment's start",
         {1100, 1100, 0},
         {},
         Points{{1000, 1000, 0}, {1000, 0, 0}, {0, 0, 0}}},
        {"the other tray", {-100, 600, 0}, {}, Points{{0, 600, 0}, {0, 0, 0}}},
        {"on a given segment, not extended",
         {1500, 500, 0},
         std::pair{geom::Point3d{0, 1000, 0}, geom::Point3d{1000, 1000, 0}},
         Points{{1000, 1000, 0}, {0, 1000, 0}, {0, 0, 0}}},
        {"a segment end that is no node",
         {100, 100, 0},
         std::pair{geom::Point3d{0, 0, 0}, geom::Point3d{500, 500, 0}},
         {}},
        {"a segment whose ends the block does not reach", {1500, -100, 0}, {}, {}},
    };
    CTrayCount count;
    ASSERT_TRUE(count.BuildNetworks(false));
    ASSERT_EQ(count.networks.size(), 1u);
    TrayNetwork& network = count.networks.front();
    EXPECT_EQ(network.graph.trays, (cad::ObjectIdArray{first, second, stray}));
    for (const RouteCase& each : cases) {
        SCOPED_TRACE(each.name);
        const geom::Point3d entry =
            each.segment ? network.EntryOnSegment(each.point, each.segment->first, each.segment->second)
                         : network.EntryNearest(each.point);
        cad::Point3dArray route{{9, 9, 9}};
        ASSERT_EQ(network.RouteFrom(entry, route), each.route.has_value());
        if (each.route)
            testsupport::expectPoints({route.begin(), route.end()}, *each.route);
        else
            EXPECT_TRUE(route.empty());
    }
}

TEST_F(TrayRoutes, ATrayJoinsOnlyAtAVertexAndABlockOffEveryVertexHasNoNetwork) {
    const cad::ObjectId midway = addTray({{500, 0, 0}, {500, -500, 0}});
    CTrayCount count;
    ASSERT_TRUE(count.BuildNetworks(false));
    EXPECT_EQ(count.networks.front().graph.trays, (cad::ObjectIdArray{first, second, stray}))
        << "a tray touching a segment's middle is not the network's";

    KQT::del(block);
    addConnectionBlock({0.01, 0, 0});
    shared::CommandLine::instance().clear();
    CTrayCount off;
    EXPECT_FALSE(off.BuildNetworks(false));
    EXPECT_TRUE(off.networks.empty());
    EXPECT_EQ(shared::CommandLine::instance().transcript(), kNoNetwork);
    (void)midway;
}

TEST_F(TrayRoutes, CheckFindsTheFirstPickedTrayOutsideEveryNetworkAndZoomsToIt) {
    const cad::ObjectId loose = addTray({{5000, 5000, 0}, {6000, 5000, 0}});
    run("kqtjmake", pick(first) + pick(loose) + pick(second) + pick(block) + "\n");
    EXPECT_EQ(lastMessage(), "\n找到这根桥架连接不正确，在修改好这段桥架后再检测");
    geom::Point3d low;
    geom::Point3d high;
    KQT::GetCurrentView(low, high);
    EXPECT_NEAR((low.x + high.x) / 2, 5500, 1e-6);
    EXPECT_NEAR((low.y + high.y) / 2, 5000, 1e-6);

    run("kqtjmake", pick(first) + pick(second) + pick(stray) + pick(block) + "\n");
    EXPECT_EQ(lastMessage(), "\n桥架和楼层连接点正确，可以进行统计.");
}

// A connection block is picked as kqDRAWCONN tags it, with "DEVERERECONN" alone (as in the test
// above), and as well when it carries data of an application "KQ*" besides.
TEST_F(TrayRoutes, CheckSaysWhatThePickLacks) {
    const cad::ObjectId far = addConnectionBlock({9000, 9000, 0});
    const cad::ObjectId tagged = addConnectionBlock({0, 0, 0});
    CXData::SetXData(tagged, "KQXTYPE", "0");
    const struct {
        std::string picks;
        const char* message;
    } cases[] = {
        {"", "没有选择到桥架"},
        {pick(block), "没有选择到桥架"},
        {pick(first), "没有选择到楼层连接点"},
        {pick(first) + pick(far), "\n楼层连接点没有和桥架连接上，请检查楼层连接点"},
        {pick(first) + pick(second) + pick(stray) + pick(tagged), "\n桥架和楼层连接点正确，可以进行统计."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.message);
        ui::clearShownMessageBoxes();
        run("kqtjmake", each.picks + "\n");
        EXPECT_EQ(lastMessage(), each.message);
    }
}

} // namespace
