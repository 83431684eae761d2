// Count frames: the floor syntax and its expansion into single floors, the frame's data as stored,
// and the properties dialog.

#include "CountingFixture.h"

#include "app/counting/CDLGCOUNTINFO.h"
#include "app/counting/FloorText.h"

#include "app/core/VossikResources.h"

#include "entities/trays/facades/FBaseEnt.h"
#include "toolkit/CXData.h"

#include "cad/ResBuf.h"
#include "os/PrivateProfile.h"
#include "os/Resources.h"
#include "shared/CommandLine.h"
#include "testing/Input.h"
#include "testing/TempFolder.h"
#include "testing/XDataLines.h"
#include "ui/MessageBox.h"
#include "ui/controls/Button.h"

#include <regex>
#include <string>
#include <vector>

namespace {

using testsupport::CountingHost;

// One floor text, whether it passes the syntax check, and the floors it expands into.
struct FloorCase {
    std::string text;
    bool valid;
    std::vector<std::string> floors;
};

// "1-2-4" expands from 1 through 4, while "5-3" and "" are valid yet name no floor. An empty item
// in "1,,2" is skipped. "2/3" stays a single floor, and a space or a suffix such as "F" is
// refused.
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
        // Starting with "kept" shows that ExpandFloors appends to the array instead of replacing
        // it.
        cad::StringArray floors{"kept"};
        ExpandFloors(floorCase.text, floors);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), floorCase.floors.begin(), floorCase.floors.end());
        EXPECT_EQ(floors, expected);
    }
}

class CountFrame : public CountingHost {};

// The stored form: each item a text under an application of its own, in this order; the active
// flag only when set, so rewriting a disabled frame keeps its "0" in place while the others move
// behind it.
TEST_F(CountFrame, StoresEachItemAsOneTextUnderItsOwnApplication) {
    // Three decimals show the offsets stored rounded to two: 12.346 becomes "12.35" and -3.004
    // becomes "-3.00".
    CountFrameData data = frameData("1-3");
    data.offsetX = 12.346;
    data.offsetY = -3.004;
    data.down = true;
    const cad::ObjectId frame = addFrame({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, data);
    const std::vector<std::string> stored = testsupport::xDataLines(frame);
    EXPECT_EQ(stored, (std::vector<std::string>{"1001 KQXCOUNT", "1000 1", "1001 KQXCOUNTF", "1000 1-3",
                                                "1001 KQXCOUNTR", "1000 Z", "1001 KQXCOUNTS", "1000 ALL",
                                                "1001 KQCOUNTLOUNAME", "1000 A", "1001 KQXCOUNTUD", "1000 1",
                                                "1001 KQXCOUNTLR", "1000 0", "1001 KQXCOUNTPX", "1000 12.35",
                                                "1001 KQXCOUNTPY", "1000 -3.00"}));

    // KQXCOUNT is set to false and OTHER is added after it before the rewrite, so the order that
    // survives WriteTo can be seen.
    ASSERT_EQ(CXData::SetXData(frame, "KQXCOUNT", false), cad::Status::Ok);
    CXData::SetXData(frame, "OTHER", std::string("kept"));
    data.active = false;
    // The empty zone is still written, as an empty text under KQXCOUNTR.
    data.zone = "";
    data.WriteTo(frame);
    EXPECT_EQ(
        testsupport::xDataLines(frame),
        (std::vector<std::string>{"1001 KQXCOUNT",   "1000 0",     "1001 OTHER",          "1000 kept",
                                  "1001 KQXCOUNTF",  "1000 1-3",   "1001 KQXCOUNTR",      "1000 ",
                                  "1001 KQXCOUNTS",  "1000 ALL",   "1001 KQCOUNTLOUNAME", "1000 A",
                                  "1001 KQXCOUNTUD", "1000 1",     "1001 KQXCOUNTLR",     "1000 0",
                                  "1001 KQXCOUNTPX", "1000 12.35", "1001 KQXCOUNTPY",     "1000 -3.00"}));
}

// How stored texts read back: the active flag is set unless its text is "0" (a frame without it
// too), the other flags by their number, texts as they are (a group whose first item is no text
// reads as empty), the offsets only when the x offset is there.
TEST_F(CountFrame, ReadsTheMarkUnlessZeroFlagsByNumberAndTheOffsetsOnlyWithTheX) {
    struct ReadCase {
        const char* name;
        std::vector<cad::RbItem> groups;
        bool active;
        bool down;
        bool left;
        std::string floor;
        double offsetX;
        double offsetY;
    };
    // Group code 1000 holds a text and 1001 an application name.
    const auto text = [](const char* value) { return cad::RbItem{1000, std::string(value)}; };
    const auto app = [](const char* name) { return cad::RbItem{1001, std::string(name)}; };
    // "2" and "no" both leave the frame active, since only "0" clears it. " 1" reads as left and
    // "x" as not left. Real values (1040) read as empty texts and false flags. "1.5e1" gives 15
    // and "3.25m" gives 3.25. An x offset stored as a real leaves both offsets at 0.
    const ReadCase cases[] = {
        {"nothing stored", {}, true, false, false, "", 0, 0},
        {"mark 0", {app("KQXCOUNT"), text("0")}, false, false, false, "", 0, 0},
        {"mark 2 and flags",
         {app("KQXCOUNT"), text("2"), app("KQXCOUNTUD"), text("2"), app("KQXCOUNTLR"), text("x")},
         true,
         true,
         false,
         "",
         0,
         0},
        {"mark of letters",
         {app("KQXCOUNT"), text("no"), app("KQXCOUNTLR"), text(" 1")},
         true,
         false,
         true,
         "",
         0,
         0},
        {"a real, no text",
         {app("KQXCOUNTF"), {1040, 2.5}, app("KQXCOUNTUD"), {1040, 1.0}},
         true,
         false,
         false,
         "",
         0,
         0},
        {"y without x", {app("KQXCOUNTPY"), text("7.5")}, true, false, false, "", 0, 0},
        {"x without y",
         {app("KQXCOUNTF"), text("B1"), app("KQXCOUNTPX"), text("1.5e1")},
         true,
         false,
         false,
         "B1",
         15,
         0},
        {"x a real",
         {app("KQXCOUNTPX"), {1040, 4.0}, app("KQXCOUNTPY"), text("7.5")},
         true,
         false,
         false,
         "",
         0,
         0},
        {"both",
         {app("KQXCOUNTPY"), text("-2"), app("KQXCOUNTPX"), text("3.25m")},
         true,
         false,
         false,
         "",
         3.25,
         -2},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh polyline, so no group from an earlier case is read.
        const cad::ObjectId frame = addPolyline({{0, 0, 0}, {10, 0, 0}});
        if (!c.groups.empty())
            testsupport::setXDataGroups(frame, c.groups);
        // The floor "kept" and the 99 offsets show that ReadFrom overwrites them even when nothing
        // is stored: they come back as "" and 0.
        CountFrameData read = frameData("kept");
        read.offsetX = 99;
        read.offsetY = 99;
        read.ReadFrom(frame);
        EXPECT_EQ(read.active, c.active);
        EXPECT_EQ(read.down, c.down);
        EXPECT_EQ(read.left, c.left);
        EXPECT_EQ(read.floor, c.floor);
        EXPECT_EQ(read.building, "");
        EXPECT_DOUBLE_EQ(read.offsetX, c.offsetX);
        EXPECT_DOUBLE_EQ(read.offsetY, c.offsetY);
    }
}

// A new frame's defaults: section "COUNTDATAA", the missing keys written back in this order.
TEST_F(CountFrame, DefaultsComeFromTheSettingsFileAndMissingOnesAreWrittenThere) {
    const std::string file = testsupport::installation().settingsFile();
    // With the section deleted, all four keys are missing and are written with their defaults.
    os::deleteProfileSection(file, "COUNTDATAA");
    CountFrameData data;
    data.LoadDefaults();
    const std::string settings = testsupport::readBytes(file);
    EXPECT_EQ(settings.substr(settings.find("[COUNTDATAA]")),
              "[COUNTDATAA]\nNAME=#大楼\nFLOOR=#F\nFQ=\nSYSIDS=ALL\n");
    EXPECT_TRUE(data.active);
    EXPECT_EQ(data.building, "#大楼");
    EXPECT_EQ(data.floor, "#F");
    EXPECT_EQ(data.zone, "");
    EXPECT_EQ(data.systems, "ALL");

    os::deleteProfileSection(file, "COUNTDATAA");
    // SYSIDS and FQ are present, so their values are read and left in place. Only NAME and FLOOR
    // are appended after them.
    FCDataFile::ini_SETString("ALL,B", "SYSIDS", "COUNTDATAA");
    FCDataFile::ini_SETString("Z9", "FQ", "COUNTDATAA");
    data.LoadDefaults();
    const std::string kept = testsupport::readBytes(file);
    EXPECT_EQ(kept.substr(kept.find("[COUNTDATAA]")),
              "[COUNTDATAA]\nSYSIDS=ALL,B\nFQ=Z9\nNAME=#大楼\nFLOOR=#F\n");
    EXPECT_EQ(data.zone, "Z9");
    EXPECT_EQ(data.systems, "ALL,B");
}

TEST_F(CountFrame, DialogOfTheFirstFrameOffersNoTextsButTheSystemAll) {
    CountFrameData data;
    data.LoadDefaults();
    // A blank system list comes back from the dialog as "ALL".
    data.systems = " ";
    data.outline = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    const os::ResourceScope resources(
        VossikResourcesWith(CDLGCOUNTINFO::kTemplateId, &countInfoDialogTemplate));
    CDLGCOUNTINFO dialog(data);
    testsupport::feed("*cancel*\n");
    ASSERT_EQ(dialog.doModal(), ui::IdCancel);
    // The defaults such as "#大楼" are not offered as texts in the first frame's dialog.
    EXPECT_EQ(dialog.dlgItemText(CDLGCOUNTINFO::kBuilding), "");
    EXPECT_EQ(dialog.dlgItemText(CDLGCOUNTINFO::kFloor), "");
    EXPECT_EQ(dialog.dlgItemText(CDLGCOUNTINFO::kZone), "");
    EXPECT_EQ(dialog.m_record.systems, "ALL");
    EXPECT_EQ(dialog.isDlgButtonChecked(CDLGCOUNTINFO::kUpdateTable), ui::BstChecked);
    EXPECT_EQ(dialog.isDlgButtonChecked(CDLGCOUNTINFO::kUpperRight), ui::BstChecked);
}

// The four quadrant buttons share one caption; the listing tells them apart by where they stand in
// the dialog's 2 x 2 picture: the left ones end before the right ones begin, the upper ones before
// the lower ones.
TEST_F(CountFrame, DialogListsTheQuadrantButtonsByTheirPlaces) {
    CountFrameData data = frameData();
    data.outline = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    bool update = false;
    // "@dlg * show" writes every control, with its state and place, into the command-line
    // transcript.
    testsupport::feed("@dlg * show\n*cancel*\n");
    ASSERT_FALSE(RunCountInfoDialog(data, update));
    const std::string transcript = shared::CommandLine::instance().transcript();
    struct Listed {
        std::string state;
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    // The state and place the listing shows the button with.
    const auto listed = [&](int id) {
        const std::regex line("\n" + std::to_string(id) +
                              " radio button \"单选1\", (\\w+), at (\\d+),(\\d+) size (\\d+)x(\\d+)\n");
        std::smatch found;
        if (!std::regex_search(transcript, found, line)) {
            ADD_FAILURE() << id << " not in\n" << transcript;
            return Listed{};
        }
        const int left = std::stoi(found[2]), top = std::stoi(found[3]);
        return Listed{found[1], left, top, left + std::stoi(found[4]), top + std::stoi(found[5])};
    };
    const Listed upperLeft = listed(CDLGCOUNTINFO::kUpperLeft),
                 upperRight = listed(CDLGCOUNTINFO::kUpperRight),
                 lowerLeft = listed(CDLGCOUNTINFO::kLowerLeft),
                 lowerRight = listed(CDLGCOUNTINFO::kLowerRight);
    EXPECT_EQ(upperLeft.state, "unchecked");
    EXPECT_EQ(upperRight.state, "checked");
    EXPECT_EQ(lowerLeft.state, "unchecked");
    EXPECT_EQ(lowerRight.state, "unchecked");
    for (const Listed* left : {&upperLeft, &lowerLeft})
        for (const Listed* right : {&upperRight, &lowerRight})
            EXPECT_LE(left->right, right->left);
    for (const Listed* upper : {&upperLeft, &upperRight})
        for (const Listed* lower : {&lowerLeft, &lowerRight})
            EXPECT_LE(upper->bottom, lower->top);
}

TEST_F(CountFrame, DialogRefusesAnEmptyFloorFirstAndAFloorOutsideTheSyntax) {
    CountFrameData data = frameData();
    data.outline = {{100, 100, 0}, {200, 100, 0}, {200, 200, 0}};
    bool update = false;
    // The first OK has no floor and gets the empty-floor box. "B1-3" then gets the syntax box.
    // "B1-B2" is accepted, together with 268 and the anchor (150, 0).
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
