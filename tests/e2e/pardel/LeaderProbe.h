#pragma once
// The probe's leader command and the T_DUMP form of a leader (see README.md).

#include "cad/ObjectId.h"

// T_LEADER: the application's leader command.
void leaderCommand();
void dumpLeader(cad::ObjectId id);
