#pragma once
// What recorded graphics are rendered onto, and how a window of the drawing is placed on it.

#include "geom/Point2d.h"
#include "geom/Vector2d.h"
#include "gfx/AciPalette.h"

namespace gfx {

// A sheet in device units: points for a PDF or SVG page, pixels for an image.
struct Sheet {
    double width = 0;
    double height = 0;
    double unitsPerMm = 0;
    // The thinnest stroke, in device units: a tenth of a millimetre on paper, a pixel in an image.
    double hairline = 0;
    // The colour of the paper, white unless a preview device has another background; colour 7
    // draws in its contrast (black on white paper, white on a dark background).
    Rgb background{255, 255, 255};

    // A page of paper of the size given in millimetres.
    static Sheet paper(double widthMm, double heightMm);
    // An image of the size given in pixels; 96 pixels to the inch unless said otherwise.
    static Sheet image(int widthPx, int heightPx, double pixelsPerMm = 96 / 25.4);
};

// Which part of the drawing lands where on the sheet. The window is a rectangle of world
// coordinates (x and y; graphics are seen in plan); nothing outside it is drawn.
struct Placement {
    geom::Point2d windowCorner1;
    geom::Point2d windowCorner2;
    // Fit the window to the sheet, as large as it goes; otherwise draw it at `scale`.
    bool fit = true;
    // Millimetres on the sheet per drawing unit.
    double scale = 1;
    // Centre the window on the sheet; otherwise put its lower left corner at `offset`, in
    // millimetres from the sheet's lower left corner.
    bool centered = true;
    geom::Vector2d offset;
    // Turn the whole sheet by half a turn.
    bool upsideDown = false;
    // Strokes as wide as their line weights; otherwise every stroke is a hairline.
    bool lineWeights = true;
};

} // namespace gfx
