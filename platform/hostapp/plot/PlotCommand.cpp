// The host's PLOT command, answered from the input stream or by a program through
// Editor::runCommand: the detailed configuration's questions (PlotDialogue.h), then the window of
// the current drawing's model space rendered on the paper asked for as a one-page PDF in the
// output folder (plotFilePath). Every run goes to the plot log with its answers. The stand-in
// plots before the command returns whatever BACKGROUNDPLOT says, and says where the sheet went
// whatever CMDECHO says. A plot that was asked for and not written (an answer refused, a window
// without area, a sheet that cannot be written, no drawing) says why whatever CMDECHO says, and the
// command fails.

#include "cad/Vocabulary.h"
#include "gfx/Renderer.h"
#include "hostapp/editor/SysVarTable.h"
#include "hostapp/plot/PlotDialogue.h"
#include "hostapp/plot/PlotOutput.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocumentManager.h"
#include "shared/CommandLine.h"

namespace cad {

namespace {

void print(std::string_view text) {
    shared::CommandLine::instance().print(text);
}

void fail(std::string_view message) {
    print(message);
    CommandStack::instance().failCommand();
}

void writeSheet(PlotRun& run, const Document& document) {
    const PlotSettings& settings = run.settings;
    if (settings.windowCorner1.x == settings.windowCorner2.x ||
        settings.windowCorner1.y == settings.windowCorner2.y) {
        fail("\nThe plot window has no area: nothing was plotted.");
        return;
    }
    std::string path = plotFilePath(settings, document.fileName());
    run.plotted = gfx::renderToFile(plotGraphics(*document.database()), plotSheet(settings),
                                    plotPlacement(settings), gfx::FileFormat::Pdf, path);
    if (!run.plotted) {
        fail("\nThe plot could not be written to \"" + path + "\".");
        return;
    }
    // The sheet is a file the user opens: it is named whatever CMDECHO says, so a program that
    // plots with echo off (a batch plot) still says where each sheet went. Nothing after the write
    // can run short.
    shared::CommandLine::instance().printWritten("Plot", path);
    run.outputPath = std::move(path);
}

void plot() {
    PlotLog::instance().makeRoom();
    PlotRun run;
    run.backgroundPlot = SysVarTable::instance().wholeValue("BACKGROUNDPLOT", 0);
    const Document* document = DocumentManager::instance().currentDocument();
    if (!document)
        fail("\nNo drawing is open to plot.");
    else if (askPlotQuestions(run))
        writeSheet(run, *document);
    else if (run.refused)
        fail("\nAn answer was refused: nothing was plotted.");
    PlotLog::instance().add(std::move(run));
}

// A host command exists as soon as the platform is loaded. Transparent, so that a command of a
// module can plot through Editor::runCommand while it runs.
const bool kRegistered = CommandStack::instance().addCommand("CADHOST", "PLOT", "PLOT",
                                                             CommandFlag::Transparent, &plot) == Status::Ok;

} // namespace

} // namespace cad
