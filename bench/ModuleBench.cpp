// The module benchmark (`make bench`, phase "modules"): for each entity family of the module and,
// for comparison, plain polylines and block references, at each size, a session in a fresh child
// process with the modules loaded (bench/ModuleSession.h) times building the entities, SAVEAS,
// QSAVE, opening the saved file, COPYCLIP of all, PASTECLIP and U, and takes each step's peak
// memory. Each figure is the median of several runs; one table shows them all.
//
//   module_bench [--sizes "1000 10000"] [--runs 3] [--work DIR] [--clock cpu|wall]
//                [--families "trays,leaders"]
//
// The child (`--child FAMILY N FOLDER cpu|wall`) reports "<step>_seconds", "<step>_peak_kb" and
// "<step>_count" for each step.

#include "BenchTiming.h"
#include "ChildProcess.h"
#include "HostSession.h"
#include "ModuleFamilies.h"
#include "ModuleSession.h"

#include "os/NumberText.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace bench;

// Adds the chosen families to the shared run options and defaults the sizes to 1000 and 10000.
struct Options : bench::RunOptions {
    Options() { sizes = {1000, 10000}; }
    std::vector<const ModuleFamily*> families;
};

// Child side: prints three lines per step for the parent to read back by name; an unknown family
// returns 2.
int sessionChild(const std::string& familyName, std::int64_t count, const std::string& folder,
                 bool cpuClock) {
    const ModuleFamily* family = findModuleFamily(familyName);
    if (!family) {
        std::cerr << "module_bench: no family \"" << familyName << "\"\n";
        return 2;
    }
    std::filesystem::create_directories(folder);
    for (const SessionStep& step : runModuleSession(*family, count, folder, cpuClock))
        std::cout << step.name << "_seconds " << os::formatFixed(step.seconds, 6) << "\n"
                  << step.name << "_peak_kb " << step.peakKb << "\n"
                  << step.name << "_count " << step.count << "\n";
    return 0;
}

// A family's medians at one size, by step: seconds and peak megabytes.
struct Figures {
    std::map<std::string, double> seconds, megabytes;
};

// Parent side for one family and size: each run is a child process, and its reported numbers are
// gathered per step before medians are taken.
Figures measure(const Options& options, const std::string& exe, const ModuleFamily& family,
                std::int64_t count) {
    std::map<std::string, std::vector<double>> seconds, kilobytes;
    const std::string folder = options.work + "/modules-" + std::to_string(count);
    std::filesystem::remove_all(folder);
    // The installation as a user has it: written by an earlier session, not just now.
    if (!runChild({exe, "--child", family.name, "1", folder, "cpu"}))
        throw std::runtime_error(std::string("the first session of the ") + family.name + " failed");
    dateInstallationBack(folder);
    for (int run = 0; run < options.runs; ++run) {
        const auto reported = runChild(
            {exe, "--child", family.name, std::to_string(count), folder, options.cpuClock ? "cpu" : "wall"});
        if (!reported)
            throw std::runtime_error(std::string("the session of the ") + family.name + " failed");
        for (const std::string& step : sessionStepNames()) {
            seconds[step].push_back(number(*reported, step + "_seconds"));
            kilobytes[step].push_back(number(*reported, step + "_peak_kb"));
        }
    }
    Figures figures;
    for (const std::string& step : sessionStepNames()) {
        figures.seconds[step] = median(seconds[step]);
        // Peaks are reported in kB; dividing by 1024 gives MB, so 51200 kB is 50 MB.
        figures.megabytes[step] = median(kilobytes[step]) / 1024;
    }
    return figures;
}

std::string secondsText(double value) {
    // Small times keep a fourth decimal: 0.0042 prints as 0.0042, and 1.23456 prints as 1.235.
    return os::formatFixed(value, value < 0.01 ? 4 : 3);
}

std::string ratioText(double value, double base) {
    // A base of zero or less prints "-"; otherwise the ratio has one decimal, so 3.0 over 1.2 is
    // 2.5.
    return base > 0 ? os::formatFixed(value / base, 1) : "-";
}

using Results = std::map<std::string, std::map<std::int64_t, Figures>>;

void printTable(const Options& options, const Results& results) {
    std::printf("\nModule benchmark: medians of %d runs, %s time in seconds, peak RSS of the step in MB\n",
                options.runs, options.cpuClock ? "CPU" : "wall-clock");
    std::printf("%-22s %-10s", "family", "step");
    for (std::int64_t size : options.sizes)
        std::printf(" %12s %8s", ("N=" + std::to_string(size) + " s").c_str(), "MB");
    std::printf(" %10s %11s\n", "growth", "x polylines");
    // parseOptions sorts sizes, so back() is the largest size and the one before it is the
    // previous size. With a single size, previous is 0 and the growth column shows "-".
    const std::int64_t largest = options.sizes.back();
    const std::int64_t previous = options.sizes.size() > 1 ? options.sizes[options.sizes.size() - 2] : 0;
    // The ratio against plain polylines needs that family measured; without it the column shows
    // "-".
    const auto polylines = results.find("polylines");
    for (const ModuleFamily* family : options.families) {
        const auto& bySize = results.at(family->name);
        for (const std::string& step : sessionStepNames()) {
            std::printf("%-22s %-10s", family->name, step.c_str());
            for (std::int64_t size : options.sizes) {
                // at() throws if a size or step is missing; measure fills every step of
                // sessionStepNames for every size.
                const Figures& figures = bySize.at(size);
                std::printf(" %12s %8s", secondsText(figures.seconds.at(step)).c_str(),
                            os::formatFixed(figures.megabytes.at(step), 1).c_str());
            }
            const double last = bySize.at(largest).seconds.at(step);
            const std::string growth =
                previous > 0 ? ratioText(last, bySize.at(previous).seconds.at(step)) : std::string("-");
            const std::string overPolylines =
                polylines == results.end() ? std::string("-")
                                           : ratioText(last, polylines->second.at(largest).seconds.at(step));
            std::printf(" %10s %11s\n", growth.c_str(), overPolylines.c_str());
        }
    }
}

bool parseOptions(int argc, char** argv, Options& options) {
    const bool read =
        parseRunOptions(argc, argv, options, [&](const std::string& arg, const std::string& value) {
            if (arg != "--families")
                return false;
            std::istringstream names(value);
            // The value is a comma-separated list of names; any unknown name rejects the whole
            // option.
            for (std::string name; std::getline(names, name, ',');) {
                const ModuleFamily* family = findModuleFamily(name);
                if (!family)
                    return false;
                options.families.push_back(family);
            }
            return true;
        });
    if (!read)
        return false;
    // Without --families, every family is measured, in the order moduleFamilies lists them.
    if (options.families.empty())
        for (const ModuleFamily& family : moduleFamilies())
            options.families.push_back(&family);
    // Sorted so printTable can take the last size as the largest; an empty size list is a usage
    // error.
    std::ranges::sort(options.sizes);
    return !options.sizes.empty();
}

} // namespace

int main(int argc, char** argv) {
    try {
        // Exactly five arguments after the program, starting with --child, run one session;
        // anything else runs the parent.
        if (argc == 6 && std::string(argv[1]) == "--child")
            return sessionChild(argv[2], std::stoll(argv[3]), absolutePath(argv[4]),
                                std::string(argv[5]) == "cpu");
        Options options;
        if (!parseOptions(argc, argv, options)) {
            std::cerr << "usage: module_bench [--sizes \"1000 10000\"] [--runs 3] [--work DIR]"
                         " [--clock cpu|wall] [--families \"trays,leaders\"]\n";
            return 2;
        }
        std::filesystem::create_directories(options.work);
        // The parent starts its own executable, found through /proc/self/exe, as each child.
        const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
        Results results;
        // Sizes are the outer loop and families the inner one. Progress goes to stderr, so stdout
        // carries only the table.
        for (std::int64_t size : options.sizes)
            for (const ModuleFamily* family : options.families) {
                std::cerr << family->name << ", N = " << size << " ...\n";
                results[family->name][size] = measure(options, exe, *family, size);
            }
        printTable(options, results);
    } catch (const std::exception& error) {
        // Any exception, from a failed child or elsewhere, ends with exit status 1.
        std::cerr << "module_bench: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
