// The counting benchmark (`make bench`, phase "counting"): at each size, the benchmark drawing with
// its frames made count frames and its blocks the counting-block table (bench/CountingDrawing.h),
// then in a fresh child process per run the application loaded with its installation, the drawing
// opened, and KQCSHOW and qaz typed into the host's command loop (bench/CountingSession.h). Beside
// it, ezdxf reads the DXF file of the same drawing and counts by the same rule
// (bench/dxf_counting.py); the digests of both counts are compared.
//
//   counting_bench [--sizes "10000 100000 1000000"] [--runs 3] [--work DIR] [--clock cpu|wall]
//                  [--seed S] [--python PATH]
//
// The children: `--prepare-child N SEED FOLDER` writes the project's block library and the drawing
// "counting.dwg" into FOLDER; `--run-child DRAWING FOLDER cpu|wall` runs one session and reports
// "show_seconds", "export_seconds", "peak_kb", "frames" and "digest".

#include "BenchDrawing.h"
#include "BenchTiming.h"
#include "ChildProcess.h"
#include "CountingDrawing.h"
#include "CountingSession.h"
#include "FrameCounts.h"
#include "HostSession.h"

#include "os/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace bench;

// Defaults to three sizes up to a million; a --sizes option replaces the list, and parseOptions
// sorts it.
struct Options : bench::RunOptions {
    Options() { sizes = {10000, 100000, 1000000}; }
    std::uint64_t seed = kDefaultSeed;
    std::string python = kPython;
};

// Writes the block library into the project folder before the drawing. Any exception reaches main,
// which exits with 1, so the parent's reportOf throws.
int prepareChild(std::int64_t references, std::uint64_t seed, const std::string& folder) {
    const std::string project = folder + "/" + kProjectFolder;
    std::filesystem::create_directories(project);
    makeBlockLibrary(project);
    makeCountingDrawing(references, seed, folder + "/counting.dwg");
    return 0;
}

int sessionChild(const std::string& drawing, const std::string& folder, bool cpuClock) {
    const CountingRun run = runCountingSession(drawing, folder, cpuClock);
    // Five "<key> <value>" lines for runChild; frames is the number of newline characters in the
    // counts text, one per line.
    std::cout << "show_seconds " << os::formatFixed(run.showSeconds, 6) << "\nexport_seconds "
              << os::formatFixed(run.exportSeconds, 6) << "\npeak_kb " << run.peakKb << "\nframes "
              << std::count(run.countsText.begin(), run.countsText.end(), '\n') << "\ndigest "
              << digestOf(run.countsText) << "\n";
    return 0;
}

// Times are in seconds and memory in MB; digests and frame counts stay as the text the children
// reported.
struct SizeResult {
    std::int64_t references = 0;
    double show = 0, exported = 0, total = 0, peakMb = 0;
    double ezdxfLoad = 0, ezdxfCount = 0, ezdxfPeakMb = 0;
    std::string ourDigest, ezdxfDigest, ourFrames, ezdxfFrames;
};

// A child that cannot start or that exits nonzero becomes an exception naming the step, and that
// exception ends the whole benchmark in main.
std::map<std::string, std::string> reportOf(const std::vector<std::string>& args, const std::string& what) {
    auto reported = bench::runChild(args);
    if (!reported)
        throw std::runtime_error(what + " failed");
    return *reported;
}

void measureOurs(const Options& options, const std::string& exe, SizeResult& result) {
    const std::string folder = options.work + "/counting-" + std::to_string(result.references);
    // Each size starts from an empty folder. measureTheirs later writes its DXF into this same
    // folder, so it must run after this.
    std::filesystem::remove_all(folder);
    reportOf(
        {exe, "--prepare-child", std::to_string(result.references), std::to_string(options.seed), folder},
        "making the counting drawing");
    const std::string drawing = folder + "/counting.dwg";
    const std::string clock = options.cpuClock ? "cpu" : "wall";
    // The installation as a user has it: written by an earlier session, not just now.
    reportOf({exe, "--run-child", drawing, folder, clock}, "the first counting session");
    dateInstallationBack(folder);
    std::vector<double> shows, exports, totals, peaks;
    for (int run = 0; run < options.runs; ++run) {
        const auto reported = reportOf({exe, "--run-child", drawing, folder, clock}, "the counting session");
        shows.push_back(number(reported, "show_seconds"));
        exports.push_back(number(reported, "export_seconds"));
        // The total is taken per run and its median is computed separately: shows {1, 2, 10} and
        // exports {1, 5, 1} give totals {2, 7, 11} and a median total of 7, not 2 + 1.
        totals.push_back(shows.back() + exports.back());
        peaks.push_back(number(reported, "peak_kb") / 1024);
        // Each run overwrites the digest and frame count, so the last run's are kept; at throws if
        // a child left either out.
        result.ourDigest = reported.at("digest");
        result.ourFrames = reported.at("frames");
    }
    result.show = median(shows);
    result.exported = median(exports);
    result.total = median(totals);
    result.peakMb = median(peaks);
}

void measureTheirs(const Options& options, SizeResult& result) {
    const std::string dxf = options.work + "/counting-" + std::to_string(result.references) + "/counting.dxf";
    const std::string clock = options.cpuClock ? "cpu" : "wall";
    // The script writes the DXF for the same size and seed. The second call does its own runs and
    // reports load and count times, peak_kb, digest and frames.
    reportOf({options.python, BENCH_SCRIPT, "make", std::to_string(result.references),
              std::to_string(options.seed), dxf, clock},
             "ezdxf making the DXF file");
    const auto timed = reportOf(
        {options.python, BENCH_COUNTING_SCRIPT, dxf, std::to_string(options.runs), clock}, "ezdxf counting");
    result.ezdxfLoad = number(timed, "load");
    result.ezdxfCount = number(timed, "count");
    result.ezdxfPeakMb = number(timed, "peak_kb") / 1024;
    result.ezdxfDigest = timed.at("digest");
    result.ezdxfFrames = timed.at("frames");
}

std::string secondsText(double value) {
    // Four decimals below 0.01 s and three otherwise: 0.00423 prints "0.0042" and 1.23456 prints
    // "1.235".
    return os::formatFixed(value, value < 0.01 ? 4 : 3);
}

std::string ratioText(double value, double base) {
    // A zero base prints "-", so a missing time yields no ratio; 12.6 over 4.2 prints "3.0".
    return base > 0 ? os::formatFixed(value / base, 1) : "-";
}

void printTable(const Options& options, const std::vector<SizeResult>& results) {
    std::printf("\nCounting benchmark: medians of %d runs, %s time in seconds, peak RSS in MB\n",
                options.runs, options.cpuClock ? "CPU" : "wall-clock");
    std::printf("%10s %9s %9s %9s %8s %9s %9s %9s %9s %9s %8s %9s\n", "N", "KQCSHOW", "qaz", "ours", "growth",
                "N log N", "ezdxf rd", "ezdxf cnt", "x rd+cnt", "x cnt", "our MB", "ezdxf MB");
    // Sizes are sorted ascending, so previous is the next smaller size; the first row has no
    // growth.
    const SizeResult* previous = nullptr;
    for (const SizeResult& r : results) {
        std::string growth = "-", bound = "-";
        if (previous) {
            growth = ratioText(r.total, previous->total);
            const double n = static_cast<double>(r.references), m = static_cast<double>(previous->references);
            // The growth an N log N cost would show: from 10000 to 100000 it is 10 × ln 100000 /
            // ln 10000 = 12.5.
            bound = os::formatFixed(n * std::log(n) / (m * std::log(m)), 1);
        }
        // The x columns divide ezdxf's time by ours, so a value above 1 means ezdxf took longer.
        std::printf("%10lld %9s %9s %9s %8s %9s %9s %9s %9s %9s %8s %9s\n",
                    static_cast<long long>(r.references), secondsText(r.show).c_str(),
                    secondsText(r.exported).c_str(), secondsText(r.total).c_str(), growth.c_str(),
                    bound.c_str(), secondsText(r.ezdxfLoad).c_str(), secondsText(r.ezdxfCount).c_str(),
                    ratioText(r.ezdxfLoad + r.ezdxfCount, r.total).c_str(),
                    ratioText(r.ezdxfCount, r.total).c_str(), os::formatFixed(r.peakMb, 1).c_str(),
                    os::formatFixed(r.ezdxfPeakMb, 1).c_str());
        previous = &r;
    }
    for (const SizeResult& r : results) {
        // A missing ezdxf digest never counts as agreement.
        const bool agree = !r.ezdxfDigest.empty() && r.ourDigest == r.ezdxfDigest;
        std::printf("  N = %lld: %s frames counted, ours digest %s, ezdxf %s: %s\n",
                    static_cast<long long>(r.references), r.ourFrames.c_str(), r.ourDigest.c_str(),
                    r.ezdxfDigest.empty() ? "-" : r.ezdxfDigest.c_str(),
                    agree ? "counts agree" : "COUNTS DIFFER");
    }
}

bool parseOptions(int argc, char** argv, Options& options) {
    const bool read =
        parseRunOptions(argc, argv, options, [&](const std::string& arg, const std::string& value) {
            // std::stoull throws on a non-number; main reports the error and exits with 1.
            if (arg == "--seed")
                options.seed = std::stoull(value);
            else if (arg == "--python")
                options.python = value;
            else
                return false;
            return true;
        });
    // Sorting makes each growth column compare a size with the next smaller one. A list with no
    // positive size makes this false, and main prints the usage line.
    std::ranges::sort(options.sizes);
    return read && !options.sizes.empty();
}

} // namespace

int main(int argc, char** argv) {
    try {
        // A child is recognised by exactly four arguments after the program name; its paths are
        // made absolute before use.
        if (argc == 5 && std::string(argv[1]) == "--prepare-child")
            return prepareChild(std::stoll(argv[2]), std::stoull(argv[3]), absolutePath(argv[4]));
        if (argc == 5 && std::string(argv[1]) == "--run-child")
            return sessionChild(absolutePath(argv[2]), absolutePath(argv[3]), std::string(argv[4]) == "cpu");
        Options options;
        if (!parseOptions(argc, argv, options)) {
            std::cerr << "usage: counting_bench [--sizes \"10000 100000\"] [--runs 3] [--work DIR]"
                         " [--clock cpu|wall] [--seed S] [--python PATH]\n";
            return 2;
        }
        std::filesystem::create_directories(options.work);
        // Children run the same binary by its real path, whatever name or folder this one was
        // started from.
        const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
        std::vector<SizeResult> results;
        for (std::int64_t references : options.sizes) {
            // Progress goes to standard error, and the table is printed to standard output only
            // after all sizes are done.
            std::cerr << "counting, N = " << references << " ...\n";
            SizeResult result;
            result.references = references;
            measureOurs(options, exe, result);
            measureTheirs(options, result);
            results.push_back(result);
        }
        printTable(options, results);
    } catch (const std::exception& error) {
        std::cerr << "counting_bench: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
