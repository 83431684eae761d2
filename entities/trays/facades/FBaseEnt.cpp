/*
 * Computes the bounding box of drawing entities and forwards settings reads and writes. Each
 * entity is opened for read. A block reference is measured with best-fit extents and any other
 * entity with its plain geometric extents. The array overload adds each entity's box onto the
 * caller's extents. FCDataFile passes the section and key settings calls on to ReadSetting and the
 * typed WriteSetting functions.
 */
#include "entities/trays/facades/FBaseEnt.h"

#include "entities/FamilySettings.h"

#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"

int FBaseEnt::GetEntExtents(cad::ObjectId id, geom::Extents3d& extents) {
    cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead);
    // An entity that cannot be opened, such as an erased one, gives 0 and leaves `extents`
    // untouched.
    if (!entity)
        return 0;
    // Best fit gives a rotated reference its tight box. For example, the 100×50 block turned by
    // π/2 measures (-50,0)–(0,100).
    if (const auto* ref = cad::rxCast<cad::BlockReference>(entity.get())) {
        geom::Extents3d box;
        if (ref->geomExtentsBestFit(box) == cad::Status::Ok)
            extents = box;
    } else {
        // A failed query is not reported: the extents stay as they were.
        geom::Extents3d box;
        if (entity->getGeomExtents(box) == cad::Status::Ok)
            extents = box;
    }
    // This is 1 even when the extents query failed, because only the open is reported.
    return 1;
}

int FBaseEnt::GetEntExtents(const cad::ObjectIdArray& ids, geom::Extents3d& extents) {
    for (const cad::ObjectId id : ids) {
        // Each box is computed into a fresh `one`, so an entity that fails to open adds nothing.
        geom::Extents3d one;
        if (GetEntExtents(id, one) == 1)
            extents.addExt(one);
    }
    return 1;
}

std::string FCDataFile::ini_DEFString(const std::string& def, const std::string& key,
                                      const std::string& section) {
    return ReadSetting(def, key, section);
}

void FCDataFile::ini_SETString(const std::string& value, const std::string& key, const std::string& section) {
    WriteSetting(value, key, section);
}

void FCDataFile::ini_SETString(const char* value, const std::string& key, const std::string& section) {
    // A null pointer is written as empty text.
    WriteSetting(value ? value : "", key, section);
}

void FCDataFile::ini_SETString(double value, const std::string& key, const std::string& section) {
    WriteSettingDouble(value, key, section);
}

void FCDataFile::ini_SETString(int value, const std::string& key, const std::string& section) {
    WriteSettingInt(value, key, section);
}

void FCDataFile::ini_SETString(bool value, const std::string& key, const std::string& section) {
    WriteSettingBool(value, key, section);
}
