/*
 * Runs the counting phase inside the host: it loads the modules, opens the drawing, and notes the
 * workbooks already in the folder. It then times KQCSHOW and qaz, with the peak memory reset just
 * before them. The workbook that was not there before is taken as qaz's output and parsed by
 * countsTextOfWorkbook. That function sums the counting-name columns per frame number into sorted
 * text.
 */
#include "CountingSession.h"

#include "BenchTiming.h"
#include "HostSession.h"

#include "office/Range.h"
#include "office/Workbook.h"
#include "office/WorkbookReader.h"
#include "os/NumberText.h"

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>

namespace bench {

namespace {

const std::vector<std::string> kModules{"Trelmo.arx", "Pardel.arx", "Vossik.arx"};
const char* const kSheet = "统计表";

// Only the folder's direct entries are listed, and the extension match is case-sensitive.
std::set<std::filesystem::path> workbooksIn(const std::string& folder) {
    std::set<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".xlsx")
            found.insert(entry.path());
    return found;
}

// The time covers the whole typed command, including the host's handling of it.
double timed(bool cpuClock, const std::string& script) {
    const double start = now(cpuClock);
    typeIntoHost(script);
    return now(cpuClock) - start;
}

std::string cellText(const office::Worksheet& sheet, int row, int column) {
    const office::Cell* cell = sheet.find({row, column});
    return cell ? cell->value.toText() : std::string();
}

} // namespace

std::string countsTextOfWorkbook(const std::string& path) {
    const auto workbook = office::Workbook::create("counts", 0);
    if (!office::readWorkbookFile(path, *workbook))
        throw std::runtime_error("the workbook " + path + " does not read");
    std::shared_ptr<office::Worksheet> sheet;
    // Worksheets are numbered from 1. If several sheets share the name, the last one wins.
    for (int i = 1; i <= workbook->worksheetCount(); ++i)
        if (workbook->worksheet(i)->name() == kSheet)
            sheet = workbook->worksheet(i);
    if (!sheet)
        throw std::runtime_error(std::string("the workbook has no sheet ") + kSheet);
    const office::CellRect used = sheet->usedRange().rect();
    std::map<int, std::map<std::string, std::int64_t>> frames;
    // Row 1 holds the counting names, so the data starts at row 2. Rows with the same frame number
    // merge. For example, EQ1 counts of 2 and 3 give "1: EQ1=5", and counts of 0 or below add
    // nothing.
    for (int row = 2; row <= used.last.row; ++row) {
        auto& counts = frames[os::parseInt(cellText(*sheet, row, 2))];
        for (int column = 4; column <= used.last.column; ++column)
            if (const std::int64_t count = os::parseInt(cellText(*sheet, row, column)); count > 0)
                counts[cellText(*sheet, 1, column)] += count;
    }
    std::string text;
    // std::map gives frames in ascending number and names in byte order.
    for (const auto& [number, counts] : frames) {
        text += std::to_string(number) + ":";
        for (const auto& [name, count] : counts)
            text += " " + name + "=" + std::to_string(count);
        text += "\n";
    }
    return text;
}

CountingRun runCountingSession(const std::string& drawing, const std::string& folder, bool cpuClock) {
    loadModulesInto(folder, kModules);
    typeIntoHost("(open \"" + drawing + "\")\n");
    // This snapshot must come before the commands run. If several new workbooks appear, the last
    // in path order is taken.
    const std::set<std::filesystem::path> before = workbooksIn(folder);
    CountingRun run;
    // The reset comes right before the timed commands, so the peak covers only KQCSHOW and qaz,
    // not the loading or opening.
    resetPeakMemory();
    run.showSeconds = timed(cpuClock, "KQCSHOW\n");
    run.exportSeconds = timed(cpuClock, "qaz\n");
    run.peakKb = peakMemorySinceResetKb();
    std::filesystem::path written;
    for (const std::filesystem::path& path : workbooksIn(folder))
        if (!before.contains(path))
            written = path;
    if (written.empty())
        throw std::runtime_error("qaz wrote no workbook");
    run.countsText = countsTextOfWorkbook(written.string());
    return run;
}

} // namespace bench
