#pragma once
// What the equipment-reference tests share: a scratch installation whose project holds the settings
// file, a working drawing with the class registered, and a block spanning (0,0)-(100,50).

#include "entities/trays/equipref/FNCRef.h"

#include "ScratchInstallation.h"

#include "testing/Drawing.h"

#include <string>
#include <vector>

namespace testsupport {

class EquipRefDrawing : public WorkingDrawing {
protected:
    EquipRefDrawing();
    ~EquipRefDrawing() override;

    // A block of that name holding one line (0,0)-(100,50).
    cad::ObjectId addBox(const std::string& name);
    // An equipment reference of the box block placed by FCRefInfo at the point.
    cad::ObjectId placeBox(const geom::Point3d& at, double rotation = 0);
    // A lightweight polyline through the points, in model space.
    cad::ObjectId addPolyline(const std::vector<geom::Point3d>& points);
    // Its vertices.
    std::vector<geom::Point3d> vertices(cad::ObjectId polyline);

    std::string settingsFile() const { return installation.settingsFile(); }

    ScratchInstallation installation;
};

} // namespace testsupport
