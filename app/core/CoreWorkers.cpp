/*
 * Binds the core workers into the worker registry from a table of key and worker pairs. Each
 * worker is either a lambda that builds the object it needs and calls one method, or a plain
 * function defined elsewhere. The keys are the ones the command table looks up, so kqfqout also
 * reaches the kqtjQJ worker here.
 */
#include "app/core/CoreWorkers.h"

#include "app/core/DLGXDATASET.h"
#include "app/core/DrawingSetup.h"
#include "app/core/VossikResources.h"
#include "app/core/WorkerRegistry.h"

#include "entities/lines/connections/KQGPLineData.h"
#include "entities/lines/counting/FCountOut.h"
#include "entities/lines/leaders/FCLeaderData.h"
#include "entities/trays/cabletray/FCQJOut.h"
#include "entities/trays/cabletray/QJLineData.h"
#include "entities/trays/pasline/PASLineData.h"

#include "config/DbBase.h"

namespace {

// The system whose layer new trays of DRAWQJ are put on.
constexpr const char* kTraySystem = "CPS";

const BoundWorker kCoreWorkers[] = {
    {"kqrestl",
     [] {
         LayerStateArr states;
         LoadLayerTable(states);
     }},
    // Makes the module's resources current and restores them; nothing else.
    {"kqtest", [] { const os::ResourceScope resources(VossikResources()); }},
    {"BBBB", [] { KQGPLineData().breakline(); }},
    {"TTTT", [] { KQGPLineData().restline(); }},
    {"kqtjQJ", [] { FCQJOut().doit(); }},
    {"kqtjPDS", [] { FCountOut().doit(); }},
    {"Fztjdel", [] { FCountOut().del(); }},
    {"Fztjcheck", [] { FCountOut().checkdoit(); }},
    // Nothing besides its command scope.
    {"kqfcout", [] {}},
    {"kqsetxdata", &kqsetxdata},
    {"DRAWQJ",
     [] {
         // The layer is set before draw, so the trays it draws go on the layer the database gives
         // for system CPS.
         QJLineData trays;
         trays.m_layer = DbBase::instance()->Getsyslayer(kTraySystem);
         trays.draw();
     }},
    {"kqmcLqj", [] { QJLineData().pline2qj(); }},
    {"kqmcQqj", [] { QJLineData().qj2qj(); }},
    {"drawpas", [] { PASLineData().draw(); }},
    {"PASShowLen", [] { PASLineData().showlen(); }},
    {"drawleard", &kqdrawleard},
    {"kqdisline", &FCdisline},
};

} // namespace

// Binds the whole table in one call.
void bindCoreWorkers(WorkerRegistry& registry) {
    registry.bind(kCoreWorkers);
}
