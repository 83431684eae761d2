// The room data of a drawing: the frames with their floors, the room-number lines with a room in
// each, and a row per number under the frame that holds its room.

#include "RoomsFixture.h"

#include "app/rooms/CRoomData.h"
#include "app/rooms/RoomTags.h"
#include "app/sheets/TKFrameData.h"

#include "toolkit/CXData.h"
#include "toolkit/KQT.h"

namespace {

class RoomDataTest : public RoomsTest {
protected:
    // Picks the first room by its handle, gives each further room through at(), and ends with E.
    // The new line is the last one lines() returns.
    cad::ObjectId lineThrough(const std::vector<cad::ObjectId>& rooms) {
        std::string script = "#" + rooms.front().handle().text() + "\n";
        for (std::size_t i = 1; i < rooms.size(); ++i)
            script += at(rooms[i]);
        run(&CRoomNumLine::NewLine, script + "E\n");
        return lines().back();
    }
};

std::vector<std::string> rowTexts(const RoomFrameData& frame) {
    std::vector<std::string> texts;
    for (const RoomRowData& row : frame.rows)
        texts.push_back(row.num + " " + row.name + " " + row.values);
    return texts;
}

TEST_F(RoomDataTest, EachRoomIsARowOfTheFrameThatHoldsIt) {
    const cad::ObjectId fifth = frame("5F", {0, 0, 0});
    const cad::ObjectId sixth = frame("6F", {20000, 0, 0});
    const cad::ObjectId broken = frame("7F", {40000, 0, 0});
    // Rewriting the third frame's data this way keeps the frame in the result, but with an empty
    // floor, no lines and no rows.
    CXData::SetXData(broken, kFrameDataTag, cad::StringArray{"7F", "ROOMFRAME"});
    const cad::ObjectId r101 = roomText("101", {1000, 1000, 0});
    const cad::ObjectId r102 = roomText("102", {2000, 1000, 0});
    const cad::ObjectId inside = lineThrough({r101, r102});
    // Across two floors, from a room above the fifth floor's frame that goes with the line's first
    // room a frame holds.
    const cad::ObjectId across =
        lineThrough({roomText("100", {5000, 8000, 0}), roomText("103", {9000, 1000, 0}),
                     roomText("201", {21000, 1000, 0})});
    // This line lies above every frame, so its rooms join no frame's rows. It still counts among
    // the three lineIds.
    lineThrough({roomText("X1", {0, 20000, 0}), roomText("X2", {1000, 20000, 0})});
    // 101's point counts become its row's values. Erasing 102 leaves number 2 with an empty name
    // and empty values, shown as "2  ".
    CXData::SetXData(r101, kRoomValuesTag, "2;1;0;");
    KQT::DelObj(r102);

    CRoomData data;
    data.Gather();
    ASSERT_EQ(data.frames.size(), 3u);
    EXPECT_EQ(data.frames[0].frame, fifth);
    EXPECT_EQ(data.frames[0].floor, "5F");
    // across is listed under both frames it reaches.
    EXPECT_EQ(data.frames[0].lines, (cad::ObjectIdArray{inside, across}));
    EXPECT_EQ(rowTexts(data.frames[0]),
              (std::vector<std::string>{"1 101 2;1;0;", "2  ", "1 100 ", "2 103 "}));
    EXPECT_EQ(data.frames[0].rows[0].text, r101);
    EXPECT_EQ(data.frames[1].frame, sixth);
    EXPECT_EQ(data.frames[1].lines, (cad::ObjectIdArray{across}));
    // Numbers count along the line, not per frame. 201 is the across line's third room and keeps
    // number 3 under the sixth floor.
    EXPECT_EQ(rowTexts(data.frames[1]), (std::vector<std::string>{"3 201 "}));
    EXPECT_EQ(data.frames[2].floor, "");
    EXPECT_TRUE(data.frames[2].lines.empty());
    EXPECT_TRUE(data.frames[2].rows.empty());
    EXPECT_EQ(data.lineIds.size(), 3u);
}

// Dropping the last room handle leaves two numbers but one room. The second number still gives a
// row, with an empty name and a null text.
TEST_F(RoomDataTest, NumbersBeyondTheRoomListGiveRowsWithoutRoom) {
    frame("5F", {0, 0, 0});
    const cad::ObjectId line =
        lineThrough({roomText("101", {1000, 1000, 0}), roomText("102", {2000, 1000, 0})});
    cad::StringArray texts;
    CXData::GetXData(line, kRoomTextsTag, texts);
    texts.pop_back();
    CXData::SetXData(line, kRoomTextsTag, texts);
    CRoomData data;
    data.Gather();
    ASSERT_EQ(data.frames.size(), 1u);
    EXPECT_EQ(rowTexts(data.frames[0]), (std::vector<std::string>{"1 101 ", "2  "}));
    EXPECT_TRUE(data.frames[0].rows[1].text.isNull());
}

// A point on an edge counts as inside. A two-point outline holds nothing, even a point on its
// segment.
TEST(RoomDataInside, PointsInsideOrOnTheOutline) {
    const cad::Point3dArray square{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    const struct {
        geom::Point3d point;
        cad::Point3dArray outline;
        bool inside;
    } cases[] = {
        {{5, 5, 0}, square, true},
        {{10, 5, 0}, square, true},
        {{11, 5, 0}, square, false},
        {{5, -1, 0}, square, false},
        {{5, 0, 0}, {{0, 0, 0}, {10, 0, 0}}, false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(CRoomData::IsInside(test.point, test.outline), test.inside)
            << test.point.x << "," << test.point.y << " of " << test.outline.size();
}

} // namespace
