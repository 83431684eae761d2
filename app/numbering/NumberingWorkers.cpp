#include "app/numbering/NumberingWorkers.h"

#include "app/core/WorkerRegistry.h"
#include "app/numbering/CNumLineDraw.h"
#include "app/numbering/DLGReport.h"

namespace {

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
};

} // namespace

void bindNumberingWorkers(WorkerRegistry& registry) {
    registry.bind(kNumberingWorkers);
    registry.extendNumberLine = [](cad::ObjectId line, bool roomTexts) {
        CNumLineDraw().ExtendLine(line, roomTexts);
    };
    registry.extendNumberLineBySelection = [](cad::ObjectId line) { CNumLineDraw().ExtendLineE(line); };
}
