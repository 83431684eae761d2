// CKQBlk's creation of block references with their attributes.

#include "toolkit/CKQBlk.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/AttributeDefinition.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "geom/Matrix3d.h"
#include "hostapp/session/DocumentManager.h"
#include "shared/CommandLine.h"

#include <cmath>
#include <memory>

using cad::AttributeDefinition;
using cad::AttributeReference;
using cad::BlockReference;
using cad::ObjectId;
using cad::ObjectPtr;
using cad::OpenMode;

namespace {

// A new attribute with the definition's properties, placement, tag and default text, not yet
// placed by the reference.
std::unique_ptr<AttributeReference> attributeFrom(const AttributeDefinition& def) {
    auto att = std::make_unique<AttributeReference>();
    att->setPropertiesFrom(def);
    att->setInvisible(def.isInvisible());
    att->setPosition(def.position());
    att->setThickness(def.thickness());
    att->setOblique(def.oblique());
    att->setRotation(def.rotation());
    att->setHeight(def.height());
    att->setTextStyle(def.textStyle());
    att->setHorizontalMode(def.horizontalMode());
    att->setVerticalMode(def.verticalMode());
    att->setBackwards(def.isBackwards());
    att->setUpsideDown(def.isUpsideDown());
    att->setAlignmentPoint(def.alignmentPoint());
    att->setTag(def.tag());
    att->setTextString(def.textString());
    return att;
}

// Gives the open reference one attribute per attribute definition of the block, in the block's
// order, each turned about the world origin by the rotation, scaled about it by the x factor and
// moved by the position. The block's base point is not taken off, as the system has always placed
// them.
void appendAttributes(BlockReference& ref, const cad::BlockTableRecord& block, double rotation,
                      const cad::Scale3d& scale) {
    const geom::Point3d origin;
    const geom::Point3d& at = ref.position();
    const geom::Matrix3d place = geom::Matrix3d::translation({at.x, at.y, at.z}) *
                                 geom::Matrix3d::scaling(scale.x, origin) *
                                 geom::Matrix3d::rotation(rotation, geom::Vector3d::kZAxis, origin);
    for (ObjectId id : block.entityIds()) {
        ObjectPtr<AttributeDefinition> def(id, OpenMode::ForRead);
        if (!def)
            continue;
        std::unique_ptr<AttributeReference> att = attributeFrom(*def);
        ObjectId attId;
        if (ref.appendAttribute(att.get(), attId) != cad::Status::Ok)
            continue;
        AttributeReference* added = att.release();
        added->transformBy(place);
        added->setWidthFactor(def->widthFactor());
        added->close();
    }
}

// Mirrors the reference (and so its attributes) in plan about the line through its position along
// `direction`.
void mirror(BlockReference& ref, const geom::Vector3d& direction) {
    ref.transformBy(geom::Matrix3d::mirroringLine(ref.position(), ref.position() + direction));
}

} // namespace

ObjectId CKQBlk::addBlockRefFromrec(ObjectId record, geom::Point3d position, double rotation,
                                    cad::Scale3d scale, int mirror1, int mirror2, ObjectId layer) {
    ObjectPtr<cad::BlockTableRecord> block(record, OpenMode::ForRead);
    if (!block)
        return {};
    // The reference joins model space before its attributes: an attribute is an object of the
    // reference's drawing, so the reference must be in it to take one. A model space that does not
    // open leaves nothing behind, as before.
    ObjectPtr<cad::BlockTableRecord> modelSpace(block->database()->modelSpaceId(), OpenMode::ForWrite);
    if (!modelSpace)
        return {};
    auto made = std::make_unique<BlockReference>(position, record);
    made->setRotation(rotation);
    made->setScaleFactors(scale);
    made->setColorIndex(cad::kColorByLayer);
    ObjectId id;
    if (modelSpace->appendEntity(made.get(), id) != cad::Status::Ok)
        return {};
    BlockReference* ref = made.release();
    modelSpace.close();
    appendAttributes(*ref, *block, rotation, scale);
    if (mirror1 == 1)
        mirror(*ref, {1, std::tan(rotation), 0});
    if (mirror2 == 1)
        mirror(*ref, {std::tan(rotation), 1, 0});
    if (!layer.isNull()) {
        ref->setLayer(layer);
        for (ObjectId attId : ref->attributeIds())
            if (ObjectPtr<cad::Entity> att(attId, OpenMode::ForWrite); att)
                att->setLayer(layer);
    }
    ref->close();
    return id;
}

ObjectId CKQBlk::InsertBlockRefmS(std::string path, std::string name, geom::Point3d position, double rotation,
                                  cad::Scale3d scale, int mirror1, int mirror2) {
    const ObjectId record =
        InsertBlockFromDwg(cad::DocumentManager::instance().workingDatabase(), path, name, "", 0);
    if (record.isNull()) {
        shared::CommandLine::instance().print("没有找到对应的图块/n");
        return {};
    }
    return addBlockRefFromrec(record, position, rotation, scale, mirror1, mirror2, ObjectId());
}

ObjectId CKQBlk::InsertBlockRefm(std::string path, std::string name, geom::Point3d position, double rotation,
                                 double scale, int mirror1, int mirror2) {
    return InsertBlockRefmS(std::move(path), std::move(name), position, rotation, {scale, scale, scale},
                            mirror1, mirror2);
}
