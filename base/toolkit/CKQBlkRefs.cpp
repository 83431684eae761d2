// CKQBlk's block-reference members.

#include "toolkit/CKQBlk.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"

#include <cmath>

using cad::BlockReference;
using cad::ObjectId;
using cad::ObjectPtr;
using cad::OpenMode;

// Gives 0 when the reference does not open for write. The x and y factors take scale, and the z
// factor is set to 0.1 whatever scale is.
int CKQBlk::ScaleEnt(ObjectId ref, double scale) {
    ObjectPtr<BlockReference> reference(ref, OpenMode::ForWrite);
    if (!reference)
        return 0;
    reference->setScaleFactors({scale, scale, 0.1});
    return 1;
}

// Turns the position about base in plan. For position (2,1), base (1,1) and angle π/2: dx 1 and dy
// 0 give (1,2). The position's z becomes base.z, and the rotation is set to angle rather than
// added to the old rotation.
int CKQBlk::RotateEnt(ObjectId ref, geom::Point3d base, double angle) {
    ObjectPtr<BlockReference> reference(ref, OpenMode::ForWrite);
    if (!reference)
        return 0;
    const geom::Point3d at = reference->position();
    const double dx = at.x - base.x;
    const double dy = at.y - base.y;
    reference->setPosition({base.x + dx * std::cos(angle) - dy * std::sin(angle),
                            base.y + dx * std::sin(angle) + dy * std::cos(angle), base.z});
    reference->setRotation(angle);
    return 1;
}

// Shifts by to minus from, so only the offset between the two points matters.
int CKQBlk::MoveEnt(ObjectId ref, geom::Point3d from, geom::Point3d to) {
    ObjectPtr<BlockReference> reference(ref, OpenMode::ForWrite);
    if (!reference)
        return 0;
    reference->setPosition(reference->position() + (to - from));
    return 1;
}

int CKQBlk::MoveEnt(ObjectId ref, geom::Point3d position) {
    ObjectPtr<BlockReference> reference(ref, OpenMode::ForWrite);
    if (!reference)
        return 0;
    reference->setPosition(position);
    return 1;
}

// Gives the origin when the reference does not open.
geom::Point3d CKQBlk::GetBlockpt(ObjectId ref) {
    ObjectPtr<BlockReference> reference(ref, OpenMode::ForRead);
    return reference ? reference->position() : geom::Point3d();
}

// On false, record keeps whatever the caller passed.
bool CKQBlk::GetBlkRecId(const ObjectId& ref, ObjectId& record) {
    ObjectPtr<BlockReference> reference(ref, OpenMode::ForRead);
    if (!reference)
        return false;
    record = reference->blockTableRecord();
    return true;
}

// Null when the reference does not open.
ObjectId CKQBlk::GetBlkRecId(const ObjectId& ref) {
    ObjectId record;
    GetBlkRecId(ref, record);
    return record;
}

// Empty when the reference does not open.
std::string CKQBlk::GetBlkRefName(ObjectId ref) {
    ObjectId record;
    return GetBlkRecId(ref, record) ? GetBlkRecName(record) : std::string();
}

std::string CKQBlk::GetBlockName(ObjectId ref) {
    return GetBlkRefName(ref);
}

// The position is the origin when the reference does not open.
std::string CKQBlk::GetBlockName(ObjectId ref, geom::Point3d& position) {
    position = GetBlockpt(ref);
    return GetBlkRefName(ref);
}
