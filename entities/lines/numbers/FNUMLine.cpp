/*
 * Registers the number line class with its family traits and gives it vertex grips, a room pick-up
 * on grip moves, and colour bands. Moving a room point's grip searches for text around the
 * vertex's new place with ever larger crossing windows, and takes the first text's plain content
 * as the room. GetEnts builds two rows of offset polylines, one per segment. Their colour comes
 * from a counter that steps where the zone or the room changes and steps past the colour of the
 * line or of the band beside it.
 */
#include "entities/lines/numbers/FNUMLine.h"

#include "entities/PardelTables.h"
#include "entities/lines/numbers/FLineDoubleClick.h"

#include "toolkit/FSsget.h"
#include "toolkit/VYKMTXT.h"

PARDEL_CLASS_DEFINE(FNUMLine, cad::Polyline)

const pardel::Family FNUMLine::family{.dxfName = kDxfName,
                                      .init = &rxInit,
                                      .uninit = &rxUninit,
                                      .attachDoubleClick = &attachNumberLineDoubleClick,
                                      .detachDoubleClick = &detachNumberLineDoubleClick};

cad::Status FNUMLine::getGripPoints(std::vector<geom::Point3d>& points) const {
    for (unsigned int i = 0; i < numVerts(); ++i) {
        geom::Point3d vertex;
        getPointAt(i, vertex);
        points.push_back(vertex);
    }
    return cad::Status::Ok;
}

cad::Status FNUMLine::moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) {
    // An empty list or an out-of-range first index moves nothing.
    if (indices.empty() || indices.front() < 0 || static_cast<unsigned int>(indices.front()) >= numVerts())
        return cad::Status::Ok;
    FLabelLine::moveGripPointsAt(indices, offset);
    const auto index = static_cast<std::size_t>(indices.front());
    // The vertex has already moved here; lines with fewer records than vertices, points not taken
    // from a room text, and lines not yet in a drawing keep their records unchanged.
    if (index >= m_data.size() || !m_data[index].isroom || !database())
        return cad::Status::Ok;
    geom::Point3d moved;
    getPointAt(static_cast<unsigned int>(index), moved);
    cad::ObjectIdArray texts;
    if (FindEntAtPoint(moved, texts))
        m_data[index].room = VYKMTXT(texts.front()).Getuntext();
    return cad::Status::Ok;
}

bool FNUMLine::FindEntAtPoint(const geom::Point3d& point, cad::ObjectIdArray& ids) const {
    const cad::ResBufPtr filter(cad::buildRbChain({{cad::RTDXF0, std::string("*TEXT")}}));
    // The limit check comes before the found check, so a catch counts at d of 100, 600 and so on
    // up to 4100; after the window searched at 4600, d becomes 5100 and false is returned.
    for (double d = 100;;) {
        const bool found = FindEntAtPoint(point, filter.get(), d, ids);
        d += 500;
        if (d > 5000)
            return false;
        if (found)
            return true;
    }
}

bool FNUMLine::FindEntAtPoint(const geom::Point3d& point, const cad::ResBuf* filter, double d,
                              cad::ObjectIdArray& ids) const {
    // The half-size grows with d: d 100 gives a 0.2 by 0.2 window, d 4100 one of 8.2 by 8.2, and
    // both corners lie at the point's z.
    const double r = d * 0.001;
    FSsget select;
    return select.GetSSTwoPoint({point.x - r, point.y - r, point.z}, {point.x + r, point.y + r, point.z},
                                filter, ids);
}

namespace {

// One row of bands: for segment k - 1 .. k, the colour counter steps past the colour it must not
// take (`avoided(k)`) and steps on where the two records differ (`differ`).
template <class Differ, class Avoided>
void bandRow(const FNUMLine& line, double distance, Differ differ, Avoided avoided,
             std::vector<cad::Polyline*>& bands) {
    const double width = line.getWeight();
    // Counter trace: c 1 meeting a differing pair becomes 2 and then 2 % 5 + 1 = 3; c 5 meeting
    // one becomes 6 and then 6 % 5 + 1 = 2.
    int c = 1;
    for (unsigned int k = 1; k < line.numVerts(); ++k) {
        const int avoid = avoided(k);
        if (avoid == c)
            ++c;
        // Only pairs that both have a record can count as a change, so segments past the records
        // keep the current colour.
        if (k < line.m_data.size() && differ(line.m_data[k - 1], line.m_data[k])) {
            ++c;
            if (c == avoid)
                ++c;
            c = c % 5 + 1;
        }
        geom::Point2d from;
        geom::Point2d to;
        line.getPoint2dAt(k - 1, from);
        line.getPoint2dAt(k, to);
        // A zero-length segment is stretched by 1e-7 so the two-vertex polyline has a length to
        // offset.
        if (from == to)
            to.x += 1e-7;
        cad::Polyline segment;
        segment.addVertexAt(0, from);
        segment.addVertexAt(1, to);
        std::vector<cad::Entity*> curves;
        segment.getOffsetCurves(distance, curves);
        for (std::size_t i = 0; i < curves.size(); ++i) {
            // Only the first offset curve is kept, and only when it is a polyline; every other
            // curve is deleted here, so the caller receives only bands it must free.
            auto* band = i == 0 ? cad::rxCast<cad::Polyline>(curves[i]) : nullptr;
            if (!band) {
                delete curves[i];
                continue;
            }
            for (unsigned int v = 0; v < band->numVerts(); ++v)
                band->setWidthsAt(v, width, width);
            band->setColorIndex(c);
            bands.push_back(band);
        }
    }
}

} // namespace

void FNUMLine::GetEnts(std::vector<cad::Polyline*>& bands) const {
    const double width = getWeight();
    const std::size_t first = bands.size();
    // First row: offset by the weight, or 0.1 when the weight is 0; it steps on a zone change and
    // steps past the line's own colour.
    bandRow(
        *this, width == 0 ? 0.1 : width,
        [](const FNUMdata& a, const FNUMdata& b) { return a.zone != b.zone; },
        [this](unsigned int) { return colorIndex(); }, bands);
    // Copied now, because the second row appends to the same vector and its avoided colours must
    // come only from this row.
    const std::vector<cad::Polyline*> firstRow(bands.begin() + static_cast<std::ptrdiff_t>(first),
                                               bands.end());
    // Second row: offset twice the weight, yet 0.1 like the first when the weight is 0; it steps
    // on a room change.
    bandRow(
        *this, width == 0 ? 0.1 : 2 * width,
        [](const FNUMdata& a, const FNUMdata& b) { return a.room != b.room; },
        [this, &firstRow](unsigned int k) {
            // Segment k of the second row avoids the colour of first-row band k - 1; when the
            // first row has fewer bands, the line's own colour is avoided instead.
            return k - 1 < firstRow.size() ? firstRow[k - 1]->colorIndex() : colorIndex();
        },
        bands);
}
