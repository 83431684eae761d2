#pragma once
// Placing a block against the nearest wall (cblockandlines). MoveBlockToWall, a block's wall
// setting "1": the edge midpoint of the block's box nearest to a straight wall (a line or a
// lightweight polyline) moves onto it and the block turns by the wall's angle less the nearest
// multiple of 90 degrees (within +-45 degrees), about that point. TurnBlockFromWall, wall setting
// "2": the block turns about its insertion point so that its box faces away from the wall and its
// insertion point moves onto the wall. Without a wall, or with a wall that does not suit, the
// block stays where it is; a temporary wall face is deleted after use.

#include "entities/trays/equipref/FCRefInfo.h"

void MoveBlockToWall(FCRefInfo& block);
void TurnBlockFromWall(FCRefInfo& block);
