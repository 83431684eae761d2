/*
 * Measures and parses for the benchmark programs: time from the process CPU clock or a steady wall
 * clock, medians of repeated runs, memory from the kernel's own accounting, and numbers read back
 * from a child's report. The option helpers fill a RunOptions from "--option value" pairs, and
 * each program takes its own options through a callback.
 */
#include "BenchTiming.h"

#include "os/NumberText.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

namespace bench {

double now(bool cpuClock) {
    if (cpuClock) {
        timespec spec{};
        // Seconds plus nanoseconds as one double; only differences between two readings matter, as
        // with the steady clock's unspecified epoch.
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spec);
        return static_cast<double>(spec.tv_sec) + static_cast<double>(spec.tv_nsec) * 1e-9;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    // values is a copy, so sorting leaves the caller's list alone. An odd count takes the middle
    // value and an even count the mean of the two middle ones: {3, 1, 10, 2} sorts to {1, 2, 3,
    // 10} and gives 2.5.
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

long residentKb() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        // The second field of /proc/self/statm is the resident size in pages; an unreadable file
        // or a short read gives 0.
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is already in kilobytes.
    return usage.ru_maxrss;
}

double number(const std::map<std::string, std::string>& values, const std::string& key) {
    const auto found = values.find(key);
    return found == values.end() ? 0 : os::parseDouble(found->second);
}

std::vector<std::int64_t> parseSizes(const std::string& text) {
    std::vector<std::int64_t> sizes;
    std::istringstream words(text);
    // Reading stops at the first word that is not a number, and zero or negative sizes are
    // dropped: "1000 -5 x 20" gives {1000}.
    for (std::int64_t size; words >> size;)
        if (size > 0)
            sizes.push_back(size);
    return sizes;
}

std::string absolutePath(const std::string& path) {
    return std::filesystem::absolute(path).lexically_normal().string();
}

bool takeRunOption(const std::string& arg, const std::string& value, RunOptions& options) {
    // Runs are at least one whatever the value. A clock value other than cpu or wall makes this
    // false, so the pair falls to the program's own handler.
    if (arg == "--sizes")
        options.sizes = parseSizes(value);
    else if (arg == "--runs")
        options.runs = std::max(1, os::parseInt(value));
    else if (arg == "--work")
        options.work = absolutePath(value);
    else if (arg == "--clock" && (value == "cpu" || value == "wall"))
        options.cpuClock = value == "cpu";
    else
        return false;
    return true;
}

bool parseRunOptions(int argc, char** argv, RunOptions& options,
                     const std::function<bool(const std::string& arg, const std::string& value)>& other) {
    // Options come in pairs, so i steps by two; a last option without a value rejects the whole
    // line.
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 >= argc)
            return false;
        if (!takeRunOption(argv[i], argv[i + 1], options) && !other(argv[i], argv[i + 1]))
            return false;
    }
    return true;
}

} // namespace bench
