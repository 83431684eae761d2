#pragma once
// TrayNetwork: the trays that reach one floor connection block (a block tagged "DEVERERECONN" on a
// tray vertex), directly or through other trays sharing a vertex, with their routing graph and the
// shortest routes from the block to every tray vertex. A route into the network enters at a point
// of one of its tray segments and runs along the trays to the block.

#include "app/connect/QJRouteGraph.h"

#include "cad/ObjectId.h"
#include "cad/Vocabulary.h"
#include "geom/Point3d.h"

#include <vector>

class TrayNetwork {
public:
    // The network of the connection block among the candidate trays: starting from the block's
    // point, each pass over the trays not yet taken takes every tray with a vertex within 0.001 of a
    // point taken so far, and adds its vertices; passes repeat until one takes nothing. True when
    // its graph is built (BuildGraph).
    bool Build(cad::ObjectId connectionBlock, const cad::ObjectIdArray& candidates);
    // The graph of the network's trays and the routes from the block's node; false when the
    // block's point (within 0.001) is no node.
    bool BuildGraph();
    // The point of the network's trays nearest to the point, and the tray segment holding it.
    geom::Point3d EntryNearest(const geom::Point3d& point);
    // The point of the segment (not extended) nearest to the point, the segment the entry segment.
    geom::Point3d EntryOnSegment(const geom::Point3d& point, const geom::Point3d& start,
                                 const geom::Point3d& end);
    // The entry point followed by the nodes from the nearer end of the entry segment to the block;
    // of two ends as near, the segment's start. False, the route empty, when an end of the
    // segment is no node or neither end is reached from the block.
    bool RouteFrom(const geom::Point3d& entry, cad::Point3dArray& route) const;

    QJRouteGraph graph; // its trays are the network's
    cad::ObjectId connectionBlock;
    geom::Point3d entryStart;
    geom::Point3d entryEnd;
    std::vector<QJRouteResult> paths;
};
