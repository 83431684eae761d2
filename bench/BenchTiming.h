#pragma once
// The clocks, medians and memory figures every benchmark phase reports by, the numbers a child
// process reports read back, and the options every benchmark program takes.

#include <cstdint>
#include <functional>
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

// The path as seen from the current folder, made absolute: a child process resolves a relative path
// against another folder (the host opens drawings from its project folder).
std::string absolutePath(const std::string& path);

// The options every benchmark program takes: the sizes, the runs each median takes, the scratch
// folder and the clock.
struct RunOptions {
    std::vector<std::int64_t> sizes;
    int runs = 3;
    std::string work = absolutePath("bench-work");
    bool cpuClock = true;
};
// Takes the option when it is one of them ("--sizes", "--runs", "--work", "--clock cpu|wall");
// false for any other option or value.
bool takeRunOption(const std::string& arg, const std::string& value, RunOptions& options);
// Reads the command line's "--option value" pairs: the run options, and each program's own through
// `other` (true when it took the pair). False for an option neither takes or one without a value.
bool parseRunOptions(int argc, char** argv, RunOptions& options,
                     const std::function<bool(const std::string& arg, const std::string& value)>& other);

} // namespace bench
