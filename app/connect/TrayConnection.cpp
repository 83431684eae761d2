// The tray connection: kqDRAWCONN places the connection point at a tray end, kqcoline extends the
// connection lines that end on the selected trays along the shortest route to it.

#include "app/blocks/BlockLibrary.h"
#include "app/connect/ConnectionTags.h"
#include "app/connect/QJRouteGraph.h"

#include "entities/trays/cabletray/FCQJLine.h"

#include "toolkit/CKQBlkInfo.h"
#include "toolkit/CXData.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Polyline.h"

namespace {

// The library block that marks where the trays enter the weak-current room.
constexpr const char* kConnectionPointBlock = "桥架连接点";

// The route's nodes added to the line at the end found on the tray: after its last vertex from the
// route's target on, or before its first vertex so that it begins at the route's source.
void extendAlong(const LineEndOnTray& end, const QJRouteResult& route, const cad::Point3dArray& nodes) {
    cad::ObjectPtr<cad::Polyline> line(end.line, cad::OpenMode::ForWrite);
    if (!line)
        return;
    for (const int node : route.path) {
        const geom::Point3d& point = nodes[static_cast<std::size_t>(node)];
        line->addVertexAt(end.atEnd ? line->numVerts() : 0, {point.x, point.y});
    }
}

} // namespace

void QJRouteGraph::ExtendLinesToConnPoint() {
    if (!SelectTrays() || !Build())
        return;
    source = connectionNodes.front();
    std::vector<QJRouteResult> routes;
    ShortestPaths(source, routes);
    std::vector<LineEndOnTray> ends;
    if (!FindLineEnds(ends))
        return;
    for (const LineEndOnTray& end : ends) {
        const int start = nodeAt(end.segmentStart);
        const int finish = nodeAt(end.segmentEnd);
        if (start < 0 || finish < 0)
            continue;
        if (const QJRouteResult* route = RouteThrough(end.point, start, finish, routes))
            extendAlong(end, *route, nodes);
    }
}

void QJRouteGraph::PlaceConnPoint() {
    cad::ObjectId picked;
    geom::Point3d pick;
    if (!selection.GetOneEnt("\n请选择桥架和弱电间的连接点", FCQJLine::kDxfName, "", picked, pick, true))
        return;
    geom::Point3d at;
    {
        cad::ObjectPtr<FCQJLine> tray(picked, cad::OpenMode::ForRead);
        if (!tray)
            return;
        geom::Point3d nearest;
        double along = 0;
        double length = 0;
        tray->getClosestPointTo(pick, nearest);
        tray->getDistAtPoint(nearest, along);
        tray->getDistAtPoint(tray->endPoint(), length);
        at = along > length - along ? tray->endPoint() : tray->startPoint();
    }
    CKQBlkInfo block;
    if (block.insterbm(BlockLibraryPath(), kConnectionPointBlock, at, 0, 1.0, 0, 0) == 1)
        CXData::SetXData(block.id, kConnectionPointTag, true);
}
