#include "entities/PardelTables.h"

#include "entities/lines/connections/KQGPLine.h"
#include "entities/lines/counting/FCountLine.h"
#include "entities/lines/counting/FCountLineDbDoubleClickEdit.h"
#include "entities/lines/leaders/FCLeader.h"
#include "entities/lines/leaders/FCLeaderData.h"
#include "entities/lines/leaders/FNCLeader.h"
#include "entities/lines/numbers/FLineDoubleClick.h"
#include "entities/lines/numbers/FNUMLEdUIContext.h"
#include "entities/lines/numbers/FNUMLine.h"
#include "entities/lines/numbers/FRoomLine.h"
#include "entities/lines/swap/CCmdReactor.h"
#include "entities/lines/swap/DocReactor.h"
#include "entities/trays/cabletray/AcDbQJDoubleClickEdit.h"
#include "entities/trays/cabletray/FCQJLine.h"
#include "entities/trays/equipref/FNCRef.h"
#include "entities/trays/pasline/AcDbPASDoubleCheckEdit.h"
#include "entities/trays/pasline/FCPASLine.h"
#include "entities/trays/trayline/FNQJLine.h"

namespace pardel {

namespace {

// In registration order.
const CommandRow kCommands[] = {
    {"bbb", &FNQJLineDrawCommand}, // draws tray lines point by point
    {"ttt", &FNQJLineListCommand}, // prints the tray-line end-point registry
    {"showfline", &showfline},     // shows the number line the context menu remembered
};

// In registration order; unload removes them in the same order.
const ClassRow kClasses[] = {
    {"FCQJLine", "FCQJLINE", &FCQJLine::rxInit, &FCQJLine::rxUninit},         // cable tray
    {"FCPASLine", "FCPASLINE", &FCPASLine::rxInit, &FCPASLine::rxUninit},     // broadcast line
    {"FNCRef", "KQNINSERT", &FNCRef::rxInit, &FNCRef::rxUninit},              // equipment reference
    {"FCLeader", "FCLEADER", &FCLeader::rxInit, &FCLeader::rxUninit},         // older leader
    {"FNCLeader", "FNCLEADER", &FNCLeader::rxInit, &FNCLeader::rxUninit},     // leader
    {"FNUMLine", "FNUMLINE", &FNUMLine::rxInit, &FNUMLine::rxUninit},         // number line
    {"FRoomLine", "FROOMLINE", &FRoomLine::rxInit, &FRoomLine::rxUninit},     // room line
    {"FCountLine", "FCOUNTLINE", &FCountLine::rxInit, &FCountLine::rxUninit}, // counting line
    {"KQGPLine", "KQGPLINE", &KQGPLine::rxInit, &KQGPLine::rxUninit}, // crossing-aware connection line
    {"FNQJLine", "FNQJLINE", &FNQJLine::rxInit, &FNQJLine::rxUninit}, // tray line with end-point registry
};

// In attach order, which is also the order of removal.
const DoubleClickRow kDoubleClickEdits[] = {
    {"FCQJLine", &AcDbQJDoubleClickEdit::attach, &AcDbQJDoubleClickEdit::detach},    // tray settings dialog
    {"FCPASLine", &AcDbPASDoubleCheckEdit::attach, &AcDbPASDoubleCheckEdit::detach}, // broadcast line dialog
    {"FNCLeader", &AcDbLeaderDoubleClickEdit::attach, &AcDbLeaderDoubleClickEdit::detach}, // leader dialog
    {"FNUMLine", &attachNumberLineDoubleClick, &detachNumberLineDoubleClick}, // number line dialog
    {"FRoomLine", &attachRoomLineDoubleClick, &detachRoomLineDoubleClick},    // room line dialog
    {"FCountLine", &FCountLineDbDoubleClickEdit::attach,
     &FCountLineDbDoubleClickEdit::detach}, // counting line dialog
};

// In start-up order, which is also the order of unload.
const WiringRow kWiring[] = {
    // The editor reactor: the copy and save command flags, the swap of custom entities while a
    // drawing is saved, the rebuild after a paste.
    {"editor reactor", &attachCommandReactor, &detachCommandReactor},
    // The document-manager reactor that rebuilds the marked entities of every new or opened drawing,
    // with the tray lines' database reactor it attaches to the working drawing.
    {"document reactor", &attachDocReactor, &detachDocReactor},
    // Rebuilds the marked entities of the current drawing, as for every new document.
    {"rebuild of the current drawing", &DocReactor::RebuildMarkedEntities, nullptr},
    // The number line's object context menu, built with the module's resources current.
    {"number-line context menu", &attachNumberLineMenu, &detachNumberLineMenu},
};

} // namespace

std::span<const CommandRow> commandRows() {
    return kCommands;
}

std::span<const ClassRow> classRows() {
    return kClasses;
}

std::span<const DoubleClickRow> doubleClickRows() {
    return kDoubleClickEdits;
}

std::span<const WiringRow> wiringRows() {
    return kWiring;
}

} // namespace pardel
