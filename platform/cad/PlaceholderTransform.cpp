#include "cad/PlaceholderTransform.h"

#include "cad/KeptKinds.h"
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

using Meaning = KeptMeaning;

// An arc edge's start and end angles.
constexpr short kArcStartCode = 50;
constexpr short kArcEndCode = 51;

std::optional<Meaning> meaningOf(const KeptTransform& transform, KeptPart part, short code) {
    for (const KeptGroup& group : transform.groups)
        if (group.part == part && group.code == code)
            return group.meaning;
    return std::nullopt;
}

// The transform of the kind of that DXF name; null for a kind without one.
const KeptTransform* transformOf(std::string_view dxfName) {
    const KeptKind* kind = keptKind(dxfName);
    return kind && !kind->transform.groups.empty() ? &kind->transform : nullptr;
}

// Applies the transform of one kind's row to a copy of its items.
class KeptItemsTransformer {
public:
    KeptItemsTransformer(const KeptTransform& transform, const geom::Matrix3d& xform)
        : m_transform(transform), m_xform(xform), m_uniform(xform.isUniScaledOrtho()),
          m_mirror(xform.isMirroring()), m_scale(xform.scale()) {}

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
        return cad::partAfter(m_transform.switches, part, item);
    }
    std::optional<Meaning> meaningOf(KeptPart part, short code) const {
        return cad::meaningOf(m_transform, part, code);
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
        if (m_transform.normalAfter == 0 || normal.isEqualTo(Vector3d::kZAxis))
            return;
        ResBuf* after = items;
        while (after->rbnext && after->restype != m_transform.normalAfter)
            after = after->rbnext;
        ResBuf* added = newRb(dxf::kNormal);
        setRbPoint(added, Point3d::kOrigin + normal);
        added->rbnext = after->rbnext;
        after->rbnext = added;
    }

    const KeptTransform& m_transform;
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
    const KeptTransform* transform = transformOf(dxfName);
    if (!transform)
        return nullptr;
    ResBufPtr copy(copyRbChain(items));
    if (!copy)
        return nullptr;
    // The groups left out go in at their values, so that the transform carries them, and out again
    // where it leaves them so.
    std::vector<std::pair<ResBuf*, Vector3d>> added;
    for (const KeptLeftOutGroup& group : transform->leftOut) {
        ResBufCursor cursor(copy.get());
        if (cursor.seek(group.code))
            continue;
        ResBuf* x = lastRb(copy.get())->rbnext =
            buildRbChain({{group.code, group.value.x},
                          {static_cast<short>(group.code + 10), group.value.y},
                          {static_cast<short>(group.code + 20), group.value.z}});
        added.emplace_back(x, group.value);
    }
    if (!KeptItemsTransformer(*transform, xform).apply(copy.get()))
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

// An item of a code that starts parts where the record is, matching none of them.
const ResBuf* undefinedKeptPart(std::string_view dxfName, const ResBuf* items) {
    const KeptTransform* transform = transformOf(dxfName);
    KeptPart part = KeptPart::Head;
    for (const ResBuf* item = items; transform && item; item = item->rbnext) {
        const bool startsParts = std::ranges::any_of(transform->switches, [&](const KeptPartSwitch& change) {
            return (change.from & partBit(part)) && change.code == item->restype;
        });
        const KeptPartSwitch* change = partSwitchOf(transform->switches, part, item);
        if (startsParts && !change)
            return item;
        part = change ? change->next : part;
    }
    return nullptr;
}

std::set<const ResBuf*> planarKeptPoints(std::string_view dxfName, const ResBuf* items) {
    std::set<const ResBuf*> planar;
    const KeptTransform* transform = transformOf(dxfName);
    if (!transform)
        return planar;
    KeptPart part = KeptPart::Head;
    for (const ResBuf* item = items; item; item = item->rbnext) {
        part = partAfter(transform->switches, part, item);
        const std::optional<Meaning> meaning = meaningOf(*transform, part, item->restype);
        if (meaning == Meaning::PlanePoint || meaning == Meaning::PlaneVector)
            planar.insert(item);
    }
    return planar;
}

} // namespace cad
