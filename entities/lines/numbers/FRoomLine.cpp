#include "entities/lines/numbers/FRoomLine.h"

#include "entities/PardelTables.h"

PARDEL_CLASS_DEFINE(FRoomLine, cad::Polyline, "FROOMLINE")
