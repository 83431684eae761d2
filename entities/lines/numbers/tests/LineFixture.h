#pragma once
// The ground of the number-line tests: a scratch installation (Pardel and the settings store
// pointed at a module folder below a temporary application folder), a scratch output folder with
// no spreadsheet application running, empty input and message boxes, and a working drawing of the
// test's own, with the line classes registered.

#include "ScratchInstallation.h"
#include "testing/Drawing.h"

#include "cad/Vocabulary.h"
#include "geom/Point2d.h"

#include <string>
#include <vector>

class FNUMLine;

namespace testsupport {

class LineDrawing : public WorkingDrawing, protected ScratchInstallation {
protected:
    LineDrawing();
    ~LineDrawing() override;

    // The stored text of a key of the settings file; "?" when there is none.
    std::string setting(const char* section, const char* key) const;
    // A number line in model space through the points, with its family's settings, one record per point with
    // the given count names (missing names make no record).
    cad::ObjectId addNumberLine(const std::vector<geom::Point2d>& points,
                                const std::vector<std::string>& countNames);

    // The output folder of the host's settings, where workbooks the user would see are written.
    std::string outputFolder() const { return root.file("out"); }

private:
    std::string m_previousOutput;
};

} // namespace testsupport
