#pragma once
// QJRouteGraph: the routing graph of a selection of cable trays, and the tray connection built on
// it. The trays' distinct vertices are its nodes and their segments its edges; the connection
// point, a block "桥架连接点" tagged "DEVERERECONN" at a tray end, marks where the network enters the
// weak-current room, and the routes run from it to every node it reaches. kqDRAWCONN places that
// block at a tray end; kqcoline extends every connection line that ends on a selected tray along
// the shortest route to it. The tray statistics embed the same graph and search.

#include "app/connect/TraySegmentBox.h"

#include "toolkit/FSsget.h"

#include "cad/ObjectId.h"
#include "cad/Vocabulary.h"
#include "geom/Point3d.h"

#include <vector>

// One tray segment: A its later vertex in tray order, B the earlier one, a and b the nodes equal to
// them (-1 when none is), and its length |A - B|.
struct QJRouteEdge {
    int a = -1;
    int b = -1;
    geom::Point3d A;
    geom::Point3d B;
    double length = 0;
};

// The shortest route from the source node to the target node: the nodes from the target back to
// the source, and its length in whole units (each segment's length truncated).
struct QJRouteResult {
    int source = 0;
    int target = 0;
    cad::IntArray path;
    double length = 0;
};

// A connection line's end found on a tray segment: its start point (atEnd false) or end point.
struct LineEndOnTray {
    cad::ObjectId line;
    bool atEnd = false;
    geom::Point3d segmentStart;
    geom::Point3d segmentEnd;
    geom::Point3d point;
};

class QJRouteGraph {
public:
    // "\n请选择桥架线": the trays the user selects, in order; false when cancelled.
    bool SelectTrays();
    // Nodes and edges from the trays: every vertex once (vertices closer than 1e-6 to an earlier
    // one are that one) and an edge per segment. Runs once a graph.
    void BuildNodesAndEdges();
    // The nodes and edges, and the node of every connection point standing at a tray end. True
    // only for exactly one connection node; otherwise, and when the drawing has no connection
    // point, it says so on the command line. Runs once a graph.
    bool Build();
    // Appends to `results` the shortest route from the source node to every node it reaches, in
    // node order (the source's own route first among them: itself, length 0). Weights are the
    // segments' truncated lengths; of two nodes as near, the lower index is settled first; the last
    // of several edges between the same two nodes counts; an edge with an end that is no node, and
    // a source that is no node, give nothing.
    void ShortestPaths(int source, std::vector<QJRouteResult>& results) const;
    // Of the routes found, the one through the nearer of two nodes from the point: the way to the
    // node plus the node's route; of two as near the first. A node the routes do not reach is no
    // way there; null when neither is reached.
    const QJRouteResult* RouteThrough(const geom::Point3d& point, int first, int second,
                                      const std::vector<QJRouteResult>& routes) const;
    // The connection-line ends ("LWPOLYLINE" and "KQGPLINE" tagged "KQLINEC") lying in the boxes
    // of the trays' segments: per line, the first box (in tray and segment order) holding its
    // start or else its end gives one record. True when there is any.
    bool FindLineEnds(std::vector<LineEndOnTray>& ends) const;

    // kqcoline: each connection line ending on a selected tray is extended along the shorter of
    // the routes from its segment's two ends to the connection point.
    void ExtendLinesToConnPoint();
    // kqDRAWCONN: the connection point placed at the end of the picked tray nearer along the tray.
    void PlaceConnPoint();

    cad::Point3dArray nodes;
    std::vector<QJRouteEdge> edges;
    int source = 0;
    FSsget selection;
    cad::ObjectIdArray trays;
    cad::IntArray connectionNodes;

    // The first node equal to the point; -1 when none is.
    int nodeAt(const geom::Point3d& point) const;
};
