/*
 * Implements CDrag by delegation. Move hands the drag to a fresh COneDragMove jig, and the
 * deletion and selection-set members forward to KQT and FSsget. Rotate and Scale only store their
 * base in the shared static. The three matrix callbacks measure the cursor point from that static
 * and write the transform through writeMatrix, so a Rotate or Scale call must come before the
 * callbacks it should steer.
 */
#include "toolkit/CDrag.h"

#include "toolkit/COneDragMove.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQT.h"

#include <cmath>
#include <utility>

// Shared by all three matrix callbacks; it holds the base of the most recent Rotate or Scale call.
geom::Point3d CDrag::m_ptBase;

namespace {

// Copies all sixteen entries row by row and always reports RTNORM, so the callbacks never signal a
// failure.
int writeMatrix(const geom::Matrix3d& xform, double m[4][4]) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            m[row][column] = xform.entry[row][column];
    return cad::RTNORM;
}

geom::Vector3d fromBase(const double pt[3]) {
    return geom::Point3d{pt[0], pt[1], pt[2]} - CDrag::m_ptBase;
}

} // namespace

int CDrag::Move(geom::Point3d& picked, cad::ObjectIdArray ids, const char* prompt, geom::Point3d base) {
    COneDragMove jig;
    return jig.startDrag(picked, ids, prompt, base);
}

int CDrag::Move(geom::Point3d& picked, cad::ObjectId id, const char* prompt, geom::Point3d base) {
    return Move(picked, cad::ObjectIdArray{id}, prompt, base);
}

// The drag's status is dropped, so a caller cannot tell a completed pick at the default point from
// a drag that ended some other way.
geom::Point3d CDrag::Move(cad::ObjectIdArray ids, const char* prompt, geom::Point3d base) {
    geom::Point3d picked;
    Move(picked, std::move(ids), prompt, base);
    return picked;
}

geom::Point3d CDrag::Move(cad::ObjectId id, const char* prompt, geom::Point3d base) {
    return Move(cad::ObjectIdArray{id}, prompt, base);
}

int CDrag::Rotate(geom::Point3d&, cad::ObjectIdArray, const char*, geom::Point3d base) {
    m_ptBase = base;
    return 1;
}

int CDrag::Rotate(geom::Point3d&, cad::ObjectId, const char*, geom::Point3d base) {
    m_ptBase = base;
    return 1;
}

geom::Point3d CDrag::Rotate(cad::ObjectIdArray, const char*, geom::Point3d base) {
    m_ptBase = base;
    return {};
}

geom::Point3d CDrag::Rotate(cad::ObjectId, const char*, geom::Point3d base) {
    m_ptBase = base;
    return {};
}

int CDrag::Scale(geom::Point3d&, cad::ObjectIdArray, const char*, geom::Point3d base) {
    m_ptBase = base;
    return 1;
}

int CDrag::Scale(geom::Point3d&, cad::ObjectId, const char*, geom::Point3d base) {
    m_ptBase = base;
    return 1;
}

geom::Point3d CDrag::Scale(cad::ObjectIdArray, const char*, geom::Point3d base) {
    m_ptBase = base;
    return {};
}

geom::Point3d CDrag::Scale(cad::ObjectId, const char*, geom::Point3d base) {
    m_ptBase = base;
    return {};
}

int CDrag::DragMove(const double pt[3], double m[4][4]) {
    // With m_ptBase (1, 2, 0) and pt (4, 6, 0), the offset is (3, 4, 0) and the matrix translates
    // by it.
    return writeMatrix(geom::Matrix3d::translation(fromBase(pt)), m);
}

int CDrag::DragRotate(const double pt[3], double m[4][4]) {
    const geom::Vector3d offset = fromBase(pt);
    // With base (1, 1, 0) and pt (1, 3, 0), the offset is (0, 2, 0) and the angle is pi/2; z plays
    // no part, and pt at the base gives atan2(0, 0) = 0, the identity.
    return writeMatrix(
        geom::Matrix3d::rotation(std::atan2(offset.y, offset.x), geom::Vector3d::kZAxis, m_ptBase), m);
}

int CDrag::DragScale(const double pt[3], double m[4][4]) {
    // With the base at the origin and pt (3, 4, 0), the factor is 5; pt at the base gives factor
    // 0, which collapses everything onto the base.
    return writeMatrix(geom::Matrix3d::scaling(fromBase(pt).length(), m_ptBase), m);
}

void CDrag::del(cad::ObjectIdArray ids) {
    KQT::DelObj(std::move(ids));
}

void CDrag::del(cad::ObjectId id) {
    KQT::DelObj(id);
}

bool CDrag::Array2ss(const cad::ObjectIdArray& ids, cad::SelectionSetName& ss) {
    return FSsget::Array2ss(ids, ss);
}

bool CDrag::SS2Array(cad::SelectionSetName ss, cad::ObjectIdArray& ids) {
    return FSsget::SS2Array(ss, ids);
}
