#pragma once
// The clocks, medians and memory figures every benchmark phase reports by, and the numbers a child
// process reports read back.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Seconds of the process's CPU time, or of a steady wall clock.
double now(bool cpuClock);
// The median; 0 for none.
double median(std::vector<double> values);
// The process's resident set and its peak so far, in kB.
long residentKb();
long peakKb();
// The value of `key` in a child's report as a number; 0 when it is missing.
double number(const std::map<std::string, std::string>& values, const std::string& key);

// The positive sizes of a blank-separated list ("1000 10000"), in its order.
std::vector<std::int64_t> parseSizes(const std::string& text);

} // namespace bench
