// The counting phase measures a run that counts right: on a small drawing (three frames, some of
// whose references reach over the frame's edge with their attribute and so are not in its window)
// the counts KQCSHOW and qaz give, read back from the workbook, are the counts ezdxf makes from the
// DXF file of the same drawing by the same rule.

#include "BenchDrawing.h"
#include "BenchTiming.h"
#include "ChildProcess.h"

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace bench;

constexpr std::int64_t kReferences = 3000;

TEST(CountingBenchTest, CountsAgreeWithEzdxfCountingTheSameDrawing) {
    testsupport::TempFolder folder;
    const std::string work = folder / "counting";
    const std::string seed = std::to_string(kDefaultSeed);
    ASSERT_TRUE(runChild({COUNTING_BENCH, "--prepare-child", std::to_string(kReferences), seed, work}));
    const auto ours = runChild({COUNTING_BENCH, "--run-child", work + "/counting.dwg", work, "cpu"});
    ASSERT_TRUE(ours) << "the counting session failed";

    const std::string dxf = folder / "counting.dxf";
    ASSERT_TRUE(runChild({kPython, BENCH_SCRIPT, "make", std::to_string(kReferences), seed, dxf}));
    const auto theirs = runChild({kPython, BENCH_COUNTING_SCRIPT, dxf, "1"});
    ASSERT_TRUE(theirs) << "ezdxf's count failed";

    EXPECT_EQ(ours->at("frames"), "3");
    EXPECT_EQ(ours->at("frames"), theirs->at("frames"));
    EXPECT_EQ(ours->at("digest"), theirs->at("digest"));
}

// A work folder given relative to where the benchmark was started (as `make bench` gives it) names
// the same folder in every child, whichever folder the child's host works in.
TEST(CountingBenchTest, RelativeWorkFoldersNameTheSameFolderInEveryChild) {
    testsupport::TempFolder folder;
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    RunOptions options;
    const char* args[] = {"counting_bench", "--work", "bench-work/counting"};
    const bool parsed = parseRunOptions(3, const_cast<char**>(args), options,
                                        [](const std::string&, const std::string&) { return false; });
    const auto prepared = runChild(
        {COUNTING_BENCH, "--prepare-child", "300", std::to_string(kDefaultSeed), "bench-work/counting"});
    const auto counted = runChild(
        {COUNTING_BENCH, "--run-child", "bench-work/counting/counting.dwg", "bench-work/counting", "cpu"});
    std::filesystem::current_path(started);

    ASSERT_TRUE(parsed);
    EXPECT_EQ(options.work, folder / "bench-work/counting");
    ASSERT_TRUE(prepared);
    ASSERT_TRUE(counted) << "the counting session did not find its drawing";
    EXPECT_NE(counted->at("frames"), "0");
}

} // namespace
