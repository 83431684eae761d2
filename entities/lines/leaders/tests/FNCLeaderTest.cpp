// The leader: its layout over every arrow kind, side, frame and line position, its drawing record
// in the current and the arrowless version, its save data and the refusal of damaged marks, and
// its editing (grips, transformation, copy, explode). The older leader's record and save data.

#include "entities/lines/leaders/FNCLeader.h"
#include "entities/lines/leaders/FCLeader.h"

#include "entities/FamilySettings.h"

#include "ScratchInstallation.h"
#include "testing/Drawing.h"

#include "toolkit/KQTSaveData.h"

#include "cad/BlockTable.h"
#include "cad/Filer.h"
#include "cad/HandleIds.h"
#include "cad/ObjectPtr.h"
#include "cad/dxf/DxfFile.h"
#include "geom/Matrix3d.h"
#include "os/NumberText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using cad::ObjectPtr;
using cad::OpenMode;

// Registers the older and the newer leader class, so records and clones of both open as their own
// types.
class FNCLeaderTest : public testsupport::WorkingDrawing, protected testsupport::ScratchInstallation {
protected:
    FNCLeaderTest() {
        FCLeader::rxInit();
        FNCLeader::rxInit();
    }

    // A leader with a known shape: text height 10, text distance 15, arrow size 10.
    static std::unique_ptr<FNCLeader> leader(geom::Point3d p1, geom::Point3d p2,
                                             std::vector<std::string> lines, int arrow = 0, int frame = 0,
                                             int position = 0) {
        // Built from two points, so its other fields come from the settings; the lines are given
        // bottom first.
        auto made = std::make_unique<FNCLeader>(p1, p2);
        LeaderData& d = made->data();
        d.textHeight = 10;
        d.textDistance = 15;
        d.arrowSize = 10;
        d.arrowMode = static_cast<std::int16_t>(arrow);
        d.frameMode = static_cast<std::int16_t>(frame);
        d.linePosition = static_cast<std::int16_t>(position);
        for (std::string& line : lines)
            d.lines.push_back({std::move(line)});
        return made;
    }
};

// Two decimals, so expected coordinates can be compared as text; for example, 9.659 becomes
// "9.66".
std::string n2(double value) {
    return os::formatFixed(value, 2);
}

std::string pt(double x, double y) {
    return "(" + n2(x) + "," + n2(y) + ")";
}

// "(x,y)b/s/e" per vertex, " closed" when closed.
std::string describe(const cad::Polyline& p) {
    std::string out;
    for (unsigned int i = 0; i < p.numVerts(); ++i) {
        geom::Point3d v;
        double bulge = 0, start = 0, end = 0;
        p.getPointAt(i, v);
        p.getBulgeAt(i, bulge);
        p.getWidthsAt(i, start, end);
        out += pt(v.x, v.y);
        // Bulge and widths are written only when one of them is not zero, so plain vertices read
        // as bare points.
        if (bulge != 0 || start != 0 || end != 0)
            out += "b" + n2(bulge) + "/" + n2(start) + "/" + n2(end);
    }
    return out + (p.isClosed() ? " closed" : "");
}

struct Layout {
    std::vector<std::string> polylines;
    std::vector<std::string> texts;
};

// Runs GetEnts and describes every piece in the order given, deleting each one since the caller
// owns them. A leader must yield no block references.
Layout layout(const FNCLeader& leader) {
    std::vector<cad::BlockReference*> blocks;
    std::vector<cad::Polyline*> polylines;
    std::vector<cad::Text*> texts;
    leader.GetEnts(blocks, polylines, texts);
    Layout out;
    for (cad::Polyline* p : polylines) {
        out.polylines.push_back(describe(*p));
        delete p;
    }
    for (cad::Text* t : texts) {
        out.texts.push_back(t->textString() + pt(t->position().x, t->position().y));
        delete t;
    }
    EXPECT_TRUE(blocks.empty());
    return out;
}

TEST_F(FNCLeaderTest, LaysOutTheShoulderTextsAndFramesOnEitherSide) {
    // Lines "AB" (width 20) and "CDE" (width 30): W = 30, so the shoulder is 2 * 15 + 30 = 60.
    for (int side : {1, -1}) {
        for (int frame : {0, 1, 2}) {
            for (int position : {-1, 0}) {
                const std::string name = "side " + std::to_string(side) + " frame " + std::to_string(frame) +
                                         " position " + std::to_string(position);
                const double ex = 100 * side; // elbow x; the arrow point is the origin
                auto made = leader({0, 0, 0}, {ex, 50, 0}, {"AB", "CDE"}, 0, frame, position);
                const Layout got = layout(*made);
                EXPECT_DOUBLE_EQ(made->textWidth(), 30) << name;

                // Trace for position -1: y0 = 50 - 15 + 2.5 = 37.5, so AB stands at 37.5 and CDE
                // one slot of 15 higher at 52.5. On the right both start at the elbow plus the
                // text distance, 100 + 15 = 115.
                const double y0 = 50 + position * 15 + 2.5;
                // On the left the texts are right-aligned at -122.5: AB, 20 wide, starts at
                // -142.5, and CDE, 30 wide, starts at -152.5.
                const std::vector<std::string> texts =
                    side > 0 ? std::vector<std::string>{"AB" + pt(115, y0), "CDE" + pt(115, y0 + 15)}
                             // Right ends 1.5 text distances (22.5) left of the elbow.
                             : std::vector<std::string>{"AB" + pt(-142.5, y0), "CDE" + pt(-152.5, y0 + 15)};
                EXPECT_EQ(got.texts, texts) << name;

                // The leader line runs from the arrow point to the elbow, then the shoulder of 60
                // runs from the elbow in the side's direction.
                std::vector<std::string> lines{pt(0, 0) + pt(ex, 50), pt(ex, 50) + pt(ex + side * 60, 50)};
                // There is one box per text line from the bottom. A half frame is the elbow-side
                // edge and the bottom edge, three points going down from (ex,k+15) and then along.
                // A full frame adds the far top corner and closes. For side 1, frame 2, position
                // 0, the lower box is (100,65),(100,50),(160,50),(160,65) closed.
                for (int i = 0; frame >= 1 && i < 2; ++i) {
                    const double k = 50 + position * 15 + i * 15;
                    std::string box = pt(ex, k + 15) + pt(ex, k) + pt(ex + side * 60, k);
                    if (frame == 2)
                        box += pt(ex + side * 60, k + 15) + " closed";
                    lines.push_back(box);
                }
                EXPECT_EQ(got.polylines, lines) << name;
            }
        }
    }
}

TEST_F(FNCLeaderTest, DrawsEachArrowHeadAndShortensTheLeaderLineToIt) {
    // Arrow size 10 from (0,0) towards the elbow (100,0).
    const std::string tri30 = pt(9.66, -2.59) + pt(0, 0) + pt(9.66, 2.59);
    // Each triangle's sides are 10 long at half the opening angle off the line. tri30 at 15
    // degrees gives 9.66 and 2.59, tri60 at 30 degrees gives 8.66 and 5, and tri90 at 45 degrees
    // gives 7.07.
    const std::string tri60 = pt(8.66, -5) + pt(0, 0) + pt(8.66, 5);
    const std::string tri90 = pt(7.07, -7.07) + pt(0, 0) + pt(7.07, 7.07);
    struct Case {
        int mode;
        std::string line; // the leader line
        std::string head; // "" when there is no head piece
    };
    // Modes 1, 4 and 7 outline a triangle ending back at its first vertex and cut the line at the
    // base. Modes 2, 5 and 8 fill it with one wide segment from the base's middle to the point,
    // starting at the base width (5.18, 10, 14.14). Modes 3, 6 and 9 draw the two sides and keep
    // the whole line. Mode 10 is a circle of radius 5 round the point, and 11 is a ring of radius
    // 2.5 and width 5, which fills a disc of radius 5. Both start the line at 5.
    const Case cases[] = {
        {-1, pt(0, 0) + pt(100, 0), "-"},
        {0, pt(0, 0) + pt(100, 0), "-"},
        {1, pt(9.66, 0) + pt(100, 0), tri30 + pt(9.66, -2.59)},
        {2, pt(9.66, 0) + pt(100, 0), pt(9.66, 0) + "b0.00/5.18/0.00" + pt(0, 0)},
        {3, pt(0, 0) + pt(100, 0), tri30},
        {4, pt(8.66, 0) + pt(100, 0), tri60 + pt(8.66, -5)},
        {5, pt(8.66, 0) + pt(100, 0), pt(8.66, 0) + "b0.00/10.00/0.00" + pt(0, 0)},
        {6, pt(0, 0) + pt(100, 0), tri60},
        {7, pt(7.07, 0) + pt(100, 0), tri90 + pt(7.07, -7.07)},
        {8, pt(7.07, 0) + pt(100, 0), pt(7.07, 0) + "b0.00/14.14/0.00" + pt(0, 0)},
        {9, pt(0, 0) + pt(100, 0), tri90},
        {10, pt(5, 0) + pt(100, 0), pt(5, 0) + "b1.00/0.00/0.00" + pt(-5, 0) + "b1.00/0.00/0.00" + pt(5, 0)},
        {11, pt(5, 0) + pt(100, 0),
         pt(2.5, 0) + "b1.00/5.00/5.00" + pt(-2.5, 0) + "b1.00/5.00/5.00" + pt(2.5, 0) + "b0.00/5.00/5.00"},
        {12, pt(0, 0) + pt(100, 0), ""},
    };
    for (const Case& c : cases) {
        const Layout got = layout(*leader({0, 0, 0}, {100, 0, 0}, {}, c.mode));
        ASSERT_FALSE(got.polylines.empty());
        EXPECT_EQ(got.polylines.front(), c.line) << "mode " << c.mode;
        // Without text lines: the shoulder is 2D long and there are no frames.
        EXPECT_EQ(got.polylines.back(), pt(100, 0) + pt(130, 0)) << "mode " << c.mode;
        // "-" expects only the line and the shoulder. Every other case, even the empty description
        // of mode 12, expects a head piece between them.
        if (c.head == "-")
            EXPECT_EQ(got.polylines.size(), 2u) << "mode " << c.mode;
        else
            EXPECT_EQ(got.polylines, (std::vector<std::string>{c.line, c.head, pt(100, 0) + pt(130, 0)}))
                << "mode " << c.mode;
    }
}

TEST_F(FNCLeaderTest, PiecesTakeTheLeadersPropertiesButTheHeadAndTextsDoNot) {
    auto made = leader({0, 0, 0}, {100, 0, 0}, {"A"}, 2, 2);
    made->setColorIndex(3);
    made->setLinetypeScale(2.5);
    std::vector<cad::BlockReference*> blocks;
    std::vector<cad::Polyline*> polylines;
    std::vector<cad::Text*> texts;
    made->GetEnts(blocks, polylines, texts);
    ASSERT_EQ(polylines.size(), 4u); // line, head, shoulder, frame
    // The head alone keeps colour 256 and line type scale 1, while the leader line, shoulder and
    // frame take colour 3 and scale 2.5.
    const std::vector<int> colours{3, 256, 3, 3};
    for (std::size_t i = 0; i < polylines.size(); ++i) {
        EXPECT_EQ(polylines[i]->colorIndex(), colours[i]) << i;
        EXPECT_DOUBLE_EQ(polylines[i]->linetypeScale(), i == 1 ? 1.0 : 2.5) << i;
        delete polylines[i];
    }
    ASSERT_EQ(texts.size(), 1u);
    // The text does not take the leader's colour either, and its height is the leader's text
    // height.
    EXPECT_EQ(texts[0]->colorIndex(), 256);
    EXPECT_DOUBLE_EQ(texts[0]->height(), 10);
    delete texts[0];
}

// The leader's record after the entity's common data, written as a reader of the given version sees it.
std::vector<std::uint8_t> record(cad::Database& db, const FNCLeader& leader, int version) {
    cad::HandleIds ids(db);
    cad::MemoryFiler out(cad::FilerType::File, ids);
    leader.cad::Entity::dwgOutFields(out);
    const LeaderData& d = leader.data();
    out.writeInt16(static_cast<std::int16_t>(d.lines.size()));
    for (const leadstring& line : d.lines)
        out.writeString(line.str);
    // The version word goes in as given, so -1 can be written too.
    out.writeInt16(static_cast<std::int16_t>(version));
    out.writePoint3d(d.firstPoint);
    out.writePoint3d(d.secondPoint);
    out.writeDouble(d.textHeight);
    out.writeInt16(d.linePosition);
    out.writeInt16(d.frameMode);
    out.writeInt16(d.reserved);
    out.writeString(d.textStyleName);
    // The arrow items follow only above 6, as in a record of the current version; at 6 or below
    // they are left out, as in an arrowless record.
    if (version > 6) {
        out.writeDouble(d.textDistance);
        out.writeInt16(d.arrowMode);
        out.writeDouble(d.arrowSize);
    }
    return out.bytes();
}

// Every LeaderData field goes into one string, the lines in stored order, so a single comparison
// checks them all.
std::string fieldsOf(const LeaderData& d) {
    std::string out = std::to_string(d.arrowMode) + " " + n2(d.arrowSize) + " " + n2(d.textDistance) + " " +
                      pt(d.firstPoint.x, d.firstPoint.y) + pt(d.secondPoint.x, d.secondPoint.y) + " " +
                      n2(d.textHeight) + " " + std::to_string(d.linePosition) + " " +
                      std::to_string(d.frameMode) + " " + std::to_string(d.reserved) + " " + d.textStyleName;
    for (const leadstring& line : d.lines)
        out += " [" + line.str + "]";
    return out;
}

TEST_F(FNCLeaderTest, TheDrawingRecordKeepsEveryFieldAndAnArrowlessOneKeepsTheReadersArrow) {
    auto source = leader({1, 2, 0}, {300, 40, 0}, {"下行", "top line"}, 5, 2, -1);
    source->data().reserved = 7;
    source->setColorIndex(3);

    // The clone must carry every field, including reserved 7, the non-ASCII line and the colour.
    std::unique_ptr<cad::Entity> copy(source->cloneEntity());
    const FNCLeader* read = FNCLeader::cast(copy.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(fieldsOf(read->data()), fieldsOf(source->data()));
    EXPECT_EQ(read->colorIndex(), 3);

    // Version 6 (and any below it): the reader keeps its text distance, arrow mode and arrow size;
    // read twice, the lines are not doubled.
    for (int version : {6, -1}) {
        // -1 is clamped to 0 and so is read like 6: only the seven common items.
        FNCLeader reader;
        reader.data().textDistance = 77;
        reader.data().arrowMode = 11;
        reader.data().arrowSize = 3;
        reader.data().lines = {{"old"}};
        for (int pass = 0; pass < 2; ++pass) {
            cad::HandleIds ids(db);
            cad::MemoryFiler in(cad::FilerType::File, ids, record(db, *source, version));
            ASSERT_EQ(reader.dwgInFields(in), cad::Status::Ok) << version;
        }
        LeaderData expected = source->data();
        expected.textDistance = 77;
        expected.arrowMode = 11;
        expected.arrowSize = 3;
        EXPECT_EQ(fieldsOf(reader.data()), fieldsOf(expected)) << version;
    }

    // A record cut short fails with the filer's status.
    std::vector<std::uint8_t> bytes = record(db, *source, 9);
    // Dropping the last four bytes leaves the final item incomplete.
    bytes.resize(bytes.size() - 4);
    cad::HandleIds ids(db);
    cad::MemoryFiler in(cad::FilerType::File, ids, bytes);
    FNCLeader reader;
    EXPECT_NE(reader.dwgInFields(in), cad::Status::Ok);
}

TEST_F(FNCLeaderTest, SaveDataMovesTheLeaderOntoThePointAndKeepsItsShape) {
    auto source = leader({10, 20, 0}, {110, 70, 0}, {"A", "B#&-&#C"}, 4, 1, -2);
    KQTSaveData data;
    data.m_items = {"stale"};
    source->getsavestr(data);
    // With two lines the list is the count, two lines, the version and then the ten items: 14 in
    // all, with the count at index 0 and the version 9 at index 3. The stale item is gone.
    ASSERT_EQ(data.m_items.size(), 14u);
    EXPECT_EQ(data.m_items[0], "2");
    EXPECT_EQ(data.m_items[3], "9");

    // A long line is written whole: the caller decides what a mark can hold.
    auto longLine = leader({0, 0, 0}, {1, 1, 0}, {std::string(300, 'x')});
    KQTSaveData whole;
    longLine->getsavestr(whole);
    EXPECT_EQ(whole.m_items[1].size(), 300u);

    FNCLeader target;
    // The arrow point goes to (1000,0), and the elbow keeps its offset (100,50) from it (110-10,
    // 70-20), so it lands on (1100,50).
    ASSERT_TRUE(target.setsavestr(data, {1000, 0, 0}));
    // B#&-&#C comes back as one line, and the style name is the one textStyleStr gives.
    LeaderData expected = source->data();
    expected.firstPoint = {1000, 0, 0};
    expected.secondPoint = {1100, 50, 0};
    expected.textStyleName = source->textStyleStr();
    EXPECT_EQ(fieldsOf(target.data()), fieldsOf(expected));
}

TEST_F(FNCLeaderTest, DamagedMarksAreRefusedAndChangeNothing) {
    auto source = leader({10, 20, 0}, {110, 70, 0}, {"A"}, 4);
    KQTSaveData good;
    source->getsavestr(good);
    struct Case {
        const char* name;
        std::vector<std::string> items;
    };
    auto with = [&](std::size_t index, std::string value) {
        std::vector<std::string> items = good.m_items;
        items[index] = std::move(value);
        return items;
    };
    // With one line the good list has 13 items: the count at 0, the line at 1, the version at 2,
    // then ten items.
    std::vector<std::string> shortList(good.m_items.begin(), good.m_items.end() - 1);
    std::vector<std::string> longList = good.m_items;
    longList.push_back("1");
    // Version 6 carries three items fewer: the full list is then too long.
    const Case cases[] = {
        {"empty", {}},
        {"short", shortList},
        {"one item too many", longList},
        {"negative count", with(0, "-1")},
        {"huge count", with(0, "1000000000")},
        {"count not a number", with(0, "x")},
        {"count with a tail", with(0, "1x")},
        {"arrowless version with arrow items", with(2, "6")},
        {"version not a number", with(2, "nine")},
    };
    // Each damaged list goes to a leader with its own line and arrow mode 1. It must be refused
    // and leave every field as before, so any partial read would show.
    for (const Case& c : cases) {
        auto target = leader({5, 5, 0}, {50, 5, 0}, {"kept"}, 1);
        const std::string before = fieldsOf(target->data());
        KQTSaveData data;
        data.m_items = c.items;
        EXPECT_FALSE(target->setsavestr(data, {0, 0, 0})) << c.name;
        EXPECT_EQ(fieldsOf(target->data()), before) << c.name;
    }
    // An arrowless list of exactly nine items plus its lines is taken.
    KQTSaveData arrowless;
    // Version 6 expects seven items after the version, so dropping the three arrow items gives an
    // acceptable 10-item list. The target keeps its arrow mode 1 and takes the one line.
    arrowless.m_items = with(2, "6");
    arrowless.m_items.resize(arrowless.m_items.size() - 3);
    auto target = leader({5, 5, 0}, {50, 5, 0}, {}, 1);
    EXPECT_TRUE(target->setsavestr(arrowless, {0, 0, 0}));
    EXPECT_EQ(target->data().arrowMode, 1);
    EXPECT_EQ(target->data().lines.size(), 1u);
}

TEST_F(FNCLeaderTest, GripsTransformationCopyAndExplode) {
    auto made = leader({0, 0, 0}, {100, 50, 0}, {"A"}, 3);
    std::vector<geom::Point3d> grips;
    made->getGripPoints(grips);
    ASSERT_EQ(grips.size(), 2u);
    // Grip 0 is the arrow point and grip 1 the elbow.
    EXPECT_EQ(pt(grips[1].x, grips[1].y), pt(100, 50));

    // Moving grip 1 by (10,0) moves the elbow alone.
    made->moveGripPointsAt({1}, {10, 0, 0});
    EXPECT_EQ(pt(made->data().secondPoint.x, made->data().secondPoint.y), pt(110, 50));
    EXPECT_EQ(pt(made->data().firstPoint.x, made->data().firstPoint.y), pt(0, 0));
    made->moveGripPointsAt({0, 1}, {0, 5, 0});
    EXPECT_EQ(pt(made->data().firstPoint.x, made->data().firstPoint.y), pt(0, 5));

    // Scaling moves the points only.
    ASSERT_EQ(made->transformBy(geom::Matrix3d::scaling(2, {0, 0, 0})), cad::Status::Ok);
    // Scaling by 2 about the origin doubles the points, so (110,50) becomes (220,100), while the
    // text height stays 10.
    EXPECT_EQ(pt(made->data().secondPoint.x, made->data().secondPoint.y), pt(220, 100));
    EXPECT_DOUBLE_EQ(made->data().textHeight, 10);

    made->setColorIndex(4);
    cad::Entity* copy = nullptr;
    ASSERT_EQ(made->getTransformedCopy(geom::Matrix3d::translation({1, 1, 0}), copy), cad::Status::Ok);
    std::unique_ptr<cad::Entity> owned(copy);
    const FNCLeader* moved = FNCLeader::cast(copy);
    ASSERT_NE(moved, nullptr);
    LeaderData expected = made->data();
    // (0,5) doubled is (0,10), moved by (1,1) to (1,11), and (220,100) moves to (221,101). The
    // rest must match, colour 4 included.
    expected.firstPoint = {1, 11, 0};
    expected.secondPoint = {221, 101, 0};
    EXPECT_EQ(fieldsOf(moved->data()), fieldsOf(expected));
    EXPECT_EQ(moved->colorIndex(), 4);

    std::vector<cad::Entity*> pieces;
    // Exploding gives no pieces, and the end snap finds no points.
    EXPECT_EQ(made->explode(pieces), cad::Status::Ok);
    EXPECT_TRUE(pieces.empty());
    std::vector<geom::Point3d> snaps;
    std::vector<int> geometry;
    EXPECT_EQ(made->getOsnapPoints(cad::OsnapMode::End, 0, {}, {}, {}, snaps, geometry), cad::Status::Ok);
    EXPECT_TRUE(snaps.empty());
}

// The default constructor reads only MODE, MODELINE and TEXTH, so TMODE 7 is ignored and the text
// distance stays 0. The two-point one reads the whole section, taking TMODE 7 and the fallbacks 5,
// 150 and Standard for the keys not written.
TEST_F(FNCLeaderTest, ConstructorsReadTheirSettings) {
    WriteSetting("2", "MODE", "FCLEADER");
    WriteSetting("1", "MODELINE", "FCLEADER");
    WriteSetting("250", "TEXTH", "FCLEADER");
    WriteSetting("7", "TMODE", "FCLEADER");
    FNCLeader plain;
    EXPECT_EQ(plain.data().linePosition, 2);
    EXPECT_EQ(plain.data().frameMode, 1);
    EXPECT_DOUBLE_EQ(plain.data().textHeight, 250);
    EXPECT_EQ(plain.data().arrowMode, 0);
    EXPECT_DOUBLE_EQ(plain.data().textDistance, 0);

    FNCLeader placed({0, 0, 0}, {1, 1, 0});
    EXPECT_EQ(placed.data().arrowMode, 7);
    EXPECT_DOUBLE_EQ(placed.data().arrowSize, 5);
    EXPECT_DOUBLE_EQ(placed.data().textDistance, 150);
    EXPECT_EQ(placed.data().textStyleName, "Standard");
}

// The older leader files the same record after its polyline's. Its save data, placed at its own
// arrow point (3,4), gives the newer leader the same fields.
TEST_F(FNCLeaderTest, TheOlderLeaderFilesAfterItsPolylineAndGivesTheSameSaveData) {
    FCLeader old;
    old.addVertexAt(0, {0, 0});
    old.addVertexAt(1, {5, 5});
    old.data().lines = {{"x"}};
    old.data().firstPoint = {3, 4, 0};
    old.data().textStyleName = "Mine";
    old.data().arrowMode = 2;
    std::unique_ptr<cad::Entity> copy(old.cloneEntity());
    const FCLeader* read = FCLeader::cast(copy.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(fieldsOf(read->data()), fieldsOf(old.data()));
    EXPECT_EQ(read->numVerts(), 2u);

    KQTSaveData data;
    old.getsavestr(data);
    FNCLeader upgraded;
    ASSERT_TRUE(upgraded.setsavestr(data, {3, 4, 0}));
    EXPECT_EQ(fieldsOf(upgraded.data()), fieldsOf(old.data()));
}

TEST_F(FNCLeaderTest, DxfCarriesTheCommonDataOnly) {
    auto made = leader({1, 2, 0}, {300, 40, 0}, {"A"}, 5);
    made->setColorIndex(3);
    add(made.release());
    const std::string text = cad::dxfText(db);
    // The leader's record runs from its name to the next group code 0, and it must hold no text
    // subclass marker.
    const std::size_t entity = text.find("\nFNCLEADER\n", text.find("ENTITIES"));
    ASSERT_NE(entity, std::string::npos);
    const std::string record = text.substr(entity, text.find("\n  0\n", entity + 1) - entity);
    EXPECT_EQ(record.find("AcDbText"), std::string::npos) << record;
    std::unique_ptr<cad::Database> back;
    std::string message;
    ASSERT_EQ(cad::readDxfText(text, back, message), cad::Status::Ok) << message;
    ObjectPtr<cad::BlockTableRecord> space(back->modelSpaceId(), OpenMode::ForRead);
    ASSERT_TRUE(space);
    std::vector<std::string> found;
    for (cad::ObjectId id : space->entityIds())
        if (ObjectPtr<FNCLeader> read(id, OpenMode::ForRead); read)
            found.push_back(std::to_string(read->colorIndex()) + " " +
                            std::to_string(read->data().lines.size()));
    // The leader's own fields are not in DXF: it comes back with the colour and no lines.
    EXPECT_EQ(found, std::vector<std::string>{"3 0"});
}

} // namespace
