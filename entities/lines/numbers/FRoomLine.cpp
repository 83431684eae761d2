/*
 * Registers the room line class and its family traits, binding the class's start and unload to
 * attaching and detaching the room line's double-click.
 */
#include "entities/lines/numbers/FRoomLine.h"

#include "entities/PardelTables.h"
#include "entities/lines/numbers/FLineDoubleClick.h"

PARDEL_CLASS_DEFINE(FRoomLine, cad::Polyline)

const pardel::Family FRoomLine::family{.dxfName = kDxfName,
                                       .init = &rxInit,
                                       .uninit = &rxUninit,
                                       .attachDoubleClick = &attachRoomLineDoubleClick,
                                       .detachDoubleClick = &detachRoomLineDoubleClick};
