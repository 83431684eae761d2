// The counting phase measures a run that counts right: on a small drawing (three frames, some of
// whose references reach over the frame's edge with their attribute and so are not in its window)
// the counts KQCSHOW and qaz give, read back from the workbook, are the counts ezdxf makes from the
// DXF file of the same drawing by the same rule.

#include "BenchDrawing.h"
#include "ChildProcess.h"

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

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

} // namespace
