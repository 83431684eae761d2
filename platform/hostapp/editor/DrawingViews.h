#pragma once
// Each open document's drawing view: a window of the host's main frame whose client area shows the
// document's current view (ViewState) on a screen of SCREENSIZE pixels. The middle of the client
// area shows the view's centre, and the client area is the view's height high, so a pixel is
// height / pixel rows drawing units wide; pixels count right and down from the top-left corner. A
// document's view window is made on first use and goes when the document closes.

#include "geom/Point3d.h"
#include "ui/Window.h"

namespace cad {

class Document;

// The drawing views' size in pixels (SCREENSIZE): width and height.
ui::Size drawingViewSize();

// The current document's drawing view; null without a current document.
ui::Window* currentDrawingView();
// Whether the window is a document's drawing view.
bool isDrawingView(const ui::Window* window);

// The world point a pixel of the current drawing view shows (on the plane through the view's target
// that faces the viewer); false without a current document.
bool pixelToWorld(ui::Point pixel, geom::Point3d& world);
// The pixel of the current drawing view nearest to where the world point shows; false without a
// current document.
bool worldToPixel(const geom::Point3d& world, ui::Point& pixel);
// Whether the current drawing view shows the world point, its edges included; false without a
// current document.
bool viewShows(const geom::Point3d& world);

// How far, in drawing units measured in plan, a pick the user makes with the mouse reaches from the
// point under the cursor: over the pixel it lands on and the host's pick box around it (PICKBOX
// pixels each way) in the current view, so that a line the cursor shows on is found wherever on the
// line the click lands, however many drawing units a pixel spans; never less than the fixed
// aperture of a pick at a typed point.
double pointerPickAperture();

} // namespace cad
