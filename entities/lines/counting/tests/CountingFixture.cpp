/*
 * Helpers that build counting lines and their record lists for the tests; the fixture's
 * constructor registers the counting line's class.
 */
#include "CountingFixture.h"

namespace testsupport {

CountingDrawing::CountingDrawing() {
    // Registered before any test body makes or reads a counting line.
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
    // The header comes first, so sections start at index 1, as the tests read records[1].
    std::vector<FCountRecord> all{header};
    all.insert(all.end(), sections.begin(), sections.end());
    return all;
}

FCountRecord CountingDrawing::section(int start, int end, int label, const cad::StringArray& values,
                                      double length, const std::string& name, const std::string& block) {
    FCountRecord record;
    // Indices are narrowed to 16 bits; the negative values the tests pass keep their sign.
    record.startIndex = static_cast<std::int16_t>(start);
    record.endIndex = static_cast<std::int16_t>(end);
    record.labelSegment = static_cast<std::int16_t>(label);
    record.name = name;
    record.blockName = block;
    record.length = length;
    record.values = values;
    return record;
}

FCountData CountingDrawing::unusualData() {
    FCountData data;
    data.floor = "二层";
    data.zone = "B区";
    data.system = "PDS";
    data.number = "N-7";
    data.extraLength = "3";
    data.statType = "垂直";
    data.showSystem = false;
    data.showItems = true;
    data.showLength = false;
    data.textHeight = 250.5;
    data.textColor = 3;
    data.textStyle = "Standard";
    data.extra1 = "a";
    data.extra2 = "b";
    data.extra3 = "c";
    // The second section has fewer values than the header has items, and negative indices.
    data.records = records({"UTP", "KBG20"}, {section(0, 1, 0, {"2", "1"}, 1.0, "桥架内", "308-端子箱"),
                                              section(-1, -2, 1, {"4"}, 6.25, "桥架外1")});
    return data;
}

} // namespace testsupport
