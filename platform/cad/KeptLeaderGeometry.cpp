#include "cad/KeptKindDrawing.h"

#include "cad/BlockInUse.h"
#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/DimStyleTable.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/ResBufCursor.h"
#include "cad/graphics/WorldDraw.h"
#include "geom/Angles.h"
#include "geom/InterpolatedSpline.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace cad {

namespace {

using geom::Point3d;
using geom::Vector3d;

// The dimension variables a leader uses, by their group codes in a style and its overrides.
constexpr short kDimScale = 40;
constexpr short kArrowSize = 41;
constexpr short kTextAbove = 77;
constexpr short kTextGap = 147;
constexpr short kLeaderArrowBlock = 341;

// The leader's horizontal direction, which its hook line runs along: x, y and z under this group
// and the two 10 after it.
constexpr short kHookDirectionX = 211;

// What a drawing without a style value takes (the imperial defaults, as a file that does not say
// otherwise measures).
constexpr double kDefaultArrowSize = 0.1875;
constexpr double kDefaultTextGap = 0.0625;
// The angle the closed filled arrowhead encloses at its tip, in degrees.
constexpr double kArrowTipDegrees = 18.924644;

// The number an item holds, whatever its numeric type.
std::optional<double> numberOf(const ResBuf* item) {
    if (!item)
        return std::nullopt;
    if (rbStorageOf(item->restype) == RbStorage::Real)
        return item->resval.rreal;
    if (const std::optional<long> whole = integerOf(item))
        return static_cast<double>(*whole);
    return std::nullopt;
}

// The first item of the code in the items.
const ResBuf* firstItem(const ResBuf* items, short code) {
    ResBufCursor cursor(items);
    return cursor.seek(code) ? cursor.take(code) : nullptr;
}

double numberOr(const ResBuf* items, short code, double fallback) {
    return numberOf(firstItem(items, code)).value_or(fallback);
}

// The overrides of the leader's style its extended data gives: under the application "ACAD", the
// text "DSTYLE" and a list in braces of pairs, a variable's group code (1070) and its value.
std::optional<double> overriddenNumber(const ResBuf* xdata, short code) {
    bool acad = false;
    for (const ResBuf* rb = xdata; rb; rb = rb->rbnext) {
        if (rb->restype == dxf::kRegAppName)
            acad = rb->resval.rstring && std::string(rb->resval.rstring) == "ACAD";
        if (!acad || rb->restype != 1070 || !rb->rbnext || integerOf(rb) != code)
            continue;
        if (const std::optional<double> value = numberOf(rb->rbnext))
            return value;
    }
    return std::nullopt;
}

// The leader's style as it draws: its overrides first, then its dimension style's values.
class LeaderStyle {
public:
    LeaderStyle(const ResBuf* items, const KeptKindContext& context) : m_context(context) {
        const ResBuf* name = firstItem(items, 3);
        m_name = name && name->resval.rstring ? name->resval.rstring : "Standard";
    }

    double number(short code, double fallback) const {
        if (const std::optional<double> overridden = overriddenNumber(m_context.xdata, code))
            return *overridden;
        if (!m_context.database)
            return fallback;
        const ResBufPtr value = dimStyleValue(*m_context.database, m_name, code);
        return numberOf(value.get()).value_or(fallback);
    }
    // The overall scale: a scale of 0 counts as 1.
    double scale() const {
        const double scale = number(kDimScale, 1);
        return scale == 0 ? 1 : scale;
    }
    // The block the style draws the arrowhead with; null for the closed filled arrow.
    ObjectId arrowBlock() const {
        if (!m_context.database)
            return {};
        const ResBufPtr value = dimStyleValue(*m_context.database, m_name, kLeaderArrowBlock);
        if (!value || rbStorageOf(value->restype) != RbStorage::Id)
            return {};
        return value->resval.rlname;
    }

private:
    const KeptKindContext& m_context;
    std::string m_name;
};

// The closed filled arrowhead: a triangle of the size's length with its tip at the point, pointing
// the way the angle (radians) gives.
void drawClosedFilledArrow(WorldGeometry& geometry, const Point3d& tip, double angle, double size) {
    const double half = std::sin(geom::toRadians(kArrowTipDegrees / 2)) * size;
    const Vector3d along{std::cos(angle), std::sin(angle), 0};
    const Vector3d across{-along.y, along.x, 0};
    geometry.polygon({tip - along * size + across * half, tip, tip - along * size - across * half});
}

// The blocks whose entities are being drawn as arrowheads, so that a block holding a leader that
// draws it as its arrowhead ends.
thread_local std::vector<ObjectId> t_arrowBlocksBeingDrawn;

// An arrowhead drawn by a block: its entities scaled by the size, turned by the angle and placed with
// the block's origin at the tip. False when the block does not open.
bool drawBlockArrow(WorldGeometry& geometry, ObjectId blockId, const Point3d& tip, double angle,
                    double size) {
    ObjectPtr<BlockTableRecord> block(blockId, OpenMode::ForRead);
    if (!block)
        return false;
    const BlockInUse drawing(t_arrowBlocksBeingDrawn, blockId);
    if (!drawing.taken())
        return true;
    const Vector3d along{std::cos(angle), std::sin(angle), 0};
    geometry.pushModelTransform(geom::Matrix3d::coordSystem(tip, along * size,
                                                            Vector3d{-along.y, along.x, 0} * size,
                                                            Vector3d::kZAxis * size) *
                                geom::Matrix3d::translation(Point3d::kOrigin - block->origin()));
    for (const ObjectId id : block->entityIds())
        if (ObjectPtr<Entity> entity(id, OpenMode::ForRead); entity)
            geometry.draw(*entity);
    geometry.popModelTransform();
    return true;
}

} // namespace

bool drawLeader(const ResBuf* items, const KeptKindContext& context, WorldGeometry& geometry) {
    std::vector<Point3d> vertices;
    for (ResBufCursor cursor(items); cursor.seek(dxf::kXCoord);)
        vertices.push_back(rbPoint(cursor.take(dxf::kXCoord)));
    if (vertices.size() < 2)
        return false;
    const LeaderStyle style(items, context);

    // A text annotation's hook line runs from the last vertex along the horizontal direction (or
    // against it), past the text's gap and width.
    const bool textAnnotation = numberOr(items, 73, 3) == 0;
    if (textAnnotation && numberOr(items, 75, 1) != 0) {
        Vector3d hook{numberOr(items, kHookDirectionX, 1), numberOr(items, kHookDirectionX + 10, 0),
                      numberOr(items, kHookDirectionX + 20, 0)};
        if (numberOr(items, 74, 1) == 1)
            hook = -hook;
        const double textWidth = numberOr(items, 41, 1);
        if (style.number(kTextAbove, 1) != 0 && textWidth > 0)
            vertices.push_back(vertices.back() +
                               hook * (style.number(kTextGap, kDefaultTextGap) * style.scale() + textWidth));
    }

    std::optional<geom::BSpline> spline;
    if (numberOr(items, 72, 0) == 1)
        spline = geom::interpolatingCubic(
            vertices,
            geom::EndTangents{vertices[1] - vertices[0], vertices.back() - vertices[vertices.size() - 2]});
    geometry.polyline(spline ? spline->samplesWithExtremes(kSplineSamplesPerSpan) : vertices);

    if (numberOr(items, 71, 1) == 0 || !context.database)
        return true;
    const Vector3d back = vertices[0] - vertices[1];
    const double angle = std::atan2(back.y, back.x);
    const double size = style.number(kArrowSize, kDefaultArrowSize) * style.scale();
    if (!drawBlockArrow(geometry, style.arrowBlock(), vertices[0], angle, size))
        drawClosedFilledArrow(geometry, vertices[0], angle, size);
    return true;
}

} // namespace cad
