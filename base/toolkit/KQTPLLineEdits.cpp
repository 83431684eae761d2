// The polyline and curve edits of KQTPLLine: moving end vertices, opening and closing, offset
// copies, trimming a polyline between two points and breaking a line, an arc or a one-segment
// polyline.

#include "toolkit/KQTPLLine.h"

#include "toolkit/CKQBlk.h"
#include "toolkit/CKQGeo.h"
#include "toolkit/KQT.h"

#include "cad/ObjectPtr.h"
#include "cad/curves/OffsetCurves.h"
#include "cad/entities/Arc.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "geom/Angles.h"
#include "hostapp/session/DocumentManager.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The gap below vertex 0 where an opened polyline now ends.
constexpr double kOpenGap = 0.001;
// Break points this near an end, or angles this near an arc's end angle, count as that end.
constexpr double kBreakTol = 1e-6;

// Gives the new piece the source's layer, thickness and colour index and appends it to model space
// of the working drawing; its id, null when it could not be appended (the piece is then deleted).
template <class T> cad::ObjectId appendPiece(T* piece, const T& source) {
    piece->setLayer(source.layerId());
    piece->setThickness(source.thickness());
    piece->setColorIndex(source.colorIndex());
    return CKQBlk::AddToBlock(piece, 1, "*Model_Space", cad::DocumentManager::instance().workingDatabase());
}

// Which end moves where when a break point lies at an end of the span from s to e; nothing when
// neither point does. The first of the pair is true for the start.
std::optional<std::pair<bool, geom::Point3d>> endCase(const geom::Point3d& s, const geom::Point3d& e,
                                                      const geom::Point3d& p1, const geom::Point3d& p2) {
    if (CKQGeo::Distance(p1, s) < kBreakTol)
        return std::pair{true, p2};
    if (CKQGeo::Distance(p2, s) < kBreakTol)
        return std::pair{true, p1};
    if (CKQGeo::Distance(p1, e) < kBreakTol)
        return std::pair{false, p2};
    if (CKQGeo::Distance(p2, e) < kBreakTol)
        return std::pair{false, p1};
    return std::nullopt;
}

bool sameAngle(double a, double b) {
    return std::fabs(a - b) < kBreakTol;
}

} // namespace

void KQTPLLine::SetLineStartp(cad::ObjectId& id, geom::Point3d& pt) {
    cad::ObjectPtr<cad::Polyline> pl(id, cad::OpenMode::ForWrite);
    if (pl && pl->numVerts() > 0)
        pl->setPointAt(0, {pt.x, pt.y});
}

void KQTPLLine::SetLineEndp(cad::ObjectId& id, geom::Point3d& pt) {
    cad::ObjectPtr<cad::Polyline> pl(id, cad::OpenMode::ForWrite);
    if (pl && pl->numVerts() > 0)
        pl->setPointAt(pl->numVerts() - 1, {pt.x, pt.y});
}

void KQTPLLine::Setclose(cad::ObjectId id, bool close) {
    cad::ObjectPtr<cad::Polyline> pl(id, cad::OpenMode::ForWrite);
    if (!pl || pl->isClosed() == close)
        return;
    if (close) {
        pl->setClosed(true);
        return;
    }
    // Callers rely on the outline keeping its closing segment, ending just below the start.
    geom::Point2d first;
    pl->getPoint2dAt(0, first);
    pl->setClosed(false);
    pl->addVertexAt(pl->numVerts(), {first.x, first.y - kOpenGap}, 0, -1, -1);
}

cad::ObjectId KQTPLLine::Cutoffectpline(cad::ObjectId id, double dist) {
    std::vector<cad::Entity*> offsets;
    {
        cad::ObjectPtr<cad::Entity> curve(id, cad::OpenMode::ForRead);
        if (!curve)
            return {};
        cad::offsetCurves(*curve, dist, offsets);
    }
    if (offsets.empty())
        return {};
    // Only the first offset curve is kept.
    for (std::size_t i = 1; i < offsets.size(); ++i)
        delete offsets[i];
    return KQT::AddToModelSpaceAndClonse(offsets.front(), cad::DocumentManager::instance().workingDatabase());
}

void KQTPLLine::Cutoffectpline(cad::ObjectId id, double dist, cad::ObjectId& plus, cad::ObjectId& minus) {
    plus = Cutoffectpline(id, dist);
    minus = Cutoffectpline(id, -dist);
}

void KQTPLLine::CutFrom2Pt(geom::Point3d p1, geom::Point3d p2, cad::ObjectId& id) {
    cad::ObjectPtr<cad::Polyline> pl(id, cad::OpenMode::ForWrite);
    if (!pl)
        return;
    // The distance along the polyline as it measures itself; -1 off it.
    const auto distAlong = [&pl](const geom::Point3d& pt) {
        double dist = -1;
        return pl->getDistAtPoint(pt, dist) == cad::Status::Ok ? dist : -1;
    };
    double d1 = distAlong(p1);
    double d2 = distAlong(p2);
    if (d1 > d2) {
        std::swap(p1, p2);
        std::swap(d1, d2);
    }
    std::optional<unsigned int> s, e;
    for (unsigned int i = 1; i < pl->numVerts() && !e; ++i) {
        geom::Point2d vertex;
        pl->getPoint2dAt(i, vertex);
        const double dv = distAlong({vertex.x, vertex.y, 0});
        if (!s && dv > d1)
            s = i - 1;
        if (dv > d2)
            e = i;
    }
    if (!s)
        return;
    for (unsigned int k = 0; k < *s; ++k)
        pl->removeVertexAt(0);
    pl->setPointAt(0, {p1.x, p1.y});
    if (e) {
        const unsigned int last = *e - *s;
        while (pl->numVerts() > last + 1)
            pl->removeVertexAt(pl->numVerts() - 1);
        pl->setPointAt(last, {p2.x, p2.y});
    }
}

cad::ObjectId KQTPLLine::BreakLine(cad::ObjectId id, geom::Point3d p1, geom::Point3d p2) {
    if (PtInLine(p1, id) == 0 || PtInLine(p2, id) == 0)
        return {};
    cad::ObjectPtr<cad::Line> line(id, cad::OpenMode::ForWrite);
    if (!line)
        return {};
    const geom::Point3d s = line->startPoint(), e = line->endPoint();
    if (std::fabs(CKQGeo::Distance(s, e) - CKQGeo::Distance(p1, p2)) < kBreakTol)
        return {};
    if (const auto moved = endCase(s, e, p1, p2)) {
        if (moved->first)
            line->setStartPoint(moved->second);
        else
            line->setEndPoint(moved->second);
        return {};
    }
    const bool p1First = CKQGeo::Distance(p1, s) < CKQGeo::Distance(p2, s);
    line->setEndPoint(p1First ? p1 : p2);
    return appendPiece(new cad::Line(p1First ? p2 : p1, e), *line);
}

cad::ObjectId KQTPLLine::BreakPLine(cad::ObjectId id, geom::Point3d p1, geom::Point3d p2) {
    if (PtInLine(p1, id) == 0 || PtInLine(p2, id) == 0)
        return {};
    cad::ObjectPtr<cad::Polyline> pl(id, cad::OpenMode::ForWrite);
    if (!pl || pl->numVerts() < 2)
        return {};
    geom::Point3d s, e;
    pl->getPointAt(0, s);
    pl->getPointAt(1, e);
    if (std::fabs(CKQGeo::Distance(s, e) - CKQGeo::Distance(p1, p2)) < kBreakTol)
        return {};
    if (const auto moved = endCase(s, e, p1, p2)) {
        pl->setPointAt(moved->first ? 0 : 1, {moved->second.x, moved->second.y});
        return {};
    }
    const bool p1First = CKQGeo::Distance(p1, s) < CKQGeo::Distance(p2, s);
    const geom::Point3d cut = p1First ? p1 : p2;
    const geom::Point3d rest = p1First ? p2 : p1;
    pl->setPointAt(1, {cut.x, cut.y});
    double bulge = 0, startWidth = 0, endWidth = 0;
    pl->getBulgeAt(0, bulge);
    pl->getWidthsAt(0, startWidth, endWidth);
    auto* piece = new cad::Polyline;
    piece->addVertexAt(0, {rest.x, rest.y}, bulge, startWidth, endWidth);
    piece->addVertexAt(1, {e.x, e.y}, bulge, startWidth, endWidth);
    return appendPiece(piece, *pl);
}

cad::ObjectId KQTPLLine::BreakArc(cad::ObjectId id, geom::Point3d p1, geom::Point3d p2) {
    if (PtInLine(p1, id) == 0 || PtInLine(p2, id) == 0)
        return {};
    cad::ObjectPtr<cad::Arc> arc(id, cad::OpenMode::ForWrite);
    if (!arc)
        return {};
    const double a1 = CKQGeo::Angle(arc->center(), p1);
    const double a2 = CKQGeo::Angle(arc->center(), p2);
    const double sa = arc->startAngle(), ea = arc->endAngle();
    if ((sameAngle(a1, sa) && sameAngle(a2, ea)) || (sameAngle(a2, sa) && sameAngle(a1, ea)))
        return {};
    if (sameAngle(a1, sa) || sameAngle(a1, ea) || sameAngle(a2, sa) || sameAngle(a2, ea)) {
        if (sameAngle(a1, sa))
            arc->setStartAngle(a2);
        else if (sameAngle(a1, ea))
            arc->setEndAngle(a2);
        else if (sameAngle(a2, sa))
            arc->setStartAngle(a1);
        else
            arc->setEndAngle(a1);
        return {};
    }
    // Order the two angles by their counter-clockwise sweep from the start angle.
    const auto sweep = [sa](double a) { return a >= sa ? a - sa : a + geom::kTwoPi - sa; };
    const double q1 = sweep(a1) <= sweep(a2) ? a1 : a2;
    const double q2 = q1 == a1 ? a2 : a1;
    auto* piece = new cad::Arc(arc->center(), arc->radius(), q2, ea);
    arc->setEndAngle(q1);
    return appendPiece(piece, *arc);
}
