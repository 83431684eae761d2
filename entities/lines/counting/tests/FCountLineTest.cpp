// The counting line: section lengths along the line, item totals and look-ups, labels and their
// stacking, the drawing record in the current and the older format, and the settings.

#include "CountingFixture.h"

#include "entities/lines/counting/FCountLine.h"

#include "testing/TempFolder.h"

#include "cad/Database.h"
#include "cad/Filer.h"
#include "cad/HandleIds.h"
#include "cad/ObjectPtr.h"
#include "cad/graphics/GraphicsRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using cad::ObjectPtr;
using cad::OpenMode;
using geom::Point2d;
using testsupport::CountingDrawing;

// Each test gets a working drawing and settings file of its own.
class FCountLineTest : public CountingDrawing {};

// Vertices 0-1: 1000 long, 1-2: 2000, 2-3: 2000 (4 vertices).
const std::vector<Point2d> kRoute{{0, 0}, {1000, 0}, {1000, 2000}, {3000, 2000}};

// Each case makes a fresh line, stores one section with the stored length 7.5, and checks that
// Getdata answers the measured length and stores it in the line too.
TEST_F(FCountLineTest, MeasuresSectionsAlongTheLine) {
    struct Case {
        const char* name;
        int start, end;
        double bulge0; // bulge of the first segment
        double expected;
    };
    const Case cases[] = {
        {"a negative index keeps the stored length", -1, 2, 0, 7.5},
        {"a negative end index too", 1, -3, 0, 7.5},
        {"indices past the end are cut to the last vertex and ordered", 5, 2, 0, 2.0},
        {"reversed indices", 2, 0, 0, 3.0},
        {"one segment", 0, 1, 0, 1.0},
        {"a bulge is measured along its arc", 0, 1, 1.0, M_PI * 500 * 0.001},
    };
    for (const Case& c : cases) {
        std::unique_ptr<FCountLine> line(makeLine(kRoute));
        // A bulge of 0 leaves the segment straight, so only the last case bends.
        line->setBulgeAt(0, c.bulge0);
        FCountData data = line->data();
        data.records = records({"UTP"}, {section(c.start, c.end, 0, {"1"}, 7.5)});
        line->setData(data);
        const FCountData refreshed = line->Getdata();
        EXPECT_NEAR(refreshed.records[1].length, c.expected, 1e-9) << c.name;
        EXPECT_NEAR(line->data().records[1].length, c.expected, 1e-9) << c.name << " (stored)";
        // Measuring changes only the length; the indices stay as given, even when out of range.
        EXPECT_EQ(line->data().records[1].startIndex, c.start) << c.name;
    }
}

// Needs no drawing: only FCountData's look-ups are used.
TEST(FCountData, LooksUpLengthsQuantitiesAndTotals) {
    FCountData data;
    data.records =
        CountingDrawing::records({"UTP", "KBG20", "4芯光纤"},
                                 {CountingDrawing::section(0, 1, 0, {"2", "0", "1"}, 10.0, "桥架内"),
                                  CountingDrawing::section(1, 2, 1, {"abc", "3"}, 2.5, "桥架外1"),
                                  // A value past the header's items belongs to no item.
                                  CountingDrawing::section(2, 3, 2, {"1", "1", "1", "9"}, 1.0, "桥架内")});
    // The header is renamed so it matches none of the looked-up record names.
    data.records[0].name = "表头";

    // Of the two "桥架内" sections, lengths 10.0 and 1.0, the first answers.
    EXPECT_DOUBLE_EQ(data.getleng("桥架内"), 10.0);
    EXPECT_DOUBLE_EQ(data.getleng("桥架外1"), 2.5);
    EXPECT_DOUBLE_EQ(data.getleng("无"), 0);

    struct Num {
        const char* record;
        const char* item;
        int expected;
    };
    const Num nums[] = {
        {"桥架内", "UTP", 2},
        {"桥架内", "4芯光纤", 1},
        {"桥架外1", "UTP", 0}, // "abc" reads as 0
        {"桥架外1", "KBG20", 3},
        // Past the values of "桥架外1": no value there, and no other record of that name.
        {"桥架外1", "4芯光纤", 0},
        {"桥架内", "utp", 0}, // names match exactly
        {"无", "UTP", 0},
    };
    // A value is found at the item's index in the header; a value that is not a number reads as 0.
    for (const Num& n : nums)
        EXPECT_EQ(data.getnum(n.record, n.item), n.expected) << n.record << " " << n.item;

    // Starts with a stale 99, so gettjdata is seen to replace the array, not append to it.
    cad::DoubleArray totals{99};
    data.gettjdata({"4芯光纤", "UTP", "KBG25", "KBG20"}, totals);
    ASSERT_EQ(totals.size(), 4u);
    // A total sums value times length over the sections: 4芯光纤 is 1×10 + 1×1 = 11, UTP 2×10 + 0×2.5
    // + 1×1 = 21, KBG20 0×10 + 3×2.5 + 1×1 = 8.5.
    EXPECT_DOUBLE_EQ(totals[0], 10.0 + 1.0);
    EXPECT_DOUBLE_EQ(totals[1], 20.0 + 0 + 1.0);
    EXPECT_DOUBLE_EQ(totals[2], 0); // not in the header
    EXPECT_DOUBLE_EQ(totals[3], 7.5 + 1.0);

    // A header without sections gives one zero per column.
    FCountData headerOnly;
    headerOnly.records = CountingDrawing::records({"UTP"}, {});
    headerOnly.gettjdata({"UTP"}, totals);
    EXPECT_EQ(totals, cad::DoubleArray{0});
}

// One label per section on an existing segment, stacked when sections share a segment; each label
// shows the system, the length and the non-zero items.
TEST_F(FCountLineTest, LabelsSectionsAndStacksThemOnASharedSegment) {
    std::unique_ptr<FCountLine> line(makeLine(kRoute));
    FCountData data = line->data();
    data.system = "PDS";
    data.textHeight = 100;
    // All indices are -1, so each section keeps its stored length; the third argument picks the
    // segment the label sits on.
    data.records = records({"UTP", "KBG20", "4芯光纤"},
                           {section(-1, -1, 0, {"2", "0", "1"}, 12.34), section(-1, -1, 1, {"1"}, 1),
                            section(-1, -1, 0, {"0", "x", "0", "5"}, 2), section(-1, -1, 0, {"1"}, 3),
                            // The last vertex starts no segment: no label, the section still counts.
                            section(-1, -1, 3, {"1"}, 4), section(-1, -1, -1, {"1"}, 5)});
    line->setData(data);

    std::vector<cad::Text*> labels;
    line->GetEnts(labels);
    std::vector<std::unique_ptr<cad::Text>> owned(labels.begin(), labels.end());
    ASSERT_EQ(owned.size(), 4u);
    // Length 12.34 shows as 12.3; KBG20 with 0 is left out. In the third label the 0s, the "x" and
    // the value past the header's items show no item.
    EXPECT_EQ(owned[0]->textString(), "PDS:12.3m:2*UTP:1*4芯光纤:");
    EXPECT_EQ(owned[1]->textString(), "PDS:1.0m:1*UTP:");
    EXPECT_EQ(owned[2]->textString(), "PDS:2.0m:");
    EXPECT_EQ(owned[3]->textString(), "PDS:3.0m:1*UTP:");

    // Each label is centred on its point: the middle of its segment, raised by the place of the
    // segment in the list of used segments (segment 0 is first, so both later labels rise once).
    const auto centre = [](const cad::Text& text) {
        geom::Extents3d box;
        text.getGeomExtents(box);
        return geom::Point3d{(box.minPoint.x + box.maxPoint.x) / 2, (box.minPoint.y + box.maxPoint.y) / 2, 0};
    };
    // The stacking step is 1.4 times the text height of 100.
    const double step = 1.4 * 100;
    const double expectedY[] = {0, 1000, step, step};
    // Segment 1 runs from (1000,0) to (1000,2000), so its label is centred at (1000,1000).
    const double expectedX[] = {500, 1000, 500, 500};
    for (std::size_t i = 0; i < owned.size(); ++i) {
        EXPECT_NEAR(centre(*owned[i]).x, expectedX[i], 1e-6) << i;
        EXPECT_NEAR(centre(*owned[i]).y, expectedY[i], 1e-6) << i;
        EXPECT_DOUBLE_EQ(owned[i]->height(), 100) << i;
        EXPECT_EQ(owned[i]->colorIndex(), data.textColor) << i;
    }

    // With all three parts off each label still exists, but empty, so there are still four.
    data.showSystem = data.showItems = data.showLength = false;
    line->setData(data);
    labels.clear();
    line->GetEnts(labels);
    std::vector<std::unique_ptr<cad::Text>> plain(labels.begin(), labels.end());
    ASSERT_EQ(plain.size(), 4u);
    for (const auto& text : plain)
        EXPECT_EQ(text->textString(), "");
}

// Labels appear only when the line is drawn inside a database, and they use the text colour, not
// the line's colour.
TEST_F(FCountLineTest, DrawsItsLabelsInTheTextColourOnlyOnceInADrawing) {
    FCountLine* line = makeLine(kRoute);
    FCountData data = line->data();
    data.textColor = 3;
    data.system = "PDS";
    data.records = records({"UTP"}, {section(0, 1, 0, {"2"}), section(1, 3, 2, {"1"})});
    line->setData(data);
    // Section 0..1 measures 1.0 and section 1..3 measures 2000 + 2000 = 4.0, the lengths the
    // labels show below.
    line->Getdata(); // the labels show the stored lengths
    line->setColorIndex(5);

    const auto texts = [](const shared::RecordedGraphics& graphics) {
        std::vector<std::string> result;
        for (const shared::GraphicPrimitive& p : graphics)
            if (p.kind == shared::PrimitiveKind::Text)
                result.push_back(p.text.text + "/" + std::to_string(p.traits.color));
        return result;
    };
    cad::GraphicsRecorder outside;
    line->worldDraw(&outside);
    // Outside a database the line draws its polyline but no labels.
    EXPECT_TRUE(texts(outside.graphics()).empty());
    EXPECT_FALSE(outside.graphics().empty());

    add(line);
    cad::GraphicsRecorder inside;
    ASSERT_TRUE(inside.drawBlockContents(db.modelSpaceId()));
    // The labels take text colour 3 while the polyline below keeps the entity colour 5.
    EXPECT_EQ(texts(inside.graphics()), (std::vector<std::string>{"PDS:1.0m:2*UTP:/3", "PDS:4.0m:1*UTP:/3"}));
    for (const shared::GraphicPrimitive& p : inside.graphics()) {
        if (p.kind == shared::PrimitiveKind::Polyline) {
            EXPECT_EQ(p.traits.color, 5);
        }
    }
}

TEST_F(FCountLineTest, GivesTheMiddleOfASegmentTurnedTowardsIncreasingX) {
    // Segment 0 runs leftwards from (1000,0) to (0,0), and segment 2 runs downwards from (0,1000)
    // to (0,500).
    std::unique_ptr<FCountLine> line(makeLine({{1000, 0}, {0, 0}, {0, 1000}, {0, 500}}));
    geom::Point3d point;
    double angle = -1;
    ASSERT_TRUE(line->GetEntPt(0, point, angle));
    EXPECT_NEAR(point.x, 500, 1e-9);
    // Leftwards along the x axis still gives angle 0.
    EXPECT_NEAR(angle, 0, 1e-12);
    ASSERT_TRUE(line->GetEntPt(2, point, angle));
    // The middle of segment 2 is (0,750); downwards still gives π/2.
    EXPECT_NEAR(point.y, 750, 1e-9);
    EXPECT_NEAR(angle, M_PI / 2, 1e-12);
    // Vertex 3 is the last, so it starts no segment; -1 is out of range.
    EXPECT_FALSE(line->GetEntPt(3, point, angle));
    EXPECT_FALSE(line->GetEntPt(-1, point, angle));
}

// Compares each field of the data and of every record, since a failure names the field that
// differs.
void expectSameData(const FCountData& got, const FCountData& want) {
    EXPECT_EQ(got.floor, want.floor);
    EXPECT_EQ(got.zone, want.zone);
    EXPECT_EQ(got.system, want.system);
    EXPECT_EQ(got.number, want.number);
    EXPECT_EQ(got.extraLength, want.extraLength);
    EXPECT_EQ(got.statType, want.statType);
    EXPECT_EQ(got.showSystem, want.showSystem);
    EXPECT_EQ(got.showItems, want.showItems);
    EXPECT_EQ(got.showLength, want.showLength);
    EXPECT_EQ(got.textHeight, want.textHeight);
    EXPECT_EQ(got.textColor, want.textColor);
    EXPECT_EQ(got.textStyle, want.textStyle);
    EXPECT_EQ(got.extra1, want.extra1);
    EXPECT_EQ(got.extra2, want.extra2);
    EXPECT_EQ(got.extra3, want.extra3);
    ASSERT_EQ(got.records.size(), want.records.size());
    for (std::size_t i = 0; i < got.records.size(); ++i) {
        EXPECT_EQ(got.records[i].startIndex, want.records[i].startIndex) << i;
        EXPECT_EQ(got.records[i].endIndex, want.records[i].endIndex) << i;
        EXPECT_EQ(got.records[i].labelSegment, want.records[i].labelSegment) << i;
        EXPECT_EQ(got.records[i].name, want.records[i].name) << i;
        EXPECT_EQ(got.records[i].blockName, want.records[i].blockName) << i;
        EXPECT_EQ(got.records[i].length, want.records[i].length) << i;
        EXPECT_EQ(got.records[i].values, want.records[i].values) << i;
    }
}

// Saves the drawing and reads it into a second database, where the line is found by its handle
// with its data, vertices and colour.
TEST_F(FCountLineTest, FilesItsDataWithTheDrawing) {
    FCountLine* line = makeLine(kRoute);
    line->setData(CountingDrawing::unusualData());
    line->setColorIndex(5);
    const cad::ObjectId id = add(line);
    const std::string path = root.file("counting.dwg");
    // The file is written under the fixture's own scratch folder.
    ASSERT_EQ(db.saveAs(path), cad::Status::Ok);

    cad::Database reread(false);
    ASSERT_EQ(reread.readDwgFile(path), cad::Status::Ok);
    cad::ObjectId again;
    ASSERT_EQ(reread.getObjectId(again, id.handle()), cad::Status::Ok);
    ObjectPtr<FCountLine> read(again, OpenMode::ForRead);
    ASSERT_TRUE(read);
    expectSameData(read->data(), CountingDrawing::unusualData());
    EXPECT_EQ(read->numVerts(), 4u);
    EXPECT_EQ(read->colorIndex(), 5);
}

TEST_F(FCountLineTest, ReadsTheOlderFormatAsTheCurrentDefaultsWithoutRecords) {
    // The older record: the polyline, format 12, twelve texts, then pairs of texts.
    std::unique_ptr<FCountLine> old(makeLine(kRoute));
    cad::HandleIds ids(db);
    cad::MemoryFiler out(cad::FilerType::File, ids);
    // Only the polyline's own fields come from the class; the older counting fields are written by
    // hand after them.
    old->cad::Polyline::dwgOutFields(out);
    out.writeInt16(FCountLine::kOldFormat);
    for (int i = 0; i < 12; ++i)
        out.writeString("old " + std::to_string(i));
    // Two pairs, so four strings follow.
    out.writeInt16(2);
    for (int i = 0; i < 4; ++i)
        out.writeString("pair " + std::to_string(i));
    out.writeString("after");

    // A different line with other data, so the read is seen to replace both the vertices and the
    // data.
    std::unique_ptr<FCountLine> line(makeLine({{0, 0}, {1, 0}}));
    line->setData(CountingDrawing::unusualData());
    cad::MemoryFiler in(cad::FilerType::File, ids, out.bytes());
    // Reading replaces the two vertices with the route's four.
    ASSERT_EQ(line->dwgInFields(in), cad::Status::Ok);
    EXPECT_EQ(line->numVerts(), 4u);
    // The settings' fields take the defaults; what the settings do not hold stays.
    FCountData want = CountingDrawing::unusualData();
    // The expected data takes the settings' defaults and no records, since the older format stores
    // none.
    want.getdef();
    want.records.clear();
    expectSameData(line->data(), want);
    // "#F" is the floor default, as savedef writes it below.
    EXPECT_EQ(line->data().floor, "#F");
    std::string next;
    in.readString(next);
    EXPECT_EQ(next, "after"); // exactly the old record was read
}

TEST_F(FCountLineTest, NewLinesTakeTheSettingsAndSaveThemInOrder) {
    // LWIFHT is present but empty; keys not given fall back to the defaults.
    testsupport::writeBytes(settingsFile(),
                            "[FCOUNTLINE]\nSYS=PDS\nSHOWLEN=0\nTHIGHT=120.5\nLCO=4\nLWIFHT=\n");
    FCountLine line;
    EXPECT_EQ(line.data().system, "PDS");
    EXPECT_FALSE(line.data().showLength);
    EXPECT_TRUE(line.data().showItems);
    EXPECT_DOUBLE_EQ(line.data().textHeight, 120.5);
    EXPECT_EQ(line.lineColor(), 4);
    EXPECT_DOUBLE_EQ(line.lineWidth(), 1); // empty: the default, written back

    // Removed so the file then holds only what savedef writes.
    std::filesystem::remove(settingsFile());
    line.savedef();
    // Keys come in a fixed order, doubles with six decimals, and keys absent from the earlier file
    // are written with their defaults.
    EXPECT_EQ(testsupport::readBytes(settingsFile()),
              "[FCOUNTLINE]\nFL=#F\nFQ=A区\nSYS=PDS\nYC=5\nSHOW=水平\nSHOWSYS=1\nSHOWNAME=1\nSHOWLEN=0\n"
              "THIGHT=120.500000\nTCO=1\nTS=宋体0.8\nLWIFHT=1.000000\nLCO=4\n");
}

// Moving a grip moves one vertex and remeasures the sections that have indices, while a section
// without indices keeps its stored length.
TEST_F(FCountLineTest, MovesOneVertexByItsGripAndRemeasures) {
    FCountLine* line = makeLine(kRoute);
    FCountData data = line->data();
    data.records = records({"UTP"}, {section(0, 1, 0, {"1"}), section(-1, -1, 0, {"1"}, 9)});
    line->setData(data);
    const cad::ObjectId id = add(line);
    ObjectPtr<FCountLine> open(id, OpenMode::ForWrite);
    ASSERT_TRUE(open);
    std::vector<geom::Point3d> grips;
    open->getGripPoints(grips);
    ASSERT_EQ(grips.size(), 4u);
    // Of the two grip indices passed, only vertex 1 moves, by 500 in x.
    EXPECT_EQ(open->moveGripPointsAt({1, 2}, {500, 0, 7}), cad::Status::Ok);
    geom::Point3d moved;
    open->getPointAt(1, moved);
    EXPECT_DOUBLE_EQ(moved.x, 1500);
    geom::Point3d unmoved;
    open->getPointAt(2, unmoved);
    EXPECT_DOUBLE_EQ(unmoved.x, 1000);
    // Section 0..1 now runs from (0,0) to (1500,0): 1500, so 1.5; the section with -1 indices
    // keeps its 9.
    EXPECT_DOUBLE_EQ(open->data().records[1].length, 1.5);
    EXPECT_DOUBLE_EQ(open->data().records[2].length, 9);
}

} // namespace
