#pragma once
// VYKTXT: the description of one single-line text to create, with defaults, and its creation in
// model space of the working drawing. Callers fill the members directly, so their order is part of
// the interface.

#include "cad/ObjectId.h"
#include "geom/Point3d.h"

#include <string>

class VYKTXT {
public:
    // The text's alignment point.
    geom::Point3d point;
    std::string text;
    std::string layer = "0";
    // Callers always set it; a text made without it has the metric drawing's default size.
    double height = 2.5;
    // Radians.
    double rotation = 0;
    // A text style name; empty for the drawing's default.
    std::string style;
    // The host's modes: 0 left, 1 centre, 2 right, 3 aligned, 4 middle, 5 fit.
    int horizontalMode = 0;
    // 0 base line, 1 bottom, 2 middle, 3 top.
    int verticalMode = 2;
    // A colour index; negative leaves the default.
    int colour = -1;

    // Creates the text (see VYKTXT.cpp) and returns its id; null when model space does not open.
    cad::ObjectId add();
};
