/*
 * Fills the inherited CKQBlkInfo record from a placed block: the placement of an equipment
 * reference, a plain block reference or a placeholder of the older class, then the block's name,
 * the extents of its definition's entities and the box points. Placing goes through insterbFmS,
 * which loads the block, builds an FNCRef with nine link points from those extents, mirrors it,
 * appends it to model space and rereads the record from it. insterbFm passes a uniform scale, and
 * insterbF replaces a user-dragged plain reference by one.
 */
#include "entities/trays/equipref/FCRefInfo.h"

#include "entities/AppendToModelSpace.h"
#include "entities/NumberTexts.h"
#include "entities/trays/equipref/FNCRef.h"

#include "toolkit/CKQBlk.h"
#include "toolkit/KQT.h"

#include "cad/Database.h"
#include "cad/FieldListReading.h"
#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
#include "cad/ResBuf.h"
#include "cad/entities/BlockReference.h"
#include "geom/Matrix3d.h"
#include "shared/CommandLine.h"

#include <cmath>
#include <numbers>

FCRefInfo::FCRefInfo(cad::ObjectId ref) {
    id = ref;
    KQGreatdata();
}

bool FCRefInfo::placementFromList(cad::ObjectId entity, cad::ObjectId& definition) {
    cad::ResBufPtr list;
    cad::Database* db = nullptr;
    {
        // Opened in its own scope so that the placeholder is closed again before its list is
        // parsed.
        cad::ObjectPtr<cad::PlaceholderEntity> kept(entity, cad::OpenMode::ForRead);
        if (!kept)
            return false;
        list.reset(kept->entityList());
        db = kept->database();
    }
    const auto hasPosition = [&] {
        // Only items before the extended-data marker (-3) count, so a 10 inside extended data does
        // not pass for a position.
        for (const cad::ResBuf* item = list.get(); item && item->restype != -3; item = item->rbnext)
            if (item->restype == 10)
                return true;
        return false;
    };
    // The older class is a block reference: its list carries a block reference's items, which a
    // block reference reads as it reads its own (the block's name looked up in the drawing).
    cad::BlockReference placed;
    cad::FieldListReader reader(list.get(), db);
    placed.fields(reader);
    if (reader.status() != cad::Status::Ok || placed.blockTableRecord().isNull() || !hasPosition())
        return false;
    definition = placed.blockTableRecord();
    takePlacement(placed.position(), placed.rotation(), placed.scaleFactors());
    return true;
}

void FCRefInfo::KQGetBasedata() {
    cad::ObjectId definition;
    // An equipment reference derives from the entity class, not from the block reference, so it
    // needs its own branch before the plain one.
    if (cad::ObjectPtr<FNCRef> ref(id, cad::OpenMode::ForRead); ref) {
        definition = ref->blockTableRecord();
        takePlacement(ref->position(), ref->rotation(), ref->scaleFactors());
    } else if (cad::ObjectPtr<cad::BlockReference> plain(id, cad::OpenMode::ForRead); plain) {
        definition = plain->blockTableRecord();
        takePlacement(plain->position(), plain->rotation(), plain->scaleFactors());
    } else if (!placementFromList(id, definition)) {
        return;
    }
    blockName = CKQBlk::GetBlkRecName(definition);
    KQT::GetEntExtents(CKQBlk::GetAllEnt(definition), extents);
}

void FCRefInfo::KQGreatdata() {
    KQGetBasedata();
    computeBoxPoints();
}

// Example: extents (0,0)-(4,2) give (2,1), (0,0), (4,0), (4,2), (0,2), (2,0), (4,1), (2,2), (0,1);
// z is always 0.
cad::Point3dArray FCRefInfo::linkPointsOf(const geom::Extents3d& e) {
    const geom::Point3d p2{e.minPoint.x, e.minPoint.y, 0};
    const geom::Point3d p3{e.maxPoint.x, e.minPoint.y, 0};
    const geom::Point3d p4{e.maxPoint.x, e.maxPoint.y, 0};
    const geom::Point3d p5{e.minPoint.x, e.maxPoint.y, 0};
    const auto mid = [](const geom::Point3d& a, const geom::Point3d& b) {
        return geom::Point3d{(a.x + b.x) / 2, (a.y + b.y) / 2, 0};
    };
    return {mid(p2, p4), p2, p3, p4, p5, mid(p2, p3), mid(p3, p4), mid(p4, p5), mid(p5, p2)};
}

FNCRef* FCRefInfo::newEquipmentReference(cad::ObjectId record, const geom::Point3d& at, double angle,
                                         const cad::Scale3d& factors) {
    auto* ref = new FNCRef;
    geom::Extents3d extents;
    // These are the extents of the definition, so the link points stay in block coordinates and
    // follow the reference's own placement.
    KQT::GetEntExtents(CKQBlk::GetAllEnt(record), extents);
    ref->setLinkPoint(linkPointsOf(extents));
    ref->setPosition(at);
    ref->setScaleFactors(factors);
    ref->setRotation(angle);
    ref->setBlockTableRecord(record);
    return ref;
}

int FCRefInfo::insterbFmS(std::string path, std::string name, geom::Point3d at, double angle,
                          cad::Scale3d factors, int mirrorX, int mirrorY) {
    // Cleared first so that every failure below leaves the id null.
    id = cad::ObjectId();
    const cad::ObjectId record =
        CKQBlk::InsertBlockFromDwg(cad::Database::working(), path, std::move(name), "", 0);
    if (record.isNull()) {
        shared::CommandLine::instance().print(FormatString("\n 插入块文件失败:%s", path.c_str()));
        return 0;
    }
    FNCRef* ref = newEquipmentReference(record, at, angle, factors);
    // The entity is in no database yet, so mirroring drags no line.
    const auto mirrorAlong = [&](double direction) {
        // The mirror line runs through the insertion point in the given direction. With angle 0,
        // mirrorX flips about the horizontal through `at` and mirrorY about the vertical; both
        // together equal a half turn about `at`.
        const geom::Point3d other{at.x + std::cos(direction), at.y + std::sin(direction), at.z};
        ref->transformBy(geom::Matrix3d::mirroringLine(at, other));
    };
    if (mirrorX == 1)
        mirrorAlong(angle);
    if (mirrorY == 1)
        mirrorAlong(angle + std::numbers::pi / 2);
    cad::ObjectId newId;
    if (AppendToModelSpace(ref, newId) != cad::Status::Ok) {
        // The reference never reached the database, so it is still this function's to delete.
        delete ref;
        return 0;
    }
    id = newId;
    KQGreatdata();
    return 1;
}

int FCRefInfo::insterbFm(std::string path, std::string name, geom::Point3d at, double angle, double factor,
                         int mirrorX, int mirrorY) {
    return insterbFmS(std::move(path), std::move(name), at, angle, cad::Scale3d{factor, factor, factor},
                      mirrorX, mirrorY);
}

int FCRefInfo::insterbF(std::string path, std::string name, double angle, double factor) {
    if (insterb(path, name, angle, factor) == 0) {
        KQGreatdata();
        return 0;
    }
    {
        // The dragged plain reference is erased and closed at the end of this scope, before the
        // equipment reference takes its place.
        cad::ObjectPtr<cad::BlockReference> ref(id, cad::OpenMode::ForWrite);
        if (!ref)
            return 0;
        ref->erase();
    }
    return insterbFm(std::move(path), std::move(name), position, angle, factor, 0, 0);
}
