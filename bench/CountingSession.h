#pragma once
// One run of the counting phase, as a user has it: the application loaded with its installation,
// the counting drawing opened, then KQCSHOW (every frame counted and its statistics table drawn)
// and qaz (the counts of every floor written to the workbook sheet "统计表") typed into the host's
// command loop, each timed; the per-frame counts are read back from the workbook qaz wrote.

#include <string>

namespace bench {

struct CountingRun {
    double showSeconds = 0;
    double exportSeconds = 0;
    // The peak resident set while the two commands ran, in kB.
    long peakKb = 0;
    // One line per frame, by its number: "<n>: EQ1=<count> ..." (names in byte order, counts above 0).
    std::string countsText;
};

// Runs the session in this process in the installation `folder` (whose project folder holds the
// block library) on the drawing; throws when a step fails or the workbook does not read back.
CountingRun runCountingSession(const std::string& drawing, const std::string& folder, bool cpuClock);

// The per-frame counts text of the sheet "统计表": a header row ("楼名", "楼层", "分区", then the
// counting names) and one row per floor, whose floor "<n>F" is the frame's number.
std::string countsTextOfWorkbook(const std::string& path);

} // namespace bench
