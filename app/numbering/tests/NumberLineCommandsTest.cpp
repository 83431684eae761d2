// The number-line commands: which objects become vertices, where each vertex lies and what its
// record holds, for lines drawn by picks, selections and rectangles and for their vertex edits.

#include "NumberingFixture.h"

#include "app/numbering/CNumLineDraw.h"

#include "config/DbBase.h"
#include "toolkit/CXData.h"

#include "testing/GeomMatchers.h"
#include "testing/Input.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "hostapp/selection/SelectionSets.h"
#include "hostapp/session/CommandStack.h"
#include "shared/CommandLine.h"

#include <cmath>

namespace {

using testsupport::IsNear;

// The object's stop typed as a point answer.
std::string at(cad::ObjectId object) {
    // std::to_string prints six decimals and the answer leaves out z, so a stop at (50, 43.3) is
    // typed as "50.000000,43.300000". This answers a point prompt at the object's stop rather than
    // picking the object.
    const geom::Point3d stop = CNumLineDraw::StopOf(object);
    return std::to_string(stop.x) + "," + std::to_string(stop.y) + "\n";
}

// Keeps the records' order, so one EXPECT_EQ compares the whole sequence of rooms along a line.
std::vector<std::string> rooms(const std::vector<FNUMdata>& records) {
    std::vector<std::string> found;
    for (const FNUMdata& record : records)
        found.push_back(record.room);
    return found;
}

// Room texts and blocks are laid 1000 apart along x and taken in that order. A block ahead of any
// room text gets "##房间". Each later block repeats the number of the nearest room text before it.
// In case one, B,101,B,B gives ##房间,101,101,101.
TEST_F(NumberingTest, BlocksPickedOneByOneTakeTheRoomOfTheLastRoomTextBeforeThem) {
    const struct {
        std::vector<std::string> objects; // a room text's number, or "B" for a block
        std::vector<std::string> rooms;
    } cases[] = {
        {{"B", "101", "B", "B"}, {"##房间", "101", "101", "101"}},
        {{"101", "B", "102", "B"}, {"101", "101", "102", "102"}},
    };
    for (const auto& test : cases) {
        // Each case reruns the fixture's SetUp and TearDown inside the body, because numberLines()
        // must find exactly this case's one line.
        SetUp();
        std::vector<cad::ObjectId> objects;
        std::string script;
        for (std::size_t i = 0; i < test.objects.size(); ++i) {
            const geom::Point3d where{1000.0 * static_cast<double>(i), 0, 0};
            objects.push_back(test.objects[i] == "B" ? reference("SK-1", where)
                                                     : roomText(test.objects[i], where));
            // Only the first object is answered by a pick followed by its own newline; the rest
            // are point answers at their stops. The final "\n" added by run ends the chain.
            script += i == 0 ? pick(objects.back()) + "\n" : at(objects.back());
        }
        run("kqdrawFB", script + "\n");
        const std::vector<cad::ObjectId> lines = numberLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(rooms(records(lines[0])), test.rooms);
        // A line drawn by kqdrawFB carries the room flag "1". Lines drawn by kqdrawRect leave it
        // empty (see the rectangle test).
        EXPECT_EQ(CXData::GetXData(lines[0], kRoomNumberLineFlag), "1");
        const std::vector<geom::Point3d> stops = vertices(lines[0]);
        // There is one vertex per object, in the order taken, and each vertex sits at that
        // object's stop.
        ASSERT_EQ(stops.size(), objects.size());
        for (std::size_t i = 0; i < objects.size(); ++i)
            EXPECT_THAT(stops[i], IsNear(CNumLineDraw::StopOf(objects[i]))) << i;
        TearDown();
    }
}

// A room text records block and counting name "Z_KQROOM". A configured block records its own name
// and the counting name from the store ("摄像机" for CAM#2). Both records share the floor, room,
// layer and zone checked below.
TEST_F(NumberingTest, RecordsOfRoomTextsAndBlocks) {
    const cad::ObjectId text = roomText("101", {0, 0, 0});
    reference("CAM#2", {1000, 0, 0});
    // A point on the block's outline: the middle of the rectangle it draws holds nothing to find.
    run("kqdrawFB", pick(text) + "\n1000,25\n");
    const std::vector<FNUMdata> found = records(numberLines().at(0));
    ASSERT_EQ(found.size(), 2u);
    const struct {
        const FNUMdata& record;
        const char* blkname;
        const char* countname;
    } cases[] = {{found[0], "Z_KQROOM", "Z_KQROOM"}, {found[1], "CAM#2", "摄像机"}};
    for (const auto& test : cases) {
        EXPECT_EQ(test.record.floor, "##F");
        EXPECT_EQ(test.record.room, "101");
        EXPECT_EQ(test.record.blkname, test.blkname);
        EXPECT_EQ(test.record.countname, test.countname);
        EXPECT_EQ(test.record.layer, "0");
        EXPECT_EQ(test.record.zone, "A区");
    }
}

// Ending the chain after a single room text leaves no number line in the drawing.
TEST_F(NumberingTest, ARoomLineOfOneRoomTextCreatesNoLine) {
    const cad::ObjectId text = roomText("101", {0, 0, 0});
    run("kqdrawRoom", pick(text) + "\n\n");
    EXPECT_TRUE(numberLines().empty());
}

// Whether the first answer is a cancel or an empty selection, the command ends there. The room
// text and block answers that follow never turn into vertices, and no line appears.
TEST_F(NumberingTest, AChainWhoseFirstPickYieldsNothingEndsWithoutAVertexAtTheOrigin) {
    const struct {
        const char* command;
        const char* first; // the answer to the first pick or selection
    } cases[] = {{"kqdrawRoom", "*cancel*\n"}, {"kqdrawFCB", "\n"}, {"kqdrawFB", "*cancel*\n"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.command);
        SetUp();
        const cad::ObjectId text = roomText("101", {1000, 0, 0});
        const cad::ObjectId block = reference("SK-1", {2000, 0, 0});
        // What a user would go on with: a room text and a block, by a point and by a selection.
        run(test.command, test.first + at(text) + pick(block) + "\n\n\n");
        EXPECT_TRUE(numberLines().empty());
        TearDown();
    }
}

// The three lines (0,0)-(100,0), (0,0)-(0,60) and (100,0)-(0,60) are picked one by one, and the
// empty answer ends the group. They become a single block named "KQTM…" with one stop. The SK-1
// reference then gives the second vertex.
TEST_F(NumberingTest, ObjectsSelectedTogetherBecomeOneTemporaryBlockAndOneStop) {
    const cad::ObjectId a = testsupport::addEntity(db(), new cad::Line({0, 0, 0}, {100, 0, 0}));
    const cad::ObjectId b = testsupport::addEntity(db(), new cad::Line({0, 0, 0}, {0, 60, 0}));
    const cad::ObjectId c = testsupport::addEntity(db(), new cad::Line({100, 0, 0}, {0, 60, 0}));
    const cad::ObjectId block = reference("SK-1", {1000, 0, 0});
    run("kqdrawFCB", pick(a) + "\n" + pick(b) + "\n" + pick(c) + "\n\n" + pick(block) + "\n\n\n");
    const std::vector<cad::ObjectId> lines = numberLines();
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<geom::Point3d> stops = vertices(lines[0]);
    ASSERT_EQ(stops.size(), 2u);
    // (50, 30) is the middle of the group's extents (0 to 100 by 0 to 60), not the triangle's
    // centroid (33.3, 20).
    EXPECT_THAT(stops[0], IsNear({50, 30, 0}));
    const std::vector<FNUMdata> found = records(lines[0]);
    EXPECT_TRUE(found.at(0).blkname.starts_with("KQTM")) << found.at(0).blkname;
    EXPECT_EQ(found.at(1).blkname, "SK-1");
    EXPECT_EQ(rooms(found), (std::vector<std::string>{"##房间", "##房间"}));
    // After the command the first line can no longer be opened for read. The loose lines left the
    // drawing when they became the block.
    EXPECT_FALSE(cad::ObjectPtr<cad::Entity>(a, cad::OpenMode::ForRead)) << "the lines went into the block";
}

// For the window 0,0 to 1000,1000, both corner orders take only SK-1 at (100,100) and CAM#2 at
// (500,500), in that order. LOOSE at (300,300) is left out, and so is SK-1 at (1000,500), which
// sits on the window's edge.
TEST_F(NumberingTest, TheRectangleTakesTheConfiguredBlocksStrictlyInsideWhicheverCornerComesFirst) {
    const struct {
        const char* first;
        const char* second;
    } cases[] = {{"0,0", "1000,1000"}, {"1000,1000", "0,0"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.first);
        SetUp();
        const cad::ObjectId socket = reference("SK-1", {100, 100, 0});
        reference("LOOSE", {300, 300, 0});
        const cad::ObjectId camera = reference("CAM#2", {500, 500, 0});
        reference("SK-1", {1000, 500, 0});
        run("kqdrawRect", std::string(test.first) + "\n" + test.second + "\n");
        const std::vector<cad::ObjectId> lines = numberLines();
        ASSERT_EQ(lines.size(), 1u);
        const std::vector<geom::Point3d> stops = vertices(lines[0]);
        ASSERT_EQ(stops.size(), 2u);
        EXPECT_THAT(stops[0], IsNear(CNumLineDraw::StopOf(socket)));
        EXPECT_THAT(stops[1], IsNear(CNumLineDraw::StopOf(camera)));
        const std::vector<FNUMdata> found = records(lines[0]);
        EXPECT_EQ(found.at(0).countname, "插座");
        EXPECT_EQ(found.at(1).countname, "摄像机");
        // The text height expected is 0.5 × 86.6 = 43.3.
        EXPECT_NEAR(FNUMLineData().GetTextHeight(lines[0]), 0.5 * 86.6, 1e-9);
        // Unlike kqdrawFB and kqdrawFBE, the rectangle command leaves the room flag empty.
        EXPECT_EQ(CXData::GetXData(lines[0], kRoomNumberLineFlag), "");
        TearDown();
    }
}

// The window from -100,-100 to 3000,1000 takes all three blocks, and the empty answer ends the
// selection. "ok" in the count filter gives a line of three vertices starting at the first block.
// "cancel" leaves no line.
TEST_F(NumberingTest, BlocksSelectedAtOnceGoThroughTheCountFilter) {
    const struct {
        const char* answer; // to the count filter
        std::size_t vertices;
    } cases[] = {{"@dlg ok click", 3}, {"@dlg cancel click", 0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.answer);
        SetUp();
        const cad::ObjectId first = reference("SK-1", {0, 0, 0});
        reference("CAM#2", {1000, 0, 0});
        reference("SK-1", {2000, 0, 0});
        run("kqdrawFBE", "W\n-100,-100\n3000,1000\n\n" + std::string(test.answer) + "\n");
        const std::vector<cad::ObjectId> lines = numberLines();
        ASSERT_EQ(lines.size(), test.vertices ? 1u : 0u);
        if (test.vertices) {
            EXPECT_EQ(vertices(lines[0]).size(), test.vertices);
            EXPECT_THAT(vertices(lines[0])[0], IsNear(CNumLineDraw::StopOf(first)));
            EXPECT_EQ(CXData::GetXData(lines[0], kRoomNumberLineFlag), "1");
            EXPECT_NEAR(FNUMLineData().GetTextHeight(lines[0]), 0.5 * 86.6, 1e-9);
        }
        TearDown();
    }
}

// The counting name of SK-1 is emptied in the store first. The drawn record then falls back to
// "SK-1", and the store is filled with that name as well.
TEST_F(NumberingTest, AnEmptyCountingNameBecomesTheBlockNameInTheRecordAndTheStore) {
    DbBase::instance()->GetCountBLKdata("SK-1")->BLNAME.clear();
    reference("SK-1", {100, 100, 0});
    reference("SK-1", {500, 100, 0});
    run("kqdrawRect", "0,0\n1000,1000\n");
    EXPECT_EQ(records(numberLines().at(0)).at(0).countname, "SK-1");
    EXPECT_EQ(DbBase::instance()->GetCountBLKdata("SK-1")->BLNAME, "SK-1");
}

// A line through SK-1 references at x 0, 1000 and 2000 (stops at x + 50, y 43.3).
class NumberLineEdits : public NumberingTest {
protected:
    // Every test of this fixture starts with one line of three vertices. The window is wide enough
    // to take all three references.
    void SetUp() override {
        NumberingTest::SetUp();
        for (double x : {0.0, 1000.0, 2000.0})
            reference("SK-1", {x, 0, 0});
        run("kqdrawRect", "-100,-100\n3000,1000\n");
        ASSERT_EQ(numberLines().size(), 1u);
        m_line = numberLines().front();
    }
    cad::ObjectId m_line;
};

// 1800 lies on the second segment, which runs from x 1050 to 2050. CAM#2 goes in at index 2,
// between those vertices, even though the nearest vertex is the third. Records and vertices stay
// aligned, and record 2 holds CAM#2.
TEST_F(NumberLineEdits, AddingNearTheMiddleOfTheSecondSegmentInsertsBetweenItsVertices) {
    const cad::ObjectId added = reference("CAM#2", {1500, 500, 0});
    // Nearer to the third vertex than to the second.
    run("kqdrawFadd", "1800,43.3\n" + at(added));
    const std::vector<geom::Point3d> stops = vertices(m_line);
    ASSERT_EQ(stops.size(), 4u);
    EXPECT_THAT(stops[2], IsNear(CNumLineDraw::StopOf(added)));
    EXPECT_EQ(records(m_line).at(2).blkname, "CAM#2");
}

// 1900 is nearest the third stop, at 2050, which removes that vertex and its record. 60 is nearest
// the first stop, at 50. Deleting from a line of two removes the whole line, whether through
// kqdrawFdel or kqdrawRdel.
TEST_F(NumberLineEdits, DeletingRemovesTheNearestVertexAndALineOfTwoGoesWhole) {
    run("kqdrawFdel", "1900,43.3\n");
    EXPECT_EQ(vertices(m_line).size(), 2u);
    EXPECT_EQ(records(m_line).size(), 2u);
    run("kqdrawRdel", "60,43.3\n");
    EXPECT_TRUE(numberLines().empty());
}

// ExtendLine is called directly, so its answers are fed beforehand. The room form appends room
// text 201 as a "Z_KQROOM" record. The block form then appends CAM#2 at its stop, and its record's
// room is "#F".
TEST_F(NumberLineEdits, ExtendingAppendsRoomTextsAndBlocksWithTheRoomTextOfAppendedPoints) {
    const cad::ObjectId text = roomText("201", {3000, 0, 0});
    const cad::ObjectId block = reference("CAM#2", {4000, 0, 0});
    testsupport::feed(at(text) + "\n");
    CNumLineDraw().ExtendLine(m_line, true);
    testsupport::feed(at(block) + "\n");
    CNumLineDraw().ExtendLine(m_line, false);
    // Balance is checked after both extensions, not after each one.
    testsupport::expectResourcesBalanced();
    const std::vector<FNUMdata> found = records(m_line);
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[3].room, "201");
    EXPECT_EQ(found[3].blkname, "Z_KQROOM");
    EXPECT_EQ(found[4].room, "#F");
    EXPECT_THAT(vertices(m_line).at(4), IsNear(CNumLineDraw::StopOf(block)));
}

// The room text is picked first, then points near the first and third stops, and "\n\n" ends the
// command. Only those two records take "301"; the middle one keeps "##房间". The command line echoes
// the chosen name.
TEST_F(NumberLineEdits, RenamingSetsTheRoomOfEachVertexPicked) {
    const cad::ObjectId text = roomText("301", {0, 1000, 0});
    run("kqdrawCR", pick(text) + "\n60,43.3\n1900,43.3\n\n");
    EXPECT_EQ(rooms(records(m_line)), (std::vector<std::string>{"301", "##房间", "301"}));
    EXPECT_NE(shared::CommandLine::instance().transcript().find("\n你选择的房间名称为：301"),
              std::string::npos);
}

// The pick-first set is filtered to number lines. Only when exactly one line is left is it
// extended without the "请选择统计线" prompt. Two number lines, only a plain line, or nothing all bring
// the prompt. The plain line is filtered out for kqdrawFycE, so m_line alone remains.
TEST_F(NumberLineEdits, TheOneNumberLinePreselectedIsExtendedWithoutAskingOtherwiseTheLineIsAsked) {
    loadVossik();
    const cad::ObjectId block = reference("CAM#2", {4000, 0, 0});
    const cad::ObjectId text = roomText("201", {3000, 0, 0});
    FNUMLineData other;
    cad::Point3dArray points{{0, 5000, 0}, {100, 5000, 0}};
    // A second number line, drawn at y 5000, so that two number lines can be preselected at once.
    ASSERT_EQ(other.drawNUM(points, 2.5), 1);
    const cad::ObjectId plain = testsupport::addEntity(db(), new cad::Line({0, -3000, 0}, {100, -3000, 0}));
    const std::string window = "W\n3900,-100\n4300,200\n\n";
    const struct {
        const char* command;
        cad::ObjectIdArray preselected;
        std::string script;
        bool asked;
        const char* appended; // the block name of the record appended to the line; "" for none
    } cases[] = {
        {"kqdrawFyc", {m_line}, at(block) + "\n", false, "CAM#2"},
        {"kqdrawFyc", {m_line, other.m_idLine}, pick(m_line) + "\n\n", true, ""},
        {"kqdrawRyc", {m_line}, at(text) + "\n", false, "Z_KQROOM"},
        {"kqdrawRyc", {plain}, "", true, ""},
        {"kqdrawFycE", {m_line, plain}, window, false, "CAM#2"},
        {"kqdrawFycE", {}, "", true, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.command);
        const std::size_t before = records(m_line).size();
        // The transcript is cleared per case, so the prompt search sees only this command. The
        // pick-first set is replaced before the worker reads it.
        shared::CommandLine::instance().clear();
        cad::SelectionSets::instance().setPickFirst(test.preselected);
        testsupport::feed(test.script);
        ASSERT_EQ(cad::CommandStack::instance().invoke(test.command), cad::Status::Ok);
        EXPECT_EQ(shared::CommandLine::instance().transcript().find("请选择统计线") != std::string::npos,
                  test.asked);
        const std::vector<FNUMdata> after = records(m_line);
        // An empty appended name means the case adds no record, so the count must stay as it was.
        if (*test.appended == '\0') {
            EXPECT_EQ(after.size(), before);
            continue;
        }
        ASSERT_EQ(after.size(), before + 1);
        EXPECT_EQ(after.back().blkname, test.appended);
    }
    // Resources must balance after all six invocations, including those that ended at the prompt.
    testsupport::expectResourcesBalanced();
}

} // namespace
