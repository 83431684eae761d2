/*
 * Binds the connect folder's command names to their workers through one table. Each connection
 * worker makes a fresh CBlkConnect or QJRouteGraph for its single call, so no state carries from
 * one run of a command to the next.
 */
#include "app/connect/ConnectWorkers.h"

#include "app/connect/CBlkConnect.h"
#include "app/connect/QJRouteGraph.h"
#include "app/core/WorkerRegistry.h"

#include "toolkit/CKQGeo.h"
#include "toolkit/CKQLineInfo.h"

namespace {

// drawtest: a plain polyline from (1,4) to (7,8), then its parallels 10 to its left and to its right.
void drawtest() {
    const geom::Point3d from{1, 4, 0};
    const geom::Point3d to{7, 8, 0};
    cad::Point3dArray segment{from, to};
    CKQLineInfo().draw(segment);
    for (const double side : {10.0, -10.0}) {
        // Two slots, so PtPy has both ends of the parallel segment to fill.
        cad::Point3dArray parallel(2);
        CKQGeo::PtPy(from, to, side, parallel[0], parallel[1]);
        CKQLineInfo().draw(parallel);
    }
}

// Name and worker pairs, handed to the registry whole by bindConnectWorkers.
const BoundWorker kConnectWorkers[] = {
    {"drawtest", &drawtest},
    {"kqcoline", [] { QJRouteGraph().ExtendLinesToConnPoint(); }},
    {"kqDRAWCONN", [] { QJRouteGraph().PlaceConnPoint(); }},
    {"kqconnpl", [] { CBlkConnect().ConnectByPoints(); }},
    {"kqconnbl", [] { CBlkConnect().ConnectToTray(); }},
    {"kqconnbbl", [] { CBlkConnect().ConnectPairToTray(); }},
    {"kqconnbbbpl", [] { CBlkConnect().ConnectParallel(); }},
    {"kqconnbbb", [] { CBlkConnect().ConnectChain(); }},
};

} // namespace

void bindConnectWorkers(WorkerRegistry& registry) {
    registry.bind(kConnectWorkers);
}
