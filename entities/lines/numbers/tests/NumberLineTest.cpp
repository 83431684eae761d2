// Number lines and room lines: labels, point operations, grips, filing and settings.

#include "LineFixture.h"

#include "entities/lines/numbers/FNUMLine.h"
#include "entities/lines/numbers/FRoomLine.h"

#include "cad/Filer.h"
#include "cad/ObjectPtr.h"
#include "cad/TextStyleTable.h"
#include "cad/dxf/DxfFile.h"
#include "cad/entities/Text.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "geom/Matrix3d.h"
#include "os/PrivateProfile.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using cad::ObjectId;
using cad::ObjectPtr;
using cad::OpenMode;
using cad::Status;
using geom::Point2d;
using geom::Point3d;

using NumberLine = testsupport::LineDrawing;

// A label as drawn: its text and the centre of its extents.
struct Label {
    std::string text;
    double x;
    double y;
    bool operator==(const Label&) const = default;
};

// gtest calls this to print a Label in failure messages, showing its text and centre instead of
// raw bytes.
void PrintTo(const Label& label, std::ostream* os) {
    *os << '"' << label.text << "\" at " << label.x << "," << label.y;
}

// Takes ownership of every text GetEnts returns and frees it. Each text is reduced to its string
// and the centre of its extents, so the check does not depend on how the text is aligned. Every
// label must also use the line's text colour TC and height txth.
std::vector<Label> labelsOf(const FLabelLine<FNUMdata>& line) {
    std::vector<cad::Text*> texts;
    line.GetEnts(texts);
    std::vector<Label> labels;
    for (cad::Text* text : texts) {
        std::unique_ptr<cad::Text> owned(text);
        geom::Extents3d box;
        EXPECT_EQ(text->getGeomExtents(box), Status::Ok);
        labels.push_back({text->textString(), (box.minPoint.x + box.maxPoint.x) / 2,
                          (box.minPoint.y + box.maxPoint.y) / 2});
        EXPECT_EQ(text->colorIndex(), line.TC);
        EXPECT_DOUBLE_EQ(text->height(), line.txth);
    }
    return labels;
}

TEST_F(NumberLine, LabelsStackUpwardsInAFixedOrderCentredOverTheVertex) {
    struct Case {
        const char* name;
        bool SN, SXN, SR, RT, SF;
        std::string number;
        std::vector<Label> labels; // of the vertex at (1000, 2000), txth 100
    };
    // With txth 100 the first label's centre sits 30 above the vertex and each further label 130
    // higher. The order is sequence number, number, room, zone, floor. An empty number makes no
    // label and takes no slot, so the all-flags cases give four and five labels.
    const Case cases[] = {
        {"sequence number only", true, false, false, false, false, "", {{"1", 1000, 2030}}},
        {"number set", false, true, false, false, false, "N7", {{"N7", 1000, 2030}}},
        {"number empty", false, true, false, false, false, "", {}},
        {"room", false, false, true, false, false, "", {{"客厅", 1000, 2030}}},
        {"zone", false, false, false, true, false, "", {{"A区", 1000, 2030}}},
        {"floor", false, false, false, false, true, "", {{"##F", 1000, 2030}}},
        {"all, number empty",
         true,
         true,
         true,
         true,
         true,
         "",
         {{"1", 1000, 2030}, {"客厅", 1000, 2160}, {"A区", 1000, 2290}, {"##F", 1000, 2420}}},
        {"all, number set",
         true,
         true,
         true,
         true,
         true,
         "N7",
         {{"1", 1000, 2030},
          {"N7", 1000, 2160},
          {"客厅", 1000, 2290},
          {"A区", 1000, 2420},
          {"##F", 1000, 2550}}},
    };
    for (const Case& c : cases) {
        FNUMLine line;
        line.addVertexAt(0, {1000, 2000});
        // Only room and num are set; zone and floor keep their defaults A区 and ##F, which is what
        // the zone and floor cases expect.
        FNUMdata record;
        record.room = "客厅";
        record.num = c.number;
        line.m_data = {record};
        line.txth = 100;
        line.SN = c.SN;
        line.SXN = c.SXN;
        line.SR = c.SR;
        line.RT = c.RT;
        line.SF = c.SF;
        const std::vector<Label> labels = labelsOf(line);
        ASSERT_EQ(labels.size(), c.labels.size()) << c.name;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i].text, c.labels[i].text) << c.name;
            EXPECT_NEAR(labels[i].x, c.labels[i].x, 1e-9) << c.name;
            EXPECT_NEAR(labels[i].y, c.labels[i].y, 1e-9) << c.name;
        }
    }
}

TEST_F(NumberLine, AVertexWithoutARecordShowsOnlyItsSequenceNumber) {
    FNUMLine line;
    line.addVertexAt(0, {0, 0});
    line.addVertexAt(1, {500, 0});
    // One record for two vertices: the second vertex has no record.
    line.m_data = {FNUMdata{}};
    line.txth = 100;
    line.SN = line.SR = line.SF = true;
    const std::vector<Label> labels = labelsOf(line);
    // The first vertex gets three labels (1, the default room #房间, ##F). The second gets only its
    // sequence number, centred over x 500 and 30 above it.
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels.back(), (Label{"2", 500, 30}));
}

TEST_F(NumberLine, LabelsTakeTheTextStyleAndItsWidthFactorWhenTheDrawingHasIt) {
    const ObjectId style = testsupport::addTextStyle(db, "窄体");
    {
        ObjectPtr<cad::TextStyleTableRecord> record(style, OpenMode::ForWrite);
        ASSERT_TRUE(record);
        // A width factor of 0.5 on the style must reach the text itself.
        record->setXScale(0.5);
    }
    FNUMLine line;
    line.txth = 10;
    line.TS = "窄体";
    std::unique_ptr<cad::Text> text(line.GetDimText("AB", {0, 0, 0}));
    EXPECT_EQ(text->textStyle(), style);
    EXPECT_DOUBLE_EQ(text->widthFactor(), 0.5);
    EXPECT_NEAR(text->position().x, -5, 1e-9); // two characters of 10 x 0.5, centred
    // An unknown style name leaves the text on another style with width factor 1, so the two
    // characters span 20 and start at -10.
    line.TS = "没有";
    text.reset(line.GetDimText("AB", {0, 0, 0}));
    EXPECT_FALSE(text->textStyle() == style);
    EXPECT_NEAR(text->position().x, -10, 1e-9);
}

// A line of four vertices at x = 0, 10, 20, 30 with records named by their vertex.
FNUMLine* fourPointLine() {
    // The caller owns the returned line; the tests wrap it in a unique_ptr.
    auto* line = new FNUMLine;
    for (int i = 0; i < 4; ++i) {
        line->addVertexAt(line->numVerts(), {10.0 * i, 0});
        FNUMdata record;
        record.num = std::to_string(10 * i);
        line->m_data.push_back(record);
    }
    return line;
}

// Each vertex's x as a text, with its record's number: "x/num".
std::vector<std::string> pointsOf(const FNUMLine& line) {
    std::vector<std::string> points;
    for (unsigned int i = 0; i < line.numVerts(); ++i) {
        Point2d p;
        line.getPoint2dAt(i, p);
        // A vertex with no record shows as "-", so a count mismatch between vertices and records
        // is visible in the expected lists.
        std::string num = i < line.m_data.size() ? line.m_data[i].num : "-";
        points.push_back(std::to_string(static_cast<int>(p.x)) + "/" + num);
    }
    // Records beyond the last vertex are reported as one marker instead of being listed.
    if (line.m_data.size() > line.numVerts())
        points.push_back("extra records");
    return points;
}

TEST_F(NumberLine, InsertingAPointKeepsOneRecordPerVertexAndRefusesWhatItCannotPlace) {
    struct Case {
        int n;
        std::vector<std::string> points;
    };
    using V = std::vector<std::string>;
    // addmidpt puts the new vertex and its record after vertex n, with -1 meaning before the
    // first. n = 3 appends after the last vertex, while n = 4 and n = -2 change nothing.
    const Case cases[] = {
        {-1, V{"99/new", "0/0", "10/10", "20/20", "30/30"}},
        {0, V{"0/0", "99/new", "10/10", "20/20", "30/30"}},
        {3, V{"0/0", "10/10", "20/20", "30/30", "99/new"}},
        {4, V{"0/0", "10/10", "20/20", "30/30"}},
        {-2, V{"0/0", "10/10", "20/20", "30/30"}},
    };
    FNUMdata record;
    record.num = "new";
    for (const Case& c : cases) {
        std::unique_ptr<FNUMLine> line(fourPointLine());
        line->addmidpt(record, c.n, {99, 0, 0});
        EXPECT_EQ(pointsOf(*line), c.points) << "n = " << c.n;
    }
    // A line whose records do not match its vertices is left alone.
    std::unique_ptr<FNUMLine> line(fourPointLine());
    // Three records for four vertices.
    line->m_data.pop_back();
    line->addmidpt(record, 0, {99, 0, 0});
    EXPECT_EQ(pointsOf(*line), (V{"0/0", "10/10", "20/20", "30/-"}));
}

TEST_F(NumberLine, RemovingPointsDropsTheListedOnesAndThoseWithoutRecords) {
    struct Case {
        const char* name;
        cad::IntArray indices;
        int records; // how many of the four records the line keeps
        std::vector<std::string> points;
    };
    using V = std::vector<std::string>;
    // Indices outside 0..3 are ignored. In the last case the fourth vertex has no record, so
    // removing vertex 0 also drops vertex 3, leaving two points.
    const Case cases[] = {
        {"first", {0}, 4, V{"10/10", "20/20", "30/30"}},
        {"last", {3}, 4, V{"0/0", "10/10", "20/20"}},
        {"middle two", {1, 2}, 4, V{"0/0", "30/30"}},
        {"all", {0, 1, 2, 3}, 4, V{}},
        {"out of range", {-1, 4, 9}, 4, V{"0/0", "10/10", "20/20", "30/30"}},
        {"a vertex without a record", {0}, 3, V{"10/10", "20/20"}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<FNUMLine> line(fourPointLine());
        line->m_data.resize(static_cast<std::size_t>(c.records));
        line->delptids(c.indices);
        EXPECT_EQ(pointsOf(*line), c.points) << c.name;
    }
    std::unique_ptr<FNUMLine> line(fourPointLine());
    // delmidpt removes one vertex together with its record.
    line->delmidpt(2);
    EXPECT_EQ(pointsOf(*line), (V{"0/0", "10/10", "30/30"}));
}

TEST_F(NumberLine, ANewRecordAndANewLineStartAsTheFamilyDefines) {
    // A default-constructed number record already holds the family's floor, room and zone texts,
    // while a room record starts with every text empty.
    const FNUMdata record;
    EXPECT_EQ(record.floor, "##F");
    EXPECT_EQ(record.room, "#房间");
    EXPECT_EQ(record.zone, "A区");
    EXPECT_TRUE(record.blkname.empty() && record.countname.empty() && record.layer.empty() &&
                record.num.empty());
    EXPECT_FALSE(record.isroom);
    const FRoomNUMdata room;
    EXPECT_TRUE(room.floor.empty() && room.room.empty() && room.zone.empty() && room.blkname.empty() &&
                room.countname.empty() && room.layer.empty() && room.num.empty());

    FNUMLine line;
    EXPECT_TRUE(line.TS.empty());
    EXPECT_TRUE(line.m_data.empty());
    // m_spare starts true on a number line and false on a room line; the filing tests show it is
    // written after the settings.
    EXPECT_TRUE(line.m_spare);
    EXPECT_FALSE(FRoomLine().m_spare);
}

TEST_F(NumberLine, SettingsAreReadWithDefaultsAndSavedInTheirSection) {
    FNUMLine line;
    // getdef on the scratch settings file gives the defaults checked below.
    line.getdef();
    EXPECT_EQ(line.TS, "宋体0.8");
    EXPECT_DOUBLE_EQ(line.txth, 300);
    EXPECT_TRUE(line.SN && line.SL);
    EXPECT_FALSE(line.SXN || line.RT || line.SR || line.SF);
    EXPECT_EQ(line.LC, 1);
    EXPECT_EQ(line.TC, 1);
    // The height key is in the file as 300 once getdef has run.
    EXPECT_EQ(setting("FNUMLINE", "txth"), "300");

    line.LW = 2.5;
    line.LC = 3;
    line.TC = 4;
    line.txth = 12.345;
    line.SR = true;
    line.SL = false;
    line.TS = "";
    line.savedef();
    // LW is written with six decimals and txth with two, so 12.345 is stored as 12.35; flags are
    // written as 1 or 0.
    const std::pair<const char*, const char*> expected[] = {
        {"LW", "2.500000"}, {"LC", "3"}, {"TC", "4"}, {"TS", ""},  {"SN", "1"},       {"SXN", "0"},
        {"RT", "0"},        {"SR", "1"}, {"SF", "0"}, {"SL", "0"}, {"txth", "12.35"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(setting("FNUMLINE", key), value) << key;
    // Keys missing when they are saved are added in the order a new line reads them.
    std::filesystem::remove(settingsFile());
    line.savedef();
    EXPECT_EQ(testsupport::readBytes(settingsFile()),
              "[FNUMLINE]\nLW=2.500000\nLC=3\nTC=4\nTS=\nSN=1\nSXN=0\nRT=0\nSR=1\nSF=0\nSL=0\ntxth=12.35\n");

    // A new line reads them (the empty style comes back as its default).
    FNUMLine next;
    next.getdef();
    // An empty stored style is read as the default 宋体0.8, and txth comes back as the rounded
    // 12.35.
    EXPECT_EQ(next.TS, "宋体0.8");
    EXPECT_DOUBLE_EQ(next.LW, 2.5);
    EXPECT_DOUBLE_EQ(next.txth, 12.35);
    EXPECT_TRUE(next.SR);
    EXPECT_FALSE(next.SL);

    // The room line has no height key.
    FRoomLine room;
    // Set before getdef to show that the room line's getdef leaves txth alone. Its savedef writes
    // no txth key, while LW is still saved.
    room.txth = 77;
    room.getdef();
    EXPECT_DOUBLE_EQ(room.txth, 77);
    room.savedef();
    EXPECT_EQ(setting("FROOMLINE", "txth"), "?");
    EXPECT_EQ(setting("FROOMLINE", "LW"), "0.000000");
}

TEST_F(NumberLine, AGripDraggedOntoARoomTextTakesItsTextOnlyForARoomPoint) {
    const ObjectId hall = add(new cad::Text({5000, 5000, 0}, "大厅", 300));
    FNUMdata block;
    block.room = "B1";
    FNUMdata roomPoint;
    roomPoint.room = "R1";
    roomPoint.isroom = true;
    auto* created = new FNUMLine;
    created->addVertexAt(0, {0, 0});
    created->addVertexAt(1, {100, 0});
    created->m_data = {block, roomPoint};
    const ObjectId id = add(created);
    {
        ObjectPtr<FNUMLine> line(id, OpenMode::ForWrite);
        ASSERT_TRUE(line);
        // The second argument is an offset. Vertex 0 moved by (5100, 5100) and vertex 1 at (100,
        // 0) moved by (5000, 5100) both land at (5100, 5100), over the 大厅 text at (5000, 5000).
        // Only the record with isroom takes the text, and index 7, past the last vertex, still
        // returns Ok.
        EXPECT_EQ(line->moveGripPointsAt({0}, {5100, 5100, 0}), Status::Ok);
        EXPECT_EQ(line->moveGripPointsAt({1}, {5000, 5100, 0}), Status::Ok);
        EXPECT_EQ(line->moveGripPointsAt({7}, {1, 1, 0}), Status::Ok);
    }
    ObjectPtr<FNUMLine> line(id, OpenMode::ForRead);
    EXPECT_EQ(line->m_data[0].room, "B1");
    EXPECT_EQ(line->m_data[1].room, "大厅");
    Point2d moved;
    line->getPoint2dAt(1, moved);
    EXPECT_EQ(moved, (Point2d{5100, 5100}));
    (void)hall;
}

TEST_F(NumberLine, AGripAwayFromEveryTextKeepsTheRoom) {
    add(new cad::Text({5000, 5000, 0}, "大厅", 300));
    FNUMdata roomPoint;
    roomPoint.room = "R1";
    roomPoint.isroom = true;
    auto* created = new FNUMLine;
    created->addVertexAt(0, {0, 0});
    created->m_data = {roomPoint};
    const ObjectId id = add(created);
    ObjectPtr<FNUMLine> line(id, OpenMode::ForWrite);
    // Moved by 20000, the vertex lands away from the text, so the room stays R1.
    line->moveGripPointsAt({0}, {20000, 0, 0});
    EXPECT_EQ(line->m_data[0].room, "R1");
}

TEST_F(NumberLine, ATransformedCopyIsAnEmptyLineWithTheGeneralProperties) {
    std::unique_ptr<FNUMLine> line(fourPointLine());
    line->setColorIndex(5);
    line->txth = 42;
    cad::Entity* copy = nullptr;
    // The copy keeps the colour but has neither vertices nor records, and its txth is 300, not the
    // 42 set on the source.
    ASSERT_EQ(line->getTransformedCopy(geom::Matrix3d::translation({5, 5, 0}), copy), Status::Ok);
    std::unique_ptr<cad::Entity> owned(copy);
    auto* empty = cad::rxCast<FNUMLine>(copy);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->numVerts(), 0u);
    EXPECT_TRUE(empty->m_data.empty());
    EXPECT_EQ(empty->colorIndex(), 5);
    EXPECT_DOUBLE_EQ(empty->txth, 300);
}

TEST_F(NumberLine, BandsChangeColourWhereTheZoneAndWhereTheRoomChange) {
    FNUMLine line;
    const char* zones[] = {"A区", "A区", "B区"};
    const char* rooms[] = {"R1", "R2", "R2"};
    for (int i = 0; i < 3; ++i) {
        line.addVertexAt(line.numVerts(), {100.0 * i, 0});
        FNUMdata record;
        record.zone = zones[i];
        record.room = rooms[i];
        line.m_data.push_back(record);
    }
    line.setColorIndex(2);
    std::vector<cad::Polyline*> bands;
    // The polyline overload of GetEnts gives the bands: two rows for each of the two segments,
    // four in all, each a two-point stroke.
    line.GetEnts(bands);
    std::vector<int> colours;
    for (cad::Polyline* band : bands) {
        std::unique_ptr<cad::Polyline> owned(band);
        colours.push_back(band->colorIndex());
        ASSERT_EQ(band->numVerts(), 2u);
        Point3d start;
        band->getPointAt(0, start);
        EXPECT_NEAR(std::abs(start.y), 0.1, 1e-9); // no width: 0.1 aside in both rows
    }
    // First row: 1; the zone changes: 2 is the line's colour, so 3, then 3 % 5 + 1.
    // Second row: the first-row colour 1 is skipped (2) and the room changes (3, then 4); on the
    // second segment the first-row colour 4 is skipped.
    EXPECT_EQ(colours, (std::vector<int>{1, 4, 4, 5}));
}

TEST_F(NumberLine, ARoomLineGripMovesTheVertexAndKeepsItsRecords) {
    add(new cad::Text({5000, 5000, 0}, "大厅", 300));
    auto* created = new FRoomLine;
    created->addVertexAt(0, {0, 0});
    FRoomNUMdata record;
    record.room = "R1";
    created->m_data = {record};
    const ObjectId id = add(created);
    ObjectPtr<FRoomLine> line(id, OpenMode::ForWrite);
    // The vertex at (0, 0) moved by (5000, 5000) lands on the 大厅 text, but a room line keeps R1.
    EXPECT_EQ(line->moveGripPointsAt({0}, {5000, 5000, 0}), Status::Ok);
    Point2d moved;
    line->getPoint2dAt(0, moved);
    EXPECT_EQ(moved, (Point2d{5000, 5000}));
    EXPECT_EQ(line->m_data[0].room, "R1");
}

TEST_F(NumberLine, ARoomLineIsLabelledAsANumberLineWithTheSameSettingsAndRecords) {
    FNUMLine number;
    FRoomLine room;
    number.addVertexAt(0, {10, 20});
    room.addVertexAt(0, {10, 20});
    FNUMdata a;
    a.num = "7";
    FRoomNUMdata b;
    // The room record copies the number record's texts, so both lines label the same strings.
    b.floor = a.floor;
    b.room = a.room;
    b.zone = a.zone;
    b.num = a.num;
    number.m_data = {a};
    room.m_data = {b};
    number.SN = number.SXN = number.SR = number.RT = number.SF = true;
    room.SN = room.SXN = room.SR = room.RT = room.SF = true;
    number.txth = room.txth = 40;
    std::vector<cad::Text*> numberTexts;
    std::vector<cad::Text*> roomTexts;
    number.GetEnts(numberTexts);
    room.GetEnts(roomTexts);
    // All five flags and a non-empty num give five labels for the single vertex.
    ASSERT_EQ(numberTexts.size(), 5u);
    ASSERT_EQ(roomTexts.size(), numberTexts.size());
    for (std::size_t i = 0; i < numberTexts.size(); ++i) {
        std::unique_ptr<cad::Text> n(numberTexts[i]);
        std::unique_ptr<cad::Text> r(roomTexts[i]);
        EXPECT_EQ(n->textString(), r->textString());
        // Same text and same position, label by label, in the same order.
        EXPECT_EQ(n->position(), r->position());
    }
}

// What the line draws: "line" for a polyline, else the text, with the colour.
std::vector<std::string> drawn(const cad::Entity& entity) {
    // Records each primitive the entity draws; texts give their string, and everything else counts
    // as "line".
    cad::GraphicsRecorder recorder;
    recorder.geometry().draw(entity);
    std::vector<std::string> result;
    for (const shared::GraphicPrimitive& p : recorder.graphics())
        result.push_back((p.kind == shared::PrimitiveKind::Text ? p.text.text : std::string("line")) + "/" +
                         std::to_string(p.traits.color));
    return result;
}

TEST_F(NumberLine, DrawsOnlyItsPolylineBeforeItIsInADrawingAndItsLabelsInTheirColourAfterwards) {
    auto* created = new FNUMLine;
    created->addVertexAt(0, {0, 0});
    created->addVertexAt(1, {100, 0});
    created->m_data = {FNUMdata{}, FNUMdata{}};
    created->setColorIndex(5);
    created->TC = 3;
    // Outside a drawing only the polyline is drawn, in the line's colour 5.
    EXPECT_EQ(drawn(*created), (std::vector<std::string>{"line/5"}));
    const ObjectId id = add(created);
    {
        ObjectPtr<FNUMLine> line(id, OpenMode::ForWrite);
        // Once in the drawing, the labels follow: one sequence number per vertex, in the text
        // colour TC 3.
        EXPECT_EQ(drawn(*line), (std::vector<std::string>{"line/5", "1/3", "2/3"}));
        // SL off hides the polyline and keeps the labels.
        line->SL = false;
        EXPECT_EQ(drawn(*line), (std::vector<std::string>{"1/3", "2/3"}));
    }
}

// Filing -------------------------------------------------------------------------------------------

// The bytes of a record after the polyline's own fields, written item by item as an older version
// of the line wrote them.
template <class Line> std::unique_ptr<Line> readBack(const std::function<void(cad::DwgFiler&)>& ownItems) {
    // Writes a two-vertex polyline's fields, appends the caller's items and reads everything into
    // a fresh Line; atEnd checks that every byte written was read.
    cad::SlotIds ids;
    cad::MemoryFiler out(cad::FilerType::Copy, ids);
    cad::Polyline polyline;
    polyline.addVertexAt(0, {1, 2});
    polyline.addVertexAt(1, {3, 4});
    EXPECT_EQ(polyline.dwgOutFields(out), Status::Ok);
    ownItems(out);
    cad::MemoryFiler in(cad::FilerType::Copy, ids, out.bytes());
    auto line = std::make_unique<Line>();
    EXPECT_EQ(line->dwgInFields(in), Status::Ok);
    EXPECT_TRUE(in.atEnd());
    return line;
}

void writeTexts(cad::DwgFiler& filer, const std::vector<std::string>& texts) {
    for (const std::string& text : texts)
        filer.writeString(text);
}

TEST_F(NumberLine, ARecordOfFormat8AndSettingsOf9ReadWithTheirMissingFieldsDefaulted) {
    auto line = readBack<FNUMLine>([](cad::DwgFiler& filer) {
        // Record block: format 8 and one record, then its seven texts in the order blkname,
        // countname, room, floor, layer, zone, num, with no isroom flag after them.
        filer.writeInt16(8);
        filer.writeInt16(1);
        writeTexts(filer, {"块", "计数", "房", "1F", "层", "B区", "5"});
        // Settings block: format 9, then TC, txth, TS and six flags in the order SN, SXN, RT, SR,
        // SF, SL, without the m_spare flag.
        filer.writeInt16(9);
        filer.writeInt16(3);
        filer.writeDouble(250);
        filer.writeString("宋体0.8");
        for (bool flag : {false, true, true, false, true, false})
            filer.writeBool(flag);
    });
    ASSERT_EQ(line->m_data.size(), 1u);
    const FNUMdata& r = line->m_data[0];
    EXPECT_EQ(r.blkname, "块");
    EXPECT_EQ(r.countname, "计数");
    EXPECT_EQ(r.room, "房");
    EXPECT_EQ(r.floor, "1F");
    EXPECT_EQ(r.layer, "层");
    EXPECT_EQ(r.zone, "B区");
    EXPECT_EQ(r.num, "5");
    EXPECT_FALSE(r.isroom);
    EXPECT_EQ(line->TC, 3);
    EXPECT_DOUBLE_EQ(line->txth, 250);
    EXPECT_EQ(line->TS, "宋体0.8");
    EXPECT_FALSE(line->SN);
    EXPECT_TRUE(line->SXN && line->RT && line->SF);
    EXPECT_FALSE(line->SR || line->SL);
    EXPECT_TRUE(line->m_spare); // as constructed
    EXPECT_EQ(line->numVerts(), 2u);
}

TEST_F(NumberLine, RoomLineRecordsReadWhateverTheirFormatNumber) {
    // Room-line records are seven texts each with no flag, whatever number heads them. The
    // settings at format 10 carry a seventh flag, which is read into m_spare.
    for (const std::int16_t format : {3, -1}) {
        auto line = readBack<FRoomLine>([format](cad::DwgFiler& filer) {
            filer.writeInt16(format);
            filer.writeInt16(2);
            writeTexts(filer, {"a", "b", "c", "d", "e", "f", "g"});
            writeTexts(filer, {"h", "i", "j", "k", "l", "m", "n"});
            filer.writeInt16(10);
            filer.writeInt16(2);
            filer.writeDouble(5);
            filer.writeString("");
            for (bool flag : {true, true, true, true, true, true, true})
                filer.writeBool(flag);
        });
        ASSERT_EQ(line->m_data.size(), 2u) << format;
        EXPECT_EQ(line->m_data[1].blkname, "h") << format;
        EXPECT_EQ(line->m_data[1].num, "n") << format;
        EXPECT_TRUE(line->m_spare) << format;
    }
}

// Writes the line's own items after the polyline's and gives them back.
template <class Line> std::vector<std::uint8_t> ownBytes(const Line& line) {
    // The line's own items are whatever follows the bytes that the plain Polyline::dwgOutFields
    // writes for the same line.
    cad::SlotIds ids;
    cad::MemoryFiler whole(cad::FilerType::Copy, ids);
    EXPECT_EQ(line.dwgOutFields(whole), Status::Ok);
    cad::MemoryFiler polylineOnly(cad::FilerType::Copy, ids);
    line.cad::Polyline::dwgOutFields(polylineOnly);
    return {whole.bytes().begin() + static_cast<std::ptrdiff_t>(polylineOnly.bytes().size()),
            whole.bytes().end()};
}

TEST_F(NumberLine, TheRecordIsWrittenItemByItemInItsFixedOrder) {
    FNUMLine line;
    line.addVertexAt(0, {0, 0});
    FNUMdata record;
    record.blkname = "b";
    record.countname = "c";
    record.isroom = true;
    line.m_data = {record};
    line.TC = 6;
    line.txth = 120;
    line.TS = "S";
    line.SN = false;
    line.SR = true;
    cad::SlotIds ids;
    cad::MemoryFiler expected(cad::FilerType::Copy, ids);
    // Number records are written at format 9: the count, then the seven texts (unset ones at their
    // defaults #房间, ##F and A区), then isroom.
    expected.writeInt16(9);
    expected.writeInt16(1);
    writeTexts(expected, {"b", "c", "#房间", "##F", "", "A区", ""});
    expected.writeBool(true);
    // Settings at format 10: TC, txth, TS, the six flags with SL still true from construction,
    // then m_spare.
    expected.writeInt16(10);
    expected.writeInt16(6);
    expected.writeDouble(120);
    expected.writeString("S");
    for (bool flag : {false, false, false, true, false, true})
        expected.writeBool(flag);
    expected.writeBool(true);
    EXPECT_EQ(ownBytes(line), expected.bytes());

    FRoomLine room;
    room.m_data = {FRoomNUMdata{}};
    cad::MemoryFiler roomExpected(cad::FilerType::Copy, ids);
    // Room records are written at format 7 without an isroom flag, and the room line's m_spare
    // goes out as false.
    roomExpected.writeInt16(7);
    roomExpected.writeInt16(1);
    writeTexts(roomExpected, {"", "", "", "", "", "", ""});
    roomExpected.writeInt16(10);
    roomExpected.writeInt16(room.TC);
    roomExpected.writeDouble(room.txth);
    roomExpected.writeString("");
    for (bool flag : {room.SN, room.SXN, room.RT, room.SR, room.SF, room.SL})
        roomExpected.writeBool(flag);
    roomExpected.writeBool(false);
    EXPECT_EQ(ownBytes(room), roomExpected.bytes());
}

TEST_F(NumberLine, LinesSurviveADrawingFileRoundTrip) {
    FNUMdata record;
    // An apostrophe in the room text must survive the DWG round trip.
    record.room = "O'Brien's";
    record.isroom = true;
    const ObjectId numberId = addNumberLine({{0, 0}, {100, 0}}, {"灯", "插座"});
    {
        ObjectPtr<FNUMLine> line(numberId, OpenMode::ForWrite);
        line->m_data[1] = record;
        line->txth = 55;
        line->SF = true;
    }
    auto* room = new FRoomLine;
    room->addVertexAt(0, {0, 0});
    FRoomNUMdata roomRecord;
    roomRecord.room = "库房";
    room->m_data = {roomRecord};
    const ObjectId roomId = add(room);
    // The handles are taken from the saved drawing and used to find the lines again in the loaded
    // database.
    const cad::Handle numberHandle = numberId.handle();
    const cad::Handle roomHandle = roomId.handle();
    const std::string path = root.file("lines.dwg");
    ASSERT_EQ(db.saveAs(path), Status::Ok);

    cad::Database loaded(false);
    ASSERT_EQ(loaded.readDwgFile(path), Status::Ok);
    ObjectPtr<FNUMLine> line(loaded.handleToId(numberHandle), OpenMode::ForRead);
    ASSERT_TRUE(line);
    ASSERT_EQ(line->m_data.size(), 2u);
    EXPECT_EQ(line->m_data[0].countname, "灯");
    EXPECT_EQ(line->m_data[1].room, "O'Brien's");
    EXPECT_TRUE(line->m_data[1].isroom);
    EXPECT_DOUBLE_EQ(line->txth, 55);
    EXPECT_TRUE(line->SF);
    // TS comes from the getdef in addNumberLine and is filed with the line.
    EXPECT_EQ(line->TS, "宋体0.8");
    ObjectPtr<FRoomLine> roomBack(loaded.handleToId(roomHandle), OpenMode::ForRead);
    ASSERT_TRUE(roomBack);
    ASSERT_EQ(roomBack->m_data.size(), 1u);
    EXPECT_EQ(roomBack->m_data[0].room, "库房");
}

TEST_F(NumberLine, DxfCarriesOnlyThePolyline) {
    const ObjectId id = addNumberLine({{0, 0}, {100, 0}}, {"灯具", "插座"});
    const std::string text = cad::dxfText(db);
    // The entity's text runs from its FNUMLINE name, searched for after the ENTITIES section
    // starts, up to the next group code 0.
    const std::size_t start = text.find("\nFNUMLINE\n", text.find("\nENTITIES\n"));
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = text.find("\n  0\n", start + 1);
    const std::string entity = text.substr(start, end - start);
    // Only polyline data is in the DXF; the count names and the text style are absent.
    EXPECT_NE(entity.find("AcDbPolyline"), std::string::npos);
    EXPECT_EQ(entity.find("灯具"), std::string::npos);
    EXPECT_EQ(entity.find("宋体0.8"), std::string::npos);

    std::unique_ptr<cad::Database> read;
    std::string message;
    ASSERT_EQ(cad::readDxfText(text, read, message), Status::Ok) << message;
    ObjectPtr<FNUMLine> line(read->handleToId(id.handle()), OpenMode::ForRead);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->numVerts(), 2u);
    // Read back from DXF, the line has its two vertices but no records.
    EXPECT_TRUE(line->m_data.empty());
}

} // namespace
