#include "toolkit/XDataGroup.h"

namespace trelmo::xdata {

cad::ResBufPtr groupOf(const cad::DbObject& object, const std::string& app) {
    return cad::ResBufPtr(app.empty() ? nullptr : object.xData(app));
}

std::optional<std::string> firstText(const cad::DbObject& object, const std::string& app) {
    const cad::ResBufPtr group = groupOf(object, app);
    const cad::ResBuf* item = group ? group->rbnext : nullptr;
    if (!item || (item->restype != cad::dxf::kXdAsciiString && item->restype != cad::RTSTR))
        return std::nullopt;
    return std::string(item->resval.rstring ? item->resval.rstring : "");
}

} // namespace trelmo::xdata
