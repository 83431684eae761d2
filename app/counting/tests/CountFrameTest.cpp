// Count frames: the floor syntax and its expansion into single floors, the frame's data as stored,
// and the properties dialog.

#include "CountingFixture.h"

#include "app/counting/CDLGCOUNTINFO.h"
#include "app/counting/FloorText.h"

#include "app/core/VossikResources.h"

#include "toolkit/CXData.h"

#include "os/Resources.h"
#include "testing/Input.h"
#include "ui/MessageBox.h"
#include "ui/controls/Button.h"

#include <string>
#include <vector>

namespace {

using testsupport::CountingHost;

struct FloorCase {
    std::string text;
    bool valid;
    std::vector<std::string> floors;
};

const FloorCase kFloorCases[] = {
    {"1,3-5,B1,2/3", true, {"1", "3", "4", "5", "B1", "2/3"}},
    {"5-3", true, {}},
    {"1,,2", true, {"1", "2"}},
    {"1-2-4", true, {"1", "2", "3", "4"}},
    {"", true, {}},
    // Basement ranges run over the basements.
    {"B1-B3", true, {"B1", "B2", "B3"}},
    {"B3-B1", true, {}},
    // A range with a basement at one end only names no floors: refused.
    {"B1-3", false, {}},
    {"1-B3", false, {}},
    {"1 2", false, {}},
    {"2F", false, {}},
};

TEST(FloorText, KeepsToTheSyntaxAndExpandsIntoSingleFloors) {
    for (const FloorCase& floorCase : kFloorCases) {
        SCOPED_TRACE(floorCase.text);
        EXPECT_EQ(IsValidFloorText(floorCase.text), floorCase.valid);
        if (!floorCase.valid)
            continue;
        cad::StringArray floors{"kept"};
        ExpandFloors(floorCase.text, floors);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), floorCase.floors.begin(), floorCase.floors.end());
        EXPECT_EQ(floors, expected);
    }
}

class CountFrame : public CountingHost {};

TEST_F(CountFrame, StoresItsOffsetsWithTwoDecimalsAndReadsBothOnlyWithTheX) {
    CountFrameData data = frameData();
    data.offsetX = 12.346;
    data.offsetY = -3.004;
    data.left = true;
    const cad::ObjectId frame = addFrame({{100, 200, 5}, {300, 200, 0}, {300, 400, 0}}, data);
    EXPECT_EQ(CXData::GetXData(frame, "KQXCOUNTPX"), "12.35");
    CountFrameData read;
    read.ReadFrom(frame);
    EXPECT_DOUBLE_EQ(read.offsetX, 12.35);
    EXPECT_DOUBLE_EQ(read.offsetY, -3.0);
    EXPECT_TRUE(read.active);
    EXPECT_TRUE(read.left);
    EXPECT_FALSE(read.down);
    EXPECT_EQ(read.building, "A");
    EXPECT_EQ(read.outline, (cad::Point3dArray{{100, 200, 0}, {300, 200, 0}, {300, 400, 0}}));
    EXPECT_EQ(read.Anchor(), (geom::Point3d{112.35, 197, 0}));
    CXData::DelXData(frame, "KQXCOUNTPX");
    read.ReadFrom(frame);
    EXPECT_EQ(read.offsetX, 0);
    EXPECT_EQ(read.offsetY, 0);
}

TEST_F(CountFrame, DialogOfTheFirstFrameOffersNoTextsButTheSystemAll) {
    CountFrameData data;
    data.LoadDefaults();
    data.systems = " ";
    data.outline = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    const os::ResourceScope resources(
        VossikResourcesWith(CDLGCOUNTINFO::kTemplateId, &countInfoDialogTemplate));
    CDLGCOUNTINFO dialog(data);
    testsupport::feed("*cancel*\n");
    ASSERT_EQ(dialog.doModal(), ui::IdCancel);
    EXPECT_EQ(dialog.dlgItemText(CDLGCOUNTINFO::kBuilding), "");
    EXPECT_EQ(dialog.dlgItemText(CDLGCOUNTINFO::kFloor), "");
    EXPECT_EQ(dialog.dlgItemText(CDLGCOUNTINFO::kZone), "");
    EXPECT_EQ(dialog.m_record.systems, "ALL");
    EXPECT_EQ(dialog.isDlgButtonChecked(CDLGCOUNTINFO::kUpdateTable), ui::BstChecked);
    EXPECT_EQ(dialog.isDlgButtonChecked(CDLGCOUNTINFO::kUpperRight), ui::BstChecked);
}

TEST_F(CountFrame, DialogRefusesAnEmptyFloorFirstAndAFloorOutsideTheSyntax) {
    CountFrameData data = frameData();
    data.outline = {{100, 100, 0}, {200, 100, 0}, {200, 200, 0}};
    bool update = false;
    testsupport::feed("@dlg 207 type 研发楼\n@dlg ok click\n@dlg 265 type B1-3\n@dlg ok click\n"
                      "@dlg 265 type B1-B2\n@dlg 268 check 1\n@dlg 269 text 150\n@dlg 270 text 0\n"
                      "@dlg ok click\n");
    ASSERT_TRUE(RunCountInfoDialog(data, update));
    const auto& boxes = ui::shownMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "楼层不能为空");
    EXPECT_TRUE(boxes[1].text.starts_with("你输入的楼层有误"));
    EXPECT_EQ(data.building, "研发楼");
    EXPECT_EQ(data.floor, "B1-B2");
    EXPECT_EQ(data.systems, "ALL");
    EXPECT_TRUE(data.left);
    EXPECT_TRUE(data.down);
    EXPECT_TRUE(update);
    // The anchor typed is absolute; the record keeps it relative to the first vertex.
    EXPECT_DOUBLE_EQ(data.offsetX, 50);
    EXPECT_DOUBLE_EQ(data.offsetY, -100);
}

} // namespace
