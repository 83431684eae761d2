#pragma once
// The transform each entity takes when an editing command transforms a set of them by one transform:
// that transform, except for an older file's multi-column text whose first text is in the set. The
// first text and those of its further columns in the set take the one transform its whole text
// takes (cad::columnsTransform), so that a mirror that keeps texts readable turns the whole text
// over its mirror image, its columns in reading order, instead of each column over its own image.

#include "cad/Vocabulary.h"
#include "geom/Matrix3d.h"

#include <map>

namespace cad {

class ColumnTextTransforms {
public:
    // Reads the entities, before any of them is transformed.
    ColumnTextTransforms(const ObjectIdArray& entities, const geom::Matrix3d& xform);

    // The transform the entity takes.
    const geom::Matrix3d& of(ObjectId entity) const;

private:
    geom::Matrix3d m_xform;
    std::map<ObjectId, geom::Matrix3d> m_columnTexts;
};

} // namespace cad
