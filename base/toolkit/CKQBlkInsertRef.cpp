// CKQBlk::InsertBlockRef: a reference inserted at the origin and dragged into place by the user.

#include "toolkit/CKQBlk.h"

#include "toolkit/CDrag.h"

#include <utility>

cad::ObjectId CKQBlk::InsertBlockRef(std::string path, std::string name, double rotation, double scale,
                                     int mirror1, int mirror2) {
    const cad::ObjectId reference = InsertBlockRefm(std::move(path), std::move(name), geom::Point3d::kOrigin,
                                                    rotation, scale, mirror1, mirror2);
    if (reference.isNull())
        return {};
    // A cancelled drag erases the reference.
    geom::Point3d picked;
    return CDrag::Move(picked, reference, "\n请选择插入点:", geom::Point3d::kOrigin) == 1 ? reference
                                                                                          : cad::ObjectId();
}
