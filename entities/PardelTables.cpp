#include "entities/PardelTables.h"

#include "entities/lines/connections/KQGPLine.h"
#include "entities/lines/counting/FCountLine.h"
#include "entities/lines/leaders/FCLeader.h"
#include "entities/lines/leaders/FNCLeader.h"
#include "entities/lines/numbers/FNUMLEdUIContext.h"
#include "entities/lines/numbers/FNUMLine.h"
#include "entities/lines/numbers/FRoomLine.h"
#include "entities/lines/swap/CCmdReactor.h"
#include "entities/lines/swap/DocReactor.h"
#include "entities/trays/cabletray/FCQJLine.h"
#include "entities/trays/equipref/FNCRef.h"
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

// In registration order.
const Family* const kFamilies[] = {
    &FCQJLine::family,   // cable tray
    &FCPASLine::family,  // broadcast line
    &FNCRef::family,     // equipment reference
    &FCLeader::family,   // older leader
    &FNCLeader::family,  // leader
    &FNUMLine::family,   // number line
    &FRoomLine::family,  // room line
    &FCountLine::family, // counting line
    &KQGPLine::family,   // crossing-aware connection line
    &FNQJLine::family,   // tray line with end-point registry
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

std::span<const Family* const> families() {
    return kFamilies;
}

std::span<const WiringRow> wiringRows() {
    return kWiring;
}

} // namespace pardel
