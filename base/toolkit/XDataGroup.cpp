/*
 * Reads one application's extended-data group from an object. groupOf and allGroups wrap the
 * platform's chains in owning pointers. firstText walks a chain to that application's 1001 name
 * item and reads only the item right after it.
 */
#include "toolkit/XDataGroup.h"

#include "cad/ObjectPtr.h"

namespace trelmo::xdata {

cad::ResBufPtr groupOf(const cad::DbObject& object, const std::string& app) {
    return cad::ResBufPtr(app.empty() ? nullptr : object.xData(app));
}

cad::ResBufPtr allGroups(cad::ObjectId id) {
    const cad::ObjectPtr<cad::DbObject> object(id, cad::OpenMode::ForRead);
    return cad::ResBufPtr(object ? object->xData() : nullptr);
}

std::optional<std::string> firstText(const cad::ResBuf* groups, const std::string& app) {
    // Stops at the first name item whose text equals app. A name item with a null string is passed
    // over, not matched.
    const cad::ResBuf* name = groups;
    while (name &&
           !(name->restype == cad::dxf::kRegAppName && name->resval.rstring && app == name->resval.rstring))
        name = name->rbnext;
    const cad::ResBuf* item = name ? name->rbnext : nullptr;
    // Only the item directly after the name is looked at: a group holding just its name, or
    // starting with a number, gives nothing.
    if (!item || (item->restype != cad::dxf::kXdAsciiString && item->restype != cad::RTSTR))
        return std::nullopt;
    // A text item whose string is null reads as an empty text, not as nothing.
    return std::string(item->resval.rstring ? item->resval.rstring : "");
}

std::optional<std::string> firstText(const cad::DbObject& object, const std::string& app) {
    const cad::ResBufPtr group = groupOf(object, app);
    return firstText(group.get(), app);
}

} // namespace trelmo::xdata
