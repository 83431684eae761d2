#include "TrayFixture.h"

#include "entities/FCHelpers.h"

#include "config/CKQPath.h"
#include "shared/CommandLine.h"

#include <filesystem>

namespace testsupport {

TrayDrawing::TrayDrawing() {
    // The module folder sits below the application folder, which is the project folder too.
    std::filesystem::create_directory(root.file("arx"));
    FCOverrideModuleFolder(root.file("arx"));
    CKQPath::overrideModuleFolder(root.file("arx"));
    FCQJLine::rxInit();
    cad::CommandLine::instance().clear();
}

TrayDrawing::~TrayDrawing() {
    FCOverrideModuleFolder("");
    CKQPath::overrideModuleFolder("");
    cad::CommandLine::instance().clear();
}

FCQJLine* TrayDrawing::makeTray(const std::vector<geom::Point2d>& points) {
    cad::Point3dArray list;
    for (const geom::Point2d& p : points)
        list.push_back({p.x, p.y, 0});
    return new FCQJLine(list);
}

std::string TrayDrawing::vertices(const FCQJLine& tray) {
    std::string text;
    for (const geom::Point3d& p : tray.getlinepts())
        text += "(" + DoubleToStr(p.x, 2) + "," + DoubleToStr(p.y, 2) + ")";
    return text;
}

} // namespace testsupport
