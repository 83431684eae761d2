#pragma once
// What a user reaches on the probe's marker with the mouse: a double-click edit (the protocol
// extension of the marker's class) and an object context menu, both noting what they are told
// (see ProbeCalls.h). The module attaches them when it starts and detaches them when it unloads.

namespace probe {

void attachMarkerUi();
void detachMarkerUi();

} // namespace probe
