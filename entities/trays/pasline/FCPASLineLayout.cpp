// The broadcast line's layout (devices, symbols, pieces, labels), its drawing, listing, grips and
// snaps.

#include "entities/trays/pasline/FCPASLine.h"

#include "entities/NumberTexts.h"

#include "toolkit/CKQBlk.h"
#include "toolkit/KQT.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/graphics/DrawnExtents.h"
#include "cad/graphics/WorldDraw.h"
#include "geom/Matrix3d.h"
#include "shared/CommandLine.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace {

// Drops z, so a stored vertex or break point lies at z 0 whatever elevation the polyline reports.
geom::Point3d flat(const geom::Point3d& p) {
    return {p.x, p.y, 0};
}

// Counts a negative count as none.
int middleCount(std::int16_t count) {
    return std::max<int>(0, count);
}

} // namespace

// A fresh Path is built on each call, so the length follows the polyline's current vertices rather
// than the m_pts copy.
double FCPASLine::lineLength() const {
    return Path(*this).length();
}

// Records the curve distance of each polyline vertex in order; length() and segmentOf read these
// distances.
FCPASLine::Path::Path(const FCPASLine& line) : m_curve(line.geometry()) {
    for (unsigned int i = 0; i < line.numVerts(); ++i) {
        geom::Point3d v;
        line.getPointAt(i, v);
        m_vertexDists.push_back(distAt(v));
    }
}

// A point the curve cannot place reads as 0, the same distance as the line's start.
double FCPASLine::Path::distAt(const geom::Point3d& point) const {
    return m_curve.distAtPoint(point).value_or(0);
}

void FCPASLine::Path::pointAt(double dist, geom::Point3d& point) const {
    if (const auto found = m_curve.pointAtDist(dist))
        point = *found;
}

geom::Point3d FCPASLine::Path::closestTo(const geom::Point3d& point) const {
    return m_curve.closestPointTo(point, false);
}

// The length is the distance of the final vertex.
double FCPASLine::Path::length() const {
    return m_vertexDists.empty() ? 0 : m_vertexDists.back();
}

// Example with vertex distances 0, 1000, 2500: dist 1200 first meets 2500 at index 2, giving
// segment 1; dist 1000 meets index 1, giving segment 0; dist 3000 meets none and falls back to 0.
int FCPASLine::Path::segmentOf(double dist) const {
    if (dist == 0)
        return 0;
    for (std::size_t i = 0; i < m_vertexDists.size(); ++i)
        if (m_vertexDists[i] >= dist)
            return std::max<int>(0, static_cast<int>(i) - 1);
    return 0;
}

// Example: block extents with x from -100 to 300 and scale 1 give a centre x of 100 and a
// halfWidth of 200. The centre stays in block units, while the half sizes are multiplied by scale.
FCPASLine::Symbol FCPASLine::symbolOf(cad::ObjectId block) const {
    Symbol symbol;
    cad::ObjectPtr<cad::BlockTableRecord> record(block, cad::OpenMode::ForRead);
    if (!record)
        return symbol;
    // The record is opened only to check that the block exists, and it is closed before the
    // block's entities are gathered by id.
    record.close();
    geom::Extents3d extents;
    KQT::GetEntExtents(CKQBlk::GetAllEnt(block), extents);
    if (!extents.isValid())
        return symbol;
    symbol.drawable = true;
    symbol.centre = {(extents.minPoint.x + extents.maxPoint.x) / 2,
                     (extents.minPoint.y + extents.maxPoint.y) / 2,
                     (extents.minPoint.z + extents.maxPoint.z) / 2};
    symbol.halfWidth = (extents.maxPoint.x - extents.minPoint.x) * scale * 0.5;
    symbol.halfHeight = (extents.maxPoint.y - extents.minPoint.y) * scale * 0.5;
    return symbol;
}

// Every other device uses the speaker symbol, including an end whose mode is 1. With a single
// device, both checks look at index 0.
bool FCPASLine::isBox(std::size_t device) const {
    return (device == 0 && SMODE == 2) || (device + 1 == m_devices.size() && EMODE == 2);
}

// When the vertex count is unchanged, the copies are refreshed in place. When it has grown or
// dropped to zero, both lists are left as they are. When it has shrunk, the devices that no longer
// lie on the remaining span are dropped.
void FCPASLine::updatepts() const {
    const unsigned int n = numVerts();
    if (n == m_pts.size()) {
        for (unsigned int i = 0; i < n; ++i) {
            geom::Point3d p;
            getPointAt(i, p);
            m_pts[i] = flat(p);
        }
        return;
    }
    if (n > m_pts.size() || n == 0)
        return;
    // Vertices were removed: keep the devices on what is left of the old line.
    cad::Polyline old;
    for (const geom::Point3d& p : m_pts)
        old.addVertexAt(old.numVerts(), geom::Point2d{p.x, p.y});
    geom::Point3d start, end;
    getPointAt(0, start);
    getPointAt(n - 1, end);
    double d0 = 0, d1 = 0;
    // d0 is measured only when the old last point still equals the new end, that is, when vertices
    // went from the front; otherwise d0 stays 0. Example: old vertices (0,0), (1000,0), (2000,0)
    // cut to the first two give d0 = 0 and d1 = 1000, so a device at 1500 is dropped.
    if (flat(m_pts.back()).isEqualTo(flat(end)))
        old.getDistAtPoint(flat(start), d0);
    old.getDistAtPoint(flat(end), d1);
    cad::Point3dArray kept;
    int droppedMiddle = 0;
    for (std::size_t i = 0; i < m_devices.size(); ++i) {
        double d = 0;
        old.getDistAtPoint(m_devices[i], d);
        if (d >= d0 && d <= d1) {
            kept.push_back(m_devices[i]);
            continue;
        }
        // Only middle devices are counted by count; the start and end devices are not.
        const bool startDevice = i == 0 && SMODE >= 1;
        const bool endDevice = i + 1 == m_devices.size() && EMODE >= 1;
        if (!startDevice && !endDevice)
            ++droppedMiddle;
    }
    m_devices = kept;
    // Example: a count of 5 with two middle devices dropped becomes 3; the count never goes below
    // 0.
    count = static_cast<std::int16_t>(std::max(0, middleCount(count) - droppedMiddle));
    m_pts.clear();
    for (unsigned int i = 0; i < n; ++i) {
        geom::Point3d p;
        getPointAt(i, p);
        m_pts.push_back(flat(p));
    }
}

// The order matters. updatepts first makes m_pts match the polyline, then the devices are placed
// and optionally pulled onto vertices, and the symbols and pieces both read those final positions.
// The device list is changed as a side effect, even though the method is const.
void FCPASLine::GetEnts(std::vector<cad::BlockReference*>& symbols, std::vector<cad::Polyline*>& pieces,
                        std::vector<cad::Text*>& texts) const {
    updatepts();
    if (m_pts.empty())
        return;
    // The line measured once: every distance below is taken along it.
    const Path path(*this);
    placeDevices(path);
    std::vector<double> vertexDists; // of the vertex list's points
    for (const geom::Point3d& v : m_pts)
        vertexDists.push_back(path.distAt(v));
    if (IFMOVWBLK)
        moveDevicesOntoVertices(path, vertexDists);
    const SymbolSizes sizes{symbolOf(m_speaker), symbolOf(m_box)};
    addSymbols(path, sizes, symbols);
    // The speaker's half width becomes the label height and the amount added to each label's
    // length.
    addPieces(breakPoints(path, sizes), path, vertexDists, sizes.speaker.halfWidth, pieces, texts);
}

// While automatic, the devices are rebuilt on every layout: the first vertex when SMODE ≥ 1, then
// count evenly spaced middle points, then the last vertex when EMODE ≥ 1. Example: L 6000 with
// count 5 puts middles at 1000, 2000, 3000, 4000 and 5000. Manual devices are kept and only
// snapped and sorted.
void FCPASLine::placeDevices(const Path& path) const {
    if (m_auto) {
        const double L = path.length();
        m_devices.clear();
        if (SMODE >= 1)
            m_devices.push_back(m_pts.front());
        const int middle = middleCount(count);
        for (int k = 1; k <= middle; ++k) {
            geom::Point3d p;
            path.pointAt(k * L / (middle + 1), p);
            m_devices.push_back(flat(p));
        }
        if (EMODE >= 1)
            m_devices.push_back(m_pts.back());
    }
    // Snapping to the closest curve point brings any device that has drifted off the line back
    // onto it before it is measured.
    for (geom::Point3d& device : m_devices)
        device = path.closestTo(device);
    // In order along the line, each device's distance measured once: a line of thousands of
    // speakers must not measure a distance per pair of them.
    std::vector<std::pair<double, geom::Point3d>> along;
    along.reserve(m_devices.size());
    for (const geom::Point3d& device : m_devices)
        along.emplace_back(path.distAt(device), device);
    // The sort is stable, so devices at equal distances keep their relative order. Order matters
    // because isBox chooses the box symbol by index.
    std::stable_sort(along.begin(), along.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < along.size(); ++i)
        m_devices[i] = along[i].second;
}

// Example with MOVEDIS 600 and vertex distances 0, 1000, 2500: a device at 2100 is in segment 1;
// 1100 > 600 but 400 ≤ 600, so it moves to vertex 2. A device at 1300 moves to vertex 1. When both
// ends are within reach, the later end-vertex check wins. The devices are not sorted again
// afterwards.
void FCPASLine::moveDevicesOntoVertices(const Path& path, const std::vector<double>& vertexDists) const {
    const auto vertexDist = [&](int u) { return vertexDists[static_cast<std::size_t>(u)]; };
    const int lastIndex = static_cast<int>(m_pts.size()) - 1;
    for (geom::Point3d& device : m_devices) {
        const double d = path.distAt(device);
        const int u = path.segmentOf(d);
        // Only a single-vertex list reaches this branch, because segmentOf never returns past the
        // second-to-last vertex; u + 1 is therefore read only when it exists.
        if (u >= lastIndex) {
            if (vertexDist(u) - d <= MOVEDIS)
                device = m_pts[static_cast<std::size_t>(u)];
            continue;
        }
        if (d - vertexDist(u) <= MOVEDIS)
            device = m_pts[static_cast<std::size_t>(u)];
        if (vertexDist(u + 1) - d <= MOVEDIS)
            device = m_pts[static_cast<std::size_t>(u + 1)];
    }
}

void FCPASLine::addSymbols(const Path& path, const SymbolSizes& sizes,
                           std::vector<cad::BlockReference*>& symbols) const {
    const int lastIndex = static_cast<int>(m_pts.size()) - 1;
    for (std::size_t i = 0; i < m_devices.size(); ++i) {
        const Symbol& symbol = isBox(i) ? sizes.box : sizes.speaker;
        if (!symbol.drawable)
            continue;
        const geom::Point3d& device = m_devices[i];
        // The clamp keeps u on an existing segment; with one vertex, max gives 0 and the angle
        // stays 0.
        const int u = std::min(path.segmentOf(path.distAt(device)), std::max(0, lastIndex - 1));
        double a = 0;
        if (lastIndex >= 1)
            a = std::atan2(m_pts[static_cast<std::size_t>(u + 1)].y - m_pts[static_cast<std::size_t>(u)].y,
                           m_pts[static_cast<std::size_t>(u + 1)].x - m_pts[static_cast<std::size_t>(u)].x);
        // The segment's angle is folded into [0, π/2). Example: a segment at -135° becomes 225°,
        // then loses quarter turns to 135° and then 45°.
        if (a < 0)
            a += 2 * std::numbers::pi;
        while (std::fabs(a) >= std::numbers::pi / 2)
            a -= std::numbers::pi / 2;
        // The block's centre is scaled and turned with the reference, then taken off the insertion
        // point so that the symbol's centre lands on the device. Example: centre (100,0), scale 1
        // and a = 0 insert at device.x − 100.
        const double ox = symbol.centre.x * scale, oy = symbol.centre.y * scale;
        const double rx = ox * std::cos(a) - oy * std::sin(a), ry = ox * std::sin(a) + oy * std::cos(a);
        auto* ref =
            new cad::BlockReference({device.x - rx, device.y - ry, device.z}, isBox(i) ? m_box : m_speaker);
        if (scale != 0)
            ref->setScaleFactors({scale, scale, scale});
        ref->setRotation(a);
        ref->setPropertiesFrom(*this);
        symbols.push_back(ref);
    }
}

// The breaks pair up from the start: (first, before device 0), (after device 0, before device 1) …
// (after last device, last). Before and after points are clamped to the ends. Example: halfWidth
// 150 with a device at 1000 gives 850 and 1150; a start device at 0 gives the pair (first, first).
cad::Point3dArray FCPASLine::breakPoints(const Path& path, const SymbolSizes& sizes) const {
    const double L = path.length();
    const geom::Point3d first = m_pts.front();
    const geom::Point3d last = m_pts.back();
    cad::Point3dArray breaks{first};
    for (std::size_t i = 0; i < m_devices.size(); ++i) {
        const double h = (isBox(i) ? sizes.box : sizes.speaker).halfWidth;
        const double d = path.distAt(m_devices[i]);
        geom::Point3d p;
        if (d - h < 0)
            p = first;
        else
            path.pointAt(d - h, p);
        breaks.push_back(flat(p));
        if (d + h >= L)
            p = last;
        else
            path.pointAt(d + h, p);
        breaks.push_back(flat(p));
    }
    breaks.push_back(last);
    return breaks;
}

void FCPASLine::addPieces(const cad::Point3dArray& breaks, const Path& path,
                          const std::vector<double>& vertexDists, double labelWidth,
                          std::vector<cad::Polyline*>& pieces, std::vector<cad::Text*>& texts) const {
    // The break list always holds two points plus two per device, so every point falls in exactly
    // one pair.
    const std::size_t pieceCount = breaks.size() / 2;
    for (std::size_t k = 0; k < pieceCount; ++k) {
        const geom::Point3d& a = breaks[2 * k];
        const geom::Point3d& b = breaks[2 * k + 1];
        const double da = path.distAt(a), db = path.distAt(b);
        auto* piece = new cad::Polyline;
        piece->setPropertiesFrom(*this);
        piece->addVertexAt(0, geom::Point2d{a.x, a.y}, 0, LINEWEIGHT, LINEWEIGHT);
        // Vertices strictly between the pair's distances keep the piece following the line's
        // bends.
        for (std::size_t v = 1; v < m_pts.size(); ++v) {
            const double dv = vertexDists[v];
            if (dv > da && dv < db)
                piece->addVertexAt(piece->numVerts(), geom::Point2d{m_pts[v].x, m_pts[v].y}, 0, LINEWEIGHT,
                                   LINEWEIGHT);
        }
        piece->addVertexAt(piece->numVerts(), geom::Point2d{b.x, b.y}, 0, LINEWEIGHT, LINEWEIGHT);
        pieces.push_back(piece);
        // A zero-length piece, such as one next to a device on an end vertex, gets no label.
        if (IFSHOWLEN && !a.isEqualTo(b)) {
            // A piece touching an end device takes one symbol half width instead of two. Example:
            // w 150 makes a 700 mm middle piece read 1.0m, and an 850 mm end piece also reads
            // 1.0m.
            const bool endPiece = (SMODE >= 1 && k == 0) || (EMODE >= 1 && k + 1 == pieceCount);
            texts.push_back(GetDimText(*piece, labelWidth, endPiece));
        }
    }
}

// The drawn length is measured, the symbol widths are added, and the sum is converted from
// millimetres to metres with one decimal. The label sits at the piece's halfway point, centred and
// level. When w is 0, as when the speaker block does not draw, the default text height is used.
cad::Text* FCPASLine::GetDimText(const cad::Polyline& piece, double w, bool endPiece) const {
    double length = 0;
    piece.getLength(length);
    const double value = length + w + (endPiece ? 0 : w);
    geom::Point3d middle;
    piece.getPointAtDist(length / 2, middle);
    auto* text =
        new cad::Text(middle, DoubleToStr(value * 0.001, 1) + "m", w > 0 ? w : cad::Text::kDefaultHeight);
    text->setPropertiesFrom(*this);
    text->setVerticalMode(cad::TextVertMode::Base);
    text->setHorizontalMode(cad::TextHorzMode::Middle);
    text->setAlignmentPoint(middle);
    text->setRotation(0);
    return text;
}

// A line that is not yet in a database draws as a plain polyline. Otherwise the symbol sizes are
// read from the blocks on every draw and handed to m_drawn, together with whether the object is
// open for write, with GetEnts as the builder.
bool FCPASLine::worldDraw(cad::WorldDraw* context) const {
    if (objectId().isNull())
        return Polyline::worldDraw(context);
    const SymbolSizes sizes{symbolOf(m_speaker), symbolOf(m_box)};
    const auto pieces =
        m_drawn.get(sizes, !isWriteEnabled(),
                    [this](auto& symbols, auto& lines, auto& texts) { GetEnts(symbols, lines, texts); });
    for (const auto& symbol : pieces->blocks)
        symbol->worldDraw(context);
    for (const auto& piece : pieces->polylines)
        piece->worldDraw(context);
    for (const auto& text : pieces->texts)
        text->worldDraw(context);
    return true;
}

void FCPASLine::subClose() {
    Polyline::subClose();
    m_drawn.forget();
}

cad::Status FCPASLine::getGeomExtents(geom::Extents3d& extents) const {
    return cad::drawnExtents(*this, extents);
}

void FCPASLine::saveAs(cad::WorldDraw*, cad::SaveType) const {}

// Speakers are the middle count plus each end in mode 1, and boxes are each end in mode 2.
// Example: count 5, SMODE 1 and EMODE 2 give 6 and 1. The average spacing L/(middle+1) matches the
// even automatic placement, and values are rounded half up to whole millimetres.
void FCPASLine::list() const {
    Entity::list();
    const double L = lineLength();
    const int middle = middleCount(count);
    const auto rounded = [](double v) { return static_cast<int>(v + 0.5); };
    shared::CommandLine& out = shared::CommandLine::instance();
    out.print(FormatString("\n喇叭数量\t%d\t个", middle + (SMODE == 1) + (EMODE == 1)));
    out.print(FormatString("\n接线盒数量\t%d\t个", (SMODE == 2) + (EMODE == 2)));
    out.print(FormatString("\n喇叭线长度\t%d\tmm", rounded(L)));
    out.print(FormatString("\n喇叭平均距离\t%d\tmm", rounded(L / (middle + 1))));
    out.print(FormatString("\n广播线\t%s\tmm", LTYPE.c_str()));
    out.print(FormatString("\n广播管\t%s\tmm", GTYPE.c_str()));
}

// Grip order: for n vertices, indices 0 to 2n−2 alternate vertex and midpoint, and device corners
// follow from 2n−1, four per device. Example: 3 vertices use 0 to 4, and device 0 takes 5 to 8.
// moveGripPointsAt decodes this same layout.
cad::Status FCPASLine::getGripPoints(std::vector<geom::Point3d>& points) const {
    for (std::size_t i = 0; i < m_pts.size(); ++i) {
        if (i > 0)
            points.push_back({(m_pts[i - 1].x + m_pts[i].x) / 2, (m_pts[i - 1].y + m_pts[i].y) / 2, 0});
        points.push_back(m_pts[i]);
    }
    const Symbol speaker = symbolOf(m_speaker);
    const Symbol box = symbolOf(m_box);
    for (std::size_t i = 0; i < m_devices.size(); ++i) {
        const Symbol& s = isBox(i) ? box : speaker;
        const geom::Point3d& d = m_devices[i];
        points.push_back({d.x - s.halfWidth, d.y - s.halfHeight, 0});
        points.push_back({d.x + s.halfWidth, d.y - s.halfHeight, 0});
        points.push_back({d.x + s.halfWidth, d.y + s.halfHeight, 0});
        points.push_back({d.x - s.halfWidth, d.y + s.halfHeight, 0});
    }
    return cad::Status::Ok;
}

// Only the first index is acted on. Vertex moves drop the offset's z.
cad::Status FCPASLine::moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) {
    if (const cad::Status status = checkWritable(); status != cad::Status::Ok)
        return status;
    if (indices.empty() || m_pts.empty())
        return cad::Status::Ok;
    const int g = indices.front();
    // b is the index of the first device corner.
    const int b = 2 * static_cast<int>(m_pts.size()) - 1;
    const geom::Vector3d move{offset.x, offset.y, 0};
    // Example: with 3 vertices b is 5, so grip 9 gives (9−5)/4 = 1, device 1. A device on the
    // first or last vertex carries that vertex with it. The device is then put at the updated
    // polyline's closest point to its old position plus the offset, and automatic layout is
    // switched off so that placeDevices keeps it.
    if (g >= b) {
        const std::size_t device = static_cast<std::size_t>((g - b) / 4);
        if (device >= m_devices.size())
            return cad::Status::Ok;
        geom::Point3d& d = m_devices[device];
        if (d.isEqualTo(m_pts.front()))
            m_pts.front() += move;
        else if (d.isEqualTo(m_pts.back()))
            m_pts.back() += move;
        setVerticesFromList();
        geom::Point3d moved;
        getClosestPointTo(d + offset, moved, true);
        d = moved;
        m_auto = false;
        return cad::Status::Ok;
    }
    if (g < 0)
        return cad::Status::Ok;
    // A vertex grip moves one vertex; a midpoint grip moves both ends of its segment, shifting the
    // segment in parallel.
    if (g % 2 == 0) {
        m_pts[static_cast<std::size_t>(g / 2)] += move;
    } else {
        m_pts[static_cast<std::size_t>((g - 1) / 2)] += move;
        m_pts[static_cast<std::size_t>((g + 1) / 2)] += move;
    }
    // Writing the polyline from m_pts keeps the counts equal, so the next updatepts simply
    // re-reads the vertices.
    setVerticesFromList();
    return cad::Status::Ok;
}

// Snaps come from the vertex list only, not from the symbols or pieces. The perpendicular foot t
// is not clamped, so it may lie beyond its segment, and zero-length segments are skipped.
cad::Status FCPASLine::getOsnapPoints(cad::OsnapMode mode, int, const geom::Point3d& pickPoint,
                                      const geom::Point3d& lastPoint, const geom::Matrix3d&,
                                      std::vector<geom::Point3d>& snapPoints, std::vector<int>&) const {
    switch (mode) {
    case cad::OsnapMode::End:
        snapPoints.insert(snapPoints.end(), m_pts.begin(), m_pts.end());
        break;
    case cad::OsnapMode::Middle:
        for (std::size_t i = 1; i < m_pts.size(); ++i)
            snapPoints.push_back({(m_pts[i - 1].x + m_pts[i].x) / 2, (m_pts[i - 1].y + m_pts[i].y) / 2,
                                  (m_pts[i - 1].z + m_pts[i].z) / 2});
        break;
    case cad::OsnapMode::Perpendicular:
        for (std::size_t i = 1; i < m_pts.size(); ++i) {
            const geom::Vector3d d = m_pts[i] - m_pts[i - 1];
            const double len2 = d.x * d.x + d.y * d.y + d.z * d.z;
            if (len2 == 0)
                continue;
            const geom::Vector3d w = lastPoint - m_pts[i - 1];
            const double t = (w.x * d.x + w.y * d.y + w.z * d.z) / len2;
            snapPoints.push_back(
                {m_pts[i - 1].x + t * d.x, m_pts[i - 1].y + t * d.y, m_pts[i - 1].z + t * d.z});
        }
        break;
    case cad::OsnapMode::Near: {
        cad::Polyline through;
        for (const geom::Point3d& p : m_pts)
            through.addVertexAt(through.numVerts(), geom::Point2d{p.x, p.y});
        geom::Point3d closest;
        if (through.numVerts() > 0 && through.getClosestPointTo(pickPoint, closest) == cad::Status::Ok)
            snapPoints.push_back(closest);
        break;
    }
    default:
        break;
    }
    return cad::Status::Ok;
}
