/*
 * Tests FCPASLine itself: where its devices fall along the route, and the symbols, pieces and
 * length labels GetEnts returns. It also covers symbol rotation, grip editing and vertex removal,
 * redrawing after edits, undo and block changes. The text and binary round trips of its fields are
 * tested too, including records with fewer items than the current layout. Each test gets a scratch
 * installation for settings, a registered class, and an SPK block that serves as both speaker and
 * box symbol. addLine puts a line into model space, and layout and devices reopen it for read, so
 * each check sees the stored state.
 */
#include "entities/trays/pasline/FCPASLine.h"

#include "BroadcastFixture.h"
#include "DrawnSummary.h"
#include "ScratchInstallation.h"

#include "testing/Drawing.h"
#include "testing/GeomMatchers.h"
#include "testing/TempFolder.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/UndoLog.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "shared/CommandLine.h"
#include "toolkit/KQTSaveData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

using testsupport::IsNear;

// Owns what GetEnts returns, so the entities are freed at the end of each test.
struct Layout {
    std::vector<std::unique_ptr<cad::BlockReference>> symbols;
    std::vector<std::unique_ptr<cad::Polyline>> pieces;
    std::vector<std::unique_ptr<cad::Text>> texts;
};

class FCPASLineTest : public testsupport::WorkingDrawing {
protected:
    FCPASLineTest() {
        FCPASLine::rxInit();
        speaker = testsupport::addBlock(db, "SPK", {new cad::Circle({0, 0, 0}, 150)});
        // Cleared so the list check reads only this test's output.
        shared::CommandLine::instance().clear();
    }
    // A line through the points with the speaker block, in model space.
    cad::ObjectId addLine(const cad::Point3dArray& points, int count = 5, int smode = 1, int emode = 1) {
        auto* line = new FCPASLine(points);
        line->m_speaker = speaker;
        line->m_box = speaker;
        line->count = static_cast<std::int16_t>(count);
        line->SMODE = static_cast<std::int16_t>(smode);
        line->EMODE = static_cast<std::int16_t>(emode);
        return add(line);
    }
    Layout layout(cad::ObjectId id) {
        cad::ObjectPtr<FCPASLine> line(id, cad::OpenMode::ForRead);
        std::vector<cad::BlockReference*> s;
        std::vector<cad::Polyline*> p;
        std::vector<cad::Text*> t;
        // GetEnts fills raw pointers, which are moved into unique_ptrs right away, so the test
        // owns them.
        line->GetEnts(s, p, t);
        Layout result;
        for (auto* e : s)
            result.symbols.emplace_back(e);
        for (auto* e : p)
            result.pieces.emplace_back(e);
        for (auto* e : t)
            result.texts.emplace_back(e);
        return result;
    }
    cad::Point3dArray devices(cad::ObjectId id) {
        cad::ObjectPtr<FCPASLine> line(id, cad::OpenMode::ForRead);
        return line->m_devices;
    }

    testsupport::ScratchInstallation installation;
    cad::ObjectId speaker;
};

TEST_F(FCPASLineTest, ANewLineSpreadsSevenSpeakersAndLabelsTheMiddlePieces) {
    // 12000 mm with count 5 and both modes 1 gives five middle speakers plus one at each end. That
    // is seven in all, 12000 / 6 = 2000 apart.
    const cad::ObjectId id = addLine({{0, 0, 0}, {12000, 0, 0}});
    const Layout l = layout(id);
    ASSERT_EQ(l.symbols.size(), 7u);
    const cad::Point3dArray d = devices(id);
    for (std::size_t i = 0; i < d.size(); ++i)
        EXPECT_THAT(d[i], IsNear({2000.0 * static_cast<double>(i), 0, 0})) << i;
    // Seven devices give eight pieces. The first and last have zero length, the end devices lying
    // at the route's ends. The six between are each labelled 2000 mm as 2.0m.
    ASSERT_EQ(l.pieces.size(), 8u);
    double first = -1, last = -1;
    l.pieces.front()->getLength(first);
    l.pieces.back()->getLength(last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
    ASSERT_EQ(l.texts.size(), 6u);
    for (const auto& text : l.texts)
        EXPECT_EQ(text->textString(), "2.0m");

    cad::ObjectPtr<FCPASLine> line(id, cad::OpenMode::ForRead);
    // list writes its lines to the command line transcript, and each expected line is looked for
    // anywhere in it.
    line->list();
    const std::string& out = shared::CommandLine::instance().transcript();
    for (const char* expected :
         {"\n喇叭数量\t7\t个", "\n接线盒数量\t0\t个", "\n喇叭线长度\t12000\tmm", "\n喇叭平均距离\t2000\tmm",
          "\n广播线\tsyv 3*1.0\tmm", "\n广播管\tKBG20\tmm"})
        EXPECT_NE(out.find(expected), std::string::npos) << expected;
}

TEST_F(FCPASLineTest, LayoutCases) {
    struct Case {
        const char* name;
        cad::Point3dArray points;
        int count, smode, emode;
        bool snap;
        std::size_t symbols, pieces;
        cad::Point3dArray devices;
    };
    // The corner route is 3000 + 3400 = 6400 long. One device with both modes 0 falls at its
    // middle, 3200 along, which is (3000,200). With snapping on, that point lies 200 from the
    // corner, within MOVEDIS, and moves onto it.
    const Case cases[] = {
        {"no devices: one piece", {{0, 0, 0}, {5000, 0, 0}}, 0, 0, 0, true, 0, 1, {}},
        {"a negative count counts as none", {{0, 0, 0}, {5000, 0, 0}}, -3, 0, 0, true, 0, 1, {}},
        {"within MOVEDIS of a corner: on the corner",
         {{0, 0, 0}, {3000, 0, 0}, {3000, 3400, 0}},
         1,
         0,
         0,
         true,
         1,
         2,
         {{3000, 0, 0}}},
        {"snapping off: where the spacing puts it",
         {{0, 0, 0}, {3000, 0, 0}, {3000, 3400, 0}},
         1,
         0,
         0,
         false,
         1,
         2,
         {{3000, 200, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const cad::ObjectId id = addLine(c.points, c.count, c.smode, c.emode);
        {
            cad::ObjectPtr<FCPASLine> line(id, cad::OpenMode::ForWrite);
            // Snapping is switched after add, and layout reopens the line, so the change is seen.
            line->IFMOVWBLK = c.snap;
        }
        const Layout l = layout(id);
        EXPECT_EQ(l.symbols.size(), c.symbols);
        EXPECT_EQ(l.pieces.size(), c.pieces);
        const cad::Point3dArray d = devices(id);
        ASSERT_EQ(d.size(), c.devices.size());
        for (std::size_t i = 0; i < d.size(); ++i)
            EXPECT_THAT(d[i], IsNear(c.devices[i]));
    }
}

TEST_F(FCPASLineTest, SymbolsTurnByLessThanAQuarter) {
    // A route at 100 degrees gives a symbol turned 10 degrees, and a vertical route gives 0, so
    // the rotation is kept below a quarter turn.
    const double a = 100 * std::numbers::pi / 180;
    const cad::ObjectId slanted = addLine({{0, 0, 0}, {5000 * std::cos(a), 5000 * std::sin(a), 0}}, 1, 0, 0);
    const cad::ObjectId upright = addLine({{0, 0, 0}, {0, 5000, 0}}, 1, 0, 0);
    EXPECT_NEAR(layout(slanted).symbols.at(0)->rotation(), 10 * std::numbers::pi / 180, 1e-9);
    EXPECT_NEAR(layout(upright).symbols.at(0)->rotation(), 0, 1e-9);
}

TEST_F(FCPASLineTest, WithoutBlocksNoSymbolIsDrawnAndThePiecesMeet) {
    // No blocks are set, so no symbols are made. On the 4000 route the second piece is 2000 long,
    // ending right at a device point with no gap cut for a symbol.
    auto* line = new FCPASLine(cad::Point3dArray{{0, 0, 0}, {4000, 0, 0}});
    line->count = 1;
    const cad::ObjectId id = add(line);
    const Layout l = layout(id);
    EXPECT_TRUE(l.symbols.empty());
    ASSERT_EQ(l.pieces.size(), 4u);
    double length = 0;
    l.pieces[1]->getLength(length);
    EXPECT_DOUBLE_EQ(length, 2000);
}

TEST_F(FCPASLineTest, DraggingASpeakerGripTurnsTheLayoutOffAndRemovingVerticesDropsDevices) {
    const cad::ObjectId id = addLine({{0, 0, 0}, {3000, 0, 0}, {6000, 0, 0}}, 1, 1, 1);
    layout(id);
    {
        cad::ObjectPtr<FCPASLine> line(id, cad::OpenMode::ForWrite);
        // Grips: 5 of the line, then four per device; the middle device's first corner.
        line->moveGripPointsAt({5 + 4}, {-2000, 0, 0});
        // The grip move of -2000 takes the middle device from 3000 to 1000, and the line stops
        // laying its devices out itself.
        EXPECT_FALSE(line->m_auto);
        EXPECT_THAT(line->m_devices[1], IsNear({1000, 0, 0}));
        // The first vertex goes: the start device and the middle one at 1000 lie on the removed stretch.
        line->removeVertexAt(0);
    }
    layout(id);
    cad::ObjectPtr<FCPASLine> line(id, cad::OpenMode::ForRead);
    // Only the end device at 6000 is left, so the middle count drops to 0.
    EXPECT_EQ(line->m_devices.size(), 1u);
    EXPECT_EQ(line->count, 0);
}

// A line drawn again after a change shows the change, whatever it drew before: a write open's edits,
// an undo, and a symbol block that grew. The state it shows is checked against a line drawn for the
// first time in that state, in a drawing of its own.
TEST_F(FCPASLineTest, EachDrawShowsTheLinesStateNow) {
    const cad::Point3dArray route{{0, 0, 0}, {6000, 0, 0}, {6000, 3000, 0}};
    // A second database gives lines drawn for the first time, so their summaries cannot come from
    // any earlier draw.
    cad::Database side(true);
    const cad::ObjectId sideSpeaker = testsupport::addBlock(side, "SPK", {new cad::Circle({0, 0, 0}, 150)});
    // Applies the same change to a new line in the side database and returns its first summary,
    // which the edited line must match.
    const auto firstDrawOf = [&](auto change) {
        auto* line = new FCPASLine(route);
        line->m_speaker = line->m_box = sideSpeaker;
        change(*line);
        return testsupport::drawnSummary(testsupport::addEntity(side, line));
    };
    const cad::ObjectId id = addLine(route);
    const std::string before = testsupport::drawnSummary(id);
    // Drawing twice with no change gives the same summary.
    EXPECT_EQ(testsupport::drawnSummary(id), before);

    const auto edit = [](FCPASLine& line) {
        line.count = 2;
        line.setPointAt(2, geom::Point2d{6000, 4000});
    };
    // The edit is wrapped in one undo command, so undoLast reverts all of it in one step.
    cad::UndoLog::beginCommand("EDIT");
    {
        cad::ObjectPtr<FCPASLine> line(id, cad::OpenMode::ForWrite);
        ASSERT_TRUE(line);
        edit(*line);
    }
    cad::UndoLog::endCommand();
    EXPECT_NE(testsupport::drawnSummary(id), before);
    EXPECT_EQ(testsupport::drawnSummary(id), firstDrawOf(edit));
    std::string command;
    ASSERT_EQ(db.undoLog().undoLast(command), cad::Status::Ok);
    EXPECT_EQ(testsupport::drawnSummary(id), before) << "undone";

    // Both blocks grow by the same circle, so the line and its side-database reference stay
    // comparable.
    for (const cad::ObjectId block : {speaker, sideSpeaker}) {
        cad::ObjectPtr<cad::BlockTableRecord> record(block, cad::OpenMode::ForWrite);
        ASSERT_TRUE(record);
        auto* larger = new cad::Circle({0, 0, 0}, 400);
        ASSERT_EQ(record->appendEntity(larger), cad::Status::Ok);
        larger->close();
    }
    EXPECT_NE(testsupport::drawnSummary(id), before) << "the pieces make room for the larger symbols";
    EXPECT_EQ(testsupport::drawnSummary(id), firstDrawOf([](FCPASLine&) {}));
}

TEST_F(FCPASLineTest, SaveDataRoundTripsAndABadCountLeavesTheLineEmpty) {
    const cad::ObjectId id = addLine({{0, 0, 0}, {12000, 0, 0}});
    layout(id);
    KQTSaveData data;
    {
        cad::ObjectPtr<FCPASLine> line(id, cad::OpenMode::ForRead);
        line->getsavestr(data);
    }
    FCPASLine copy;
    data.m_pos = 0;
    // setsavestr places the copy at the offset (100,100,0), so the device at 2000 reads back at
    // (2100,100).
    ASSERT_TRUE(copy.setsavestr(data, {100, 100, 0}));
    EXPECT_EQ(copy.m_speaker, speaker);
    ASSERT_EQ(copy.m_devices.size(), 7u);
    EXPECT_THAT(copy.m_devices[1], IsNear({2100, 100, 0}));
    EXPECT_EQ(copy.numVerts(), 2u);

    for (const char* count : {"-1", "999"}) {
        SCOPED_TRACE(count);
        KQTSaveData bad = data;
        bad.m_pos = 0;
        // The first item is replaced by an out-of-range number, -1 or 999. The read fails and
        // leaves no vertices.
        bad.m_items[0] = count;
        FCPASLine broken;
        EXPECT_FALSE(broken.setsavestr(bad, {0, 0, 0}));
        EXPECT_TRUE(broken.m_pts.empty());
        EXPECT_EQ(broken.numVerts(), 0u);
    }
}

TEST_F(FCPASLineTest, BinaryFilingRoundTripsAndTransformedCopyMoves) {
    const cad::ObjectId id = addLine({{0, 0, 0}, {12000, 0, 0}});
    layout(id);
    cad::ObjectPtr<FCPASLine> line(id, cad::OpenMode::ForRead);
    cad::SlotIds ids;
    cad::MemoryFiler out(cad::FilerType::Copy, ids);
    ASSERT_EQ(line->dwgOutFields(out), cad::Status::Ok);
    FCPASLine copy;
    cad::MemoryFiler in(cad::FilerType::Copy, ids, out.bytes());
    ASSERT_EQ(copy.dwgInFields(in), cad::Status::Ok);
    EXPECT_EQ(copy.m_devices, line->m_devices);
    EXPECT_EQ(copy.m_speaker, speaker);
    // Reading consumes every byte written, and the devices and speaker id survive the copy filer.
    EXPECT_TRUE(in.atEnd());

    cad::Entity* moved = nullptr;
    // Translating by 500 in y moves both the route and the stored devices, as the 12000 and 2000
    // points show.
    ASSERT_EQ(line->getTransformedCopy(geom::Matrix3d::translation({0, 500, 0}), moved), cad::Status::Ok);
    std::unique_ptr<cad::Entity> owned(moved);
    auto* pas = FCPASLine::cast(moved);
    ASSERT_NE(pas, nullptr);
    EXPECT_THAT(pas->m_pts[1], IsNear({12000, 500, 0}));
    EXPECT_THAT(pas->m_devices[1], IsNear({2000, 500, 0}));
    EXPECT_EQ(pas->m_speaker, speaker);
}

TEST_F(FCPASLineTest, ASaveDataListReadsTheItemsItsCountNames) {
    struct Case {
        const char* name;
        // The list's settings count, and the items that follow it.
        const char* count;
        std::vector<std::string> items;
        bool taken;
        std::int16_t countRead, smode;
        std::string ltype;
    };
    // The items are the speaker and box block names, the count 9, then SMODE 2 and the later
    // fields, with RVV as LTYPE.
    const std::vector<std::string> all = {"SPK", "",  "9",   "2",      "0",   "0",    "4",
                                          "1.5", "0", "450", "20.000", "RVV", "SC25", "0"};
    const std::vector<std::string> three(all.begin(), all.begin() + 3);
    std::vector<std::string> more = all;
    more.push_back("a later item");
    // A count of 3 sets the blocks and count and leaves SMODE and LTYPE as they were. A count of
    // 15 reads the fourteen known items and ignores the extra one. A count larger than the items
    // given, or a count item that is no number, refuses the record and leaves a count of 5 and no
    // speaker.
    const Case cases[] = {
        {"every item", "14", all, true, 9, 2, "RVV"},
        {"the blocks and count only: the rest keep their values", "3", three, true, 9, 1, "kept"},
        {"an item a later writer added is not read", "15", more, true, 9, 2, "RVV"},
        {"fewer items than the count says", "14", three, false, 5, 1, "kept"},
        {"a number without its number form", "3", {"SPK", "", "nine"}, false, 5, 1, "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KQTSaveData data;
        // The three items before the settings count stay fixed; only the count and what follows
        // vary.
        data.m_items = {"1", "0.000000#P#0.000000#P#0.000000#P#", "0", c.count};
        data.m_items.insert(data.m_items.end(), c.items.begin(), c.items.end());
        FCPASLine line;
        line.LTYPE = "kept";
        EXPECT_EQ(line.setsavestr(data, {0, 0, 0}), c.taken);
        EXPECT_EQ(line.count, c.countRead);
        EXPECT_EQ(line.m_speaker, c.taken ? speaker : cad::ObjectId());
        EXPECT_EQ(line.SMODE, c.smode);
        EXPECT_EQ(line.LTYPE, c.ltype);
    }
}

TEST_F(FCPASLineTest, SettingsReadAsWholeNumbers) {
    // Settings are truncated to whole numbers: 2.7 gives 2, 600.5 gives 600 and 12.99 gives 12.
    // 0.9 gives 0, so false, and -1.5 gives -1, so true. The letter x gives 0.
    testsupport::writeBytes(installation.settingsFile(),
                            "[PASLINE]\nSMODE=2.7\nEMODE=x\nIFMOVWBLK=0.9\nMOVEDIS=600.5\nLINEWEIGHT=12.99\n"
                            "LTYPE=RVV\nGTYPE=SC25\nIFSHOWLEN=-1.5\n");
    const FCPASLine line;
    EXPECT_EQ(line.SMODE, 2);
    EXPECT_EQ(line.EMODE, 0);
    EXPECT_FALSE(line.IFMOVWBLK);
    EXPECT_EQ(line.MOVEDIS, 600);
    EXPECT_EQ(line.LINEWEIGHT, 12);
    EXPECT_EQ(line.LTYPE, "RVV");
    EXPECT_EQ(line.GTYPE, "SC25");
    EXPECT_TRUE(line.IFSHOWLEN);
}

TEST_F(FCPASLineTest, ACopyTakesEveryItemOfItsOriginal) {
    const std::unique_ptr<FCPASLine> line = testsupport::unusualBroadcastLine(speaker, cad::ObjectId());
    cad::Entity* copy = nullptr;
    // With an identity transform, any difference in the save items comes from the copy, not from a
    // move.
    ASSERT_EQ(line->getTransformedCopy(geom::Matrix3d{}, copy), cad::Status::Ok);
    std::unique_ptr<cad::Entity> owned(copy);
    KQTSaveData original, copied;
    line->getsavestr(original);
    FCPASLine::cast(copy)->getsavestr(copied);
    EXPECT_EQ(copied.m_items, original.m_items);
}

TEST_F(FCPASLineTest, ARecordOfFewerItemsKeepsTheRestAtConstructorValues) {
    FCPASLine source(cad::Point3dArray{{0, 0, 0}, {100, 0, 0}});
    cad::SlotIds ids;
    cad::MemoryFiler out(cad::FilerType::Copy, ids);
    // Only the Polyline part is written through its own dwgOutFields; the record after it is built
    // by hand.
    source.cad::Polyline::dwgOutFields(out);
    out.writeUInt32(1);
    out.writeUInt16(0);
    out.writeUInt16(0);
    out.writeUInt16(3); // the blocks and count only
    out.writeId(speaker, cad::IdKind::HardPointer);
    out.writeId(cad::ObjectId(), cad::IdKind::HardPointer);
    out.writeInt16(9);
    FCPASLine read;
    // Set before the read, because a field the record does not carry must keep its value.
    read.LTYPE = "changed";
    cad::MemoryFiler in(cad::FilerType::Copy, ids, out.bytes());
    ASSERT_EQ(read.dwgInFields(in), cad::Status::Ok);
    EXPECT_EQ(read.m_speaker, speaker);
    EXPECT_EQ(read.count, 9);
    // SMODE and m_auto keep their constructor values, and atEnd confirms nothing past the record
    // was read.
    EXPECT_EQ(read.SMODE, 1);
    EXPECT_TRUE(read.m_auto);
    EXPECT_EQ(read.LTYPE, "changed");
    EXPECT_TRUE(in.atEnd());
}

} // namespace
