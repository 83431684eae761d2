/*
 * Implements the connection line as a polyline that draws in one of two ways: whole, from its
 * vertices with an optional rounded bend, or broken, from a stored list of piece ends. breklinept
 * fills that list by cutting each segment against a flat list of point pairs, leaving a gap of
 * kLength on each side of every crossing with a steeper segment. Restlinept switches back to the
 * whole drawing and keeps the list. worldDraw draws the temporary polylines and arc that the two
 * GetEnts build. The settings and rest flag are declared once, and that single order is used for
 * save data, DWG filing and item dumps.
 */
#include "entities/lines/connections/KQGPLine.h"

#include "entities/PardelTables.h"
#include "entities/lines/swap/LineSwap.h"

#include "toolkit/SaveDataCheck.h"

#include "toolkit/KQTSaveData.h"
#include "toolkit/RecordFiling.h"
#include "toolkit/RecordSaveData.h"

#include "cad/Filer.h"
#include "cad/ObjectPtr.h"
#include "cad/dxf/DxfFiler.h"
#include "cad/graphics/WorldDraw.h"
#include "geom/Matrix3d.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

// Registered like every class of the module.
PARDEL_CLASS_DEFINE(KQGPLine, cad::Polyline)

// Swapped and restored last.
const pardel::Family KQGPLine::family{
    .dxfName = kDxfName,
    .init = &rxInit,
    .uninit = &rxUninit,
    .swap = pardel::lineSwap<KQGPLine>("KQGLINECOPY", {.swap = 4, .restore = 4})};

// Written as the first field after the polyline's own in DWG, and as group 90 in DXF; readers
// accept any version up to this one.
const std::uint32_t KQGPLine::kCurrentVersionNumber = 1;

namespace {

// The DXF subclass marker (group 100); it is written before the version, and readers search for
// it.
const char* const kMarker = "KQGPLINE";

// The point at distance d from a towards b; a itself when they coincide.
geom::Point3d towards(const geom::Point3d& a, const geom::Point3d& b, double d) {
    // Example: a (0,0), b (10,0) and d 3 give (3,0). d is not clamped, so a d above the length
    // lands beyond b and a negative d lands behind a.
    const geom::Vector3d v = b - a;
    const double length = v.length();
    return length > 0 ? a + v * (d / length) : a;
}

// Direction angle of a->b in the XY plane, 0 to 2 pi.
double planeAngle(const geom::Point3d& a, const geom::Point3d& b) {
    double angle = std::atan2(b.y - a.y, b.x - a.x);
    if (angle < 0)
        angle += 2 * M_PI;
    return angle;
}

// Where the bounded segments p-q and s-e meet in the XY plane; false when parallel or apart.
bool crossing(const geom::Point3d& p, const geom::Point3d& q, const geom::Point3d& s, const geom::Point3d& e,
              geom::Point3d& at) {
    const double rx = q.x - p.x, ry = q.y - p.y;
    const double sx = e.x - s.x, sy = e.y - s.y;
    const double denominator = rx * sy - ry * sx;
    // t runs along p-q and u along s-e, each from 0 to 1 over its segment. A near-zero cross
    // product means the segments are parallel or collinear, and no crossing is reported.
    if (std::fabs(denominator) < 1e-12)
        return false;
    const double t = ((s.x - p.x) * sy - (s.y - p.y) * sx) / denominator;
    const double u = ((s.x - p.x) * ry - (s.y - p.y) * rx) / denominator;
    // The slack lets a crossing exactly at a segment end count despite rounding. Only XY is
    // compared; the result takes p's height.
    constexpr double slack = 1e-10;
    if (t < -slack || t > 1 + slack || u < -slack || u > 1 + slack)
        return false;
    at = {p.x + t * rx, p.y + t * ry, p.z};
    return true;
}

} // namespace

KQGPLine::KQGPLine(const KQGPLine& other) : Polyline() {
    copyFrom(other);
}

KQGPLine& KQGPLine::operator=(const KQGPLine& other) {
    if (this != &other)
        copyFrom(other);
    return *this;
}

// This order is the stored order in save data, DWG records and dumps. Reordering or inserting here
// makes existing drawings read into the wrong fields.
void KQGPLine::settingsItems(trelmo::RecordItems& items) {
    items.boolean(isK, {});
    items.boolean(isD, {});
    items.real(kLength, {});
    items.real(dLength, {});
}

void KQGPLine::stateItems(trelmo::RecordItems& items) {
    items.flag(m_rest, {});
}

void KQGPLine::copyFrom(const KQGPLine& other) {
    setPropertiesFrom(other);
    setShape(other.shape());
    setConstantWidth(other.constantWidth());
    isK = other.isK;
    isD = other.isD;
    kLength = other.kLength;
    dLength = other.dLength;
    m_forwardRedraw = other.m_forwardRedraw;
    m_rest = other.m_rest;
    m_pieces = other.m_pieces;
    m_crossed = other.m_crossed;
}

KQGPLine* KQGPLine::cast(cad::RxObject* object) {
    return cad::rxCast<KQGPLine>(object);
}

const KQGPLine* KQGPLine::cast(const cad::RxObject* object) {
    return cad::rxCast<KQGPLine>(object);
}

void KQGPLine::Restlinept() {
    if (checkWritable() == cad::Status::Ok)
        m_rest = true;
}

// Example: dLength 100 with vertices (0,0), (500,0), (500,500) gives pairwise distances 500, 707
// and 500, all above 100, so the bend applies.
bool KQGPLine::isdr() const {
    if (!isD || numVerts() <= 2)
        return false;
    geom::Point3d p0, p1, p2;
    getPointAt(0, p0);
    getPointAt(1, p1);
    getPointAt(2, p2);
    return p0.distanceTo(p1) > dLength && p0.distanceTo(p2) > dLength && p1.distanceTo(p2) > dLength;
}

void KQGPLine::segmentEnds(int segment, geom::Point3d& a, geom::Point3d& b) const {
    getPointAt(static_cast<unsigned int>(segment), a);
    getPointAt(static_cast<unsigned int>(segment + 1), b);
    // With the bend, only the two segments meeting at the second vertex are shortened there, by
    // dLength. In the example, segment 0 ends at (400,0) and segment 1 starts at (500,100), which
    // leaves room for the arc.
    if (!isdr())
        return;
    if (segment == 0)
        b = towards(a, b, a.distanceTo(b) - dLength);
    else if (segment == 1)
        a = towards(a, b, dLength);
}

// The piece keeps only XY, takes this line's colour index and uses the widths of this line's first
// vertex.
cad::Polyline* KQGPLine::piece(const geom::Point3d& a, const geom::Point3d& b) const {
    double start = 0, end = 0;
    getWidthsAt(0, start, end);
    auto* line = new cad::Polyline;
    line->addVertexAt(0, {a.x, a.y}, 0, start, end);
    line->addVertexAt(1, {b.x, b.y}, 0, start, end);
    line->setColorIndex(colorIndex());
    return line;
}

// A whole line gives one piece per segment. A broken line pairs consecutive entries of the piece
// list; a last unpaired point is ignored.
void KQGPLine::GetEnts(std::vector<cad::Polyline*>& polylines) const {
    if (m_rest) {
        for (int i = 0; i + 1 < static_cast<int>(numVerts()); ++i) {
            geom::Point3d a, b;
            segmentEnds(i, a, b);
            polylines.push_back(piece(a, b));
        }
        return;
    }
    for (std::size_t i = 0; i + 1 < m_pieces.size(); i += 2)
        polylines.push_back(piece(m_pieces[i], m_pieces[i + 1]));
}

void KQGPLine::GetEnts(std::vector<cad::Arc*>& arcs) const {
    if (!isdr())
        return;
    geom::Point3d p0, p1, p2;
    getPointAt(0, p0);
    getPointAt(1, p1);
    getPointAt(2, p2);
    if (p0 == p1 || p1 == p2 || p0 == p2)
        return;
    // A and B are the points where the two shortened segments stop, so the arc closes the gap that
    // segmentEnds leaves.
    const geom::Point3d a = towards(p1, p0, dLength);
    const geom::Point3d b = towards(p1, p2, dLength);
    // The centre: where the perpendiculars through A to P0-P1 and through B to P1-P2 meet.
    const double ux = p1.x - p0.x, uy = p1.y - p0.y;
    const double vx = p2.x - p1.x, vy = p2.y - p1.y;
    // Points X with (X - A).u = 0 and (X - B).v = 0.
    const double det = ux * vy - uy * vx;
    if (std::fabs(det) < 1e-12)
        return;
    const double ca = ux * a.x + uy * a.y;
    const double cb = vx * b.x + vy * b.y;
    // In the example, u is (500,0) and v is (0,500), so det is 250000, ca 200000 and cb 50000.
    // That puts the centre at (400,100), with radius 100.
    const geom::Point3d centre{(ca * vy - uy * cb) / det, (ux * cb - vx * ca) / det, p1.z};
    double start = planeAngle(centre, a);
    double end = planeAngle(centre, b);
    // The two swaps pick the span of at most pi between the angles. In the example, 3pi/2 and 0
    // are first ordered to 0 and 3pi/2; that span is over pi, so they are swapped back to run from
    // 3pi/2 to 0, a quarter turn.
    if (start > end)
        std::swap(start, end);
    if (end - start > 3.141592653)
        std::swap(start, end);
    arcs.push_back(new cad::Arc(centre, centre.distanceTo(a), start, end));
}

double KQGPLine::getSubAngle(const geom::Point3d& a, const geom::Point3d& b) {
    // The angle is folded into 0 to pi/2, so a segment and its reverse give the same value. For
    // example, 120 degrees (2.094) becomes 1.047, and 300 degrees also becomes 60 degrees.
    double x = planeAngle(a, b);
    if (1.5707963265 < x && x < 3.141592653)
        x = 3.141592653 - x;
    if (3.141592653 < x && x < 4.7123889795)
        x = x - 3.141592653;
    if (4.7123889795 < x && x < 6.283185306)
        x = 6.283185306 - x;
    return x;
}

void KQGPLine::CompositorArray(cad::DoubleArray& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        for (std::size_t j = i + 1; j < values.size(); ++j)
            if (values[j] < values[i])
                std::swap(values[i], values[j]);
}

void KQGPLine::breklinept(const cad::Point3dArray& segments) {
    if (checkWritable() != cad::Status::Ok)
        return;
    // The rest flag is cleared and the list rebuilt only when the line is open for write.
    m_rest = false;
    m_pieces.clear();
    cad::Point3dArray pieces;
    for (int i = 0; i + 1 < static_cast<int>(numVerts()); ++i)
        GetLineP(i, pieces, segments);
    m_pieces = std::move(pieces);
}

void KQGPLine::GetLineP(int segment, cad::Point3dArray& pieces, const cad::Point3dArray& segments) const {
    geom::Point3d p, q;
    segmentEnds(segment, p, q);
    const double length = p.distanceTo(q);
    cad::DoubleArray t{0, length};
    const double own = getSubAngle(p, q);
    for (std::size_t j = 0; j + 1 < segments.size(); j += 2) {
        const geom::Point3d& s = segments[j];
        const geom::Point3d& e = segments[j + 1];
        // A segment is cut only by segments strictly steeper than itself. So of two crossing lines
        // only the shallower one gets a gap, and segments of equal slope, including the line's
        // own, never cut it.
        if (!(own < getSubAngle(s, e)))
            continue;
        geom::Point3d x;
        if (!crossing(p, q, s, e, x))
            continue;
        // A crossing at an end of either segment, where lines meet rather than pass, opens no gap.
        if (x.isEqualTo(s) || x.isEqualTo(e) || x.isEqualTo(p) || x.isEqualTo(q))
            continue;
        // Example: length 1000, a crossing at 400 and kLength 100 give t {0, 1000, 300, 500}.
        // Sorted, that is {0, 300, 500, 1000}, so the pieces run 0-300 and 500-1000.
        const double at = p.distanceTo(x);
        t.push_back(std::max(at - kLength, 0.0));
        t.push_back(std::min(at + kLength, length));
    }
    CompositorArray(t);
    for (std::size_t k = 0; k + 1 < t.size(); k += 2) {
        pieces.push_back(towards(p, q, t[k]));
        pieces.push_back(towards(p, q, t[k + 1]));
    }
}

void KQGPLine::getsavestr(KQTSaveData& data) const {
    // Clears and rewinds the list first. Then it writes the settings, vertex count and vertices,
    // colour index, rest flag, piece count and piece ends; setsavestr reads in the same order.
    data.m_items.clear();
    data.m_pos = 0;
    trelmo::putItems(data, settings());
    data.put(static_cast<int>(numVerts()));
    for (unsigned int i = 0; i < numVerts(); ++i) {
        geom::Point3d p;
        getPointAt(i, p);
        data.put(p);
    }
    data.put(colorIndex());
    trelmo::putItems(data, state());
    data.put(static_cast<int>(m_pieces.size()));
    for (const geom::Point3d& p : m_pieces)
        data.put(p);
}

bool KQGPLine::setsavestr(KQTSaveData& data, const geom::Point3d& point) {
    if (checkWritable() != cad::Status::Ok)
        return false;
    // The marks come from drawings: the settings, vertices, colour, rest flag and piece ends must
    // each have their form, and the two counts must give exactly the items the list holds.
    SaveDataCheck check(data);
    trelmo::checkItems(check, trelmo::kEveryVersion, settings());
    check.points(check.count());
    check.forms("I");
    trelmo::checkItems(check, trelmo::kEveryVersion, state());
    check.points(check.count());
    if (!check.complete())
        return false;

    trelmo::getItems(data, trelmo::kEveryVersion, settings());
    int count = 0;
    data.get(count);
    cad::Point3dArray vertices;
    for (int i = 0; i < count; ++i) {
        geom::Point3d p;
        data.get(p);
        vertices.push_back(p);
    }
    short colour = 0;
    data.get(colour);
    trelmo::getItems(data, trelmo::kEveryVersion, state());
    data.get(count);
    cad::Point3dArray ends;
    for (int i = 0; i < count; ++i) {
        geom::Point3d p;
        data.get(p);
        ends.push_back(p);
    }

    // One offset moves both the vertices and the piece ends. A stored first vertex (100,200) with
    // point (1100,200) gives (1000,0) for all of them; with no vertices there is no shift.
    const geom::Vector3d offset = vertices.empty() ? geom::Vector3d() : point - vertices.front();
    for (const geom::Point3d& p : vertices)
        addVertexAt(numVerts(), {p.x + offset.x, p.y + offset.y}, 0, 0, 0);
    setColorIndex(colour);
    for (const geom::Point3d& p : ends)
        m_pieces.push_back(p + offset);
    return true;
}

bool KQGPLine::worldDraw(cad::WorldDraw* context) const {
    // Until the line is in a database it draws as a plain polyline. After that it draws the
    // temporary pieces and arc, each deleted once drawn.
    if (objectId().isNull())
        return Polyline::worldDraw(context);
    std::vector<cad::Polyline*> polylines;
    GetEnts(polylines);
    for (cad::Polyline* p : polylines) {
        std::unique_ptr<cad::Polyline> owned(p);
        cad::SubEntityTraits& traits = context->subEntityTraits();
        traits.color = owned->colorIndex();
        traits.linetype = owned->linetypeId();
        traits.linetypeScale = owned->linetypeScale();
        context->geometry().draw(*owned);
    }
    std::vector<cad::Arc*> arcs;
    GetEnts(arcs);
    for (cad::Arc* a : arcs) {
        std::unique_ptr<cad::Arc> owned(a);
        context->geometry().draw(*owned);
    }
    return true;
}

cad::Status KQGPLine::transformBy(const geom::Matrix3d& xform) {
    const cad::Status status = Polyline::transformBy(xform);
    // The pieces are kept in world coordinates: they go wherever the vertices go.
    if (status == cad::Status::Ok)
        for (geom::Point3d& p : m_pieces)
            p.transformBy(xform);
    return status;
}

void KQGPLine::viewportDraw(cad::ViewportDraw* context) const {
    Polyline::viewportDraw(context);
}

void KQGPLine::ReDraw() {
    if (checkWritable() == cad::Status::Ok)
        m_forwardRedraw = false;
}

cad::Status KQGPLine::subErase(bool erasing) {
    // Erasing tells each crossed line that can be opened to redraw, which clears that line's flag.
    // A line whose flag was cleared does not forward on its next call; it only sets the flag
    // again, so a neighbour just told to redraw does not forward straight back.
    if (m_forwardRedraw) {
        for (cad::ObjectId id : m_crossed) {
            cad::ObjectPtr<KQGPLine> other(id, cad::OpenMode::ForWrite);
            if (other)
                other->ReDraw();
        }
    } else {
        m_forwardRedraw = true;
    }
    return Polyline::subErase(erasing);
}

cad::Status KQGPLine::dwgOutFields(cad::DwgFiler& filer) const {
    if (Polyline::dwgOutFields(filer) != cad::Status::Ok)
        return filer.status();
    // After the polyline's fields come the version, settings, rest flag, piece count and piece
    // ends; dwgInFields reads them in this order.
    filer.writeUInt32(kCurrentVersionNumber);
    trelmo::fileOut(filer, settings());
    trelmo::fileOut(filer, state());
    filer.writeUInt32(static_cast<std::uint32_t>(m_pieces.size()));
    for (const geom::Point3d& p : m_pieces)
        filer.writePoint3d(p);
    return filer.status();
}

cad::Status KQGPLine::dwgInFields(cad::DwgFiler& filer) {
    if (Polyline::dwgInFields(filer) != cad::Status::Ok)
        return filer.status();
    std::uint32_t version = 0;
    if (filer.readUInt32(version) != cad::Status::Ok)
        return filer.status();
    // A newer record is not read: the placeholder status is returned instead. A version 0 record
    // stops here, and the settings, flag and pieces keep their current values.
    if (version > kCurrentVersionNumber)
        return cad::Status::MakeMePlaceholder;
    if (version == 0)
        return filer.status();
    // The list is cleared before reading. Reading stops at the first filer error, and a point that
    // fails to read is left out.
    m_pieces.clear();
    trelmo::fileIn(filer, trelmo::kEveryVersion, settings());
    trelmo::fileIn(filer, trelmo::kEveryVersion, state());
    std::uint32_t count = 0;
    filer.readUInt32(count);
    for (std::uint32_t i = 0; i < count && filer.status() == cad::Status::Ok; ++i) {
        geom::Point3d p;
        if (filer.readPoint3d(p) == cad::Status::Ok)
            m_pieces.push_back(p);
    }
    return filer.status();
}

void KQGPLine::dumpItems(cad::ResBuf*& tail) const {
    Polyline::dumpItems(tail);
    trelmo::listItems(tail, settings());
    trelmo::listItems(tail, state());
    trelmo::listCounted(tail, m_pieces);
}

cad::Status KQGPLine::dxfOutFields(cad::DxfFiler& filer) const {
    if (const cad::Status status = Polyline::dxfOutFields(filer); status != cad::Status::Ok)
        return status;
    // Only the marker and version go to DXF; the settings, rest flag and pieces are not written,
    // and dxfInFields reads none of them.
    filer.writeSubclass(kMarker);
    filer.writeInt(90, kCurrentVersionNumber);
    return cad::Status::Ok;
}

cad::Status KQGPLine::dxfInFields(cad::DxfFiler& filer) {
    const std::size_t start = filer.mark();
    if (const cad::Status status = Polyline::dxfInFields(filer); status != cad::Status::Ok)
        return status;
    const std::size_t end = filer.mark();
    // The polyline's reader took the whole run: look for the marker inside it.
    filer.rewind(start);
    cad::DxfItem item;
    bool found = false;
    // The scan stops at the end of the polyline's run. If no marker is found, the record is
    // accepted as a plain polyline, with the reader placed back at that end.
    while (filer.mark() < end && filer.readItem(item) == cad::DxfStatus::Ok)
        if (item.code == 100 && item.value == kMarker) {
            found = true;
            break;
        }
    if (!found) {
        filer.rewind(end);
        return filer.status() == cad::DxfStatus::Ok ? cad::Status::Ok : cad::Status::FilerError;
    }
    long long version = 0;
    // The marker must be followed at once by group 90 holding an integer. Otherwise the item is
    // pushed back and a filer error is set.
    if (filer.readItem(item) != cad::DxfStatus::Ok || item.code != 90 ||
        !cad::DxfFiler::toInt(item, version)) {
        filer.pushBackItem();
        char message[64];
        std::snprintf(message, sizeof message, "\nError: expected group code %d (version #)", 90);
        filer.setError(cad::DxfStatus::InvalidGroup, message);
        return cad::Status::FilerError;
    }
    if (version > static_cast<long long>(kCurrentVersionNumber))
        return cad::Status::MakeMePlaceholder;
    filer.rewind(end);
    return filer.status() == cad::DxfStatus::Ok ? cad::Status::Ok : cad::Status::FilerError;
}

void KQGPLine::saveAs(cad::WorldDraw*, cad::SaveType) const {}
