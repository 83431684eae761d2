#include "entities/lines/numbers/FRoomLine.h"

#include "entities/PardelTables.h"

CAD_RX_DEFINE_FULL(FRoomLine, cad::Polyline, "FROOMLINE", "FROOMLINE", pardel::kClassDwgVersion,
                   pardel::kClassMaintenanceVersion, pardel::kClassProxyFlags, new FRoomLine)
