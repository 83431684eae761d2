// The counting run: the point-in-outline test, which references count in which frames (by what
// they draw, turned and mirrored ones too), the block names taken as names, and the zoom around
// the selections.

#include "CountingFixture.h"

#include "app/counting/CBlkCount.h"

#include "app/core/EntityTags.h"

#include "entities/trays/pasline/FCPASLine.h"

#include "toolkit/CKQBlk.h"
#include "toolkit/CXData.h"
#include "toolkit/KQT.h"

#include "cad/entities/Polyline.h"
#include "geom/Angles.h"
#include "testing/Drawing.h"

#include "hostapp/editor/Editor.h"

#include <string>
#include <vector>

namespace {

using testsupport::CountingHost;
using testsupport::kCameraBlock;
using testsupport::kLookalikeBlock;
using testsupport::kSocketBlock;

struct OutlineCase {
    const char* what;
    cad::Point3dArray outline;
    geom::Point3d point;
    bool inside;
};

const cad::Point3dArray kFromUpperRight{{100, 100, 0}, {0, 100, 0}, {0, 0, 0}, {100, 0, 0}};
const cad::Point3dArray kFromLowerLeftUpward{{0, 0, 0}, {0, 100, 0}, {100, 100, 0}, {100, 0, 0}};
const cad::Point3dArray kTriangle{{0, 0, 0}, {100, 0, 0}, {0, 100, 0}};

const OutlineCase kOutlineCases[] = {
    {"rectangle, inside", kFromUpperRight, {50, 50, 0}, true},
    {"rectangle drawn the other way, inside", kFromLowerLeftUpward, {1, 99, 0}, true},
    {"rectangle, on its border", kFromUpperRight, {100, 50, 0}, false},
    {"rectangle, on a corner", kFromLowerLeftUpward, {0, 0, 0}, false},
    {"rectangle, outside", kFromUpperRight, {150, 50, 0}, false},
    {"triangle, inside", kTriangle, {10, 10, 0}, true},
    {"triangle, on its slanted edge", kTriangle, {50, 50, 0}, true},
    {"triangle, on a vertex", kTriangle, {100, 0, 0}, true},
    {"triangle, beyond its slanted edge", kTriangle, {60, 60, 0}, false},
    {"two vertices", {{0, 0, 0}, {100, 100, 0}}, {50, 50, 0}, false},
};

TEST(PointInOutline, RectanglesKeepTheirBorderOutsideOtherOutlinesInside) {
    for (const OutlineCase& outlineCase : kOutlineCases) {
        SCOPED_TRACE(outlineCase.what);
        EXPECT_EQ(IsPointInOutline(outlineCase.point, outlineCase.outline), outlineCase.inside);
    }
}

class CountingRun : public CountingHost {
protected:
    // Counts every frame of the drawing.
    static std::vector<FrameCount> countAll() {
        CBlkCount model;
        model.SelectFrames();
        model.CountAll();
        return model.frames;
    }
    static std::vector<std::string> itemsOf(const FrameCount& frame) {
        std::vector<std::string> items;
        for (const CountItem& item : frame.items)
            items.push_back(item.name + ":" + std::to_string(item.count));
        return items;
    }
    // A view of the corners as the current view.
    static void zoomTo(const geom::Point3d& lowerLeft, const geom::Point3d& upperRight) {
        KQT::Zoom(lowerLeft, upperRight, 1, false);
    }
};

TEST_F(CountingRun, CountsEachReferenceOnceInEveryFrameThatHoldsIt) {
    zoomTo({-1000, -1000, 0}, {5000, 5000, 0});
    const cad::ObjectId left =
        addFrame({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}}, frameData());
    const cad::ObjectId right =
        addFrame({{500, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}, {500, 1000, 0}}, frameData());
    placeReference(kSocketBlock, {600, 100, 0});
    placeReference(kSocketBlock, {700, 100, 0});
    placeReference(kCameraBlock, {100, 100, 0});
    // Its insertion point is inside both frames, its box reaches out of them.
    placeReference(kCameraBlock, {900, 980, 0});
    // A legend block of an earlier table is no equipment.
    CXData::SetXData(placeReference(kSocketBlock, {1500, 500, 0}), kCountGridTag, "FF");
    // A disabled frame gives no record.
    const cad::ObjectId disabled = addFrame({{0, 0, 0}, {3000, 0, 0}, {3000, 3000, 0}}, frameData());
    CXData::SetXData(disabled, kCountFrameTag, false);
    const std::vector<FrameCount> frames = countAll();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].frameId, left);
    EXPECT_EQ(itemsOf(frames[0]), (std::vector<std::string>{"SK-1:2", "CAM#2:1"}));
    EXPECT_EQ(frames[1].frameId, right);
    EXPECT_EQ(itemsOf(frames[1]), (std::vector<std::string>{"SK-1:2"}));
    testsupport::expectResourcesBalanced();
}

// A triangle whose box is not its shape: turned, the box around its turned box reaches beyond
// what it draws.
TEST_F(CountingRun, CountsTurnedAndMirroredReferencesByWhatTheyDraw) {
    zoomTo({-1000, -1000, 0}, {12000, 10000, 0});
    auto* triangle = new cad::Polyline;
    for (const geom::Point2d& p : {geom::Point2d{0, 0}, {100, 0}, {50, 86.6}})
        triangle->addVertexAt(triangle->numVerts(), p);
    triangle->setClosed(true);
    testsupport::addBlock(drawing(), "TRI-1", {triangle});
    configureCounting({countRecord("TRI-1", "插座", "个")});
    addFrame({{0, 0, 0}, {10000, 0, 0}, {10000, 8000, 0}, {0, 8000, 0}}, frameData());
    const auto place = [](const geom::Point3d& at, double degrees, cad::Scale3d scale) {
        CKQBlk::InsertBlockRefmS(libraryPath(), "TRI-1", at, degrees * geom::kPi / 180, scale, 0, 0);
    };
    // Turned 30 degrees: it draws up to y 7980; the box around its turned box reaches 8005.
    place({5000, 7880, 0}, 30, {1, 1, 1});
    // Mirrored and turned 210 degrees: it draws up to x 9980, 20 inside the edge; its turned box
    // reaches 10023.3.
    place({9893.4, 4000, 0}, 210, {-1, 1, 1});
    // Turned 30 degrees, 50 higher: it draws up to 8030, over the edge.
    place({3000, 7930, 0}, 30, {1, 1, 1});
    const std::vector<FrameCount> frames = countAll();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(itemsOf(frames[0]), (std::vector<std::string>{"TRI-1:2"}));
}

TEST_F(CountingRun, CountsEquipmentReferencesAsBlocks) {
    zoomTo({-1000, -1000, 0}, {5000, 5000, 0});
    addFrame({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}}, frameData());
    placeBlock(kSocketBlock, {100, 100, 0});
    placeBlock(kCameraBlock, {100, 300, 0});
    const std::vector<FrameCount> frames = countAll();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(itemsOf(frames[0]), (std::vector<std::string>{"SK-1:1", "CAM#2:1"}));
}

// Counted by the shape their blocks have now: a block defined again larger reaches out of the
// frame, one defined again smaller comes inside it.
TEST_F(CountingRun, CountsEquipmentReferencesByTheShapeTheirBlocksHaveNow) {
    zoomTo({-1000, -1000, 0}, {5000, 5000, 0});
    addFrame({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}}, frameData());
    // 100 wide, inside; 150 wide, out to x 1050.
    placeBlock(kSocketBlock, {800, 100, 0});
    placeBlock(kCameraBlock, {900, 300, 0});
    const std::vector<FrameCount> before = countAll();
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(itemsOf(before[0]), (std::vector<std::string>{"SK-1:1"}));
    redefineBlock(kSocketBlock, 300, 50);
    redefineBlock(kCameraBlock, 50, 50);
    const std::vector<FrameCount> frames = countAll();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(itemsOf(frames[0]), (std::vector<std::string>{"CAM#2:1"}));
}

TEST_F(CountingRun, BroadcastLinesEndingInsideAddTheirSpeakersAndBoxes) {
    zoomTo({-1000, -1000, 0}, {5000, 5000, 0});
    addFrame({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}}, frameData());
    // Ends (start mode, end mode): 1 a speaker, 2 a terminal box.
    const auto broadcastLine = [](const cad::Point3dArray& points, int startMode, int endMode, int speakers) {
        auto* line = new FCPASLine(points);
        line->SMODE = static_cast<std::int16_t>(startMode);
        line->EMODE = static_cast<std::int16_t>(endMode);
        line->count = speakers;
        testsupport::addEntity(drawing(), line);
    };
    // From outside in: four speakers on the line, a speaker at its start, a box at its end.
    broadcastLine({{-500, 500, 0}, {500, 500, 0}}, 1, 2, 4);
    // No speaker at all: no speaker item from it.
    broadcastLine({{2000, 200, 0}, {200, 200, 0}}, 2, 2, 0);
    // Ends outside.
    broadcastLine({{500, 800, 0}, {3000, 800, 0}}, 1, 1, 3);
    const std::vector<FrameCount> frames = countAll();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(itemsOf(frames[0]), (std::vector<std::string>{"301-吸顶喇叭出线盒:5", "308-端子箱:3"}));
}

TEST_F(CountingRun, TakesConfiguredNamesAsNamesNotAsPatterns) {
    zoomTo({-1000, -1000, 0}, {5000, 5000, 0});
    configureCounting({countRecord(kCameraBlock, "摄像机", "台"), countRecord("SK-?", "插座", "个")});
    addFrame({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}}, frameData());
    placeReference(kCameraBlock, {100, 100, 0});
    placeReference(kLookalikeBlock, {100, 300, 0});
    placeReference(kSocketBlock, {100, 500, 0});
    const std::vector<FrameCount> frames = countAll();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(itemsOf(frames[0]), (std::vector<std::string>{"CAM#2:1"}));
}

TEST_F(CountingRun, ShowsTheWholeDrawingOnlyWhileAFrameIsOutsideTheView) {
    cad::Editor& editor = cad::Editor::instance();
    zoomTo({-1000, -1000, 0}, {5000, 5000, 0});
    addFrame({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}, frameData());
    editor.clearCommandsFromCode();
    countAll();
    EXPECT_TRUE(editor.commandsFromCode().empty());
    zoomTo({-100, -100, 0}, {500, 500, 0});
    countAll();
    using Command = cad::Editor::CommandFromCode;
    EXPECT_EQ(editor.commandsFromCode(), (std::vector<Command>{{"ZOOM", {"A"}, 0}, {"ZOOM", {"P"}, 0}}));
}

} // namespace
