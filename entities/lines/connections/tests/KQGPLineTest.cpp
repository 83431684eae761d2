// The connection line: its whole drawing with and without the rounded bend, the break of one line
// against a segment list, the drawing and DXF records, and its save data with the refusal of
// damaged marks.

#include "ConnectionFixture.h"

#include "toolkit/KQTSaveData.h"

#include "cad/BlockTable.h"
#include "cad/Filer.h"
#include "cad/HandleIds.h"
#include "cad/ObjectPtr.h"
#include "cad/dxf/DxfFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using geom::Point2d;
using Strings = std::vector<std::string>;

// Checks a connection line built in code rather than by the commands. It covers how the setback
// `dLength` rounds the bend at the second vertex with an arc, and how `breklinept` cuts gaps of 2
// x `kLength` where steeper segments cross it before `Restlinept` draws it whole again. It also
// covers how its fields survive cloning, the drawing record of each version, DXF and the save-data
// strings. Each case builds a fresh line with `line` and reads its drawing back as text through
// the fixture's `pieces` and `arc`.
class KQGPLineTest : public testsupport::ConnectionDrawing {};

// With setback d at a turn at (100,0), the first side ends d short and the second starts d along,
// joined by an arc of radius d. For d = 10 that is (90,0) and (100,10) with a centre at (90,10),
// from 270 to 0 degrees. A left turn mirrors it to 0 to 90 around (90,-10).
TEST_F(KQGPLineTest, DrawsTheRoundedBendOnlyWhereItFits) {
    struct Case {
        const char* name;
        std::vector<Point2d> points;
        bool bend;
        double setback;
        Strings pieces;
        std::string arc;
    };
    // No arc is drawn when the bend is off, when the setback reaches a side's length, when a side
    // has zero length or when the sides are in line. In line, the sides are still shortened by the
    // setback, to 90 and from 110.
    const Case cases[] = {
        {"a right turn",
         {{0, 0}, {100, 0}, {100, 100}},
         true,
         10,
         {"(0.00,0.00)(90.00,0.00)", "(100.00,10.00)(100.00,100.00)"},
         "(90.00,10.00) 10.00 270.0 0.0"},
        {"a left turn mirrors it",
         {{0, 0}, {100, 0}, {100, -100}},
         true,
         10,
         {"(0.00,0.00)(90.00,0.00)", "(100.00,-10.00)(100.00,-100.00)"},
         "(90.00,-10.00) 10.00 0.0 90.0"},
        {"the bend off",
         {{0, 0}, {100, 0}, {100, 100}},
         false,
         10,
         {"(0.00,0.00)(100.00,0.00)", "(100.00,0.00)(100.00,100.00)"},
         ""},
        {"a setback as long as a side",
         {{0, 0}, {100, 0}, {100, 100}},
         true,
         100,
         {"(0.00,0.00)(100.00,0.00)", "(100.00,0.00)(100.00,100.00)"},
         ""},
        {"second and third vertex equal",
         {{0, 0}, {100, 0}, {100, 0}},
         true,
         10,
         {"(0.00,0.00)(100.00,0.00)", "(100.00,0.00)(100.00,0.00)"},
         ""},
        {"two vertices", {{0, 0}, {100, 0}}, true, 10, {"(0.00,0.00)(100.00,0.00)"}, ""},
        {"three in a row",
         {{0, 0}, {100, 0}, {200, 0}},
         true,
         10,
         {"(0.00,0.00)(90.00,0.00)", "(110.00,0.00)(200.00,0.00)"},
         ""},
        {"a later segment keeps its ends",
         {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
         true,
         10,
         {"(0.00,0.00)(90.00,0.00)", "(100.00,10.00)(100.00,100.00)", "(100.00,100.00)(0.00,100.00)"},
         "(90.00,10.00) 10.00 270.0 0.0"},
    };
    // Each case sets the flag and setback on its own new line, so no case sees another's state.
    for (const Case& c : cases) {
        auto made = line(c.points);
        made->put_isD(c.bend);
        made->put_dLength(c.setback);
        EXPECT_EQ(pieces(*made), c.pieces) << c.name;
        EXPECT_EQ(arc(*made), c.arc) << c.name;
    }
}

// A crossing at distance x cuts x - k to x + k, clamped to the line's ends. From the cases, a
// segment cuts only a line flatter than itself in the angle `getSubAngle` folds.
TEST_F(KQGPLineTest, BreaksAtCrossingsWithSteeperSegments) {
    // Segment lists as pairs; the line is (0,0)-(1000,0) unless the case says otherwise, k = 100.
    struct Case {
        const char* name;
        std::vector<Point2d> points;
        std::vector<geom::Point3d> segments;
        Strings pieces;
    };
    const std::vector<Point2d> flat{{0, 0}, {1000, 0}};
    // With k = 100, a crossing at 50 would start its gap at -50, so the first piece shrinks to the
    // point (0,0) rather than vanishing. Crossings at 400 and 500 give gaps 300-500 and 400-600,
    // yet the piece 400-500 is still drawn. The slope 577.35/1000 is 30 degrees, and the segment
    // running back at 150 degrees folds to the same 30, so it does not cut.
    const Case cases[] = {
        {"a vertical crossing cuts a gap of 2k",
         flat,
         {{500, -500, 0}, {500, 500, 0}},
         {"(0.00,0.00)(400.00,0.00)", "(600.00,0.00)(1000.00,0.00)"}},
        {"the vertical one is not cut",
         {{500, -500}, {500, 500}},
         {{0, 0, 0}, {1000, 0, 0}},
         {"(500.00,-500.00)(500.00,500.00)"}},
        {"a crossing near the start leaves a piece of zero length",
         flat,
         {{50, -5, 0}, {50, 5, 0}},
         {"(0.00,0.00)(0.00,0.00)", "(150.00,0.00)(1000.00,0.00)"}},
        {"a crossing near the end likewise",
         flat,
         {{950, -5, 0}, {950, 5, 0}},
         {"(0.00,0.00)(850.00,0.00)", "(1000.00,0.00)(1000.00,0.00)"}},
        {"close crossings leave a short piece inside the merged gap",
         flat,
         {{400, -5, 0}, {400, 5, 0}, {500, -5, 0}, {500, 5, 0}},
         {"(0.00,0.00)(300.00,0.00)", "(400.00,0.00)(500.00,0.00)", "(600.00,0.00)(1000.00,0.00)"}},
        {"equal folded angles never cut",
         {{0, 0}, {1000, 577.35}},
         {{1000, 0, 0}, {0, 577.35, 0}},
         {"(0.00,0.00)(1000.00,577.35)"}},
        {"a crossing at an end point cuts nothing",
         flat,
         {{500, 0, 0}, {500, 500, 0}},
         {"(0.00,0.00)(1000.00,0.00)"}},
        {"a hair below the X direction counts as steepest",
         {{0, 0}, {1000, -1e-7}},
         {{500, -500, 0}, {500, 500, 0}},
         {"(0.00,0.00)(1000.00,-0.00)"}},
    };
    for (const Case& c : cases) {
        auto made = line(c.points);
        made->put_kLength(100);
        made->breklinept(c.segments);
        EXPECT_FALSE(made->isRest()) << c.name;
        EXPECT_EQ(pieces(*made), c.pieces) << c.name;
    }
}

// The setback ends segment 0 at 900, which is why its second piece stops there and segment 1
// starts 100 up from the corner.
TEST_F(KQGPLineTest, TheBendSetbackCountsInTheBreakAndRestoreDrawsWholeAgain) {
    auto made = line({{0, 0}, {1000, 0}, {1000, 1000}});
    made->put_isD(true);
    made->put_dLength(100);
    made->put_kLength(50);
    // A crossing at x = 950 lies inside the setback of segment 0 and is ignored; one at 500 cuts.
    made->breklinept({{950, -5, 0}, {950, 5, 0}, {500, -5, 0}, {500, 5, 0}});
    EXPECT_EQ(pieces(*made), (Strings{"(0.00,0.00)(450.00,0.00)", "(550.00,0.00)(900.00,0.00)",
                                      "(1000.00,100.00)(1000.00,1000.00)"}));
    EXPECT_NE(arc(*made), "");
    // Moving a vertex leaves the broken pieces where they were.
    made->setPointAt(2, Point2d{2000, 1000});
    EXPECT_EQ(pieces(*made).front(), "(0.00,0.00)(450.00,0.00)");
    // After restoring, there is one piece per segment, two for these three vertices.
    made->Restlinept();
    EXPECT_EQ(pieces(*made).size(), 2u);
}

// Folds a direction into 0 to pi/2 by its angle to the X axis, whichever way it points: (-1,0)
// gives 0, each diagonal pi/4 and (0,-1) pi/2. `CompositorArray` sorts in place, ascending,
// keeping duplicates.
TEST_F(KQGPLineTest, FoldsAnglesAndSorts) {
    EXPECT_NEAR(KQGPLine::getSubAngle({0, 0, 0}, {-1, 0, 0}), 0, 1e-8);
    EXPECT_NEAR(KQGPLine::getSubAngle({0, 0, 0}, {1, 1, 0}), M_PI / 4, 1e-8);
    EXPECT_NEAR(KQGPLine::getSubAngle({0, 0, 0}, {-1, -1, 0}), M_PI / 4, 1e-8);
    EXPECT_NEAR(KQGPLine::getSubAngle({0, 0, 0}, {1, -1, 0}), M_PI / 4, 1e-8);
    EXPECT_NEAR(KQGPLine::getSubAngle({0, 0, 0}, {0, -1, 0}), M_PI / 2, 1e-8);
    cad::DoubleArray values{3, 1, 2, 1};
    KQGPLine::CompositorArray(values);
    EXPECT_EQ(values, (cad::DoubleArray{1, 1, 2, 3}));
}

// The polyline's fields, then the line's record as the case writes it.
std::vector<std::uint8_t> record(cad::Database& db, const KQGPLine& base,
                                 const std::function<void(cad::DwgFiler&)>& rest) {
    cad::HandleIds ids(db);
    cad::MemoryFiler out(cad::FilerType::File, ids);
    // Only the base class writer runs, so everything after the polyline part is what `rest`
    // writes, letting a case forge the line's version and fields.
    base.cad::Polyline::dwgOutFields(out);
    rest(out);
    return out.bytes();
}

// Cloning carries both flags, both lengths and the piece ends. The filer cases then read the
// record the line itself wrote and records forged after its polyline part.
TEST_F(KQGPLineTest, DrawingRecordOfEachVersion) {
    auto source = line({{0, 0}, {10, 0}, {10, 10}});
    source->put_isK(true);
    source->put_isD(true);
    source->put_kLength(7);
    source->put_dLength(3);
    source->breklinept({{5, -1, 0}, {5, 1, 0}});
    std::unique_ptr<cad::Entity> copy(source->cloneEntity());
    const KQGPLine* read = KQGPLine::cast(copy.get());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->get_isK());
    EXPECT_TRUE(read->get_isD());
    EXPECT_DOUBLE_EQ(read->get_kLength(), 7);
    EXPECT_DOUBLE_EQ(read->get_dLength(), 3);
    EXPECT_FALSE(read->isRest());
    EXPECT_EQ(read->pieceEnds(), source->pieceEnds());

    // Read twice into one object, as undo does: the pieces are not doubled.
    std::vector<std::uint8_t> bytes;
    {
        cad::HandleIds ids(db);
        cad::MemoryFiler out(cad::FilerType::File, ids);
        source->dwgOutFields(out);
        bytes = out.bytes();
    }
    KQGPLine twice;
    for (int pass = 0; pass < 2; ++pass) {
        cad::HandleIds ids(db);
        cad::MemoryFiler in(cad::FilerType::File, ids, bytes);
        ASSERT_EQ(twice.dwgInFields(in), cad::Status::Ok);
    }
    EXPECT_EQ(twice.pieceEnds(), source->pieceEnds());

    // Version 0 reads nothing more: the defaults stay.
    KQGPLine v0;
    {
        cad::HandleIds ids(db);
        cad::MemoryFiler in(cad::FilerType::File, ids,
                            record(db, *source, [](cad::DwgFiler& f) { f.writeUInt32(0); }));
        EXPECT_EQ(v0.dwgInFields(in), cad::Status::Ok);
    }
    // The values a new line starts with are isK off, kLength 1.0 and whole. The three vertices
    // still come from the polyline part.
    EXPECT_FALSE(v0.get_isK());
    EXPECT_DOUBLE_EQ(v0.get_kLength(), 1.0);
    EXPECT_TRUE(v0.isRest());
    EXPECT_EQ(v0.numVerts(), 3u);

    // A newer version asks to be kept as a placeholder.
    KQGPLine v2;
    cad::HandleIds ids(db);
    cad::MemoryFiler in(cad::FilerType::File, ids, record(db, *source, [](cad::DwgFiler& f) {
                            f.writeUInt32(2);
                            f.writeBoolean(true);
                        }));
    EXPECT_EQ(v2.dwgInFields(in), cad::Status::MakeMePlaceholder);
}

// The line is saved with kLength 9 but read back with the defaults, isK false and 1.0, and keeps
// its three vertices.
TEST_F(KQGPLineTest, DxfCarriesThePolylineAndTheVersionOnly) {
    auto made = line({{0, 0}, {10, 0}, {10, 10}});
    made->put_isK(true);
    made->put_kLength(9);
    add(made.release());
    const std::string text = cad::dxfText(db);
    ASSERT_NE(text.find("KQGPLINE"), std::string::npos);

    std::unique_ptr<cad::Database> back;
    std::string message;
    ASSERT_EQ(cad::readDxfText(text, back, message), cad::Status::Ok) << message;
    {
        // Closed before the drawing it belongs to is replaced below.
        int found = 0;
        cad::ObjectPtr<cad::BlockTableRecord> space(back->modelSpaceId(), cad::OpenMode::ForRead);
        ASSERT_TRUE(space);
        for (cad::ObjectId id : space->entityIds()) {
            cad::ObjectPtr<KQGPLine> read(id, cad::OpenMode::ForRead);
            if (!read)
                continue;
            ++found;
            EXPECT_EQ(read->numVerts(), 3u);
            EXPECT_FALSE(read->get_isK());
            EXPECT_DOUBLE_EQ(read->get_kLength(), 1.0);
        }
        EXPECT_EQ(found, 1);
    }

    // Without group 90 after the marker the record is refused with the reader's message.
    std::string broken = text;
    // The search starts from the line's own marker, found after the polyline's, so the 90 altered
    // is the version the reader expects. Replacing 4 characters with 4 leaves the rest of the text
    // where it was.
    const std::size_t marker = broken.find("KQGPLINE\n", broken.find("AcDbPolyline"));
    ASSERT_NE(marker, std::string::npos);
    const std::size_t code = broken.find(" 90\n", marker);
    ASSERT_NE(code, std::string::npos);
    broken.replace(code, 4, " 91\n");
    EXPECT_NE(cad::readDxfText(broken, back, message), cad::Status::Ok);
    EXPECT_NE(message.find("expected group code 90 (version #)"), std::string::npos) << message;
}

// Save data carries the vertices, colour, bend and piece ends to a new line placed at a base
// point. A list that is damaged in any field is refused whole.
TEST_F(KQGPLineTest, SaveDataMovesTheLineAndRefusesDamagedMarks) {
    auto source = line({{10, 10}, {110, 10}, {110, 60}});
    source->put_isD(true);
    source->put_dLength(5);
    source->setColorIndex(3);
    source->breklinept({{60, 0, 0}, {60, 20, 0}});
    KQTSaveData data;
    source->getsavestr(data);
    // For this three-vertex line, that is 8 + 3 items plus one per piece end.
    ASSERT_EQ(data.m_items.size(), 8u + 3u + source->pieceEnds().size());

    auto target = std::make_unique<KQGPLine>();
    ASSERT_TRUE(target->setsavestr(data, {0, 0, 0}));
    EXPECT_EQ(target->numVerts(), 3u);
    geom::Point3d last;
    target->getPointAt(2, last);
    // Read back at base (0,0), (110,60) arrives at (100,50) and the first piece end at (0,0).
    // Positions come back relative to the first vertex (10,10).
    EXPECT_EQ(pt(last), "(100.00,50.00)");
    EXPECT_EQ(target->colorIndex(), 3);
    EXPECT_TRUE(target->get_isD());
    EXPECT_FALSE(target->isRest());
    ASSERT_EQ(target->pieceEnds().size(), source->pieceEnds().size());
    EXPECT_EQ(pt(target->pieceEnds().front()), "(0.00,0.00)");

    const Strings good = data.m_items;
    // Each case copies the good list with one item replaced. By the case names, index 4 holds the
    // vertex count and index 10 the piece count.
    auto with = [&](std::size_t index, std::string value) {
        Strings items = good;
        items[index] = std::move(value);
        return items;
    };
    Strings longer = good;
    longer.push_back("1");
    const struct {
        const char* name;
        Strings items;
    } cases[] = {
        {"empty", {}},
        {"short", Strings(good.begin(), good.end() - 1)},
        {"one too many", longer},
        {"negative vertex count", with(4, "-1")},
        {"huge vertex count", with(4, "1000000000")},
        {"vertex count not a number", with(4, "three")},
        {"negative piece count", with(10, "-2")},
        {"piece count not a number", with(10, "")},
    };
    // After every refusal, the target is left as it was built: two vertices, whole and kLength
    // 1.0.
    for (const auto& c : cases) {
        auto kept = line({{1, 1}, {2, 2}});
        KQTSaveData bad;
        bad.m_items = c.items;
        EXPECT_FALSE(kept->setsavestr(bad, {0, 0, 0})) << c.name;
        EXPECT_EQ(kept->numVerts(), 2u) << c.name;
        EXPECT_TRUE(kept->isRest()) << c.name;
        EXPECT_DOUBLE_EQ(kept->get_kLength(), 1.0) << c.name;
    }
}

} // namespace
