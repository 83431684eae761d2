#pragma once
// The probe's leader command (see README.md).

// T_LEADER: the application's leader command.
void leaderCommand();
