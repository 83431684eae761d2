#include "CountingFixture.h"

namespace testsupport {

CountingDrawing::CountingDrawing() {
    FCountLine::rxInit();
}

CountingDrawing::~CountingDrawing() = default;

FCountLine* CountingDrawing::makeLine(const std::vector<geom::Point2d>& points) {
    auto* line = new FCountLine;
    for (const geom::Point2d& p : points)
        line->addVertexAt(line->numVerts(), p);
    return line;
}

std::vector<FCountRecord> CountingDrawing::records(const cad::StringArray& items,
                                                   const std::vector<FCountRecord>& sections) {
    FCountRecord header;
    header.values = items;
    std::vector<FCountRecord> all{header};
    all.insert(all.end(), sections.begin(), sections.end());
    return all;
}

FCountRecord CountingDrawing::section(int start, int end, int label, const cad::StringArray& values,
                                      double length, const std::string& name, const std::string& block) {
    FCountRecord record;
    record.startIndex = static_cast<std::int16_t>(start);
    record.endIndex = static_cast<std::int16_t>(end);
    record.labelSegment = static_cast<std::int16_t>(label);
    record.name = name;
    record.blockName = block;
    record.length = length;
    record.values = values;
    return record;
}

} // namespace testsupport
