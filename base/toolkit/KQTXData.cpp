// KQT's extended-data members.

#include "toolkit/KQT.h"

#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "toolkit/CXData.h"
#include "toolkit/XDataGroup.h"

// The name is registered in the entity's own drawing, the one the write needs (the working drawing
// in every call the modules make). A write the entity refuses (data over the host's limits) is
// reported as false rather than as stored.
bool KQT::SetXData(cad::ObjectId id, const std::string& app, const std::string& text) {
    if (id.isNull() || CXData::RegApp(app, id.database()) != cad::Status::Ok)
        return false;
    cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForWrite);
    if (!entity)
        return false;
    const cad::ResBufPtr group(
        cad::buildRbChain({{cad::dxf::kRegAppName, app}, {cad::dxf::kXdAsciiString, text}}));
    return entity->setXData(group.get()) == cad::Status::Ok;
}

std::string KQT::GetXData(cad::ObjectId id, const std::string& app) {
    cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForWrite);
    return entity ? trelmo::xdata::firstText(*entity, app).value_or("") : std::string();
}

bool KQT::ifXData(cad::ObjectId id, const std::string& app) {
    cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForWrite);
    const cad::ResBufPtr group = entity ? trelmo::xdata::groupOf(*entity, app) : nullptr;
    return group && group->rbnext;
}
