#include "cad/PlaceholderTransform.h"

#include "cad/KeptRecordParts.h"
#include "cad/ResBufCursor.h"
#include "cad/entities/NormalPlane.h"
#include "geom/Angles.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

namespace cad {

namespace {

using geom::Point3d;
using geom::Vector3d;

// What a group of a kept record means, and so how a transform changes it.
enum class Meaning {
    // A point or a vector (a direction with its length) in world coordinates.
    WorldPoint,
    WorldVector,
    // A direction in world coordinates, of unit length.
    WorldDirection,
    // The normal of the entity's plane: the normal of the transformed plane, unit length.
    Normal,
    // The normal a curve runs counter-clockwise about (an ellipse's): a mirror image runs the other
    // way, so its normal is turned over as well and its parameters stay.
    CurveNormal,
    // A point in the object coordinates of the normal: taken to the world, transformed, and given in
    // the object coordinates of the new normal.
    ObjectPoint,
    // The point whose z is the elevation of the plane the entity's 2-D points stand in.
    Elevation,
    // A length along the normal.
    Thickness,
    // A 2-D point of the plane, standing at its elevation, and a 2-D vector of the plane.
    PlanePoint,
    PlaneVector,
    // The x of a 2-D point or vector whose y is the next group (code + 1).
    PlanePointX,
    PlaneVectorX,
    // The x of a world vector whose y and z are the next groups (code + 10, code + 20).
    WorldVectorX,
    // An angle against the plane's X axis, counter-clockwise about the normal.
    PlaneAngle,
    // An arc edge's start or end angle: clockwise when its part's Sense says so, as DXF gives them.
    ArcAngle,
    // Whether the part's arc runs counter-clockwise: a mirror image runs the other way.
    Sense,
    // A length in the plane, and a ratio of two lengths in it (an ellipse's minor to major axis).
    Length,
    Ratio,
    // A polyline vertex's bulge: a mirror image bulges to the other side.
    Bulge,
};

// An arc edge's start and end angles.
constexpr short kArcStartCode = 50;
constexpr short kArcEndCode = 51;

struct Group {
    KeptPart part;
    short code;
    Meaning meaning;
};

// A vector a record leaves out when it holds `value`, given as three reals under `code`, `code + 10`
// and `code + 20`.
struct LeftOutGroup {
    short code;
    Vector3d value;
};

struct TransformedKind {
    std::string_view dxfName;
    std::span<const Group> groups;
    std::span<const KeptPartSwitch> switches;
    // Where a normal the record leaves out (the world's Z axis) is put when the transform gives it
    // another: after the first group of this code in the head, or at the end when it has none; 0
    // when the kind's normal stays left out.
    short normalAfter;
    // The class name the CLASSES section of another program's file declares for the kind, where
    // it declares one.
    std::string_view declaredClass = {};
    // Other groups the record may leave out, at their default values: a transform that gives them
    // another adds them at the end.
    std::span<const LeftOutGroup> leftOut = {};
};

constexpr Group kFaceGroups[] = {
    {KeptPart::Head, 10, Meaning::WorldPoint},
    {KeptPart::Head, 11, Meaning::WorldPoint},
    {KeptPart::Head, 12, Meaning::WorldPoint},
    {KeptPart::Head, 13, Meaning::WorldPoint},
};

constexpr Group kTraceGroups[] = {
    {KeptPart::Head, 10, Meaning::ObjectPoint}, {KeptPart::Head, 11, Meaning::ObjectPoint},
    {KeptPart::Head, 12, Meaning::ObjectPoint}, {KeptPart::Head, 13, Meaning::ObjectPoint},
    {KeptPart::Head, 39, Meaning::Thickness},   {KeptPart::Head, 210, Meaning::Normal},
};

// 10 centre, 11 major axis, 210 normal, 40 minor to major ratio; 41 and 42 are parameters on the
// ellipse's own axes, which the transform carries.
constexpr Group kEllipseGroups[] = {
    {KeptPart::Head, 10, Meaning::WorldPoint},
    {KeptPart::Head, 11, Meaning::WorldVector},
    {KeptPart::Head, 210, Meaning::CurveNormal},
    {KeptPart::Head, 40, Meaning::Ratio},
};

// 10 control points, 11 fit points, 12 and 13 the tangents at the ends, 210 the plane's normal.
constexpr Group kSplineGroups[] = {
    {KeptPart::Head, 10, Meaning::WorldPoint},  {KeptPart::Head, 11, Meaning::WorldPoint},
    {KeptPart::Head, 12, Meaning::WorldVector}, {KeptPart::Head, 13, Meaning::WorldVector},
    {KeptPart::Head, 210, Meaning::Normal},
};

// A hatch: its elevation point and normal, then its boundary paths (a polyline path's vertices and
// bulges; a line edge's ends; an arc edge's centre, radius, angles and sense; an elliptical edge's
// centre, major axis, ratio and sense, its angles measured on its own axes; a spline edge's control
// and fit points and end tangents), its pattern (angle, scale, and each line's angle, base point,
// offset and dashes; a gradient's angle) and its seed points.
constexpr Group kHatchGroups[] = {
    {KeptPart::Head, 10, Meaning::Elevation},          {KeptPart::Head, 210, Meaning::Normal},
    {KeptPart::PolylinePath, 10, Meaning::PlanePoint}, {KeptPart::PolylinePath, 42, Meaning::Bulge},
    {KeptPart::LineEdge, 10, Meaning::PlanePoint},     {KeptPart::LineEdge, 11, Meaning::PlanePoint},
    {KeptPart::ArcEdge, 10, Meaning::PlanePoint},      {KeptPart::ArcEdge, 40, Meaning::Length},
    {KeptPart::ArcEdge, 50, Meaning::ArcAngle},        {KeptPart::ArcEdge, 51, Meaning::ArcAngle},
    {KeptPart::ArcEdge, 73, Meaning::Sense},           {KeptPart::EllipseEdge, 10, Meaning::PlanePoint},
    {KeptPart::EllipseEdge, 11, Meaning::PlaneVector}, {KeptPart::EllipseEdge, 40, Meaning::Ratio},
    {KeptPart::EllipseEdge, 73, Meaning::Sense},       {KeptPart::SplineEdge, 10, Meaning::PlanePoint},
    {KeptPart::SplineEdge, 11, Meaning::PlanePoint},   {KeptPart::SplineEdge, 12, Meaning::PlaneVector},
    {KeptPart::SplineEdge, 13, Meaning::PlaneVector},  {KeptPart::Pattern, 52, Meaning::PlaneAngle},
    {KeptPart::Pattern, 41, Meaning::Length},          {KeptPart::Pattern, 53, Meaning::PlaneAngle},
    {KeptPart::Pattern, 43, Meaning::PlanePointX},     {KeptPart::Pattern, 45, Meaning::PlaneVectorX},
    {KeptPart::Pattern, 49, Meaning::Length},          {KeptPart::Pattern, 460, Meaning::PlaneAngle},
    {KeptPart::Seeds, 10, Meaning::PlanePoint},
};

// A dimension: 10, 13, 14 and 15 its definition points in the world; 11 the text's middle, 12 the
// point its block is moved to and 16 an angular dimension's arc point, in the object coordinates of
// its normal; 50 a linear dimension's direction, 51 its horizontal direction, 53 its text's turn.
// The leader length (40) and the measurement (42) stay, as other programs leave them.
constexpr Group kDimensionGroups[] = {
    {KeptPart::Head, 10, Meaning::WorldPoint},  {KeptPart::Head, 11, Meaning::ObjectPoint},
    {KeptPart::Head, 12, Meaning::ObjectPoint}, {KeptPart::Head, 13, Meaning::WorldPoint},
    {KeptPart::Head, 14, Meaning::WorldPoint},  {KeptPart::Head, 15, Meaning::WorldPoint},
    {KeptPart::Head, 16, Meaning::ObjectPoint}, {KeptPart::Head, 50, Meaning::PlaneAngle},
    {KeptPart::Head, 51, Meaning::PlaneAngle},  {KeptPart::Head, 53, Meaning::PlaneAngle},
    {KeptPart::Head, 210, Meaning::Normal},
};

// An arc length dimension: as a dimension, but 16 and 17 are its leader's points in the world.
constexpr Group kArcDimensionGroups[] = {
    {KeptPart::Head, 10, Meaning::WorldPoint},  {KeptPart::Head, 11, Meaning::ObjectPoint},
    {KeptPart::Head, 12, Meaning::ObjectPoint}, {KeptPart::Head, 13, Meaning::WorldPoint},
    {KeptPart::Head, 14, Meaning::WorldPoint},  {KeptPart::Head, 15, Meaning::WorldPoint},
    {KeptPart::Head, 16, Meaning::WorldPoint},  {KeptPart::Head, 17, Meaning::WorldPoint},
    {KeptPart::Head, 51, Meaning::PlaneAngle},  {KeptPart::Head, 53, Meaning::PlaneAngle},
    {KeptPart::Head, 210, Meaning::Normal},
};

// A table: the position of its block reference (10) and its normal; its rotation and scale stay,
// and its block's content takes the rest (see BlockDrawnEntity.h).
constexpr Group kTableGroups[] = {
    {KeptPart::Head, 10, Meaning::ObjectPoint},
    {KeptPart::Head, 210, Meaning::Normal},
};

// A construction line's or a ray's point and direction.
constexpr Group kUnboundedLineGroups[] = {
    {KeptPart::Head, 10, Meaning::WorldPoint},
    {KeptPart::Head, 11, Meaning::WorldDirection},
};

// An image's or a wipeout's insertion point and the vectors of one pixel along its sides; its
// boundary is given in pixels.
constexpr Group kImageGroups[] = {
    {KeptPart::Head, 10, Meaning::WorldPoint},
    {KeptPart::Head, 11, Meaning::WorldVector},
    {KeptPart::Head, 12, Meaning::WorldVector},
};

// A leader: 10 its vertices, 210 its normal (turned over by a mirror, as its path's sense turns), 211
// the direction of its hook line (the X axis when left out).
constexpr Group kLeaderGroups[] = {
    {KeptPart::Head, 10, Meaning::WorldPoint},
    {KeptPart::Head, 210, Meaning::CurveNormal},
    {KeptPart::Head, 211, Meaning::WorldVectorX},
};
constexpr LeftOutGroup kLeaderLeftOut[] = {{211, {1, 0, 0}}};

constexpr TransformedKind kTransformedKinds[] = {
    {"HATCH", kHatchGroups, kHatchParts, 10},
    {"ELLIPSE", kEllipseGroups, {}, 11},
    {"SPLINE", kSplineGroups, {}, 0},
    {"TRACE", kTraceGroups, {}, 13},
    {"3DFACE", kFaceGroups, {}, 0},
    {"XLINE", kUnboundedLineGroups, {}, 0},
    {"RAY", kUnboundedLineGroups, {}, 0},
    {"IMAGE", kImageGroups, {}, 0, "AcDbRasterImage"},
    {"WIPEOUT", kImageGroups, {}, 0, "AcDbWipeout"},
    {"DIMENSION", kDimensionGroups, {}, 11},
    {"ARC_DIMENSION", kArcDimensionGroups, {}, 11},
    {"ACAD_TABLE", kTableGroups, {}, 0},
    {"LEADER", kLeaderGroups, {}, 213, {}, kLeaderLeftOut},
};

std::optional<Meaning> meaningOf(const TransformedKind& kind, KeptPart part, short code) {
    for (const Group& group : kind.groups)
        if (group.part == part && group.code == code)
            return group.meaning;
    return std::nullopt;
}

const TransformedKind* kindNamed(std::string_view dxfName) {
    for (const TransformedKind& kind : kTransformedKinds)
        if (kind.dxfName == dxfName)
            return &kind;
    return nullptr;
}

// Applies one kind's table to a copy of its items.
class KeptItemsTransformer {
public:
    KeptItemsTransformer(const TransformedKind& kind, const geom::Matrix3d& xform)
        : m_kind(kind), m_xform(xform), m_uniform(xform.isUniScaledOrtho()), m_mirror(xform.isMirroring()),
          m_scale(xform.scale()) {}

    // False when the items cannot take the transform.
    bool apply(ResBuf* items) {
        if (!findPlane(items))
            return false;
        KeptPart part = KeptPart::Head;
        ResBuf* normalItem = nullptr;
        for (ResBuf* item = items; item; item = item->rbnext) {
            part = partAfter(part, item);
            const std::optional<Meaning> meaning = meaningOf(part, item->restype);
            if (!meaning)
                continue;
            if (*meaning == Meaning::Normal || *meaning == Meaning::CurveNormal)
                normalItem = item;
            if (!transformItem(*meaning, part, item))
                return false;
        }
        if (!normalItem)
            addNormal(items);
        return true;
    }

private:
    // The entity's normal and elevation before the transform, and its normal after it: the normal of
    // the transformed plane, turned as its transformed axes turn.
    bool findPlane(const ResBuf* items) {
        bool elevationFound = false;
        for (const ResBuf* item = items; item; item = item->rbnext) {
            const std::optional<Meaning> meaning = meaningOf(KeptPart::Head, item->restype);
            if (meaning == Meaning::Normal || meaning == Meaning::CurveNormal)
                m_normal = rbPoint(item).asVector();
            if (meaning == Meaning::Elevation && !elevationFound) {
                m_elevation = item->resval.rpoint[2];
                elevationFound = true;
            }
        }
        if (m_normal.isZeroLength() || m_xform.isSingular())
            return false;
        m_normal.normalize();
        const Vector3d spanned =
            planeDirection(m_normal, 0)
                .transformBy(m_xform)
                .crossProduct(planeDirection(m_normal, geom::kPi / 2).transformBy(m_xform));
        if (spanned.isZeroLength())
            return false;
        m_newNormal = spanned.normal() * (m_mirror ? -1 : 1);
        m_planeToPlane =
            geom::Matrix3d::worldToPlane(m_newNormal) * m_xform * geom::Matrix3d::planeToWorld(m_normal);
        return true;
    }

    KeptPart partAfter(KeptPart part, const ResBuf* item) const {
        return cad::partAfter(m_kind.switches, part, item);
    }
    std::optional<Meaning> meaningOf(KeptPart part, short code) const {
        return cad::meaningOf(m_kind, part, code);
    }

    // Whether the arc edge the item belongs to runs counter-clockwise: its Sense group further on,
    // before the next part starts.
    bool counterClockwise(KeptPart part, const ResBuf* item) const {
        for (const ResBuf* next = item->rbnext; next && partAfter(part, next) == part; next = next->rbnext)
            if (meaningOf(part, next->restype) == Meaning::Sense)
                return integerOf(next).value_or(1) != 0;
        return true;
    }

    Point3d movedObjectPoint(const Point3d& point) const { return point.transformedBy(m_planeToPlane); }
    Vector3d movedPlaneVector(const Point3d& vector) const {
        return Vector3d{vector.x, vector.y, 0}.transformedBy(m_planeToPlane);
    }
    double movedPlaneAngle(double angle) const {
        return transformedPlaneAngle(m_xform, m_normal, angle, m_newNormal);
    }

    bool transformItem(Meaning meaning, KeptPart part, ResBuf* item) {
        const Point3d point = rbPoint(item);
        double& real = item->resval.rreal;
        switch (meaning) {
        case Meaning::WorldPoint:
            setRbPoint(item, point.transformedBy(m_xform));
            return true;
        case Meaning::WorldVector:
            setRbPoint(item, Point3d::kOrigin + point.asVector().transformBy(m_xform));
            return true;
        case Meaning::WorldDirection: {
            const Vector3d direction = point.asVector().transformBy(m_xform);
            if (direction.isZeroLength())
                return false;
            setRbPoint(item, Point3d::kOrigin + direction.normal());
            return true;
        }
        case Meaning::Normal:
        case Meaning::CurveNormal:
            setRbPoint(item, Point3d::kOrigin + newNormalFor(meaning));
            return true;
        case Meaning::ObjectPoint:
            setRbPoint(item, movedObjectPoint(point));
            return true;
        case Meaning::Elevation:
            setRbPoint(item, {point.x, point.y, movedObjectPoint(point).z});
            return true;
        case Meaning::Thickness:
            real *= m_normal.transformedBy(m_xform).dotProduct(m_newNormal);
            return true;
        case Meaning::PlanePoint: {
            const Point3d moved = movedObjectPoint({point.x, point.y, m_elevation});
            setRbPoint(item, {moved.x, moved.y, point.z});
            return true;
        }
        case Meaning::PlaneVector: {
            const Vector3d moved = movedPlaneVector(point);
            setRbPoint(item, {moved.x, moved.y, point.z});
            return true;
        }
        case Meaning::PlanePointX:
        case Meaning::PlaneVectorX:
            return transformPair(meaning, item);
        case Meaning::WorldVectorX:
            return transformTriple(item);
        case Meaning::PlaneAngle:
            if (!m_uniform)
                return false;
            real = movedPlaneAngle(real);
            return true;
        case Meaning::ArcAngle: {
            if (!m_uniform)
                return false;
            // The end angle keeps its distance from the start angle, so that a full circle (0 to 360
            // degrees) stays one instead of becoming an arc of no length.
            if (item->restype == kArcEndCode && m_arcStart) {
                real = m_arcStart->second + (real - m_arcStart->first);
                m_arcStart.reset();
                return true;
            }
            // Clockwise arcs give their angles measured clockwise; a mirror image turns the sense.
            const bool before = counterClockwise(part, item);
            const double moved = movedPlaneAngle(before ? real : -real);
            const double given = real;
            real = before != m_mirror ? moved : -moved;
            if (item->restype == kArcStartCode)
                m_arcStart.emplace(given, real);
            return true;
        }
        case Meaning::Sense:
            if (m_mirror)
                item->resval.rint = item->resval.rint == 0 ? 1 : 0;
            return true;
        case Meaning::Length:
            if (!m_uniform)
                return false;
            real *= m_scale;
            return true;
        case Meaning::Ratio:
            return m_uniform;
        case Meaning::Bulge:
            if (real != 0 && !m_uniform)
                return false;
            if (m_mirror)
                real = -real;
            return true;
        }
        return false;
    }

    // A 2-D point or vector given as two reals, x in this group and y in the next.
    bool transformPair(Meaning meaning, ResBuf* x) const {
        ResBuf* y = x->rbnext;
        if (!m_uniform || !y || y->restype != x->restype + 1)
            return false;
        const Point3d given{x->resval.rreal, y->resval.rreal, 0};
        const Point3d moved = meaning == Meaning::PlanePointX
                                  ? movedObjectPoint({given.x, given.y, m_elevation})
                                  : Point3d::kOrigin + movedPlaneVector(given);
        x->resval.rreal = moved.x;
        y->resval.rreal = moved.y;
        return true;
    }

    // A world vector given as three reals, x in this group and y and z in the next two.
    bool transformTriple(ResBuf* x) const {
        ResBuf* y = x->rbnext;
        ResBuf* z = y ? y->rbnext : nullptr;
        if (!z || y->restype != x->restype + 10 || z->restype != x->restype + 20)
            return false;
        const Vector3d moved =
            Vector3d{x->resval.rreal, y->resval.rreal, z->resval.rreal}.transformBy(m_xform);
        x->resval.rreal = moved.x;
        y->resval.rreal = moved.y;
        z->resval.rreal = moved.z;
        return true;
    }

    Vector3d newNormalFor(Meaning meaning) const {
        return meaning == Meaning::CurveNormal && m_mirror ? -m_newNormal : m_newNormal;
    }

    // The record left its normal out (the world's Z axis): the new one goes in where the kind keeps
    // it, unless it is the world's Z axis again.
    void addNormal(ResBuf* items) const {
        const Meaning meaning = meaningOf(KeptPart::Head, dxf::kNormal).value_or(Meaning::Normal);
        const Vector3d normal = newNormalFor(meaning);
        if (m_kind.normalAfter == 0 || normal.isEqualTo(Vector3d::kZAxis))
            return;
        ResBuf* after = items;
        while (after->rbnext && after->restype != m_kind.normalAfter)
            after = after->rbnext;
        ResBuf* added = newRb(dxf::kNormal);
        setRbPoint(added, Point3d::kOrigin + normal);
        added->rbnext = after->rbnext;
        after->rbnext = added;
    }

    const TransformedKind& m_kind;
    const geom::Matrix3d& m_xform;
    const bool m_uniform;
    const bool m_mirror;
    const double m_scale;
    // The start angle of the arc edge being transformed, as given and as transformed.
    std::optional<std::pair<double, double>> m_arcStart;
    Vector3d m_normal = Vector3d::kZAxis;
    Vector3d m_newNormal = Vector3d::kZAxis;
    // From the object coordinates of the old normal to those of the new one, through the world.
    geom::Matrix3d m_planeToPlane;
    double m_elevation = 0;
};

} // namespace

ResBuf* transformedKeptItems(std::string_view dxfName, const ResBuf* items, const geom::Matrix3d& xform) {
    const TransformedKind* kind = kindNamed(dxfName);
    if (!kind)
        return nullptr;
    ResBufPtr copy(copyRbChain(items));
    if (!copy)
        return nullptr;
    // The groups left out go in at their values, so that the transform carries them, and out again
    // where it leaves them so.
    std::vector<std::pair<ResBuf*, Vector3d>> added;
    for (const LeftOutGroup& group : kind->leftOut) {
        ResBufCursor cursor(copy.get());
        if (cursor.seek(group.code))
            continue;
        ResBuf* x = lastRb(copy.get())->rbnext =
            buildRbChain({{group.code, group.value.x},
                          {static_cast<short>(group.code + 10), group.value.y},
                          {static_cast<short>(group.code + 20), group.value.z}});
        added.emplace_back(x, group.value);
    }
    if (!KeptItemsTransformer(*kind, xform).apply(copy.get()))
        return nullptr;
    for (const auto& [x, value] : added) {
        const ResBuf* z = x->rbnext->rbnext;
        if (!Vector3d{x->resval.rreal, x->rbnext->resval.rreal, z->resval.rreal}.isEqualTo(value))
            continue;
        ResBuf* before = copy.get();
        while (before->rbnext != x)
            before = before->rbnext;
        before->rbnext = z->rbnext;
        x->rbnext->rbnext->rbnext = nullptr;
        relRb(x);
    }
    return copy.release();
}

bool isOtherProgramsRecord(std::string_view dxfName, std::string_view className) {
    const TransformedKind* kind = kindNamed(dxfName);
    return className == dxfName || (kind && !kind->declaredClass.empty() && className == kind->declaredClass);
}

// An item of a code that starts parts where the record is, matching none of them.
const ResBuf* undefinedKeptPart(std::string_view dxfName, const ResBuf* items) {
    const TransformedKind* kind = kindNamed(dxfName);
    KeptPart part = KeptPart::Head;
    for (const ResBuf* item = items; kind && item; item = item->rbnext) {
        const bool startsParts = std::ranges::any_of(kind->switches, [&](const KeptPartSwitch& change) {
            return (change.from & partBit(part)) && change.code == item->restype;
        });
        const KeptPartSwitch* change = partSwitchOf(kind->switches, part, item);
        if (startsParts && !change)
            return item;
        part = change ? change->next : part;
    }
    return nullptr;
}

std::set<const ResBuf*> planarKeptPoints(std::string_view dxfName, const ResBuf* items) {
    std::set<const ResBuf*> planar;
    const TransformedKind* kind = kindNamed(dxfName);
    if (!kind)
        return planar;
    KeptPart part = KeptPart::Head;
    for (const ResBuf* item = items; item; item = item->rbnext) {
        part = partAfter(kind->switches, part, item);
        const std::optional<Meaning> meaning = meaningOf(*kind, part, item->restype);
        if (meaning == Meaning::PlanePoint || meaning == Meaning::PlaneVector)
            planar.insert(item);
    }
    return planar;
}

} // namespace cad
