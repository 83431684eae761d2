// The status bar's progress meter: what each step shows and writes to the transcript.
#include "ui/frame/ProgressMeter.h"

#include "shared/CommandLine.h"
#include "shared/HostServices.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct MeterCase {
    const char* name;
    std::function<void()> steps;
    std::string transcript;
    ui::ProgressMeterState after;
};

class ProgressMeter : public ::testing::TestWithParam<MeterCase> {
protected:
    void SetUp() override { shared::HostServices::instance().resetAll(); }
    void TearDown() override { shared::HostServices::instance().resetAll(); }
};

TEST_P(ProgressMeter, RecordsItsStepsInTheTranscript) {
    const MeterCase& c = GetParam();
    c.steps();
    EXPECT_EQ(shared::CommandLine::instance().transcript(), c.transcript);
    const ui::ProgressMeterState& state = ui::progressMeter();
    EXPECT_EQ(state.shown, c.after.shown);
    EXPECT_EQ(state.label, c.after.label);
    EXPECT_EQ(state.pos, c.after.pos);
}

INSTANTIATE_TEST_SUITE_P(
    StatusBar, ProgressMeter,
    ::testing::Values(
        MeterCase{"EachTenthOnce",
                  [] {
                      ui::setProgressMeter("正在统计...", 0, 20);
                      for (int pos = 1; pos <= 5; ++pos)
                          ui::setProgressMeterPos(pos);
                  },
                  "\n[progress \"正在统计...\" 0-20]\n[progress 0%]\n[progress 10%]\n[progress 20%]",
                  {true, "正在统计...", 0, 20, 5}},
        MeterCase{"KeptInsideItsRange",
                  [] {
                      ui::setProgressMeter("scan", 10, 20);
                      ui::setProgressMeterPos(99);
                  },
                  "\n[progress \"scan\" 10-20]\n[progress 0%]\n[progress 100%]",
                  {true, "scan", 10, 20, 20}},
        MeterCase{"RestoredAtTheEnd",
                  [] {
                      ui::setProgressMeter("scan", 0, 0);
                      ui::restoreStatusBar();
                      ui::restoreStatusBar();
                  },
                  "\n[progress \"scan\" 0-0]\n[progress 100%]\n[progress done]",
                  {}},
        MeterCase{"NoMeterNoPosition", [] { EXPECT_FALSE(ui::setProgressMeterPos(3)); }, "", {}},
        MeterCase{
            "ABackwardRangeShowsNothing", [] { EXPECT_FALSE(ui::setProgressMeter("scan", 5, 4)); }, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
