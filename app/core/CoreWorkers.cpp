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
#include "toolkit/FSsget.h"

namespace {

// The system whose layer new trays of DRAWQJ are put on.
constexpr const char* kTraySystem = "CPS";

// The number line preselected for the number-line entries: the one line of the pick-first set
// filtered to number lines, else none (the worker then asks for one).
cad::ObjectId preselectedNumberLine() {
    FSsget selection;
    cad::ObjectIdArray ids;
    selection.GetIss("FNUMLINE", ids);
    return ids.size() == 1 ? ids.front() : cad::ObjectId();
}

void extendNumberLine(const char* command, bool roomTexts) {
    if (const auto worker = workers().extendNumberLine)
        worker(preselectedNumberLine(), roomTexts);
    else
        reportNotProvided(command);
}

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
    {"kqtjrbb",
     [] {
         if (const auto build = workers().buildTrayStatistics)
             build();
         else
             reportNotProvided("kqtjrbb");
     }},
    {"kqtjCFG",
     [] {
         const auto dialog = workers().runWiringTableDialog;
         if (!dialog) {
             reportNotProvided("kqtjCFG");
             return;
         }
         const os::ResourceScope resources(VossikResources());
         dialog();
     }},
    {"kqtjQJ", [] { FCQJOut().doit(); }},
    {"kqtjPDS", [] { FCountOut().doit(); }},
    {"Fztjdel", [] { FCountOut().del(); }},
    {"Fztjcheck", [] { FCountOut().checkdoit(); }},
    // Nothing besides its command scope.
    {"kqfcout", [] {}},
    {"kqsetxdata", &kqsetxdata},
    {"DRAWQJ",
     [] {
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
    {"kqdrawFyc", [] { extendNumberLine("kqdrawFyc", false); }},
    {"kqdrawFycE",
     [] {
         if (const auto worker = workers().extendNumberLineBySelection)
             worker(preselectedNumberLine());
         else
             reportNotProvided("kqdrawFycE");
     }},
    {"kqdrawRyc", [] { extendNumberLine("kqdrawRyc", true); }},
};

} // namespace

void bindCoreWorkers(WorkerRegistry& registry) {
    registry.bind(kCoreWorkers);
}
