#include "entities/trays/cabletray/QJLineData.h"

#include "entities/trays/cabletray/FCQJLine.h"
#include "entities/trays/cabletray/TrayPathPicking.h"

#include "entities/FCHelpers.h"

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
                const geom::Vector3d along = P[j + 1] - P[j];
                const double squared = along.lengthSqrd();
                const double t =
                    squared == 0 ? 0 : std::clamp((P[v] - P[j]).dotProduct(along) / squared, 0.0, 1.0);
                const geom::Point3d C = P[j] + along * t;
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
