#pragma once
// CKQPrint: plots drawing frames one after the other by running the host's PLOT command once per
// frame with a fixed sequence of answers, each frame as a window from its extents. The batch-plot
// dialog fills the settings from its controls and the picked frames, then calls Doit.

#include "cad/Vocabulary.h"

#include <string>

class CKQPrint {
public:
    // Strings and the frame list start empty, flags false and numbers 0; the caller sets every
    // setting.
    CKQPrint();
    CKQPrint(const CKQPrint& other);
    CKQPrint& operator=(const CKQPrint& other);
    ~CKQPrint();

    // Plots every frame of `frames` in order; a frame whose extents cannot be had is skipped. False
    // when the plot of a frame failed (the frames after it are still plotted).
    bool Doit();
    // Runs one PLOT command from the working members, with BACKGROUNDPLOT (from release 16.1 on)
    // and CMDECHO at 0 while it runs; false when the command did not end normally (it refused an
    // answer, or could not write the sheet: it says why).
    bool Doit2004();
    // Kept for callers built against them; they do nothing.
    void Doit2005();
    void Doit2006();

    // Settings, filled by the caller.
    // Take the orientation from each frame's shape instead of `landscape`.
    bool autoorient = false;
    // Centre the plot on the paper instead of using the offsets.
    bool center = false;
    // Fit the plot to the paper instead of using `scale`.
    bool fit = false;
    // Use the paper named "A3" instead of `paper`.
    bool a3 = false;
    bool landscape = false;
    // Plot offset in millimetres, used when `center` is off.
    double offsetx = 0;
    double offsety = 0;
    // Plotted millimetres per drawing unit, used when `fit` is off.
    double scale = 0;
    std::string paper;
    // The output device (plotter configuration) name.
    std::string device;
    // The plot style table name.
    std::string styletable;
    // Plotted in this order.
    cad::ObjectIdArray frames;

    // Working members: Doit sets them for each frame, Doit2004 reads them.
    // The host's release number, read from "acadver".
    double version = 0;
    std::string paperused;
    // The window: the maximum corner of the frame's extents, then the minimum one.
    geom::Point2d corner1;
    geom::Point2d corner2;
    // The answers for the orientation, the scale and the offset.
    std::string orienttext;
    std::string scaletext;
    std::string offsettext;
};
