#pragma once
// Batch plotting: "KQPLOT" plots every sheet of the drawing (the entities tagged "KQTKPLOT", drawing
// frames and plot rectangles) as the designer sets it in the batch-plot dialog, one plot per sheet;
// "KQPLOTline" draws a plot rectangle.

#include "cad/Vocabulary.h"

// Every sheet of the drawing, in the drawing's order.
cad::ObjectIdArray AllPlotSheets();
// Worker of "KQPLOT"; the command fails when a sheet was not plotted.
void RunPlot();
// Worker of "KQPLOTline": a rectangle from two corners, tagged as a sheet.
void RunPlotLine();
