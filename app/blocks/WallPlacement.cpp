#include "app/blocks/WallPlacement.h"

#include "app/blocks/cblockandlines.h"

#include "toolkit/CKQEnt.h"
#include "toolkit/CKQGeo.h"
#include "toolkit/KQT.h"
#include "toolkit/KQTCurve.h"
#include "toolkit/KQTPLLine.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Curve.h"
#include "geom/Matrix3d.h"
#include "os/CleanupFailure.h"

#include <cmath>
#include <numbers>

namespace {

// Where the search for the nearest edge midpoint starts.
constexpr double kFarAway = 1000000000.0;

// The nearest wall around the block; deletes a temporary face when the object goes.
class FoundWall {
public:
    explicit FoundWall(const FCRefInfo& block) {
        cblockandlines finder(block);
        finder.FindWall(m_temporary);
        m_id = finder.wall();
    }
    ~FoundWall() {
        if (m_temporary)
            os::cleanUp([this] { KQT::DelObj(m_id); });
    }
    FoundWall(const FoundWall&) = delete;
    FoundWall& operator=(const FoundWall&) = delete;

    cad::ObjectId id() const { return m_id; }

private:
    cad::ObjectId m_id;
    bool m_temporary = false;
};

// The stretch of a straight wall at a point on it: a line's start and end, or the vertices around
// the first segment of a polyline whose parameters include the point's (the last segment when
// none does; the origin twice for a polyline of one vertex).
void wallStretchAt(cad::ObjectId wall, const geom::Point3d& at, geom::Point3d& start, geom::Point3d& end) {
    if (CKQEnt::isLINE(wall)) {
        KQTCurve::GetLineStartEnd(wall, start, end);
        return;
    }
    cad::Point3dArray vertices;
    KQTPLLine::getALLPoints(wall, vertices);
    if (vertices.size() < 2) {
        start = end = geom::Point3d::kOrigin;
        return;
    }
    double param = 0;
    if (cad::ObjectPtr<cad::Curve> curve(wall, cad::OpenMode::ForRead); curve)
        curve->getParamAtPoint(at, param);
    std::size_t segment = vertices.size() - 2;
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i)
        if (param >= static_cast<double>(i) && param <= static_cast<double>(i + 1)) {
            segment = i;
            break;
        }
    start = vertices[segment];
    end = vertices[segment + 1];
}

// The wall's angle less the nearest multiple of 90 degrees: -45 to 45 degrees.
double turnAlong(double wallAngle) {
    int eighths = static_cast<int>(wallAngle * 4 / std::numbers::pi);
    if (eighths % 2 != 0)
        ++eighths;
    return wallAngle - eighths * std::numbers::pi / 4;
}

// The block (a block reference or an equipment reference, each moving as it does) transformed.
void transformBlock(cad::ObjectId block, const geom::Matrix3d& xform) {
    if (cad::ObjectPtr<cad::Entity> entity(block, cad::OpenMode::ForWrite); entity)
        entity->transformBy(xform);
}

// The foot on the wall that the block turns away from: the foot of the perpendicular from the
// insertion point onto the wall's line through its ends when the nearest point is an end; onto the
// nearer of the two segments' lines when it is a vertex of a polyline; else the nearest point.
// False when that polyline has fewer than two vertices: the block then does not turn.
bool footOnWall(cad::ObjectId wall, const geom::Point3d& insertion, const geom::Point3d& nearest,
                geom::Point3d& foot) {
    foot = nearest;
    if (KQTCurve::IsLineStartEnd(wall, nearest)) {
        geom::Point3d start, end;
        KQTCurve::GetLineStartEnd(wall, start, end);
        foot = KQTPLLine::GetProjectPtInLine(insertion, start, end);
        return true;
    }
    int vertex = 0;
    if (!KQTPLLine::IsLinePointPort(wall, nearest, vertex))
        return true;
    cad::Point3dArray vertices;
    KQTPLLine::getALLPoints(wall, vertices);
    if (vertices.size() < 2)
        return false;
    const auto at = [&](int index) { return vertices[static_cast<std::size_t>(index)]; };
    const int count = static_cast<int>(vertices.size());
    bool found = false;
    for (const int neighbour : {vertex - 1, vertex + 1}) {
        if (neighbour < 0 || neighbour >= count)
            continue;
        const geom::Point3d candidate = KQTPLLine::GetProjectPtInLine(insertion, at(neighbour), at(vertex));
        if (!found || CKQGeo::Distance(candidate, insertion) < CKQGeo::Distance(foot, insertion))
            foot = candidate;
        found = true;
    }
    return true;
}

} // namespace

void MoveBlockToWall(FCRefInfo& block) {
    const FoundWall wall(block);
    if (wall.id().isNull() || (!CKQEnt::isLINE(wall.id()) && !CKQEnt::isLWPOLYLINE(wall.id())))
        return;
    geom::Point3d midpoint, onWall;
    double nearest = kFarAway;
    for (geom::Point3d edgeMidpoint : block.worldEdgeMidpoints) {
        geom::Point3d closest;
        if (KQTPLLine::getClosestPointTo(wall.id(), edgeMidpoint, closest) != 1)
            continue;
        const double distance = CKQGeo::Distance(closest, edgeMidpoint);
        if (distance < nearest) {
            nearest = distance;
            midpoint = edgeMidpoint;
            onWall = closest;
        }
    }
    if (nearest == kFarAway)
        return;
    geom::Point3d start, end;
    wallStretchAt(wall.id(), onWall, start, end);
    const double turn = turnAlong(CKQGeo::Angle(start, end));
    transformBlock(block.id, geom::Matrix3d::rotation(turn, geom::Vector3d::kZAxis, onWall) *
                                 geom::Matrix3d::translation(onWall - midpoint));
}

void TurnBlockFromWall(FCRefInfo& block) {
    const FoundWall wall(block);
    if (wall.id().isNull())
        return;
    geom::Point3d insertion = block.position;
    geom::Point3d nearest;
    if (KQTPLLine::getClosestPointTo(wall.id(), insertion, nearest) != 1)
        return;
    geom::Point3d foot;
    const double turn =
        footOnWall(wall.id(), insertion, nearest, foot)
            ? CKQGeo::Angle(insertion, foot) - CKQGeo::Angle(insertion, block.centre) + std::numbers::pi
            : 0.0;
    transformBlock(block.id, geom::Matrix3d::translation(nearest - insertion) *
                                 geom::Matrix3d::rotation(turn, geom::Vector3d::kZAxis, insertion));
}
