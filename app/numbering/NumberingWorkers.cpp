#include "app/numbering/NumberingWorkers.h"

#include "app/core/WorkerRegistry.h"
#include "app/numbering/CNumLineDraw.h"
#include "app/numbering/DLGReport.h"

#include "toolkit/FSsget.h"

namespace {

// The number line preselected for the entries that extend one: the one line of the pick-first set
// filtered to number lines, else none (the worker then asks for one).
cad::ObjectId preselectedNumberLine() {
    FSsget selection;
    cad::ObjectIdArray ids;
    selection.GetIss("FNUMLINE", ids);
    return ids.size() == 1 ? ids.front() : cad::ObjectId();
}

const BoundWorker kNumberingWorkers[] = {
    {"KQCBE", &kqcbe},
    {"kqdrawRoom", [] { CNumLineDraw().DrawRoomLine(); }},
    {"kqdrawRect", [] { CNumLineDraw().DrawBlockRects(); }},
    {"kqdrawFCB", [] { CNumLineDraw().DrawBlockLine(); }},
    {"kqdrawFB", [] { CNumLineDraw().DrawCountLine(true); }},
    {"kqdrawFBE", [] { CNumLineDraw().DrawCountLine(false); }},
    {"kqdrawFdel", [] { CNumLineDraw().DeletePoint(false); }},
    {"kqdrawFadd", [] { CNumLineDraw().AddPoint(false); }},
    {"kqdrawRdel", [] { CNumLineDraw().DeletePoint(true); }},
    {"kqdrawRadd", [] { CNumLineDraw().AddPoint(true); }},
    {"kqdrawCR", [] { CNumLineDraw().RenameRoom(); }},
    // The preselection is read before the worker is made.
    {"kqdrawFyc",
     [] {
         const cad::ObjectId line = preselectedNumberLine();
         CNumLineDraw().ExtendLine(line, false);
     }},
    {"kqdrawFycE",
     [] {
         const cad::ObjectId line = preselectedNumberLine();
         CNumLineDraw().ExtendLineE(line);
     }},
    {"kqdrawRyc",
     [] {
         const cad::ObjectId line = preselectedNumberLine();
         CNumLineDraw().ExtendLine(line, true);
     }},
};

} // namespace

void bindNumberingWorkers(WorkerRegistry& registry) {
    registry.bind(kNumberingWorkers);
}
