// Editing a cable tray: grips, snaps, transformation with the merge of trays whose ends meet, and
// the vertex and record operations the workers and the dialog use. Records follow the vertices:
// every operation that adds or removes a vertex adds or removes one record.

#include "entities/trays/cabletray/FCQJLine.h"
#include "entities/trays/cabletray/TrayGeometry.h"

#include "entities/FamilySettings.h"

#include "toolkit/CKQGeo.h"
#include "toolkit/FSsget.h"

#include "cad/ObjectPtr.h"
#include "os/NumberText.h"

#include <algorithm>
#include <memory>

namespace {

// The tolerance passed to TurnSide when dragging an inner vertex.
constexpr double kTurnTolerance = 0.001;

// A temporary polyline through the points with straight segments.
std::unique_ptr<cad::Polyline> straightThrough(const cad::Point3dArray& points) {
    // All bulges are 0, so measurements on it follow the chords.
    auto polyline = std::make_unique<cad::Polyline>();
    for (std::size_t i = 0; i < points.size(); ++i)
        polyline->addVertexAt(static_cast<unsigned int>(i), geom::Point2d{points[i].x, points[i].y}, 0, 0, 0);
    return polyline;
}

geom::Point3d middle(const geom::Point3d& a, const geom::Point3d& b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

// The trays in a crossing window of half-size r around the point.
cad::ObjectIdArray traysAround(const geom::Point3d& p, double r) {
    cad::ObjectIdArray ids;
    // Crossing window from (x+r, y+r) to (x-r, y-r), limited to entities named FCQJLine::kDxfName.
    FSsget().GetSSTwoPoint({p.x + r, p.y + r, p.z}, {p.x - r, p.y - r, p.z}, FCQJLine::kDxfName, ids);
    return ids;
}

} // namespace

// Adds or removes vertices at index 0 until the counts match, then overwrites every vertex's x and
// y; bulges and widths are not set here.
void FCQJLine::setVertices(const cad::Point3dArray& points) {
    while (numVerts() < points.size())
        addVertexAt(0, geom::Point2d{0, 0});
    while (numVerts() > points.size())
        removeVertexAt(0);
    for (unsigned int i = 0; i < points.size(); ++i)
        setPointAt(i, geom::Point2d{points[i].x, points[i].y});
}

// The grip order that moveGripPointsAtPUB decodes: vertex 0, then a midpoint and a vertex for each
// later segment (2n-1 grips: vertices even, midpoints odd), then one grip per bulged record, then
// text grips unless isautotext. E.g. 3 vertices with one arc give 5 + 1 grips plus up to 4 texts.
cad::Status FCQJLine::getGripPoints(std::vector<geom::Point3d>& points) const {
    const cad::Point3dArray vertices = getlinepts();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (i > 0)
            points.push_back(middle(vertices[i - 1], vertices[i]));
        points.push_back(vertices[i]);
    }
    for (const FCQJLineCfg& record : segments)
        if (record.bulge != 0)
            points.push_back(ARCmidp(record.start, record.end, record.bulge));
    if (!isautotext)
        for (const FCQJLineCfg& record : segments)
            for (const PlacedText& placed : recordTexts(record, true))
                points.push_back(placed.text->position());
    return cad::Status::Ok;
}

cad::Status FCQJLine::moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) {
    if (indices.empty())
        return cad::Status::InvalidInput;
    // Only the first selected grip is moved.
    return moveGripPointsAtPUB(indices.front(), offset);
}

// Decodes a grip index in getGripPoints' order, applies the move to P and the records, then writes
// P back.
cad::Status FCQJLine::moveGripPointsAtPUB(int a, const geom::Vector3d& v) {
    if (cad::Status status = checkWritable(); status != cad::Status::Ok)
        return status;
    const int n = static_cast<int>(numVerts());
    if (a < 0 || n == 0)
        return cad::Status::InvalidInput;
    cad::Point3dArray P = getlinepts();
    // V vertex and midpoint grips come first; B arc grips follow them.
    const int V = 2 * n - 1;
    const int B = GetBulgNum();
    if (a >= V) {
        // The (a-V)-th bulged record gets a new bulge through its start, the dragged arc midpoint
        // and its end. seen counts bulged records only.
        if (a - V < B) {
            int seen = -1;
            for (std::size_t k = 0; k < segments.size(); ++k) {
                FCQJLineCfg& record = segments[k];
                if (record.bulge == 0 || ++seen != a - V)
                    continue;
                const geom::Point3d m = ARCmidp(record.start, record.end, record.bulge);
                record.bulge = CKQGeo::GetBulgeOf3Pt(record.start, m + v, record.end);
                setBulgeAt(static_cast<unsigned int>(k), record.bulge);
                break;
            }
        }
        // For arc grips the index is negative and movetextpost does nothing; for text grips it is
        // the text's index.
        movetextpost(a - V - B, v);
    } else if (a % 2 == 1) {
        // Odd grip: the midpoint of segment k moves both its vertices; e.g. a = 3 moves vertices 1
        // and 2.
        const int k = (a - 1) / 2;
        P[static_cast<std::size_t>(k)] += v;
        P[static_cast<std::size_t>(k + 1)] += v;
        movepts(k, v);
        movepts(k + 1, v);
    } else {
        const int i = a / 2;
        const auto at = [&](int index) -> geom::Point3d& { return P[static_cast<std::size_t>(index)]; };
        // Inner vertex: when TurnSide gives 2 before the move and not after it, the vertex and
        // both neighbours move together; otherwise only the vertex moves.
        if (i > 0 && i < n - 1) {
            if (TurnSide(at(i - 1), at(i), at(i + 1), kTurnTolerance) == 2 &&
                TurnSide(at(i - 1), at(i) + v, at(i + 1), kTurnTolerance) != 2) {
                for (int j = i - 1; j <= i + 1; ++j) {
                    at(j) += v;
                    movepts(j, v);
                }
            } else {
                at(i) += v;
                movepts(i, v);
            }
        } else {
            // End vertex: it is written to the entity at once so mergeAt sees the new end, and P
            // is reread afterwards because a merge adds vertices.
            at(i) += v;
            movepts(i, v);
            setPointAt(static_cast<unsigned int>(i), geom::Point2d{at(i).x, at(i).y});
            if (database()) {
                mergeAt(at(i), i == 0);
                P = getlinepts();
            }
        }
    }
    // Every vertex is overwritten from P, which after a merge already holds the joined vertices.
    setVertices(P);
    return cad::Status::Ok;
}

// Joins a tray found near the end point if its first or last vertex equals the point exactly. Its
// vertices after the meeting point are added at this tray's start or end, each with its record,
// reversed first when its last vertex meets. The other tray is then erased.
void FCQJLine::mergeAt(const geom::Point3d& end, bool atStart) {
    cad::ObjectIdArray ids;
    // Only the first id found is tried.
    if (!Getlinepoint(end, ids))
        return;
    cad::ObjectPtr<FCQJLine> other(ids.front(), cad::OpenMode::ForWrite);
    if (!other)
        return;
    cad::Point3dArray Q = other->getlinepts();
    FCQJLineCfgArray records = other->GetQJdata();
    if (Q.empty())
        return;
    const int mode = atStart ? 0 : 1;
    if (Q.front().isEqualTo(end))
        addptcfg(Q, mode, records, false);
    else if (Q.back().isEqualTo(end))
        addptcfg(Q, mode, records, true);
    else
        return;
    other->erase();
}

// End gives every vertex, Middle the chord midpoints, Near the closest point on the straight path.
// Perpendicular gives the foot of lastPoint on each segment's unbounded line, skipping zero-length
// segments; e.g. (0,0)-(10,0) with lastPoint (15,3) gives t 1.5 and (15,0). Bulges are ignored
// throughout.
cad::Status FCQJLine::getOsnapPoints(cad::OsnapMode mode, int, const geom::Point3d& pickPoint,
                                     const geom::Point3d& lastPoint, const geom::Matrix3d&,
                                     std::vector<geom::Point3d>& snapPoints, std::vector<int>&) const {
    const cad::Point3dArray P = getlinepts();
    switch (mode) {
    case cad::OsnapMode::End:
        snapPoints.insert(snapPoints.end(), P.begin(), P.end());
        break;
    case cad::OsnapMode::Middle:
        for (std::size_t i = 1; i < P.size(); ++i)
            snapPoints.push_back(middle(P[i - 1], P[i]));
        break;
    case cad::OsnapMode::Perpendicular:
        for (std::size_t i = 1; i < P.size(); ++i) {
            const geom::Vector3d along = P[i] - P[i - 1];
            const double squared = along.lengthSqrd();
            if (squared == 0)
                continue;
            const double t = (lastPoint - P[i - 1]).dotProduct(along) / squared;
            snapPoints.push_back(P[i - 1] + along * t);
        }
        break;
    case cad::OsnapMode::Near:
        if (!P.empty()) {
            geom::Point3d closest;
            straightThrough(P)->getClosestPointTo(pickPoint, closest, false);
            snapPoints.push_back(closest);
        }
        break;
    default:
        break;
    }
    return cad::Status::Ok;
}

// Record ends are refreshed from the moved vertices before mergeAt runs at both ends, and only for
// a tray in a database.
cad::Status FCQJLine::transformBy(const geom::Matrix3d& xform) {
    Polyline::transformBy(xform);
    const cad::Point3dArray P = getlinepts();
    for (std::size_t k = 0; k < segments.size() && k + 1 < P.size(); ++k) {
        segments[k].start = P[k];
        segments[k].end = P[k + 1];
    }
    if (database() && !P.empty()) {
        mergeAt(P.front(), true);
        mergeAt(P.back(), false);
    }
    return cad::Status::Ok;
}

cad::Status FCQJLine::getTransformedCopy(const geom::Matrix3d& xform, cad::Entity*& copy) const {
    copy = nullptr;
    std::unique_ptr<cad::Entity> clone(cloneEntity());
    auto* tray = FCQJLine::cast(clone.get());
    if (!tray)
        return cad::Status::NotApplicable;
    // The polyline's own transform: a copy merges with nothing.
    if (cad::Status status = tray->Polyline::transformBy(xform); status != cad::Status::Ok)
        return status;
    // The copy's record ends follow its moved vertices, as in transformBy.
    const cad::Point3dArray P = tray->getlinepts();
    for (std::size_t k = 0; k < tray->segments.size() && k + 1 < P.size(); ++k) {
        tray->segments[k].start = P[k];
        tray->segments[k].end = P[k + 1];
    }
    copy = clone.release();
    return cad::Status::Ok;
}

// Mode 1 appends q with a copy of the last record, whose start becomes the old end. Mode 0
// prepends q with a copy of the first record. Mode 2 splits the segment nearest q. Needs a record,
// two vertices and write access.
bool FCQJLine::addpt(const geom::Point3d& q, int mode) {
    cad::Point3dArray P = getlinepts();
    if (segments.empty() || P.size() < 2 || checkWritable() != cad::Status::Ok)
        return false;
    if (mode == 1) {
        FCQJLineCfg record = segments.back();
        record.start = record.end;
        record.end = q;
        P.push_back(q);
        segments.push_back(record);
    } else if (mode == 0) {
        FCQJLineCfg record = segments.front();
        record.end = record.start;
        record.start = q;
        P.insert(P.begin(), q);
        segments.insert(segments.begin(), record);
    } else if (mode == 2) {
        // q is inserted as given, not projected onto the tray.
        return addptfrompranm(q, GetCfgNUM(q));
    } else {
        return false;
    }
    setVertices(P);
    return true;
}

// points[0] is skipped, and every later point is tried even after a failure. The result is true
// only if all of them were added.
bool FCQJLine::addpt(const cad::Point3dArray& points, int mode) {
    if (mode != 0 && mode != 1 && mode != 2)
        return false;
    bool all = true;
    for (std::size_t i = 1; i < points.size(); ++i)
        all = addpt(points[i], mode) && all;
    return all;
}

bool FCQJLine::addptcfg(const geom::Point3d& q, int mode, const FCQJLineCfg& g) {
    // Only width, height and ratio come from g; the bulge, text flag and offsets stay those copied
    // from the neighbouring record.
    if ((mode != 0 && mode != 1) || !addpt(q, mode))
        return false;
    FCQJLineCfg& record = mode == 1 ? segments.back() : segments.front();
    record.QJWEIGHT = g.QJWEIGHT;
    record.QJHEIGHT = g.QJHEIGHT;
    record.GCBL = g.GCBL;
    return true;
}

// Reverses both arrays in place when asked, so the caller's arrays change too. Returns false when
// the records run out.
bool FCQJLine::addptcfg(cad::Point3dArray& points, int mode, FCQJLineCfgArray& records, bool reverse) {
    if (mode != 0 && mode != 1)
        return false;
    if (reverse) {
        std::reverse(points.begin(), points.end());
        std::reverse(records.begin(), records.end());
    }
    bool all = true;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (i - 1 >= records.size())
            return false;
        all = addptcfg(points[i], mode, records[i - 1]) && all;
    }
    return all;
}

// Splits segment k at q: both halves copy record k, keeping its width, bulge and offsets. The
// first half ends at q and the second starts there.
bool FCQJLine::addptfrompranm(const geom::Point3d& q, int k) {
    cad::Point3dArray P = getlinepts();
    if (k < 0 || static_cast<std::size_t>(k) >= segments.size() ||
        static_cast<std::size_t>(k) + 1 >= P.size() || checkWritable() != cad::Status::Ok)
        return false;
    const auto at = static_cast<std::size_t>(k);
    FCQJLineCfg first = segments[at];
    FCQJLineCfg second = segments[at];
    first.end = q;
    second.start = q;
    segments[at] = first;
    segments.insert(segments.begin() + static_cast<std::ptrdiff_t>(at) + 1, second);
    P.insert(P.begin() + static_cast<std::ptrdiff_t>(at) + 1, q);
    setVertices(P);
    return true;
}

// Drops the listed vertices and keeps the record starting at each kept vertex that is not the
// last. E.g. deleting vertex 1 of 0-1-2-3 keeps records 0 and 2 unchanged.
void FCQJLine::delinid(const std::vector<int>& indices) {
    if (checkWritable() != cad::Status::Ok)
        return;
    const FCQJLineCfgArray old = segments;
    const cad::Point3dArray P = getlinepts();
    segments.clear();
    cad::Point3dArray kept;
    for (std::size_t i = 0; i < P.size(); ++i) {
        if (std::find(indices.begin(), indices.end(), static_cast<int>(i)) != indices.end())
            continue;
        if (i + 1 < P.size() && i < old.size())
            segments.push_back(old[i]);
        kept.push_back(P[i]);
    }
    setVertices(kept);
}

// Moves the record ends at vertex i: the start of record i and the end of record i-1. The last
// vertex starts no record unless it is also the first.
void FCQJLine::movepts(int i, const geom::Vector3d& v) {
    const int n = static_cast<int>(numVerts());
    if (i < 0 || i >= n)
        return;
    const auto record = [&](int k) -> FCQJLineCfg* {
        return k >= 0 && static_cast<std::size_t>(k) < segments.size()
                   ? &segments[static_cast<std::size_t>(k)]
                   : nullptr;
    };
    if (i != n - 1 || i == 0) {
        if (FCQJLineCfg* r = record(i))
            r->start += v;
    }
    if (i != 0) {
        if (FCQJLineCfg* r = record(i - 1))
            r->end += v;
    }
}

// Walks the texts in recordTexts(..., true) order, the order getGripPoints uses, and adds v to the
// offset that matches the placement of the t-th text.
void FCQJLine::movetextpost(int t, const geom::Vector3d& v) {
    if (isautotext || t < 0)
        return;
    int count = 0;
    for (FCQJLineCfg& record : segments) {
        for (const PlacedText& placed : recordTexts(record, true)) {
            if (count++ != t)
                continue;
            geom::Vector3d& offset = placed.placement == 0   ? record.headOffset
                                     : placed.placement == 1 ? record.tailOffset
                                                             : record.midOffset;
            offset += v;
            return;
        }
    }
}

// Follows the same start and end rules as movepts, but sets the point rather than shifting it.
void FCQJLine::setpoint(int i, const geom::Point3d& point) {
    const int n = static_cast<int>(numVerts());
    if (i < 0 || i >= n || checkWritable() != cad::Status::Ok)
        return;
    setPointAt(static_cast<unsigned int>(i), geom::Point2d{point.x, point.y});
    if ((i != n - 1 || i == 0) && static_cast<std::size_t>(i) < segments.size())
        segments[static_cast<std::size_t>(i)].start = point;
    if (i != 0 && static_cast<std::size_t>(i - 1) < segments.size())
        segments[static_cast<std::size_t>(i - 1)].end = point;
}

// Moves the last vertex only; the records are left as they are.
void FCQJLine::setpointlastp(const geom::Point3d& point) {
    if (numVerts() > 0)
        setPointAt(numVerts() - 1, geom::Point2d{point.x, point.y});
}

bool FCQJLine::setStartPoint(const geom::Point3d& point) {
    if (segments.empty() || numVerts() == 0 || checkWritable() != cad::Status::Ok)
        return false;
    setPointAt(0, geom::Point2d{point.x, point.y});
    segments.front().start = point;
    return true;
}

bool FCQJLine::setEndPoint(const geom::Point3d& point) {
    if (segments.empty() || numVerts() == 0 || checkWritable() != cad::Status::Ok)
        return false;
    setPointAt(numVerts() - 1, geom::Point2d{point.x, point.y});
    segments.back().end = point;
    return true;
}

bool FCQJLine::MoveStartPoint(const geom::Point3d&) {
    return true;
}

bool FCQJLine::MoveEndPoint(const geom::Point3d&) {
    return true;
}

// The window's half-size is the QJLINE setting LINEWEIGHT, with "100" as the fallback, read on
// every call rather than taken from this tray.
bool FCQJLine::Getlinepoint(const geom::Point3d& point, cad::ObjectIdArray& ids) const {
    const double r = os::parseDouble(ReadSetting("100", "LINEWEIGHT", kQJLineSection));
    for (const cad::ObjectId id : traysAround(point, r))
        if (id != objectId())
            ids.push_back(id);
    return !ids.empty();
}

// True when another tray in a window of half-size 1 has a vertex exactly equal to the point.
bool FCQJLine::FindEntAtPoint(const geom::Point3d& point) const {
    for (const cad::ObjectId id : traysAround(point, 1)) {
        if (id == objectId())
            continue;
        cad::ObjectPtr<FCQJLine> other(id, cad::OpenMode::ForRead);
        if (!other)
            continue;
        for (const geom::Point3d& vertex : other->getlinepts())
            if (vertex.isEqualTo(point))
                return true;
    }
    return false;
}

// The segment holding the point on the straight path nearest to the given one: the first vertex
// whose distance reaches it, less one. E.g. vertex distances 0, 10, 25 and a nearest point at 12
// give 1; at 10 or at the start they give 0.
int FCQJLine::GetCfgNUM(const geom::Point3d& point) const {
    const cad::Point3dArray P = getlinepts();
    if (P.empty())
        return 0;
    const std::unique_ptr<cad::Polyline> owned = straightThrough(P);
    const cad::Polyline& path = *owned;
    geom::Point3d closest;
    path.getClosestPointTo(point, closest, false);
    double d = 0;
    path.getDistAtPoint(closest, d);
    if (d == 0)
        return 0;
    for (unsigned int i = 0; i < P.size(); ++i) {
        double at = 0;
        path.getDistAtParam(i, at);
        if (at >= d)
            return static_cast<int>(i) - 1;
    }
    // Reached only when the nearest point lies past every vertex distance; the last segment is
    // used.
    return static_cast<int>(P.size()) - 2;
}
