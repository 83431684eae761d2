#pragma once
// The questions of the PLOT command's detailed configuration, asked in order through the editor's
// prompts: layout, device, paper, paper units, orientation, upside down, plot area and its window,
// scale, offset, plot styles and their table, line weights, hidden lines, plot to file and its
// name, saving the page setup and going ahead.

#include "hostapp/plot/PlotLog.h"

namespace cad {

// The paper a plot gets when its question is answered with Enter.
inline constexpr const char* kDefaultPaper = "ISO A4 (297.00 x 210.00 MM)";
// The output device a plot gets when its question is answered with Enter.
inline constexpr const char* kDefaultDevice = "PDF";

// Asks every question, recording each answer in the run and reading it into the run's settings;
// a question asks again, after a message, when the user's answer does not fit, and gives up (the
// run refused) on a program's answer that does not fit or too many of the user's in a row. True
// when the user chose to go ahead with the plot; false when the user declined it or the detailed
// configuration, cancelled, or a question gave up.
bool askPlotQuestions(PlotRun& run);

} // namespace cad
