// The DXF reader: the bytes as DXF text, read into a new drawing; then every entity it read is
// measured, drawn, turned and mirrored, as the host does with another program's drawing (the
// geometry of kinds kept as read is worked out from their items then).

#include "FuzzSupport.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/dxf/DxfFile.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "geom/Extents3d.h"
#include "geom/Matrix3d.h"

#include <memory>

namespace {

void useEntities(cad::Database& db) {
    cad::ObjectPtr<cad::BlockTableRecord> space(db.modelSpaceId(), cad::OpenMode::ForRead);
    if (!space)
        return;
    const std::vector<cad::ObjectId> ids = space->entityIds();
    space.close();
    const geom::Matrix3d turned = geom::Matrix3d::rotation(0.5, geom::Vector3d::kZAxis, {1, 2, 0});
    const geom::Matrix3d mirrored = geom::Matrix3d::mirroringLine({0, 0, 0}, {1, 1, 0});
    for (const cad::ObjectId id : ids) {
        cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForWrite);
        if (!entity)
            continue;
        geom::Extents3d extents;
        (void)entity->getGeomExtents(extents);
        cad::GraphicsRecorder recorder;
        recorder.geometry().draw(*entity);
        cad::Entity* copy = nullptr;
        if (entity->getTransformedCopy(mirrored, copy) == cad::Status::Ok)
            delete copy;
        (void)entity->transformBy(turned);
        (void)entity->getGeomExtents(extents);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<cad::Database> db;
    std::string message;
    if (cad::readDxfText({reinterpret_cast<const char*>(data), size}, db, message) == cad::Status::Ok && db)
        useEntities(*db);
    return 0;
}
