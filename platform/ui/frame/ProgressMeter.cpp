#include "ui/frame/ProgressMeter.h"

#include "os/Clock.h"
#include "shared/CommandLine.h"
#include "shared/HostServices.h"

#include <algorithm>
#include <chrono>

namespace ui {

namespace {

struct Meter {
    ProgressMeterState state;
    int tenthShown = -1;     // the last tenth of the range written to the transcript
    long long startedAt = 0; // when the meter showed, in milliseconds of the platform clock
};

// A user sees the meter's progress on the command line only for a run that lasts.
constexpr long long kQuietMilliseconds = 1000;

long long millisecondsNow() {
    using namespace std::chrono;
    const os::LocalTime t = os::Clock::now();
    const sys_days date{year{t.year} / month{static_cast<unsigned>(t.month)} /
                        day{static_cast<unsigned>(t.day)}};
    const auto time =
        date + hours{t.hour} + minutes{t.minute} + seconds{t.second} + milliseconds{t.millisecond};
    return duration_cast<milliseconds>(time.time_since_epoch()).count();
}

Meter& meter() {
    static auto* kept = new Meter;
    return *kept;
}

void print(const std::string& text) {
    shared::CommandLine::instance().print("\n[progress " + text + "]");
}

// Writes the position when it reached another tenth of the range.
void noteTenth() {
    Meter& m = meter();
    const ProgressMeterState& s = m.state;
    const int span = s.maxPos - s.minPos;
    const int tenth = span == 0 ? 10 : static_cast<int>(10LL * (s.pos - s.minPos) / span);
    if (tenth == m.tenthShown)
        return;
    m.tenthShown = tenth;
    const std::string percent = std::to_string(tenth * 10) + "%";
    print(percent);
    if (millisecondsNow() - m.startedAt >= kQuietMilliseconds)
        shared::CommandLine::instance().print("\n" + s.label + " " + percent);
}

} // namespace

bool setProgressMeter(std::string label, int minPos, int maxPos) {
    if (maxPos < minPos)
        return false;
    Meter& m = meter();
    m.state = {true, std::move(label), minPos, maxPos, minPos};
    m.tenthShown = -1;
    m.startedAt = millisecondsNow();
    print("\"" + m.state.label + "\" " + std::to_string(minPos) + "-" + std::to_string(maxPos));
    noteTenth();
    return true;
}

bool setProgressMeterPos(int pos) {
    ProgressMeterState& s = meter().state;
    if (!s.shown)
        return false;
    s.pos = std::clamp(pos, s.minPos, s.maxPos);
    noteTenth();
    return true;
}

void restoreStatusBar() {
    ProgressMeterState& s = meter().state;
    if (!s.shown)
        return;
    s = {};
    print("done");
}

const ProgressMeterState& progressMeter() {
    return meter().state;
}

namespace {

[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "progress meter",
    .order = 109,
    .reset = [] { meter() = {}; },
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace ui
