/*
 * Grows one tray network outward from a connection block, builds its routing graph with shortest
 * paths from the block, then routes points into it. Build or BuildGraph must run before the entry
 * calls. EntryNearest or EntryOnSegment must run before RouteFrom, because they set the entryStart
 * and entryEnd that RouteFrom reads.
 */
#include "app/networks/TrayNetwork.h"

#include "entities/trays/cabletray/FCQJLine.h"
#include "entities/trays/facades/CKQRef.h"

#include "toolkit/KQT.h"
#include "toolkit/KQTPLLine.h"

#include "cad/ObjectPtr.h"
#include "cad/curves/CurveGeometry.h"

#include <algorithm>

namespace {

// Where the search for the nearest tray starts.
constexpr double kFarAway = 1e9;

cad::Point3dArray verticesOf(cad::ObjectId tray) {
    // A tray that cannot be opened as a tray line yields no vertices, so it never joins a network
    // and is never chosen as an entry.
    cad::ObjectPtr<FCQJLine> line(tray, cad::OpenMode::ForRead);
    return line ? line->getlinepts() : cad::Point3dArray();
}

} // namespace

bool TrayNetwork::Build(cad::ObjectId block, const cad::ObjectIdArray& candidates) {
    connectionBlock = block;
    cad::Point3dArray reached{CKQRef::GetBlockpt(block)};
    cad::ObjectIdArray remaining = candidates;
    // Passes repeat because a tray skipped earlier may touch vertices added later. With the block
    // at P and trays Q-R then P-Q, pass 1 skips Q-R and takes P-Q, pass 2 takes Q-R, and pass 3
    // takes nothing and stops.
    for (bool took = true; took;) {
        took = false;
        cad::ObjectIdArray left;
        for (const cad::ObjectId tray : remaining) {
            const cad::Point3dArray vertices = verticesOf(tray);
            const bool touches = std::ranges::any_of(vertices, [&reached](const geom::Point3d& vertex) {
                return KQT::FindInArr(vertex, reached) >= 0;
            });
            if (!touches) {
                left.push_back(tray);
                continue;
            }
            reached.insert(reached.end(), vertices.begin(), vertices.end());
            graph.trays.push_back(tray);
            took = true;
        }
        // Taken trays leave the candidate list, so each tray joins the graph at most once.
        remaining = std::move(left);
    }
    return BuildGraph();
}

bool TrayNetwork::BuildGraph() {
    graph.BuildNodesAndEdges();
    // The block's point must be a graph node, or there is no source for the shortest paths.
    const long source = KQT::FindInArr(CKQRef::GetBlockpt(connectionBlock), graph.nodes);
    if (graph.nodes.empty() || source < 0)
        return false;
    graph.source = static_cast<int>(source);
    graph.ShortestPaths(graph.source, paths);
    return true;
}

geom::Point3d TrayNetwork::EntryNearest(const geom::Point3d& point) {
    geom::Point3d entry;
    // The first tray with a usable segment wins, and a later tray replaces it only when strictly
    // nearer.
    double best = kFarAway;
    for (const cad::ObjectId tray : graph.trays) {
        geom::Point3d nearest = point;
        int vertex = 0;
        int segment = 0;
        if (!KQTPLLine::getPtnumPos(tray, nearest, vertex, segment))
            continue;
        const double distance = point.distanceTo(nearest);
        const cad::Point3dArray vertices = verticesOf(tray);
        const auto s = static_cast<std::size_t>(segment);
        // A segment index with no following vertex is skipped, so a chosen entry always has both
        // segment ends.
        if (distance >= best || s + 1 >= vertices.size())
            continue;
        best = distance;
        entry = nearest;
        entryStart = vertices[s];
        entryEnd = vertices[s + 1];
    }
    // When no tray qualifies, the entry is a default-constructed point and entryStart and entryEnd
    // keep their earlier values.
    return entry;
}

geom::Point3d TrayNetwork::EntryOnSegment(const geom::Point3d& point, const geom::Point3d& start,
                                          const geom::Point3d& end) {
    entryStart = start;
    entryEnd = end;
    return cad::CurveGeometry::ofPoints({start, end}, false).closestPointTo(point);
}

bool TrayNetwork::RouteFrom(const geom::Point3d& entry, cad::Point3dArray& route) const {
    route.clear();
    // Both segment ends must be graph nodes, because RouteThrough chooses between the paths from
    // those two nodes.
    const int start = graph.nodeAt(entryStart);
    const int end = graph.nodeAt(entryEnd);
    if (start < 0 || end < 0)
        return false;
    const QJRouteResult* way = graph.RouteThrough(entry, start, end, paths);
    if (!way)
        return false;
    route.push_back(entry);
    // The chosen path's node indices are turned into their points in path order.
    for (const int node : way->path)
        route.push_back(graph.nodes[static_cast<std::size_t>(node)]);
    return true;
}
