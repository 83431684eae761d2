// The tray statistics' counting lines: the cables and conduits looked up in the wiring tables, and
// the lines the commands draw with their sections. The network is the tray (0,0)-(2000,0)-(2000,2000)
// with its connection block at (0,0); a box "308-端子箱" needs 4 UTP and 2 fibres, whose 6 lines
// take one KBG20; a speaker "301-吸顶喇叭出线盒" needs 1 UTP.

#include "NetworksFixture.h"

#include "app/networks/CTrayCount.h"

#include "config/KQdbDef.h"

#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"

#include "shared/CommandLine.h"

#include <algorithm>

#include <optional>

namespace {

using testsupport::CountingLine;
using testsupport::kBoxBlock;
using testsupport::kSpeakerBlock;
using testsupport::NetworksHost;
using testsupport::Points;
using Texts = std::vector<std::string>;

// The first row names the kinds, and each later row gives a block's counts by column position.
// "双排" has two rows: after the speaker's 1 and 0, its first row adds up to UTP 2 and FIBER 1, and
// its second row follows as UTP 2 and FIBER 0.
const testsupport::Rows kBlockLines = {
    {"", "", "UTP", "FIBER"}, {"", kBoxBlock, "4", "2"}, {"", kSpeakerBlock, "1", "0"},
    {"", "双排", "1", "1"},   {"", "双排", "2", "0"},
};
// The header names the conduit, and a row maps a line total to a conduit count. The box totals
// 4+2=6 and gets one KBG20; the speaker's total of 1 has no row, so it gets no conduit.
const testsupport::Rows kPipeLines = {{"", "KBG20"}, {"6", "1"}};

class TrayCount : public NetworksHost {
protected:
    // The tables are set before the block and tray are added, and the connection block is added
    // first.
    void SetUp() override {
        NetworksHost::SetUp();
        setWiringTables(kBlockLines, kPipeLines);
        addConnectionBlock({0, 0, 0});
        tray = addTray({{0, 0, 0}, {2000, 0, 0}, {2000, 2000, 0}});
    }
    // A section as the tests state it: type, name, from, to, third, values.
    struct Section {
        // Filled from record.name; the sections below use "" for the header row, then "桥架内"
        // (inside the tray) and "桥架外" (outside it).
        std::string type;
        std::string name;
        // from and to are record.startIndex and record.endIndex, the vertex range of the section;
        // third is record.labelSegment.
        int from = 0;
        int to = 0;
        int third = 0;
        Texts values;
        bool operator==(const Section&) const = default;
    };
    static std::vector<Section> sectionsOf(const CountingLine& line) {
        std::vector<Section> sections;
        for (const FCountRecord& record : line.data.records)
            sections.push_back({record.name, record.blockName, record.startIndex, record.endIndex,
                                record.labelSegment, record.values});
        return sections;
    }
    // Fields are compared one by one with the index streamed, so a failure names the section and
    // the field that differ.
    static void expectSections(const CountingLine& line, const std::vector<Section>& expected) {
        const std::vector<Section> actual = sectionsOf(line);
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(actual[k].type, expected[k].type) << k;
            EXPECT_EQ(actual[k].name, expected[k].name) << k;
            EXPECT_EQ(actual[k].from, expected[k].from) << k;
            EXPECT_EQ(actual[k].to, expected[k].to) << k;
            EXPECT_EQ(actual[k].third, expected[k].third) << k;
            EXPECT_EQ(actual[k].values, expected[k].values) << k;
        }
    }
    cad::ObjectId tray;
};

struct LookupCase {
    const char* name;
    Texts names;
    // Each item as kind, count and "C" for a conduit.
    std::optional<Texts> items;
    const char* system;
};

// The system is "PDS" whenever the box is among the names, since SetUp configures it, and "OTH"
// otherwise. Speaker plus box adds up to UTP 5 and FIBER 2, a total of 7 with no pipe row, so no
// conduit is listed.
TEST_F(TrayCount, LooksUpTheCablesOfTheNamesAndTheConduitsOfTheirTotal) {
    const LookupCase cases[] = {
        {"a block, its 6 lines one conduit", {kBoxBlock}, Texts{"UTP 4", "FIBER 2", "KBG20 1 C"}, "PDS"},
        {"no pipe-line row for the total", {kSpeakerBlock}, Texts{"UTP 1", "FIBER 0"}, "OTH"},
        {"two names add up by position", {kSpeakerBlock, kBoxBlock}, Texts{"UTP 5", "FIBER 2"}, "PDS"},
        {"a name without rows adds nothing", {"999", kSpeakerBlock}, Texts{"UTP 1", "FIBER 0"}, "OTH"},
        {"a later name's further items follow",
         {kSpeakerBlock, "双排"},
         Texts{"UTP 2", "FIBER 1", "UTP 2", "FIBER 0"},
         "OTH"},
        {"no name with rows", {"999"}, {}, "OTH"},
    };
    // One CTrayCount is reused for every case, while each case gets a fresh BlkGXdata.
    CTrayCount count;
    for (const LookupCase& each : cases) {
        SCOPED_TRACE(each.name);
        BlkGXdata lines;
        cad::StringArray names(each.names.begin(), each.names.end());
        ASSERT_EQ(count.LookupLines(names, lines), each.items.has_value());
        EXPECT_EQ(lines.sys.system, each.system);
        Texts items;
        for (const GXItem& item : lines.sys.items)
            items.push_back(item.name + " " + std::to_string(item.count) + (item.isConduit ? " C" : ""));
        EXPECT_EQ(items, each.items.value_or(Texts{}));
    }
}

TEST_F(TrayCount, EachBlockGetsALineToTheTrayAndAlongItWithItsCablesInsideAndConduitsOutside) {
    const cad::ObjectId near = placeBlock(kBoxBlock, {900, -600, 0}).id;
    const cad::ObjectId far = placeBlock(kBoxBlock, {2300, 1000, 0}).id;
    const cad::ObjectId unlisted = placeBlock(testsupport::kUnconfiguredBlock, {500, 500, 0}).id;
    // Three picks, a blank line that ends the selection, and "A" for the mode.
    run("kqtjbbb", pick(near) + pick(far) + pick(unlisted) + "\nA\n");
    const std::vector<CountingLine> lines = countingLines();
    ASSERT_EQ(lines.size(), 2u) << "a block without rows gets no line";
    // The box placed at (900,-600) stops at (1000,-550), drops straight onto the first segment at
    // (1000,0), and runs along it to the block at (0,0).
    testsupport::expectPoints(lines[0].vertices, {{1000, -550, 0}, {1000, 0, 0}, {0, 0, 0}});
    // The far box stops at (2400,1050), meets the vertical segment at (2000,1050), and follows the
    // tray down through (2000,0) to (0,0).
    testsupport::expectPoints(lines[1].vertices, {{2400, 1050, 0}, {2000, 1050, 0}, {2000, 0, 0}, {0, 0, 0}});
    EXPECT_EQ(lines[0].data.number, "PDS");
    expectSections(lines[0], {{"", "", 0, 0, 0, {"UTP", "FIBER", "KBG20"}},
                              {"桥架内", kBoxBlock, 1, 2, 0, {"4", "2", "0"}},
                              {"桥架外", kBoxBlock, 0, 1, 0, {"4", "2", "1"}}});
    ASSERT_EQ(lines[0].data.records.size(), 3u);
    // Lengths are drawing units divided by 1000: the 1000 units from (1000,0) to (0,0) give 1.0,
    // and the 550 units from (1000,-550) to (1000,0) give 0.55.
    EXPECT_DOUBLE_EQ(lines[0].data.records[1].length, 1.0);
    EXPECT_DOUBLE_EQ(lines[0].data.records[2].length, 0.55);
}

TEST_F(TrayCount, APickedSegmentTakesEachBlockButTheGroupStillEntersTheNearestTray) {
    const cad::ObjectId near = placeBlock(kBoxBlock, {900, -600, 0}).id;
    const cad::ObjectId far = placeBlock(kBoxBlock, {2300, 1000, 0}).id;
    // The first run picks the far box, answers "U", and picks the tray at (500,0), which stores
    // "U" as the new default.
    run("kqtjbbb", pick(far) + "\nU\n500,0\n");
    EXPECT_EQ(KQdbDef::ini_DEFString("A", "SELQJTYPE", "TJQJA"), "U");
    // Two boxes, a blank line that ends the selection, a blank answer that takes the stored "U",
    // and a pick of the vertical segment at (2000,1000).
    run("kqtjbb", pick(near) + pick(far) + "\n\n2000,1000\n");
    const std::vector<CountingLine> lines = countingLines();
    ASSERT_EQ(lines.size(), 2u);
    // The first run's box enters on the picked bottom segment, clamped to its end at (2000,0), not
    // at the nearer vertical segment.
    testsupport::expectPoints(lines[0].vertices, {{2400, 1050, 0}, {2000, 0, 0}, {0, 0, 0}});
    // The group stops at the midpoint of its two boxes: ((1000+2400)/2, (-550+1050)/2) =
    // (1700,250). It enters at the nearest tray point (1700,0) and ignores the picked segment. The
    // counts 8 and 4 total 12, which has no pipe row, so there is no conduit column.
    testsupport::expectPoints(lines[1].vertices, {{1700, 250, 0}, {1700, 0, 0}, {0, 0, 0}});
    expectSections(lines[1], {{"", "", 0, 0, 0, {"UTP", "FIBER"}},
                              {"桥架内", "308-端子箱+308-端子箱", 1, 2, 0, {"8", "4"}},
                              {"桥架外", "308-端子箱+308-端子箱", 0, 1, 0, {"8", "4"}}});
}

TEST_F(TrayCount, ANetworkWithoutARouteForTheBlockLeavesItToTheNext) {
    // A piece touching the tray's end within 0.001 joins the network without a vertex the
    // connection block reaches; the block nearest to it is led to the second network.
    addTray({{2000, 2000.0005, 0}, {3000, 3000, 0}});
    addConnectionBlock({5000, 0, 0});
    addTray({{5000, 0, 0}, {5000, 3000, 0}});
    run("kqtjbbb", pick(placeBlock(kBoxBlock, {2900, 3100, 0}).id) + "\nA\n");
    const std::vector<CountingLine> lines = countingLines();
    ASSERT_EQ(lines.size(), 1u);
    // The box stops at (3000,3150); the stray piece is the nearest but gives no route, so the line
    // runs to (5000,3000) on the second tray and down to its block.
    testsupport::expectPoints(lines[0].vertices, {{3000, 3150, 0}, {5000, 3000, 0}, {5000, 0, 0}});
}

TEST_F(TrayCount, AChainOfGroupsCarriesEachGroupsOwnCablesOutsideAndAllInside) {
    const cad::ObjectId box = placeBlock(kBoxBlock, {900, -600, 0}).id;
    const cad::ObjectId speaker = placeBlock(kSpeakerBlock, {3000, 1000, 0}).id;
    // Only one group is picked before the selection ends, so no line is drawn.
    run("kqtjbcb", pick(box) + "\n\n");
    EXPECT_TRUE(countingLines().empty()) << "a single group";
    run("kqtjbcb", pick(box) + "\n" + pick(speaker) + "\n\n");
    const std::vector<CountingLine> lines = countingLines();
    ASSERT_EQ(lines.size(), 1u);
    testsupport::expectPoints(lines[0].vertices,
                              {{1000, -550, 0}, {3000, 1000, 0}, {2000, 1000, 0}, {2000, 0, 0}, {0, 0, 0}});
    const std::string chain = std::string(kBoxBlock) + "+" + kSpeakerBlock;
    // Inside the tray, both groups are counted: UTP 4+1=5 and FIBER 2+0=2. Each outside piece
    // carries only its own group: the speaker's 1 and 0 on vertices 1 to 2, and the box's 4, 2 and
    // its KBG20 on vertices 0 to 1.
    expectSections(lines[0], {{"", "", 0, 0, 0, {"UTP", "FIBER"}},
                              {"桥架内", chain, 2, 4, 1, {"5", "2"}},
                              {"桥架外1", chain, 1, 2, 1, {"1", "0"}},
                              {"桥架外2", chain, 0, 1, 0, {"4", "2", "1"}}});
}

// Two networks: the tray (0,0)-(10000,0) with its connection block at (0,0), and the tray
// (40000,0)-(50000,0) with its block at (40000,0), whose entry is its block. A chain "SK-1" at
// (3000,-3000), then a box placed at (2000,-1500) (its centre (2100,-1450)): the walk from the box to
// a tray counts, so the chain goes to the first network, not to the second at 37.93 m.
TEST_F(NetworksHost, AChainGoesToTheNetworkNearestCountingTheWalkToTheTray) {
    setWiringTables({{"", "", "UTP", "FIBER"}, {"", kBoxBlock, "4", "2"}, {"", "SK-1", "2", "0"}}, {});
    addConnectionBlock({0, 0, 0});
    addTray({{0, 0, 0}, {10000, 0, 0}});
    addConnectionBlock({40000, 0, 0});
    addTray({{40000, 0, 0}, {50000, 0, 0}});
    // "SK-1", a circle of radius 100 about its origin, is a block of the drawing's own.
    const cad::ObjectId socketBlock =
        testsupport::addBlock(drawing(), "SK-1", {new cad::Circle({0, 0, 0}, 100)});
    const cad::ObjectId socket =
        testsupport::addEntity(drawing(), new cad::BlockReference({3000, -3000, 0}, socketBlock));
    const cad::ObjectId box = placeBlock(kBoxBlock, {2000, -1500, 0}).id;
    run("kqtjbcb", pick(socket) + "\n" + pick(box) + "\n\n");
    const std::vector<CountingLine> lines = countingLines();
    ASSERT_EQ(lines.size(), 1u);
    testsupport::expectPoints(lines[0].vertices,
                              {{3000, -3000, 0}, {2100, -1450, 0}, {2100, 0, 0}, {0, 0, 0}});
    const std::vector<FCountRecord>& sections = lines[0].data.records;
    ASSERT_EQ(sections.size(), 4u);
    EXPECT_EQ(sections[1].name, "桥架内");
    // The 2100 units from (2100,0) to (0,0) give 2.1, and the box's walk of 1450 units to the tray
    // gives 1.45.
    EXPECT_DOUBLE_EQ(sections[1].length, 2.1);
    EXPECT_EQ(sections[2].name, "桥架外1");
    EXPECT_DOUBLE_EQ(sections[2].length, 1.45);
}

// The eight columns that a counting line drawn without blocks carries: three conduit kinds and
// five line kinds.
const Texts kFixedKinds = {"KBG16", "KBG20", "KBG25", "LINE1", "LINE2", "LINE3", "LINE4", "LINE5"};

TEST_F(TrayCount, ADrawnLineIsLedOnToTheTrayAndCountsTheFixedKinds) {
    // Two drawn points and a blank line to end. The last point (2500,1000) is led across to the
    // tray at (2000,1000) and along it to the block.
    run("kqtjLP", "3000,3000\n2500,1000\n\n");
    const std::vector<CountingLine> lines = countingLines();
    ASSERT_EQ(lines.size(), 1u);
    testsupport::expectPoints(lines[0].vertices,
                              {{3000, 3000, 0}, {2500, 1000, 0}, {2000, 1000, 0}, {2000, 0, 0}, {0, 0, 0}});
    EXPECT_EQ(lines[0].data.number, "OTH");
    // Outside the tray, all eight kinds count 1; inside, the three KBG kinds count 0 and the five
    // LINE kinds count 1.
    expectSections(lines[0], {{"", "", 0, 0, 0, kFixedKinds},
                              {"桥架内", "统计线", 2, 4, 0, {"0", "0", "0", "1", "1", "1", "1", "1"}},
                              {"桥架外", "统计线", 0, 2, 0, Texts(8, "1")}});
    const std::vector<std::string> kinds = modelSpaceKinds();
    EXPECT_EQ(std::ranges::count(kinds, "LWPOLYLINE"), 0) << "the drawn line is erased";
}

TEST_F(TrayCount, ACountingLineDrawnByTheUserCountsTheConduitsOfTheFixedKinds) {
    run("kqtjLL", "0,0\n5000,0\n\n");
    const std::vector<CountingLine> lines = countingLines();
    ASSERT_EQ(lines.size(), 1u);
    expectSections(lines[0], {{"", "", 0, 0, 0, kFixedKinds},
                              {"统计线", "统计线", 0, 1, 0, {"1", "1", "1", "0", "0", "0", "0", "0"}}});
}

TEST_F(TrayCount, BuildingTheStatisticsObjectChangesNothing) {
    const std::vector<std::string> before = modelSpaceKinds();
    // With no input, the command must leave model space's entity kinds unchanged and never print
    // "尚未提供".
    run("kqtjrbb", "");
    EXPECT_EQ(modelSpaceKinds(), before);
    EXPECT_EQ(shared::CommandLine::instance().transcript().find("尚未提供"), std::string::npos);
}

} // namespace
