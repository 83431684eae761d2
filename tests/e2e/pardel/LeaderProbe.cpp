#include "LeaderProbe.h"

#include "entities/lines/leaders/FCLeaderData.h"

void leaderCommand() {
    kqdrawleard();
}
