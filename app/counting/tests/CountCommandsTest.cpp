// The counting commands: frames drawn with KQCRECT and KQCUSE and edited, the building export qaz
// (its workbook read back with openpyxl), KQBLKSAME and KQBLKEXPORT.

#include "CountingFixture.h"

#include "app/counting/CBlkCount.h"
#include "app/counting/CountCommands.h"

#include "app/core/EntityTags.h"

#include "config/DbBase.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CXData.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQLayer.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "os/Files.h"
#include "shared/HostSettings.h"
#include "testing/Input.h"
#include "testing/PythonScript.h"
#include "testing/TempFolder.h"
#include "ui/MessageBox.h"

#include <string>
#include <vector>

namespace {

using testsupport::CountingHost;
using testsupport::kCameraBlock;
using testsupport::kSocketBlock;

// Fixture for the counting commands. Each test gets its own temporary output folder, and the host
// writes exported workbooks there.
class CountCommands : public CountingHost {
protected:
    void SetUp() override {
        CountingHost::SetUp();
        // This runs after the base set-up so that this test's folder replaces whatever output
        // folder the host had. The export test reads Book1.xlsx back from here.
        shared::HostSettings::instance().setOutputFolder(m_output.path());
    }

    // Ids of the polylines that carry the count-frame tag. Tests use this to find the frame a
    // command has just drawn.
    static cad::ObjectIdArray frames() {
        cad::ObjectIdArray ids;
        FSsget selection;
        selection.Getlinexss(kCountFrameTag, ids);
        return ids;
    }
    // Every entity matched by the "*" filter. It checks that a cancelled command left nothing, and
    // it clears the drawing between cases.
    static cad::ObjectIdArray modelSpace() {
        cad::ObjectIdArray ids;
        FSsget selection;
        selection.Getxss("*", "", ids);
        return ids;
    }
    // Text of the latest message box, or "" when no box was shown.
    static std::string lastMessage() {
        const auto& shown = ui::shownMessageBoxes();
        return shown.empty() ? std::string() : shown.back().text;
    }
    // A block of that name holding the entities, and a reference of it at the origin.
    static cad::ObjectId wrapper(const std::string& name, std::vector<cad::Entity*> entities) {
        const cad::ObjectId block = testsupport::addBlock(drawing(), name, std::move(entities));
        return testsupport::addEntity(drawing(), new cad::BlockReference({0, 0, 0}, block));
    }
    // Block table record looked up by name. The unwrap test uses it to nest socket references
    // inside new blocks.
    static cad::ObjectId definition(const std::string& name) {
        cad::ObjectId record;
        CKQBlk::GetRecid(name, record);
        return record;
    }

    // Owned by the fixture. It is handed to the host in SetUp and to runPython when the exported
    // workbook is read.
    testsupport::TempFolder m_output;
};

TEST_F(CountCommands, RectangleFrameTakesTheDialogsDataAndDrawsItsTable) {
    KQT::Zoom(geom::Point3d{-5000, -5000, 0}, geom::Point3d{5000, 5000, 0}, 1, false);
    placeReference(kSocketBlock, {100, 100, 0});
    // The two corners come first, then the dialog. 207 gives the building, 265 the floor and 206
    // the zone. 269 and 270 give the anchor as absolute coordinates, which Anchor() returns as
    // (2000, 800).
    run("KQCRECT", "1000,1000\n0,0\n@dlg 207 type 研发楼\n@dlg 265 type B1-B2\n@dlg 206 type 东区\n"
                   "@dlg 211 check 1\n@dlg 269 text 2000\n@dlg 270 text 800\n@dlg ok click\n");
    const cad::ObjectIdArray drawn = frames();
    ASSERT_EQ(drawn.size(), 1u);
    CountFrameData data;
    data.ReadFrom(drawn.front());
    EXPECT_EQ(data.building, "研发楼");
    EXPECT_EQ(data.floor, "B1-B2");
    EXPECT_EQ(data.zone, "东区");
    // With 211 checked, the frame reads back as down and not left.
    EXPECT_FALSE(data.left);
    EXPECT_TRUE(data.down);
    EXPECT_EQ(data.Anchor(), (geom::Point3d{2000, 800, 0}));
    // A rectangle frame stays on layer "0". The KQCUSE outline below goes on the outline layer
    // instead.
    EXPECT_EQ(KQLayer::GetlayerName(drawn.front()), "0");
    EXPECT_FALSE(tableEntities().empty());
    testsupport::expectResourcesBalanced();
}

TEST_F(CountCommands, CancelledFramesLeaveNothingBehind) {
    // Both commands are cancelled: KQCRECT after its two corners, KQCUSE after its first point.
    // Neither may leave anything in model space.
    run("KQCRECT", "0,0\n1000,1000\n*cancel*\n");
    run("KQCUSE", "0,0\n*cancel*\n");
    EXPECT_TRUE(modelSpace().empty());
    // KQCUSE collects points until an empty line closes the outline, and only then opens the
    // dialog.
    run("KQCUSE", "0,0\n1000,0\n1000,1000\n\n@dlg 207 type A\n@dlg 265 type 1\n@dlg ok click\n");
    const cad::ObjectIdArray drawn = frames();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(KQLayer::GetlayerName(drawn.front()), kCountOutlineLayer);
}

TEST_F(CountCommands, EditWithoutTableUpdateKeepsTheOldTable) {
    KQT::Zoom(geom::Point3d{-5000, -5000, 0}, geom::Point3d{5000, 5000, 0}, 1, false);
    const cad::ObjectId frame =
        addFrame({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}}, frameData());
    placeReference(kSocketBlock, {100, 100, 0});
    // KQCSHOW draws the table of the frame, which already exists; the ids taken next are the
    // baseline.
    run("KQCSHOW", "");
    const cad::ObjectIdArray before = tableEntities();
    placeReference(kCameraBlock, {300, 100, 0});
    // With 214 unchecked, the edit stores the new zone "2" under KQXCOUNTR but leaves the table's
    // entity ids unchanged, even though a camera was added.
    testsupport::feed("@dlg 214 check 0\n@dlg 206 type 2\n@dlg ok click\n");
    CBlkCount::EditFrame(frame);
    EXPECT_EQ(CXData::GetXData(frame, "KQXCOUNTR"), "2");
    EXPECT_EQ(tableEntities(), before);
    // Cancelled, nothing changes; with the update the table is drawn anew with the camera's row.
    testsupport::feed("@dlg 206 type 3\n*cancel*\n");
    CBlkCount::EditFrame(frame);
    EXPECT_EQ(CXData::GetXData(frame, "KQXCOUNTR"), "2");
    // This OK leaves 214 as the dialog starts it, so the table is redrawn.
    testsupport::feed("@dlg ok click\n");
    CBlkCount::EditFrame(frame);
    EXPECT_GT(tableEntities().size(), before.size());
}

TEST_F(CountCommands, ExportWritesARowPerFrameAndFloorSortedAsTexts) {
    if (!testsupport::hasPythonModule("openpyxl"))
        GTEST_SKIP() << "python3 with openpyxl is not installed; the independent check is skipped";
    KQT::Zoom(geom::Point3d{-5000, -5000, 0}, geom::Point3d{50000, 5000, 0}, 1, false);
    // A 1000-unit square starting at x. Frames placed 2000 apart never overlap, so each reference
    // falls in exactly one frame.
    const auto square = [](double x) {
        return std::vector<geom::Point3d>{{x, 0, 0}, {x + 1000, 0, 0}, {x + 1000, 1000, 0}, {x, 1000, 0}};
    };
    // The floor "1-3" expands into 1F, 2F and 3F. Each of those rows counts the socket once.
    addFrame(square(0), frameData("1-3"));
    placeReference(kSocketBlock, {100, 100, 0});
    addFrame(square(2000), frameData("10"));
    placeReference(kCameraBlock, {2100, 100, 0});
    // The same floor again: a row of its own.
    addFrame(square(4000), frameData("2"));
    placeReference(kSocketBlock, {4100, 100, 0});
    // Texts with quotes are kept as typed.
    CountFrameData quoted = frameData("1");
    quoted.building = "O'B";
    quoted.zone = "it's";
    addFrame(square(6000), quoted);
    run("qaz", "");
    // The export leaves no COUNTTTD.db at the installation root.
    EXPECT_FALSE(os::pathExists(testsupport::installation().root.file("COUNTTTD.db")));
    // Prints each sheet's title, then each of its rows as a Python tuple, so quotes inside cells
    // show up in the output.
    const testsupport::ScriptRun read = testsupport::runPython(m_output, R"(import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    print(sheet.title)
    for row in sheet.iter_rows(values_only=True):
        print(row)
)",
                                                               m_output.file("Book1.xlsx"));
    ASSERT_EQ(read.status, 0) << read.output;
    // Floors sort as texts: "10F" comes before "1F" because '0' sorts before 'F'. The "2" frame
    // and the 2 from "1-3" give two identical rows. The quoted frame holds no block, so it gets
    // zero counts.
    EXPECT_EQ(read.output, "统计表\n"
                           "('楼名', '楼层', '分区', '插座', '摄像机')\n"
                           "('A', '10F', 'Z', 0, 1)\n"
                           "('A', '1F', 'Z', 1, 0)\n"
                           "('A', '2F', 'Z', 1, 0)\n"
                           "('A', '2F', 'Z', 1, 0)\n"
                           "('A', '3F', 'Z', 1, 0)\n"
                           "(\"O'B\", '1F', \"it's\", 0, 0)\n");
}

// One KQBLKSAME case: the second reference's block and position, and the message expected.
struct SameCase {
    const char* what;
    const char* second;
    geom::Point3d at;
    const char* message;
};

TEST_F(CountCommands, SameBlocksAreEqualNamesNearerThanTheTolerance) {
    // The first reference is always a socket at (1000, 1000). A second socket 99.9 away counts as
    // a duplicate; one exactly 100 away does not, and neither does a camera on the same point.
    const SameCase cases[] = {
        {"99.9 apart", kSocketBlock, {1099.9, 1000, 0}, "找到这个图块有重复。"},
        {"100 apart", kSocketBlock, {1000, 1100, 0}, "没有找到重复图块。"},
        {"another block on it", kCameraBlock, {1000, 1000, 0}, "没有找到重复图块。"},
    };
    for (const SameCase& sameCase : cases) {
        SCOPED_TRACE(sameCase.what);
        // Clearing model space leaves each case with only its two references.
        KQT::DelObj(modelSpace());
        placeReference(kSocketBlock, {1000, 1000, 0});
        placeReference(sameCase.second, sameCase.at);
        run("KQBLKSAME", "\n");
        EXPECT_EQ(lastMessage(), sameCase.message);
    }
    KQT::DelObj(modelSpace());
    // With nothing in the drawing, the message reports that no block was found at all.
    run("KQBLKSAME", "");
    EXPECT_EQ(lastMessage(), "没有找到图块。");
}

TEST_F(CountCommands, ExportUnwrapsConfiguredBlocksHeldAloneSoTheyCount) {
    // Only the socket is configured, so only wrappers of the socket are candidates for unwrapping.
    configure({blockRecord("PDS", kSocketBlock, "1")});
    // The reference is deleted at once, so model space holds no loose socket. Only the wrappers
    // made below can produce one.
    KQT::DelObj(placeReference(kSocketBlock, {0, 0, 0}));
    // A wrapper of a wrapper of the socket, and a wrapper of a socket and a line.
    const cad::ObjectId inner = testsupport::addBlock(
        drawing(), "INNER", {new cad::BlockReference({100, 100, 0}, definition(kSocketBlock))});
    wrapper("OUTER", {new cad::BlockReference({0, 0, 0}, inner)});
    wrapper("MIXED", {new cad::BlockReference({300, 300, 0}, definition(kSocketBlock)),
                      new cad::Line({0, 0, 0}, {10, 0, 0})});
    run("KQBLKEXPORT", "");
    std::vector<std::string> names;
    for (const cad::ObjectId id : modelSpace())
        names.push_back(CKQBlk::GetBlkRefName(id));
    // OUTER's chain holds nothing but the socket, so it becomes a socket reference. MIXED also
    // holds a line and stays as it is.
    EXPECT_EQ(names, (std::vector<std::string>{"MIXED", kSocketBlock}));
}

} // namespace
