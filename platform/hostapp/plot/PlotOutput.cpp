/*
 * Turns plot settings into what the renderer takes and picks where the sheet goes. plotSheet
 * orients the paper; plotPlacement converts scale and offset from paper units to millimetres;
 * plotGraphics records model space in plotting mode; plotFilePath builds the PDF path. These
 * functions share no state: only the path also reads the host settings and the files on disk.
 */
#include "hostapp/plot/PlotOutput.h"

#include "cad/Database.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "os/AsciiCase.h"
#include "os/Files.h"
#include "os/Paths.h"
#include "shared/HostSettings.h"

#include <algorithm>
#include <filesystem>

namespace cad {

namespace {

constexpr double kMmPerInch = 25.4;

// The last name of a path, with `/` or `\` as separators.
std::string lastName(std::string_view path) {
    // Both separator kinds are handled: "dwg\\House.dwg" gives "House.dwg". A trailing slash, "."
    // or ".." gives an empty name, so no path climbs out of the folder.
    const std::string normal = os::normalizeSeparators(path);
    const std::size_t slash = normal.rfind('/');
    std::string name = slash == std::string::npos ? normal : normal.substr(slash + 1);
    return name == "." || name == ".." ? std::string() : name;
}

double mmPerPaperUnit(const PlotSettings& settings) {
    return settings.units == PaperUnits::Inches ? kMmPerInch : 1;
}

} // namespace

gfx::Sheet plotSheet(const PlotSettings& settings) {
    // The order of the paper's sides does not matter: A4 in landscape is 297 across and 210 high,
    // in portrait 210 across and 297 high.
    const double longer = std::max(settings.paper.widthMm, settings.paper.heightMm);
    const double shorter = std::min(settings.paper.widthMm, settings.paper.heightMm);
    return settings.landscape ? gfx::Sheet::paper(longer, shorter) : gfx::Sheet::paper(shorter, longer);
}

gfx::Placement plotPlacement(const PlotSettings& settings) {
    gfx::Placement placement;
    placement.windowCorner1 = settings.windowCorner1.convert2d();
    placement.windowCorner2 = settings.windowCorner2.convert2d();
    placement.fit = settings.fit;
    // Scale in paper units becomes millimetres per drawing unit. 0.01 inches per drawing unit
    // gives 0.254 mm.
    placement.scale = settings.scale * mmPerPaperUnit(settings);
    placement.centered = settings.centered;
    placement.offset = settings.offset * mmPerPaperUnit(settings);
    placement.upsideDown = settings.upsideDown;
    placement.lineWeights = settings.lineWeights;
    return placement;
}

shared::RecordedGraphics plotGraphics(const Database& database) {
    GraphicsRecorder recorder;
    recorder.setPlotting(true);
    recorder.drawBlockContents(database.modelSpaceId());
    return recorder.takeGraphics();
}

std::string plotFilePath(const PlotSettings& settings, std::string_view drawingFileName) {
    const std::string& folderName = shared::HostSettings::instance().outputFolder();
    const std::filesystem::path folder(folderName.empty() ? "." : folderName);
    // "House.dwg" gives the sheet name "House-Model". A drawing with no name gives "-Model".
    const std::string sheetName = std::filesystem::path(lastName(drawingFileName)).stem().string() + "-Model";
    if (settings.toFile) {
        std::string name = lastName(settings.fileName);
        if (name.empty())
            name = sheetName;
        // The ".pdf" test ignores case, so "Plan.PDF" is kept as it is and "Plan" becomes
        // "Plan.pdf".
        if (name.size() < 4 ||
            !os::equalsIgnoringCase(std::string_view(name).substr(name.size() - 4), ".pdf"))
            name += ".pdf";
        return (folder / name).string();
    }
    // Counts up until a name is free: House-Model.pdf, then House-Model-2.pdf, House-Model-3.pdf,
    // and so on. The loop has no upper bound.
    for (int number = 1;; ++number) {
        const std::string name = number == 1 ? sheetName : sheetName + "-" + std::to_string(number);
        const std::string path = (folder / (name + ".pdf")).string();
        if (!os::pathExists(path))
            return path;
    }
}

} // namespace cad
