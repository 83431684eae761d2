#pragma once
// A command scope: records the layer states when built and restores their frozen and locked flags
// when destroyed, however the command leaves. A scope built inside another records the layers as
// the outer one left them, so only the outer restore brings the flags back.

#include "os/CleanupFailure.h"
#include "toolkit/LayerStates.h"

class CLayerScope {
public:
    CLayerScope() { RecordLayerStates(m_states); }
    ~CLayerScope() {
        os::cleanUp([this] { RestoreLayerStates(m_states); });
    }
    CLayerScope(const CLayerScope&) = delete;
    CLayerScope& operator=(const CLayerScope&) = delete;

private:
    LayerStateArr m_states;
};
