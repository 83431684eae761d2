// The benchmark measures only what agrees: its random numbers are splitmix64's, the shared tally
// counts by the rules it states, and the drawing it builds reads back with the same counts that
// ezdxf and dxflib find in the DXF file of the same drawing. Selections of the loaded drawing find
// what a plain scan finds.

#include "BenchDrawing.h"
#include "ChildProcess.h"
#include "DrawingQueries.h"
#include "FrameCounts.h"
#ifdef BENCH_WITH_DXFLIB
#include "DxfStreamCount.h"
#endif

#include "cad/Database.h"
#include "hostapp/session/DocumentManager.h"
#include "testing/PythonScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

using namespace bench;

// Seeded with 0, the generator must give these three reference outputs in order. The drawing built
// here and the one the script builds depend on that sequence.
TEST(SplitMix64, GivesTheReferenceSequence) {
    SplitMix64 random(0);
    EXPECT_EQ(random.next(), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(random.next(), 0x6E789E6AA1B965F4ULL);
    EXPECT_EQ(random.next(), 0x06C45D188009454FULL);
}

// The digests that later tests compare with ezdxf's and dxflib's tallies come from digestOf,
// checked here on two inputs.
TEST(Digest, IsFnv1a64) {
    EXPECT_EQ(digestOf(""), "cbf29ce484222325");
    EXPECT_EQ(digestOf("a"), "af63dc4c8601ec8c");
}

// Frames (drawing order): C above A, B right of A.
const std::vector<Rect> kFrames{{0, 100, 100, 150}, {200, 0, 300, 50}, {0, 0, 100, 50}};

struct TallyCase {
    const char* name;
    std::vector<Collected::Reference> references;
    std::vector<std::vector<PlanPoint>> trays;
    std::string text;
};

// Lets gtest show a failing case by its name.
void PrintTo(const TallyCase& c, std::ostream* out) {
    *out << c.name;
}

class TallyTest : public ::testing::TestWithParam<TallyCase> {};

TEST_P(TallyTest, CountsByTheFrameTheyLieIn) {
    const TallyCase& c = GetParam();
    EXPECT_EQ(tallyText(tally({kFrames, c.references, c.trays})), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TallyTest,
    ::testing::Values(
        TallyCase{"frames by y then x, empty", {}, {}, "0 0: tray=0\n200 0: tray=0\n0 100: tray=0\n"},
        TallyCase{"references by block name, an edge counts",
                  {{"EQ2", {10, 10}}, {"EQ1", {20, 20}}, {"EQ1", {100, 50}}, {"EQ3", {250, 25}}},
                  {},
                  "0 0: EQ1=2 EQ2=1 tray=0\n200 0: EQ3=1 tray=0\n0 100: tray=0\n"},
        TallyCase{"a reference outside every frame",
                  {{"EQ1", {150, 25}}},
                  {},
                  "0 0: tray=0\n200 0: tray=0\n0 100: tray=0\n"},
        TallyCase{"tray lengths in thousandths",
                  {},
                  {{{10, 10}, {40, 10}, {40, 50}}, {{210, 10}, {260, 10}}, {{210, 20}, {210, 20.0004}}},
                  "0 0: tray=70000\n200 0: tray=50000\n0 100: tray=0\n"},
        TallyCase{"trays across frames or outside them",
                  {},
                  {{{90, 10}, {210, 10}}, {{150, 120}, {160, 120}}, {{10, 10}, {10, 120}}},
                  "0 0: tray=0\n200 0: tray=0\n0 100: tray=0\n"}));

class BenchDrawingTest : public ::testing::Test {
protected:
    // The folder is named by process id, so concurrent test processes do not share files.
    void SetUp() override {
        m_folder = std::filesystem::temp_directory_path() / ("bench-drawing-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override {
        // The working database is detached before the test's local Database is destroyed, so it
        // never points at a freed object.
        cad::DocumentManager::instance().setWorkingDatabase(nullptr);
        std::filesystem::remove_all(m_folder);
    }
    std::string file(const std::string& name) const { return (m_folder / name).string(); }

    std::filesystem::path m_folder;
};

constexpr std::int64_t kReferences = 3000;
constexpr std::uint64_t kSeed = 7;

// The drawing is built and saved in its own scope, so the reread goes through the file and not
// through the built Database.
TEST_F(BenchDrawingTest, ReadsBackWhatWasBuiltAndSelectsWhatAScanFinds) {
    const Size size = Size::of(kReferences);
    {
        cad::Database built;
        buildDrawing(built, size, kSeed);
        ASSERT_EQ(built.saveAs(file("drawing.dwg")), cad::Status::Ok);
    }
    cad::Database db(false);
    ASSERT_EQ(db.readDwgFile(file("drawing.dwg")), cad::Status::Ok);
    const Collected collected = collectModelSpace(db);
    ASSERT_EQ(collected.frames.size(), 3u);
    EXPECT_EQ(collected.references.size(), static_cast<std::size_t>(kReferences));
    EXPECT_EQ(collected.trays.size(), 300u);

    std::int64_t counted = 0, eq1 = 0;
    for (const FrameTally& frame : tally(collected))
        for (const auto& [block, count] : frame.references) {
            counted += count;
            // References whose block name starts with "EQ1" are the ones selectFilteredReferences
            // must also find.
            eq1 += block.starts_with("EQ1") ? count : 0;
        }
    EXPECT_EQ(counted, kReferences) << "every reference lies in a frame";

    // The selection functions work on the working database, so the reread drawing is made the
    // working one.
    cad::DocumentManager::instance().setWorkingDatabase(&db);
    EXPECT_EQ(selectFilteredReferences(), eq1);
    std::int64_t crossed = 0;
    for (const Rect& frame : collected.frames) {
        const std::int64_t found = selectCrossing(frame);
        EXPECT_EQ(found, scanCrossing(db, frame));
        crossed += found;
    }
    // The crossing selections over all frames add up to every reference, tray and frame, so no
    // entity lies in two frames or in none.
    EXPECT_EQ(crossed, size.references + size.trays + size.frames) << "each entity lies in one frame";
}

// The script makes a DXF file from the same count and seed, times it, and reports its digest. That
// digest must equal the digest of this build's tally.
TEST_F(BenchDrawingTest, TheDxfDrawingHoldsTheSameCounts) {
    if (!testsupport::hasPythonModule("ezdxf"))
        GTEST_SKIP() << "python3-ezdxf is not installed";
    const std::string dxf = file("drawing.dxf");
    ASSERT_TRUE(
        runChild({kPython, BENCH_SCRIPT, "make", std::to_string(kReferences), std::to_string(kSeed), dxf}));
    const auto timed = runChild({kPython, BENCH_SCRIPT, "time", dxf, "1", file("saved.dxf")});
    ASSERT_TRUE(timed);

    cad::Database db;
    buildDrawing(db, Size::of(kReferences), kSeed);
    const std::string ours = digestOf(tallyText(tally(collectModelSpace(db))));
    EXPECT_EQ(timed->at("digest"), ours);
#ifdef BENCH_WITH_DXFLIB
    // With dxflib, a streamed read of the same DXF file must give the same digest.
    Collected streamed;
    ASSERT_TRUE(collectDxf(dxf, streamed));
    EXPECT_EQ(digestOf(tallyText(tally(streamed))), ours);
#endif
}

} // namespace
