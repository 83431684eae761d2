#include "LineFixture.h"

#include "entities/FCHelpers.h"
#include "entities/lines/numbers/FNUMLine.h"
#include "entities/lines/numbers/FRoomLine.h"

#include "config/CKQPath.h"

#include "shared/CommandLine.h"

#include <filesystem>

namespace testsupport {

LineDrawing::LineDrawing() {
    std::filesystem::create_directory(root.file("arx"));
    FCOverrideModuleFolder(root.file("arx"));
    CKQPath::overrideModuleFolder(root.file("arx"));
    cad::CommandLine::instance().clear();
    FNUMLine::rxInit();
    FRoomLine::rxInit();
}

LineDrawing::~LineDrawing() {
    FCOverrideModuleFolder("");
    CKQPath::overrideModuleFolder("");
    cad::CommandLine::instance().clear();
}

std::string LineDrawing::settingsFile() const {
    return root.file("KORVA.ini");
}

cad::ObjectId LineDrawing::addNumberLine(const std::vector<geom::Point2d>& points,
                                         const std::vector<std::string>& countNames) {
    auto* line = new FNUMLine;
    line->getdef();
    for (const geom::Point2d& p : points)
        line->addVertexAt(line->numVerts(), p);
    for (const std::string& name : countNames) {
        FNUMdata record;
        record.countname = name;
        line->m_data.push_back(record);
    }
    return add(line);
}

} // namespace testsupport
