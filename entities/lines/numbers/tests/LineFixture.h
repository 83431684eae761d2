#pragma once
// The ground of the number-line tests: a scratch installation (Pardel and the settings store
// pointed at a module folder below a temporary application folder) and a working drawing of the
// test's own, with the line classes registered.

#include "testing/Drawing.h"
#include "testing/TempFolder.h"

#include "cad/Vocabulary.h"
#include "geom/Point2d.h"

#include <string>
#include <vector>

class FNUMLine;

namespace testsupport {

class LineDrawing : public WorkingDrawing {
protected:
    LineDrawing();
    ~LineDrawing() override;

    // The settings file of the scratch project.
    std::string settingsFile() const;
    // A number line in model space through the points, one record per point with the given count
    // names (missing names make no record).
    cad::ObjectId addNumberLine(const std::vector<geom::Point2d>& points,
                                const std::vector<std::string>& countNames);

    TempFolder root;
};

} // namespace testsupport
