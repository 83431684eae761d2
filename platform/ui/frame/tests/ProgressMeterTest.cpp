// The status bar's progress meter: what each step shows and writes to the transcript.
#include "ui/frame/ProgressMeter.h"

#include "os/Clock.h"
#include "shared/CommandLine.h"
#include "shared/HostServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

namespace {

// `steps` runs against a fresh meter; `transcript` is the whole expected command line; only
// `shown`, `label` and `pos` of `after` are compared.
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

// Range 0 to 20 starts with 0%. Positions 1 to 5 give 5, 10, 15, 20 and 25%, and only 2 and 4
// start a new tenth, so only 10% and 20% are recorded.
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
                      // Position 99 is held at the top of the range, 20, which is 100%.
                      ui::setProgressMeter("scan", 10, 20);
                      ui::setProgressMeterPos(99);
                  },
                  "\n[progress \"scan\" 10-20]\n[progress 0%]\n[progress 100%]",
                  {true, "scan", 10, 20, 20}},
        MeterCase{"RestoredAtTheEnd",
                  [] {
                      // An empty range, 0 to 0, records 100% at once. The first restore records
                      // "done" and hides the meter; the second records nothing.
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

// A run on a fixed clock: each step lets some milliseconds pass, then moves the meter.
struct TimedStep {
    // Milliseconds passed since the previous step, and the position then set.
    int elapsedMs;
    int pos;
};

struct TimedCase {
    const char* name;
    std::vector<TimedStep> steps;
    std::string shownToTheUser; // the command line without the transcript's own records
};

class ProgressMeterOnTheClock : public ::testing::TestWithParam<TimedCase> {
protected:
    void SetUp() override { shared::HostServices::instance().resetAll(); }
    // Releasing the clock lets later tests run on real time again.
    void TearDown() override {
        os::Clock::release();
        shared::HostServices::instance().resetAll();
    }
};

// Drops the empty lines and the "[progress" records, keeping only what the user sees, each line
// after a newline.
std::string withoutRecords(const std::string& transcript) {
    std::istringstream lines(transcript);
    std::string line;
    std::string kept;
    while (std::getline(lines, line))
        if (!line.empty() && !line.starts_with("[progress"))
            kept += "\n" + line;
    return kept;
}

TEST_P(ProgressMeterOnTheClock, PrintsTheLabelAndEachNewTenthOnceASecondHasPassed) {
    // The run starts half a second before midnight.
    os::LocalTime time{2024, 3, 5, 23, 59, 59, 500, 2};
    os::Clock::fix(time);
    ui::setProgressMeter("正在统计...", 0, 10);
    int elapsed = 0;
    for (const TimedStep& step : GetParam().steps) {
        elapsed += step.elapsedMs;
        os::LocalTime later = time;
        // The elapsed time adds up over the steps, so each step's time is measured from the start:
        // for 999 ms, 500 + 999 = 1499 becomes second 60, millisecond 499.
        later.millisecond += elapsed; // crosses the second, the minute, the hour and the day
        while (later.millisecond >= 1000) {
            later.millisecond -= 1000;
            later.second += 1;
        }
        // The elapsed time in the cases stays well under a minute, so at most one rollover
        // happens: second 60 becomes 0:00:00 on the next day.
        if (later.second >= 60)
            later = {2024, 3, 6, 0, 0, later.second - 60, later.millisecond, 3};
        os::Clock::fix(later);
        ui::setProgressMeterPos(step.pos);
    }
    EXPECT_EQ(withoutRecords(shared::CommandLine::instance().transcript()), GetParam().shownToTheUser);
}

// First case: 999 ms pass in all, never a whole second, so nothing is printed. Second case: at 999
// ms position 1 is not printed; at 1000 ms 20% is; position 2 again adds nothing; 40% at 1010 ms;
// 100% at 3010 ms. Third case: 0% was recorded at the start, so only 10% is printed.
INSTANTIATE_TEST_SUITE_P(
    StatusBar, ProgressMeterOnTheClock,
    ::testing::Values(TimedCase{"NothingBeforeASecond", {{300, 1}, {300, 3}, {399, 9}}, ""},
                      TimedCase{"FromTheFirstSecondOn",
                                {{999, 1}, {1, 2}, {0, 2}, {10, 4}, {2000, 10}},
                                "\n正在统计... 20%\n正在统计... 40%\n正在统计... 100%"},
                      TimedCase{"OnlyANewTenth", {{1500, 0}, {0, 1}}, "\n正在统计... 10%"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
