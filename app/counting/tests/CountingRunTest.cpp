// The counting run: the point-in-outline test, which references count in which frames, the block
// names taken as names, and the zoom around the selections.

#include "CountingFixture.h"

#include "app/counting/CBlkCount.h"

#include "app/core/EntityTags.h"

#include "toolkit/CXData.h"
#include "toolkit/KQT.h"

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
