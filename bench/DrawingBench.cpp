// The drawing benchmark (`make bench`): for each size, times building, saving, loading in a fresh
// process, counting, a filtered whole-drawing selection and crossing selections of our drawing
// database, and the same work in ezdxf and in a streaming dxflib reader on the same drawing as a
// DXF file, then prints one table. Each time is the median of several runs. Then the host's DXFIN of
// one spline given by P fit points, which ezdxf writes (`msp.add_spline`), against ezdxf reading the
// same file.
//
//   drawing_bench [--sizes "10000 100000"] [--runs 3] [--work DIR] [--seed S] [--clock cpu|wall]
//                 [--frames K] [--spline-points P] [--python /usr/bin/python3] [--script dxf_drawing.py]
//
// --frames K (20) limits the crossing selections and the full scans to K frames spread evenly over
// the drawing (all frames when there are no more), as each frame takes the same work; their time
// is reported per frame. Without an index a query scans the drawing, so all 1000 frames of the
// largest drawing would take the scans alone tens of minutes. --spline-points P (100000) sets the
// spline's fit points; 0 leaves the spline out.
//
// Building and saving (`--build-child N SEED FILE cpu|wall`), loading (`--load-child FILE
// cpu|wall`) and DXFIN (`--dxfin-child FILE cpu|wall`) run in fresh child processes, one per run,
// which report their times and memory.

#include "BenchDrawing.h"
#include "BenchTiming.h"
#include "ChildProcess.h"
#include "DrawingQueries.h"
#include "FrameCounts.h"
#include "HostTyping.h"
#ifdef BENCH_WITH_DXFLIB
#include "DxfStreamCount.h"
#endif

#include "cad/Database.h"
#include "hostapp/session/DocumentManager.h"
#include "os/NumberText.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace bench;

struct Options : bench::RunOptions {
    Options() { sizes = {10000, 100000, 1000000}; }
    std::uint64_t seed = kDefaultSeed;
    std::int64_t frameSample = 20;
    std::int64_t splinePoints = 100000;
    std::string python = kPython;
    std::string script = BENCH_SCRIPT;
};

// The median time of `runs` calls of the action.
double timeRuns(const Options& options, const std::function<void()>& action) {
    std::vector<double> times;
    for (int run = 0; run < options.runs; ++run) {
        const double start = now(options.cpuClock);
        action();
        times.push_back(now(options.cpuClock) - start);
    }
    return median(times);
}

// The building child: builds the drawing in a fresh process, so every run starts from an untouched
// heap as a user's session does, saves it, and reports both times and the memory the built drawing
// takes.
int buildChild(std::int64_t references, std::uint64_t seed, const std::string& path, bool cpuClock) {
    const long before = residentKb();
    double start = now(cpuClock);
    cad::Database db;
    buildDrawing(db, Size::of(references), seed);
    const double built = now(cpuClock) - start;
    const long after = residentKb();
    start = now(cpuClock);
    if (db.saveAs(path) != cad::Status::Ok) {
        std::cerr << "saving " << path << " failed\n";
        return 1;
    }
    std::cout << "build_seconds " << os::formatFixed(built, 6) << "\nsave_seconds "
              << os::formatFixed(now(cpuClock) - start, 6) << "\nbuilt_kb " << after - before << "\n";
    return 0;
}

// The loading child: loads the drawing and reports its time and memory.
int loadChild(const std::string& path, bool cpuClock) {
    const long before = residentKb();
    const double start = now(cpuClock);
    cad::Database db(false);
    const cad::Status status = db.readDwgFile(path);
    const double seconds = now(cpuClock) - start;
    if (status != cad::Status::Ok) {
        std::cerr << "loading " << path << " failed\n";
        return 1;
    }
    std::cout << "seconds " << os::formatFixed(seconds, 6) << "\nrss_before_kb " << before
              << "\nrss_after_kb " << residentKb() << "\npeak_kb " << peakKb() << "\n";
    return 0;
}

// The DXFIN child: the host's DXFIN command typed into its command loop, as a user reads another
// program's drawing (the file read into a new drawing, which the host then draws), and its time and
// memory.
int dxfinChild(const std::string& path, bool cpuClock) {
    cad::DocumentManager::instance().newDocument();
    const double start = now(cpuClock);
    typeIntoHost("DXFIN\n" + path + "\n");
    std::cout << "seconds " << os::formatFixed(now(cpuClock) - start, 6) << "\npeak_kb " << peakKb() << "\n";
    return 0;
}

// One size's results: phase name to seconds, per side, and the notes below the table.
struct SizeResult {
    Size size;
    std::map<std::string, double> ours, ezdxf, dxflib;
    std::vector<std::string> notes;
};

// The table's rows: the phases in seconds, then sizes in megabytes (the file ours or the DXF
// text; the peak RSS of a fresh process loading it).
const char* const kRows[] = {"build",
                             "save",
                             "load (fresh process)",
                             "count",
                             "filter X \"EQ1*\"",
                             "crossing, first run",
                             "crossing, per frame",
                             "full scan, per frame",
                             "load+count",
                             "file size, MB",
                             "peak RSS loading, MB"};

std::string seconds(double value) {
    return os::formatFixed(value, value < 0.01 ? 5 : 3);
}

double megabytes(double bytes) {
    return bytes / (1024.0 * 1024.0);
}

std::string megabyteText(double bytes) {
    return os::formatFixed(megabytes(bytes), 1) + " MB";
}

bool pythonHasEzdxf(const Options& options) {
    return runChild({options.python, "-c", "import ezdxf"}).has_value();
}

// Runs the child (args[0] our program, args[2] the file) once per run: the median of the seconds it
// reports, and its last report in `last`.
double medianChildSeconds(const Options& options, const std::vector<std::string>& args,
                          std::map<std::string, std::string>& last) {
    std::vector<double> times;
    for (int run = 0; run < options.runs; ++run) {
        auto reported = runChild(args);
        if (!reported)
            throw std::runtime_error("the child " + args[1] + " failed on " + args[2]);
        last = *reported;
        times.push_back(number(last, "seconds"));
    }
    return median(times);
}

void measureOurs(const Options& options, const std::string& exe, const std::string& path,
                 SizeResult& result) {
    auto& ours = result.ours;
    const std::string clock = options.cpuClock ? "cpu" : "wall";
    std::vector<double> builds, saves;
    std::map<std::string, std::string> child;
    for (int run = 0; run < options.runs; ++run) {
        auto reported = runChild({exe, "--build-child", std::to_string(result.size.references),
                                  std::to_string(options.seed), path, clock});
        if (!reported)
            throw std::runtime_error("the building child failed on " + path);
        builds.push_back(number(*reported, "build_seconds"));
        saves.push_back(number(*reported, "save_seconds"));
        child = *reported;
    }
    ours["build"] = median(builds);
    ours["save"] = median(saves);
    const double builtKb = number(child, "built_kb");
    ours["load (fresh process)"] = medianChildSeconds(options, {exe, "--load-child", path, clock}, child);
    const double fileBytes = static_cast<double>(std::filesystem::file_size(path));
    const double loadedKb = number(child, "rss_after_kb") - number(child, "rss_before_kb");
    ours["file size, MB"] = megabytes(fileBytes);
    ours["peak RSS loading, MB"] = megabytes(number(child, "peak_kb") * 1024);
    result.notes.push_back("our drawing loaded " + megabyteText(loadedKb * 1024) +
                           " (RSS after load minus before, " +
                           os::formatFixed(loadedKb * 1024 / fileBytes, 1) + " x the file); built drawing " +
                           megabyteText(builtKb * 1024));

    cad::Database db(false);
    if (db.readDwgFile(path) != cad::Status::Ok)
        throw std::runtime_error("loading " + path + " failed");
    cad::DocumentManager::instance().setWorkingDatabase(&db);
    std::string text;
    ours["count"] = timeRuns(options, [&] { text = tallyText(tally(collectModelSpace(db))); });
    result.notes.push_back("our counts digest " + digestOf(text));
    ours["load+count"] = ours["load (fresh process)"] + ours["count"];

    std::int64_t filtered = 0;
    ours["filter X \"EQ1*\""] = timeRuns(options, [&] { filtered = selectFilteredReferences(); });

    const std::vector<Rect> frames = frameLayout(result.size.frames);
    std::vector<Rect> sample;
    const auto take = std::min<std::int64_t>(options.frameSample, result.size.frames);
    for (std::int64_t i = 0; i < take; ++i)
        sample.push_back(frames[static_cast<std::size_t>(i * result.size.frames / take)]);
    std::int64_t crossed = 0, scanned = 0;
    const double perFrame = 1.0 / static_cast<double>(sample.size());
    const auto crossAll = [&] {
        crossed = 0;
        for (const Rect& frame : sample)
            crossed += selectCrossing(frame);
    };
    // The first crossings after the load on their own: what a user's first window waits for.
    const double firstStart = now(options.cpuClock);
    crossAll();
    ours["crossing, first run"] = perFrame * (now(options.cpuClock) - firstStart);
    ours["crossing, per frame"] = perFrame * timeRuns(options, crossAll);
    ours["full scan, per frame"] = perFrame * timeRuns(options, [&] {
                                       scanned = 0;
                                       for (const Rect& frame : sample)
                                           scanned += scanCrossing(db, frame);
                                   });
    result.notes.push_back("filter found " + std::to_string(filtered) + "; crossing over " +
                           std::to_string(sample.size()) + " of " + std::to_string(result.size.frames) +
                           " frames found " + std::to_string(crossed) + ", the full scan " +
                           std::to_string(scanned) + (crossed == scanned ? "" : "  (THEY DIFFER)"));
    cad::DocumentManager::instance().setWorkingDatabase(nullptr);
}

void measureTheirs(const Options& options, const std::string& dxfPath, SizeResult& result) {
    const auto made =
        runChild({options.python, options.script, "make", std::to_string(result.size.references),
                  std::to_string(options.seed), dxfPath, options.cpuClock ? "cpu" : "wall"});
    if (!made) {
        result.notes.push_back("ezdxf could not write the DXF file");
        return;
    }
    result.ezdxf["build"] = number(*made, "build");
    const auto timed =
        runChild({options.python, options.script, "time", dxfPath, std::to_string(options.runs),
                  dxfPath + ".saved.dxf", options.cpuClock ? "cpu" : "wall"});
    if (!timed) {
        result.notes.push_back("ezdxf could not read the DXF file");
        return;
    }
    result.ezdxf["save"] = number(*timed, "save");
    result.ezdxf["load (fresh process)"] = number(*timed, "load");
    result.ezdxf["count"] = number(*timed, "count");
    result.ezdxf["filter X \"EQ1*\""] = number(*timed, "query");
    result.ezdxf["load+count"] = number(*timed, "load") + number(*timed, "count");
    const double dxfBytes = static_cast<double>(std::filesystem::file_size(dxfPath));
    result.ezdxf["file size, MB"] = megabytes(dxfBytes);
    result.ezdxf["peak RSS loading, MB"] = megabytes(number(*timed, "peak_kb") * 1024);
    result.notes.push_back("ezdxf's query found " + timed->at("query_found"));
    result.notes.push_back("ezdxf counts digest " + timed->at("digest"));
#ifdef BENCH_WITH_DXFLIB
    std::string text;
    bool read = true;
    result.dxflib["load+count"] = timeRuns(options, [&] {
        Collected collected;
        read = collectDxf(dxfPath, collected);
        text = tallyText(tally(collected));
    });
    result.notes.push_back(read ? "dxflib counts digest " + digestOf(text)
                                : "dxflib could not read the DXF file");
#endif
}

// The spline's rows: the time of reading the file ezdxf writes, ours the host's DXFIN in a fresh
// process per run, ezdxf its readfile; and the peak RSS of each.
struct SplineResult {
    std::map<std::string, double> ours, ezdxf;
    std::vector<std::string> notes;
};

const char* const kSplineRows[] = {"read", "peak RSS reading, MB"};

SplineResult measureSpline(const Options& options, const std::string& exe) {
    SplineResult result;
    const std::string path = options.work + "/spline-" + std::to_string(options.splinePoints) + ".dxf";
    const std::string clock = options.cpuClock ? "cpu" : "wall";
    if (!runChild({options.python, options.script, "spline", std::to_string(options.splinePoints), path}))
        throw std::runtime_error("ezdxf could not write " + path);
    std::map<std::string, std::string> child;
    result.ours["read"] = medianChildSeconds(options, {exe, "--dxfin-child", path, clock}, child);
    result.ours["peak RSS reading, MB"] = megabytes(number(child, "peak_kb") * 1024);
    if (const auto timed =
            runChild({options.python, options.script, "read", path, std::to_string(options.runs), clock})) {
        result.ezdxf["read"] = number(*timed, "load");
        result.ezdxf["peak RSS reading, MB"] = megabytes(number(*timed, "peak_kb") * 1024);
    } else
        result.notes.push_back("ezdxf could not read the DXF file");
    result.notes.push_back("the DXF file " +
                           megabyteText(static_cast<double>(std::filesystem::file_size(path))));
    return result;
}

// "counts agree" when every digest noted is the same, else the digests.
void checkDigests(SizeResult& result) {
    std::vector<std::string> digests;
    for (const std::string& note : result.notes)
        if (note.find("counts digest ") != std::string::npos)
            digests.push_back(note.substr(note.rfind(' ') + 1));
    if (digests.size() > 1)
        result.notes.push_back(
            std::ranges::all_of(digests, [&](const std::string& d) { return d == digests[0]; })
                ? "counts agree"
                : "COUNTS DIFFER (see the digests above)");
}

std::string cell(const std::map<std::string, double>& times, const std::string& phase) {
    const auto found = times.find(phase);
    return found == times.end() ? "-" : seconds(found->second);
}

std::string ratio(const std::map<std::string, double>& ours, const std::map<std::string, double>& theirs,
                  const std::string& phase) {
    const auto mine = ours.find(phase);
    const auto other = theirs.find(phase);
    if (mine == ours.end() || other == theirs.end() || other->second <= 0)
        return "-";
    return os::formatFixed(mine->second / other->second, 3);
}

void printTable(const Options& options, const std::vector<SizeResult>& results) {
    std::printf("\nDrawing benchmark: medians of %d runs, %s time in seconds; sizes in MB (ezdxf: the DXF "
                "file)\n",
                options.runs, options.cpuClock ? "CPU" : "wall-clock");
    std::printf("%-9s %-24s %10s %10s %11s %10s %12s %10s\n", "N", "phase or size", "ours", "ezdxf",
                "ours/ezdxf", "dxflib", "ours/dxflib", "growth x10");
    for (std::size_t i = 0; i < results.size(); ++i) {
        const SizeResult& result = results[i];
        const SizeResult* smaller = i > 0 && results[i - 1].size.references * 10 == result.size.references
                                        ? &results[i - 1]
                                        : nullptr;
        for (const char* phase : kRows) {
            std::string growth = "-";
            if (smaller)
                growth = ratio(result.ours, smaller->ours, phase);
            std::printf("%-9lld %-24s %10s %10s %11s %10s %12s %10s\n",
                        static_cast<long long>(result.size.references), phase,
                        cell(result.ours, phase).c_str(), cell(result.ezdxf, phase).c_str(),
                        ratio(result.ours, result.ezdxf, phase).c_str(), cell(result.dxflib, phase).c_str(),
                        ratio(result.ours, result.dxflib, phase).c_str(), growth.c_str());
        }
        std::printf("  N = %lld references, F = %lld frames, T = %lld trays\n",
                    static_cast<long long>(result.size.references),
                    static_cast<long long>(result.size.frames), static_cast<long long>(result.size.trays));
        for (const std::string& note : result.notes)
            std::printf("  %s\n", note.c_str());
    }
}

void printSplineRows(const Options& options, const SplineResult& result) {
    std::printf("\nDXFIN of one spline of %lld fit points (ezdxf's add_spline): ours the host's DXFIN in a "
                "fresh process, ezdxf its readfile; medians of %d runs, %s time in seconds\n",
                static_cast<long long>(options.splinePoints), options.runs,
                options.cpuClock ? "CPU" : "wall-clock");
    std::printf("%-9s %-24s %10s %10s %11s\n", "points", "phase or size", "ours", "ezdxf", "ours/ezdxf");
    for (const char* phase : kSplineRows)
        std::printf("%-9lld %-24s %10s %10s %11s\n", static_cast<long long>(options.splinePoints), phase,
                    cell(result.ours, phase).c_str(), cell(result.ezdxf, phase).c_str(),
                    ratio(result.ours, result.ezdxf, phase).c_str());
    for (const std::string& note : result.notes)
        std::printf("  %s\n", note.c_str());
}

bool parseOptions(int argc, char** argv, Options& options) {
    const bool read =
        parseRunOptions(argc, argv, options, [&](const std::string& arg, const std::string& value) {
            if (arg == "--seed")
                options.seed = std::stoull(value);
            else if (arg == "--frames")
                options.frameSample = std::max(1, os::parseInt(value));
            else if (arg == "--spline-points")
                options.splinePoints = std::max(0, os::parseInt(value));
            else if (arg == "--python")
                options.python = value;
            else if (arg == "--script")
                options.script = value;
            else
                return false;
            return true;
        });
    return read && !options.sizes.empty();
}

} // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 4 && std::string(argv[1]) == "--load-child")
            return loadChild(absolutePath(argv[2]), std::string(argv[3]) == "cpu");
        if (argc == 4 && std::string(argv[1]) == "--dxfin-child")
            return dxfinChild(absolutePath(argv[2]), std::string(argv[3]) == "cpu");
        if (argc == 6 && std::string(argv[1]) == "--build-child")
            return buildChild(std::stoll(argv[2]), std::stoull(argv[3]), absolutePath(argv[4]),
                              std::string(argv[5]) == "cpu");
    } catch (const std::exception& error) {
        std::cerr << "drawing_bench: " << error.what() << "\n";
        return 1;
    }
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::cerr << "usage: drawing_bench [--sizes \"10000 100000\"] [--runs 3] [--work DIR] [--seed S]"
                     " [--clock cpu|wall] [--frames K] [--spline-points P] [--python PATH]"
                     " [--script dxf_drawing.py]\n";
        return 2;
    }
    try {
        std::filesystem::create_directories(options.work);
        const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
        const bool ezdxf = pythonHasEzdxf(options);
        if (!ezdxf)
            std::cerr << "ezdxf is not installed for " << options.python << ": our side only\n";
        std::vector<SizeResult> results;
        for (std::int64_t references : options.sizes) {
            SizeResult result;
            result.size = Size::of(references);
            std::cerr << "N = " << references << " ...\n";
            const std::string base = options.work + "/bench-" + std::to_string(references);
            measureOurs(options, exe, base + ".dwg", result);
            if (ezdxf)
                measureTheirs(options, base + ".dxf", result);
            checkDigests(result);
            results.push_back(std::move(result));
        }
        printTable(options, results);
        if (options.splinePoints > 0 && ezdxf)
            printSplineRows(options, measureSpline(options, exe));
        else if (options.splinePoints > 0)
            std::cerr << "no spline: ezdxf writes its file\n";
    } catch (const std::exception& error) {
        std::cerr << "drawing_bench: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
