#pragma once
// What the counting-line tests share: a scratch installation whose project settings file takes the
// counting lines' defaults, a working drawing, and the counting line's class registered.

#include "entities/lines/counting/FCountLine.h"

#include "ScratchInstallation.h"
#include "testing/Drawing.h"

#include "cad/ObjectId.h"
#include "geom/Point2d.h"

#include <string>
#include <vector>

namespace testsupport {

class CountingDrawing : public WorkingDrawing, protected ScratchInstallation {
public:
    // A counting line through the points (x, y), in no database.
    static FCountLine* makeLine(const std::vector<geom::Point2d>& points);
    // A header naming the items, then the sections.
    static std::vector<FCountRecord> records(const cad::StringArray& items,
                                             const std::vector<FCountRecord>& sections);
    static FCountRecord section(int start, int end, int label, const cad::StringArray& values,
                                double length = 0, const std::string& name = "桥架内",
                                const std::string& block = "");
    // Counting data whose every field differs from its default, with a header and two sections.
    static FCountData unusualData();

protected:
    CountingDrawing();
    ~CountingDrawing() override;
};

} // namespace testsupport
