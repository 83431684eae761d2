// CKQBlkAtt's moving members: single attributes and layouts of attribute groups.

#include "toolkit/CKQBlkAtt.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "geom/Matrix3d.h"
#include "os/NumberText.h"
#include "toolkit/KQT.h"

#include <optional>

namespace {

using cad::AttributeReference;
using cad::TextHorzMode;
using geom::Extents3d;
using geom::Point3d;

// Where one group is being laid: the reference point of the next attribute and the size of the
// previous one along the group's direction.
struct GroupCursor {
    std::optional<Point3d> base;
    double step = 0;
};

// The attribute's box; a box of no size at its position when the box cannot be had, so that the
// next attribute of the group keeps the same place rather than being pushed by nothing.
Extents3d boxOf(const AttributeReference& att) {
    Extents3d box;
    if (att.getGeomExtents(box) != cad::Status::Ok)
        box = Extents3d{att.position(), att.position()};
    return box;
}

// Even modes: a column. The first attribute stays; each next one moves only in y, to the previous
// reference y less (mode 2) or plus (any other even mode) the previous attribute's height.
void placeInColumn(AttributeReference& att, int mode, GroupCursor& cursor) {
    const Extents3d box = boxOf(att);
    const Point3d ref = att.horizontalMode() == TextHorzMode::Right ? att.alignmentPoint() : att.position();
    if (!cursor.base) {
        cursor.base = Point3d{ref.x, ref.y, 0};
    } else {
        cursor.base->y += mode == 2 ? -cursor.step : cursor.step;
        att.transformBy(geom::Matrix3d::translation({0, cursor.base->y - ref.y, 0}));
    }
    cursor.step = box.maxPoint.y - box.minPoint.y;
}

// Positive odd modes: a row on the first attribute's base line. Mode 1 right-aligns the attributes
// and runs leftwards, the others left-align them and run rightwards, each next reference point
// shifted by the previous attribute's width.
void placeInRow(AttributeReference& att, int mode, GroupCursor& cursor) {
    const bool rightAligned = mode == 1;
    att.setHorizontalMode(rightAligned ? TextHorzMode::Right : TextHorzMode::Left);
    att.setVerticalMode(cad::TextVertMode::Base);
    const Extents3d box = boxOf(att);
    if (!cursor.base) {
        const Point3d own = rightAligned ? att.alignmentPoint() : att.position();
        cursor.base = Point3d{own.x, own.y, 0};
    } else {
        cursor.base->x += rightAligned ? -cursor.step : cursor.step;
    }
    if (rightAligned)
        att.setAlignmentPoint(*cursor.base);
    else
        att.setPosition(*cursor.base);
    cursor.step = box.maxPoint.x - box.minPoint.x;
}

} // namespace

void CKQBlkAtt::MoveTag(AttributeReference* att, geom::Vector3d v) {
    att->setPosition(att->position() + v);
    if (att->horizontalMode() != TextHorzMode::Left || att->verticalMode() != cad::TextVertMode::Base)
        att->setAlignmentPoint(att->alignmentPoint() + v);
}

void CKQBlkAtt::MoveTag(AttributeReference* att, Point3d p) {
    if (att->horizontalMode() != TextHorzMode::Left)
        att->setAlignmentPoint(p);
    else
        att->setPosition(p);
}

void CKQBlkAtt::MoveTag(AttributeReference* att, double dx, double dy) {
    MoveTag(att, geom::Vector3d{dx, dy, 0});
}

void CKQBlkAtt::MoveTag(cad::ObjectId att, geom::Vector3d v) {
    cad::ObjectPtr<AttributeReference> attribute(att, cad::OpenMode::ForWrite);
    if (attribute)
        MoveTag(attribute.get(), v);
}

void CKQBlkAtt::MoveTag(cad::ObjectId att, double dx, double dy) {
    MoveTag(att, geom::Vector3d{dx, dy, 0});
}

int CKQBlkAtt::MoveAllTag(cad::ObjectId ref, std::vector<KQBlockAttXY>& layout) {
    if (layout.empty())
        return 0;
    {
        cad::ObjectPtr<cad::BlockReference> reference(ref, cad::OpenMode::ForRead);
        if (!reference)
            return 0;
    }
    const cad::ObjectIdArray atts = GetAllAttribuse(ref);
    for (const KQBlockAttXY& group : layout) {
        // The remainder keeps the mode's sign: negative odd modes name no layout.
        const int kind = group.mode % 2;
        if (kind == -1)
            continue;
        GroupCursor cursor;
        for (const std::string& tag : group.tags) {
            for (cad::ObjectId id : atts) {
                cad::ObjectPtr<AttributeReference> att(id, cad::OpenMode::ForWrite);
                if (!att || att->tag() != tag)
                    continue;
                if (kind == 0)
                    placeInColumn(*att, group.mode, cursor);
                else
                    placeInRow(*att, group.mode, cursor);
            }
        }
    }
    return 1;
}

int CKQBlkAtt::MoveAllTag(cad::ObjectId ref, cad::StringArray& specs) {
    std::vector<KQBlockAttXY> layout;
    for (const std::string& spec : specs) {
        if (spec.empty())
            continue;
        cad::StringArray pieces;
        KQT::Str2Arr(spec, "*", pieces);
        KQBlockAttXY group;
        group.mode = os::parseInt(pieces.front());
        group.tags.assign(pieces.begin() + 1, pieces.end());
        layout.push_back(std::move(group));
    }
    return MoveAllTag(ref, layout);
}
