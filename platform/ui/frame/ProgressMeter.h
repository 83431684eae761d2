#pragma once
// The progress meter of the host's status bar: a label over a range, then positions, until the
// bar is restored. Without a screen each step is written to the command-line transcript, so a
// script's output shows a long run's progress:
//   [progress "LABEL" MIN-MAX]   the meter shows
//   [progress N%]                the position reached the next tenth of the range (0% to 100%)
//   [progress done]              the bar is restored while a meter shows
// A run that has lasted a second by the platform clock also prints, at each further tenth, the
// label, a blank and the percentage ("\n正在统计... 40%"), as the host's meter shows it to the user.

#include <string>

namespace ui {

struct ProgressMeterState {
    bool shown = false;
    std::string label;
    int minPos = 0;
    int maxPos = 0;
    int pos = 0;
};

// Shows the meter at its start; false, showing nothing, for a range whose end lies below its start.
bool setProgressMeter(std::string label, int minPos, int maxPos);
// Moves the meter, kept inside its range; false when no meter shows.
bool setProgressMeterPos(int pos);
// Takes the meter away: the bar shows its panes again.
void restoreStatusBar();
const ProgressMeterState& progressMeter();

} // namespace ui
