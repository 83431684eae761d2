#pragma once
// What the cable-tray tests share: a scratch installation whose project settings file holds the
// trays' defaults, a working drawing, the tray's class registered, and trays built in code.

#include "entities/trays/cabletray/FCQJLine.h"

#include "ScratchInstallation.h"
#include "testing/Drawing.h"

#include "geom/Point2d.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class TrayDrawing : public WorkingDrawing, protected ScratchInstallation {
public:
    // A tray through the points with straight segments and the current defaults, in no database.
    static FCQJLine* makeTray(const std::vector<geom::Point2d>& points);
    // A tray through (0,0), (3000,0), (3000,2000) whose every field differs from its default (its
    // second record's too), in no database.
    static std::unique_ptr<FCQJLine> unusualTray();
    // The tray's vertices as "(x,y)(x,y)", rounded to two decimals unless told.
    static std::string vertices(const FCQJLine& tray, int decimals = 2);

protected:
    TrayDrawing();
    ~TrayDrawing() override;

    // Appends a tray through the points to model space.
    cad::ObjectId addTray(const std::vector<geom::Point2d>& points) { return add(makeTray(points)); }
};

} // namespace testsupport
