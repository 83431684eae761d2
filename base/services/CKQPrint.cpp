#include "services/CKQPrint.h"

#include "hostapp/editor/Editor.h"
#include "os/NumberText.h"
#include "services/PlotAnswerTexts.h"
#include "toolkit/CSysVar.h"
#include "toolkit/KQT.h"

#include <array>
#include <optional>

namespace {

cad::RbItem text(std::string value) {
    return {cad::RTSTR, std::move(value)};
}

cad::RbItem point(const geom::Point2d& value) {
    return {cad::RTPOINT, std::array<double, 3>{value.x, value.y, 0}};
}

} // namespace

CKQPrint::CKQPrint() = default;
CKQPrint::CKQPrint(const CKQPrint& other) = default;
CKQPrint& CKQPrint::operator=(const CKQPrint& other) = default;
CKQPrint::~CKQPrint() = default;

bool CKQPrint::Doit() {
    bool plotted = true;
    std::string release;
    CSysVar::Get("acadver", release);
    version = os::parseDouble(release);

    for (cad::ObjectId frame : frames) {
        geom::Extents3d box;
        // An entity that opens but has no extents would give a window from the empty box's
        // sentinels: it is skipped like one that does not open.
        if (KQT::GetEntExtents(frame, box) != 1 || !box.isValid())
            continue;
        corner1 = {box.maxPoint.x, box.maxPoint.y};
        corner2 = {box.minPoint.x, box.minPoint.y};
        if (autoorient)
            orienttext = trelmo::services::plot::orientationOfFrame(box);
        else
            orienttext = std::string(landscape ? "L" : "P");
        scaletext = trelmo::services::plot::scaleAnswer(fit, scale);
        offsettext = trelmo::services::plot::offsetAnswer(center, version, offsetx, offsety);
        paperused = a3 ? "A3" : paper;
        plotted = Doit2004() && plotted;
    }
    return plotted;
}

bool CKQPrint::Doit2004() {
    // Release 16.0 has no background plotting; from 16.1 on the plot must finish before the next
    // frame's command starts.
    std::optional<CSysVar> backgroundPlot;
    if (version > 16.0)
        backgroundPlot.emplace("BACKGROUNDPLOT", 0, 1);
    CSysVar echo("CMDECHO", 0, 1);

    // The answers of the command-line PLOT dialogue, in its order; their case is part of it.
    const cad::ResBufPtr answers(cad::buildRbChain({
        text("plot"),     // the command
        text("y"),        // detailed plot configuration
        text(""),         // layout: the current one
        text(device),     // output device
        text(paperused),  // paper size
        text("m"),        // paper units: millimetres
        text(orienttext), // orientation
        text("N"),        // plot upside down
        text("W"),        // plot area: window
        point(corner1),   // the window's maximum corner
        point(corner2),   // and its minimum corner
        text(scaletext),  // plot scale or fit
        text(offsettext), // plot offset or centre
        text("Y"),        // plot with plot styles
        text(styletable), // plot style table
        text(""),         // plot with line weights: the default
        text(""),         // remove hidden lines: the default
        text("n"),        // write the plot to a file
        text("y"),        // save the changes to the page setup
        text("Y"),        // proceed with the plot
    }));
    const int result = cad::Editor::instance().runCommand(answers.get());

    if (backgroundPlot)
        backgroundPlot->Release();
    echo.Release();
    return result == cad::RTNORM;
}

void CKQPrint::Doit2005() {}

void CKQPrint::Doit2006() {}
