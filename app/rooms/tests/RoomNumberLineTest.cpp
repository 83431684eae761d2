// Room-number lines: which room texts a line runs through after each operation, the numbers 1 to n
// at its vertices in one group with the line, old numbers and groups erased, and only the line's
// own numbers erased.

#include "DrawingChecks.h"
#include "RoomsFixture.h"

#include "app/rooms/RoomTags.h"

#include "toolkit/CXData.h"
#include "toolkit/KQT.h"

#include "testing/Drawing.h"

#include "cad/ObjectPtr.h"
#include "cad/data/GroupDictionary.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Text.h"
#include "geom/Matrix3d.h"

#include <functional>
#include <map>

namespace {

using Texts = std::map<std::string, cad::ObjectId>;

// The point at `share` of the way from vertex i of the line to vertex i + 1.
std::string along(cad::ObjectId line, std::size_t i, double share) {
    // A line that fails to open gives no points, and points.at then throws, which fails the test.
    const cad::Point3dArray points = [&] {
        cad::Point3dArray found;
        const cad::ObjectPtr<cad::Polyline> opened(line, cad::OpenMode::ForRead);
        for (unsigned k = 0; opened && k < opened->numVerts(); ++k)
            opened->getPointAt(k, found.emplace_back());
        return found;
    }();
    const geom::Point3d& a = points.at(i);
    const geom::Point3d& b = points.at(i + 1);
    // Gives the point as typed at a prompt. Share 0.2 from (0,0) to (1000,0) yields
    // "200.000000,0.000000".
    return std::to_string(a.x + share * (b.x - a.x)) + "," + std::to_string(a.y + share * (b.y - a.y)) + "\n";
}

std::string pick(cad::ObjectId id) {
    return "#" + id.handle().text() + "\n";
}

// The line followed by its number texts: what its group holds.
cad::ObjectIdArray lineAndNumbers(cad::ObjectId line) {
    cad::StringArray handles;
    CXData::GetXData(line, kRoomNumbersTag, handles);
    cad::ObjectIdArray ids{line};
    for (const std::string& handle : handles)
        ids.push_back(KQT::HandleToObjectId(handle));
    return ids;
}

// The numbers a line through n rooms must show.
std::vector<std::string> oneTo(std::size_t n) {
    std::vector<std::string> texts;
    for (std::size_t i = 1; i <= n; ++i)
        texts.push_back(std::to_string(i));
    return texts;
}

class RoomNumberLineTest : public RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        // 101 to 103 lie in a row 1000 apart on the x axis; 104 lies 1000 above, between 102 and
        // 103.
        texts = {{"101", roomText("101", {0, 0, 0})},
                 {"102", roomText("102", {1000, 0, 0})},
                 {"103", roomText("103", {2000, 0, 0})},
                 {"104", roomText("104", {1500, 1000, 0})}};
    }

    // A new line through the room texts, picked in order.
    cad::ObjectId lineThrough(const std::vector<std::string>& names) {
        std::string script = pick(texts.at(names.front()));
        for (std::size_t i = 1; i < names.size(); ++i)
            script += at(texts.at(names[i]));
        // Counting before and after confirms exactly one line was added, so back() is the new one.
        const std::size_t before = lines().size();
        run(&CRoomNumLine::NewLine, script + "E\n");
        EXPECT_EQ(lines().size(), before + 1);
        return lines().back();
    }

    Texts texts;
};

TEST_F(RoomNumberLineTest, OperationsKeepRoomsInLineOrderAndNumberThemOneToN) {
    const struct {
        const char* what;
        std::vector<std::string> made; // the line before the operation; none when empty
        void (CRoomNumLine::*operation)();
        std::function<std::string(const Texts&, cad::ObjectId)> script;
        std::vector<std::string> rooms; // after; empty: no line left
    } cases[] = {
        {"two picks make the line",
         {},
         &CRoomNumLine::NewLine,
         [](const Texts& t, cad::ObjectId) { return pick(t.at("101")) + at(t.at("102")) + "E\n"; },
         {"101", "102"}},
        {"Enter and a pick beside every text ask again; cancel ends",
         {},
         &CRoomNumLine::NewLine,
         [](const Texts& t, cad::ObjectId) {
             // An empty Enter and a pick at 500,3000, away from every text, each leave NewLine
             // asking again. Cancel then keeps the three rooms picked so far.
             return pick(t.at("101")) + "\n500,3000\n" + at(t.at("102")) + "\n" + at(t.at("103")) +
                    "*cancel*\n";
         },
         {"101", "102", "103"}},
        {"extending near the start puts the texts in front",
         {"101", "102"},
         &CRoomNumLine::ExtendLine,
         [](const Texts& t, cad::ObjectId line) {
             // 0.2 along segment 0 is near the start, so the new rooms go in front in reverse pick
             // order: 104, 103, then 101 and 102.
             return along(line, 0, 0.2) + at(t.at("103")) + at(t.at("104")) + "E\n";
         },
         {"104", "103", "101", "102"}},
        {"extending near the end appends",
         {"101", "102"},
         &CRoomNumLine::ExtendLine,
         [](const Texts& t, cad::ObjectId line) { return along(line, 0, 0.8) + at(t.at("103")) + "E\n"; },
         {"101", "102", "103"}},
        {"a text added in segment 0 follows vertex 0",
         {"101", "102", "103"},
         &CRoomNumLine::AddText,
         [](const Texts& t, cad::ObjectId line) { return along(line, 0, 0.5) + pick(t.at("104")); },
         {"101", "104", "102", "103"}},
        {"the vertex nearest the pick is deleted",
         {"101", "102", "103"},
         &CRoomNumLine::DeletePoint,
         [](const Texts&, cad::ObjectId line) { return along(line, 1, 0.3); },
         {"101", "103"}},
        {"deleting from two vertices erases the line",
         {"101", "102"},
         &CRoomNumLine::DeletePoint,
         [](const Texts&, cad::ObjectId line) { return along(line, 0, 0.1); },
         {}},
        {"a missed line pick ends the operation",
         {"101", "102"},
         &CRoomNumLine::AddText,
         [](const Texts& t, cad::ObjectId) { return "500,3000\n" + pick(t.at("104")); },
         {"101", "102"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // Each case runs between its own SetUp and TearDown calls, around its own line and
        // operation.
        SetUp();
        const cad::ObjectId line = test.made.empty() ? cad::ObjectId() : lineThrough(test.made);
        run(test.operation, test.script(texts, line));
        const std::vector<cad::ObjectId> found = lines();
        // An empty rooms list means the operation erased the line. Its numbers and its group must
        // be gone too.
        if (test.rooms.empty()) {
            EXPECT_TRUE(found.empty());
            EXPECT_EQ(numberTexts(), 0);
            EXPECT_TRUE(testsupport::drawingGroups().empty());
        } else {
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(rooms(found[0]), test.rooms);
            // Every operation leaves numbers 1 to n in vertex order. Exactly n number texts must
            // exist, so no earlier number survives.
            EXPECT_EQ(numbers(found[0]), oneTo(test.rooms.size()));
            EXPECT_EQ(numberTexts(), static_cast<int>(test.rooms.size()));
            // The drawing's only group is the line followed by the numbers its tag lists.
            EXPECT_EQ(testsupport::drawingGroups(),
                      std::vector<cad::ObjectIdArray>{lineAndNumbers(found[0])});
        }
        TearDown();
    }
}

// Extend appends 103, giving 101, 102, 103. Add puts 104 after 101. Delete then picks 0.3 along
// segment 1, now running from 104 to 102, so 104's vertex goes.
TEST_F(RoomNumberLineTest, FourRenumberingsLeaveTheLineInOneGroup) {
    const cad::ObjectId line = lineThrough({"101", "102"});
    run(&CRoomNumLine::ExtendLine, along(line, 0, 0.8) + at(texts.at("103")) + "E\n");
    run(&CRoomNumLine::AddText, along(line, 0, 0.5) + pick(texts.at("104")));
    run(&CRoomNumLine::DeletePoint, along(line, 1, 0.3));
    EXPECT_EQ(rooms(line), (std::vector<std::string>{"101", "102", "103"}));
    EXPECT_EQ(cad::groupsOf(line).size(), 1u);
    EXPECT_EQ(testsupport::drawingGroups(), std::vector<cad::ObjectIdArray>{lineAndNumbers(line)});
    // The audit runs only where ezdxf is present; an empty result means it found nothing.
    if (testsupport::hasEzdxf()) {
        EXPECT_EQ(testsupport::dxfAuditFindings(), "");
    }
}

TEST_F(RoomNumberLineTest, NumbersTakeHeightColourAndLayerFromTheSettings) {
    testsupport::addLayer(db(), {"ROOMNUM"});
    CRoomNumStyle style;
    style.HEIGHT = "250";
    style.col = "3";
    style.layer = "ROOMNUM";
    style.style = "黑体";
    // Save stores the settings the worker reads when it makes the line. The style setting must
    // leave the numbers on no style or on the database's current one.
    style.Save();
    const cad::ObjectId line = lineThrough({"101", "102"});
    cad::StringArray handles;
    CXData::GetXData(line, kRoomNumbersTag, handles);
    ASSERT_EQ(handles.size(), 2u);
    for (const std::string& handle : handles) {
        const cad::ObjectPtr<cad::Text> number(KQT::HandleToObjectId(handle), cad::OpenMode::ForRead);
        ASSERT_TRUE(number);
        EXPECT_DOUBLE_EQ(number->height(), 250);
        EXPECT_EQ(number->colorIndex(), 3);
        EXPECT_EQ(number->layer(), "ROOMNUM");
        EXPECT_TRUE(number->textStyle().isNull() || number->textStyle() == db().textstyle());
    }
    // The line itself also takes the layer setting when it is made.
    EXPECT_EQ(cad::ObjectPtr<cad::Polyline>(line, cad::OpenMode::ForRead)->layer(), "ROOMNUM");
}

TEST_F(RoomNumberLineTest, RenumberingErasesNoNumbersOfAnotherLineItLists) {
    const cad::ObjectId own = lineThrough({"101", "102"});
    const cad::ObjectId other = lineThrough({"103", "104"});
    cad::StringArray foreign;
    CXData::GetXData(other, kRoomNumbersTag, foreign);
    // Points the line's number and circle tags at the other line's texts. Renumber must leave
    // those texts numbered 1 and 2.
    CXData::SetXData(own, kRoomNumbersTag, foreign);
    CXData::SetXData(own, kRoomCirclesTag, foreign);
    CRoomNumLine worker;
    worker.m_line = own;
    worker.Renumber();
    testsupport::expectResourcesBalanced();
    EXPECT_EQ(numbers(other), oneTo(2));
    EXPECT_EQ(numbers(own), oneTo(2));
}

TEST_F(RoomNumberLineTest, ATextAddedToACopiedLineLeavesTheOriginalsNumbers) {
    const cad::ObjectId original = lineThrough({"101", "102", "103"});
    const cad::ObjectId copy = KQT::CopyEnt(original);
    ASSERT_FALSE(copy.isNull());
    {
        cad::ObjectPtr<cad::Polyline> moved(copy, cad::OpenMode::ForWrite);
        ASSERT_TRUE(moved);
        // The copy is moved 3000 up, so the pick along its segment 0 cannot reach the original.
        moved->transformBy(geom::Matrix3d::translation({0, 3000, 0}));
    }
    const cad::ObjectId extra = roomText("105", {500, 5000, 0});
    run(&CRoomNumLine::AddText, along(copy, 0, 0.5) + pick(extra));
    // The original must keep numbers 1 to 3 while the copy is renumbered 1 to 4.
    EXPECT_EQ(numbers(original), oneTo(3));
    EXPECT_EQ(rooms(copy), (std::vector<std::string>{"101", "105", "102", "103"}));
    EXPECT_EQ(numbers(copy), oneTo(4));
}

TEST_F(RoomNumberLineTest, TheExtendingToleranceIsAFifthOfTheFirstNumbersHeight) {
    const cad::ObjectId line = lineThrough({"101", "102"});
    // The line's own numbers give 20, a fifth of the default height of 100.
    EXPECT_DOUBLE_EQ(CRoomNumLine::TextTolerance(line), 20);
    // A numbers tag naming handle FFFFF gives 5, and so does also emptying the texts tag.
    CXData::SetXData(line, kRoomNumbersTag, cad::StringArray{"FFFFF"});
    EXPECT_DOUBLE_EQ(CRoomNumLine::TextTolerance(line), 5);
    CXData::SetXData(line, kRoomTextsTag, cad::StringArray{});
    EXPECT_DOUBLE_EQ(CRoomNumLine::TextTolerance(line), 5);
}

} // namespace
