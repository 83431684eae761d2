#include "entities/trays/cabletray/QJLineData.h"

#include "entities/trays/cabletray/FCQJLine.h"
#include "entities/trays/cabletray/TrayPathPicking.h"

#include "entities/AppendToModelSpace.h"
#include "entities/FamilySettings.h"

#include "toolkit/CXData.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQT.h"
#include "toolkit/KQTCurve.h"
#include "toolkit/KQTPLLine.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "os/NumberText.h"

#include <algorithm>

namespace {

// Opens the tray for write, applies the change and has it redrawn.
template <class Change> void changeTray(cad::ObjectId id, Change change) {
    cad::ObjectPtr<FCQJLine> tray(id, cad::OpenMode::ForWrite);
    if (!tray)
        return;
    change(*tray);
    tray->redrawent();
}

// The segment of the tray under the point (snapped onto it); -1 when there is none.
int segmentAt(cad::ObjectId id, geom::Point3d point) {
    int vertex = -1, segment = -1;
    KQTPLLine::getPtnumPos(id, point, vertex, segment);
    return segment;
}

// A route point this close to a tray's vertex is taken as that vertex: the tray networks join trays
// whose vertices lie this close, and a stretch this short would be none.
constexpr double kSameVertex = 0.001;

// The point of the segment from a to b (not extended) nearest to p.
geom::Point3d nearestOnSegment(const geom::Point3d& p, const geom::Point3d& a, const geom::Point3d& b) {
    const geom::Vector3d along = b - a;
    const double squared = along.lengthSqrd();
    const double t = squared == 0 ? 0 : std::clamp((p - a).dotProduct(along) / squared, 0.0, 1.0);
    return a + along * t;
}

// Where a tray comes nearest to a point: at one of its vertices (within kSameVertex), with that
// vertex's code (start, end or inner vertex), or inside a stretch (kTrayOnTray).
struct Meeting {
    int code = kTrayOnTray;
    geom::Point3d vertex;
};

Meeting meetingOf(cad::ObjectId id, const geom::Point3d& point) {
    cad::ObjectPtr<FCQJLine> tray(id, cad::OpenMode::ForRead);
    const cad::Point3dArray P = tray ? tray->getlinepts() : cad::Point3dArray();
    if (P.size() < 2)
        return {};
    geom::Point3d nearest = P.front();
    for (std::size_t j = 0; j + 1 < P.size(); ++j) {
        const geom::Point3d foot = nearestOnSegment(point, P[j], P[j + 1]);
        if (point.distanceTo(foot) < point.distanceTo(nearest))
            nearest = foot;
    }
    for (std::size_t k = 0; k < P.size(); ++k) {
        if (nearest.distanceTo(P[k]) > kSameVertex)
            continue;
        const int code = k == 0 ? kTrayStart : k + 1 == P.size() ? kTrayEnd : kTrayVertex;
        return {code, P[k]};
    }
    return {};
}

// Route points found near a tray but on none of its vertices are inserted into its nearest stretch.
// Where the tray comes nearest at a vertex instead (the point lies past its end or outside a corner),
// that would make the tray double back on itself, so the route meets the tray at the vertex: a point
// within kSameVertex of it becomes the vertex; a route starting or ending farther off runs on from
// the vertex through its point (continuing the tray at its end); a corner of the route farther off
// is reached by the tray running on from its end, and a tray nearest at an inner vertex is left.
void meetTraysAtVertices(cad::Point3dArray& P, std::vector<int>& codes, cad::ObjectIdArray& ids) {
    const std::size_t n = P.size();
    // The corners first, the ends last: a meeting at an end adds a route point.
    std::vector<std::size_t> order;
    for (std::size_t i = 1; i + 1 < n; ++i)
        order.push_back(i);
    order.push_back(n - 1);
    order.push_back(0);
    for (const std::size_t i : order) {
        if (codes[i] != kTrayOnTray)
            continue;
        const Meeting meeting = meetingOf(ids[i], P[i]);
        if (meeting.code == kTrayOnTray)
            continue;
        if (P[i].distanceTo(meeting.vertex) <= kSameVertex) {
            P[i] = meeting.vertex;
            codes[i] = meeting.code;
            continue;
        }
        const cad::ObjectId tray = ids[i];
        codes[i] = kTrayNone;
        if (i == n - 1) {
            P.push_back(meeting.vertex);
            codes.push_back(meeting.code);
            ids.push_back(tray);
        } else if (i == 0) {
            P.insert(P.begin(), meeting.vertex);
            codes.insert(codes.begin(), meeting.code);
            ids.insert(ids.begin(), tray);
        } else if (meeting.code != kTrayVertex) {
            changeTray(tray, [&](FCQJLine& line) { line.addpt(P[i], meeting.code); });
        }
    }
}

} // namespace

cad::ObjectId QJLineData::appendTray(FCQJLine* tray) {
    cad::ObjectId id;
    if (AppendToModelSpace(tray, id) != cad::Status::Ok || id.isNull()) {
        if (!tray->database())
            delete tray;
        return {};
    }
    m_id = id;
    CXData::SetXData(id, kTrayXData, true);
    return id;
}

void QJLineData::draw() {
    cad::Point3dArray P;
    std::vector<int> codes;
    cad::ObjectIdArray ids;
    if (!PickTrayPath(P, codes, ids))
        return;
    meetTraysAtVertices(P, codes, ids);
    const std::size_t n = P.size();
    for (std::size_t i = 1; i + 1 < n; ++i)
        if (codes[i] == kTrayOnTray)
            changeTray(ids[i], [&](FCQJLine& tray) { tray.addpt(P[i], 2); });
    cad::ObjectId result;
    const int c0 = codes.front();
    if (c0 == kTrayStart || c0 == kTrayEnd) {
        changeTray(ids.front(), [&](FCQJLine& tray) { tray.addpt(P, c0); });
        result = ids.front();
    } else {
        if (c0 == kTrayOnTray)
            changeTray(ids.front(), [&](FCQJLine& tray) { tray.addpt(P.front(), 2); });
        const int cn = codes.back();
        if (cn == kTrayStart || cn == kTrayEnd) {
            cad::Point3dArray reversed(P.rbegin(), P.rend());
            changeTray(ids.back(), [&](FCQJLine& tray) { tray.addpt(reversed, cn); });
            result = ids.back();
        } else {
            if (cn == kTrayOnTray)
                changeTray(ids.back(), [&](FCQJLine& tray) { tray.addpt(P.back(), 2); });
            result = appendTray(new FCQJLine(P));
        }
    }
    m_id = result;
    if (result.isNull())
        return;
    KQLayer::SetEntLayer(result, m_layer);
    changemyswline(result);
}

void QJLineData::changemyswline(cad::ObjectId id) {
    cad::ObjectPtr<FCQJLine> tray(id, cad::OpenMode::ForWrite);
    if (!tray)
        return;
    const double w = os::parseDouble(ReadSetting("100", "LINEWEIGHT", kQJLineSection));
    // Each insertion adds a vertex that later scans see as a segment end, so the scans end; the
    // bound only guards against a route that keeps producing new feet.
    for (int pass = 0; pass < 10000; ++pass) {
        const cad::Point3dArray P = tray->getlinepts();
        bool inserted = false;
        for (std::size_t v = 0; v < P.size() && !inserted; ++v) {
            for (std::size_t j = 0; j + 1 < P.size() && !inserted; ++j) {
                const geom::Point3d C = nearestOnSegment(P[v], P[j], P[j + 1]);
                if (P[v].distanceTo(C) <= w * 0.5 && !C.isEqualTo(P[j]) && !C.isEqualTo(P[j + 1]))
                    inserted = tray->addptfrompranm(C, static_cast<int>(j));
            }
        }
        if (!inserted)
            break;
    }
}

void QJLineData::pline2qj() {
    FSsget ss;
    cad::ObjectIdArray ids;
    if (!ss.Getss("\n选择线", "LWPOLYLINE,LINE", "", ids))
        return;
    for (const cad::ObjectId id : ids) {
        FCQJLine* tray = nullptr;
        {
            cad::ObjectPtr<cad::Entity> source(id, cad::OpenMode::ForRead);
            if (!source)
                continue;
            if (const auto* polyline = cad::rxCast<cad::Polyline>(source.get())) {
                tray = new FCQJLine(*polyline);
            } else if (cad::rxCast<cad::Line>(source.get())) {
                geom::Point3d start, end;
                KQTCurve::GetLineStartEnd(id, start, end);
                tray = new FCQJLine(cad::Point3dArray{start, end});
            } else {
                continue;
            }
            tray->setLayer(source->layerId());
        }
        const cad::ObjectId made = appendTray(tray);
        if (made.isNull())
            continue;
        if (!m_layer.empty())
            KQLayer::SetEntLayer(made, m_layer);
        KQT::DelObj(id);
    }
}

void QJLineData::qj2qj() {
    FSsget ss;
    cad::ObjectId source;
    geom::Point3d picked;
    FCQJLineCfg pattern;
    if (ss.GetOneEnt("\n请选择要原对象:", FCQJLine::kDxfName, "", source, picked, false)) {
        const int k = segmentAt(source, picked);
        cad::ObjectPtr<FCQJLine> tray(source, cad::OpenMode::ForRead);
        if (!tray)
            return;
        if (k >= 0 && static_cast<std::size_t>(k) < tray->segments.size())
            pattern = tray->segments[static_cast<std::size_t>(k)];
    }
    cad::ObjectId target;
    while (ss.GetOneEnt("\n请选择要目标对象:", FCQJLine::kDxfName, "", target, picked, false)) {
        const int k = segmentAt(target, picked);
        changeTray(target, [&](FCQJLine& tray) {
            FCQJLineCfgArray records = tray.GetQJdata();
            if (k < 0 || static_cast<std::size_t>(k) >= records.size())
                return;
            FCQJLineCfg& record = records[static_cast<std::size_t>(k)];
            FCQJLineCfg copy = pattern;
            copy.start = record.start;
            copy.end = record.end;
            copy.bulge = record.bulge;
            record = copy;
            tray.SetQJdata(records);
        });
    }
}
