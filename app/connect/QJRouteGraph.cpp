/*
 * Turns a selection of cable trays into a weighted graph and searches it. Build fills the nodes
 * and edges and finds the one connection node; nodeAt and ShortestPaths read what it fills, so it
 * must run first. ShortestPaths searches outward from a node over whole-unit weights, and
 * RouteThrough picks between the routes to a segment's two ends. FindLineEnds finds the tagged
 * connection lines whose start or end lies on a tray segment.
 */
#include "app/connect/QJRouteGraph.h"

#include "app/connect/ConnectionTags.h"

#include "entities/lines/connections/KQGPLine.h"
#include "entities/trays/cabletray/FCQJLine.h"
#include "entities/trays/facades/CKQRef.h"

#include "toolkit/KQT.h"
#include "toolkit/KQTCurve.h"
#include "toolkit/KQTPLLine.h"

#include "cad/ObjectPtr.h"
#include "shared/CommandLine.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <queue>
#include <string>
#include <utility>

namespace {

// Vertices closer than this to an earlier one are the same node.
constexpr double kSameNode = 1e-6;
constexpr const char* kNoConnectionPoint = "\n没有找到桥架连接点,请设置连接点";
constexpr const char* kSeveralConnectionPoints = "\n找到桥架连接点大于1,请删除多余的连接点";
// The kinds of connection line the tray connection extends.
const std::string kConnectionLineKinds = std::string("LWPOLYLINE,") + KQGPLine::kDxfName;

// Each node's neighbours with the weight of the last edge between them, as a table of every pair
// would hold it, without the table.
using Neighbours = std::vector<std::map<int, long long>>;

// Truncation makes the weights whole, so a 12.9 segment weighs 12. Both directions get the weight,
// which makes the graph undirected.
Neighbours neighboursOf(std::size_t nodeCount, const std::vector<QJRouteEdge>& edges) {
    Neighbours neighbours(nodeCount);
    for (const QJRouteEdge& edge : edges) {
        if (edge.a < 0 || edge.b < 0)
            continue;
        const auto weight = static_cast<long long>(std::trunc(edge.length));
        neighbours[static_cast<std::size_t>(edge.a)][edge.b] = weight;
        neighbours[static_cast<std::size_t>(edge.b)][edge.a] = weight;
    }
    return neighbours;
}

} // namespace

bool QJRouteGraph::SelectTrays() {
    return selection.Getss("\n请选择桥架线", FCQJLine::kDxfName, "", trays);
}

int QJRouteGraph::nodeAt(const geom::Point3d& point) const {
    const auto found =
        std::ranges::find_if(nodes, [&point](const geom::Point3d& node) { return node.isEqualTo(point); });
    // Compares with isEqualTo, not with the 1e-6 that DelSame uses.
    return found == nodes.end() ? -1 : static_cast<int>(found - nodes.begin());
}

void QJRouteGraph::BuildNodesAndEdges() {
    for (const cad::ObjectId id : trays) {
        cad::ObjectPtr<FCQJLine> tray(id, cad::OpenMode::ForRead);
        if (!tray)
            continue;
        const cad::Point3dArray vertices = tray->getlinepts();
        // Every vertex goes in first, duplicates included. DelSame then merges them, so the edge
        // ends are resolved by point only afterwards.
        nodes.insert(nodes.end(), vertices.begin(), vertices.end());
        for (std::size_t k = 1; k < vertices.size(); ++k)
            edges.push_back({-1, -1, vertices[k], vertices[k - 1], vertices[k].distanceTo(vertices[k - 1])});
    }
    KQT::DelSame(nodes, kSameNode);
    for (QJRouteEdge& edge : edges) {
        edge.a = nodeAt(edge.A);
        edge.b = nodeAt(edge.B);
    }
}

bool QJRouteGraph::Build() {
    BuildNodesAndEdges();
    cad::Point3dArray trayEnds;
    for (const cad::ObjectId id : trays) {
        cad::ObjectPtr<FCQJLine> tray(id, cad::OpenMode::ForRead);
        if (!tray)
            continue;
        // Only tray ends, not inner vertices, can hold the connection point.
        trayEnds.push_back(tray->startPoint());
        trayEnds.push_back(tray->endPoint());
    }
    cad::ObjectIdArray points;
    if (!selection.GetBLKxss(kConnectionPointTag, points)) {
        shared::CommandLine::instance().print(kNoConnectionPoint);
        return false;
    }
    for (const cad::ObjectId point : points) {
        geom::Point3d at;
        // `at` receives the point CKQRef::GetBlockName reports for the block, which is then
        // compared with the tray ends. A block away from every end is ignored.
        CKQRef::GetBlockName(point, at);
        const auto end =
            std::ranges::find_if(trayEnds, [&at](const geom::Point3d& each) { return at.isEqualTo(each); });
        if (end != trayEnds.end())
            connectionNodes.push_back(nodeAt(*end));
    }
    // Two connection blocks on the same end count twice and fail here.
    if (connectionNodes.size() == 1)
        return true;
    shared::CommandLine::instance().print(connectionNodes.empty() ? kNoConnectionPoint
                                                                  : kSeveralConnectionPoints);
    return false;
}

void QJRouteGraph::ShortestPaths(int from, std::vector<QJRouteResult>& results) const {
    const std::size_t count = nodes.size();
    if (from < 0 || static_cast<std::size_t>(from) >= count)
        return;
    const Neighbours neighbours = neighboursOf(count, edges);
    constexpr long long kUnreached = std::numeric_limits<long long>::max();
    std::vector<long long> distance(count, kUnreached);
    // Zero is only a filler: previous is read only for reached nodes, and their chains end at the
    // source.
    std::vector<int> previous(count, 0);
    std::vector<bool> settled(count, false);
    distance[static_cast<std::size_t>(from)] = 0;
    // Nearest first, and of equally near nodes the lowest index.
    using Entry = std::pair<long long, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> waiting;
    waiting.emplace(0, from);
    while (!waiting.empty()) {
        const auto [reached, node] = waiting.top();
        waiting.pop();
        const auto u = static_cast<std::size_t>(node);
        // A node may be queued several times as its distance drops; only the entry matching its
        // current distance is used.
        if (settled[u] || reached != distance[u])
            continue;
        settled[u] = true;
        for (const auto& [next, weight] : neighbours[u]) {
            const auto k = static_cast<std::size_t>(next);
            if (!settled[k] && reached + weight < distance[k]) {
                distance[k] = reached + weight;
                previous[k] = node;
                waiting.emplace(distance[k], next);
            }
        }
    }
    // Example: edges 0–1 of length 3.7 and 1–2 of length 2.9, searched from node 0, give distances
    // 0, 3 and 5, and node 2's path is 2, 1, 0.
    for (std::size_t j = 0; j < count; ++j) {
        if (distance[j] == kUnreached)
            continue;
        QJRouteResult route{from, static_cast<int>(j), {}, static_cast<double>(distance[j])};
        // The walk runs from the target back through previous; for the source itself it stops at
        // once with a one-node path.
        for (int node = route.target;; node = previous[static_cast<std::size_t>(node)]) {
            route.path.push_back(node);
            if (node == from)
                break;
        }
        results.push_back(std::move(route));
    }
}

const QJRouteResult* QJRouteGraph::RouteThrough(const geom::Point3d& point, int first, int second,
                                                const std::vector<QJRouteResult>& routes) const {
    const auto routeTo = [&routes](int node) -> const QJRouteResult* {
        const auto found = std::ranges::find(routes, node, &QJRouteResult::target);
        return found == routes.end() ? nullptr : &*found;
    };
    const auto throughNode = [&](int node, const QJRouteResult* route) {
        return route ? point.distanceTo(nodes[static_cast<std::size_t>(node)]) + route->length
                     : std::numeric_limits<double>::infinity();
    };
    const QJRouteResult* viaFirst = routeTo(first);
    const QJRouteResult* viaSecond = routeTo(second);
    // The strict `>` is what keeps the first node on a tie. Example: 2 to the first node plus a
    // route of 10 makes 12, and 5 to the second plus 6 makes 11, so the second node's route wins.
    return throughNode(first, viaFirst) > throughNode(second, viaSecond) ? viaSecond : viaFirst;
}

bool QJRouteGraph::FindLineEnds(std::vector<LineEndOnTray>& ends) const {
    // Cleared first, so the result holds only this call's records.
    ends.clear();
    std::vector<TraySegmentBox> boxes;
    for (const cad::ObjectId tray : trays) {
        cad::Point3dArray vertices;
        KQTPLLine::getALLPoints(tray, vertices);
        for (std::size_t k = 1; k < vertices.size(); ++k)
            boxes.push_back(TraySegmentBox::around(tray, vertices[k - 1], vertices[k]));
    }
    cad::ObjectIdArray lines;
    FSsget().Getxss(kConnectionLineKinds, kConnectionLineTag, lines);
    for (const cad::ObjectId line : lines) {
        geom::Point3d start;
        geom::Point3d end;
        KQTCurve::GetLineStartEnd(line, start, end);
        // Within each box the start is tried before the end, and the first box holding either one
        // ends the search. So a line never gives two records, even when both its ends lie on
        // trays.
        for (const TraySegmentBox& box : boxes) {
            if (box.Contains(start)) {
                ends.push_back({line, false, box.start, box.end, start});
                break;
            }
            if (box.Contains(end)) {
                ends.push_back({line, true, box.start, box.end, end});
                break;
            }
        }
    }
    return !ends.empty();
}
