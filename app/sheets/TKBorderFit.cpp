// TKFrameData::FitBorder: the frame block's borders stretched to the sheet.

#include "app/sheets/TKFrameData.h"

#include "toolkit/CKQBlk.h"
#include "toolkit/CKQEnt.h"
#include "toolkit/CXData.h"
#include "toolkit/KQT.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Polyline.h"
#include "geom/Extents3d.h"

#include <map>
#include <string>
#include <vector>

namespace {

// A nested reference to a block of this name counts as the title block, which FitBorder moves to
// the inner border's new top-left corner.
constexpr const char* kNestedTitleBlock = "TUZUP";

// The roles the entities of a frame block play, the last of each border winning.
struct BorderParts {
    cad::ObjectId outer;
    cad::ObjectId inner;
    cad::ObjectId titleBlock;
    std::vector<std::pair<cad::ObjectId, std::string>> codedLines;
};

// Sorts each entity of the definition by its border-line code. N marks the inner border, W the
// outer, and a two-character code starting with N or W a coded line; any other code is ignored. An
// entity that references TUZUP is also the title block.
BorderParts borderParts(cad::ObjectId record) {
    BorderParts parts;
    for (const cad::ObjectId entity : CKQBlk::GetAllEnt(record)) {
        const std::string code = CXData::GetXData(entity, kBorderLineTag);
        if (code == "N")
            parts.inner = entity;
        else if (code == "W")
            parts.outer = entity;
        else if (code.size() == 2 && (code[0] == 'N' || code[0] == 'W'))
            parts.codedLines.emplace_back(entity, code);
        if (CKQBlk::GetBlkRefName(entity) == kNestedTitleBlock)
            parts.titleBlock = entity;
    }
    return parts;
}

bool isFourVertexPolyline(cad::ObjectId id) {
    const cad::ObjectPtr<cad::Polyline> polyline(id, cad::OpenMode::ForRead);
    return polyline && polyline->numVerts() == 4;
}

bool extentsOf(cad::ObjectId id, geom::Extents3d& box) {
    return KQT::GetEntExtents(id, box) == 1;
}

// Sets the border's corners from its extents grown by dx to the left and dy upward: bottom left,
// top left, top right, bottom right; the new top-left corner.
geom::Point3d growBorder(cad::ObjectId border, double dx, double dy) {
    // Worked example: extents (0,0)-(420,297) with dx 80 and dy 10 give the corners (-80,0),
    // (-80,307), (420,307) and (420,0), and return (-80,307). The right and bottom sides stay
    // where they were.
    geom::Extents3d box;
    extentsOf(border, box);
    const double left = box.minPoint.x - dx;
    const double right = box.maxPoint.x;
    const double bottom = box.minPoint.y;
    const double top = box.maxPoint.y + dy;
    cad::ObjectPtr<cad::Polyline> polyline(border, cad::OpenMode::ForWrite);
    if (polyline) {
        polyline->setPointAt(0, {left, bottom});
        polyline->setPointAt(1, {left, top});
        polyline->setPointAt(2, {right, top});
        polyline->setPointAt(3, {right, bottom});
    }
    return {left, top, 0};
}

// How far a coded line moves, in parts of (dx, dy): the sides it belongs to.
const std::map<std::string, std::pair<double, double>> kCodedMoves{
    {"W0", {-1, 0}},  {"W2", {0, 1}},    {"W3", {-1, 1}},   {"N0", {-0.5, 0}},
    {"N1", {0, 0.5}}, {"N2", {-0.5, 1}}, {"N3", {-1, 0.5}},
};

} // namespace

// Gives the width and height of the outer border's extents. It is false when the block or its
// outer border is missing or the extents cannot be had.
bool TKFrameData::OuterBorderSize(const std::string& blockName, SheetSize& size) {
    cad::ObjectId record;
    if (!CKQBlk::GetRecid(blockName, record))
        return false;
    geom::Extents3d box;
    const cad::ObjectId outer = borderParts(record).outer;
    if (outer.isNull() || !extentsOf(outer, box))
        return false;
    size = {box.maxPoint.x - box.minPoint.x, box.maxPoint.y - box.minPoint.y};
    return true;
}

bool TKFrameData::FitBorder(const std::string& blockName) const {
    cad::ObjectId record;
    if (!CKQBlk::GetRecid(blockName, record))
        return false;
    const BorderParts parts = borderParts(record);
    // growBorder can only reshape four-vertex borders; the inner border is optional, but when
    // present it must also have four vertices.
    if (parts.outer.isNull() || !isFourVertexPolyline(parts.outer) ||
        (!parts.inner.isNull() && !isFourVertexPolyline(parts.inner)))
        return false;
    SheetSize outer;
    OuterBorderSize(blockName, outer);
    // Worked example: a 500 by 297 sheet and a 420 by 297 outer border give dx 80 and dy 0. A
    // smaller sheet gives negative values, and the borders shrink.
    const double dx = sheetX - outer.x;
    const double dy = sheetY - outer.y;
    growBorder(parts.outer, dx, dy);
    if (!parts.inner.isNull()) {
        const geom::Point3d topLeft = growBorder(parts.inner, dx, dy);
        if (!parts.titleBlock.isNull()) {
            geom::Point3d at = CKQBlk::GetBlockpt(parts.titleBlock);
            // Only x and y are shifted; the insertion point's height is dropped from the move.
            at.z = 0;
            CKQEnt::move(parts.titleBlock, topLeft - at);
        }
    }
    for (const auto& [line, code] : parts.codedLines) {
        const auto move = kCodedMoves.find(code);
        if (move != kCodedMoves.end())
            CKQEnt::move(line, move->second.first * dx, move->second.second * dy);
    }
    return true;
}
