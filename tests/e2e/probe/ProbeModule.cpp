// The probe module: its two entity classes, the marker's double-click edit and context menu, and
// its commands, registered when it starts and removed when it unloads (see README.md).

#include "ProbeCommands.h"
#include "ProbeMarker.h"
#include "ProbeMarkerUi.h"
#include "ProbePolyline.h"

#include "hostapp/session/ModuleApp.h"

namespace {

class ProbeApp : public cad::ModuleApp {
public:
    ProbeApp()
        : ModuleApp(probe::commandTable(), {{&ProbePolyline::rxInit, &ProbePolyline::rxUninit},
                                            {&ProbeMarker::rxInit, &ProbeMarker::rxUninit}}) {}

protected:
    cad::AppResult onInitApp(void* packet) override {
        const cad::AppResult result = ModuleApp::onInitApp(packet);
        probe::attachMarkerUi();
        return result;
    }
    cad::AppResult onUnloadApp(void* packet) override {
        // The marker's class goes with the base's unload; what hangs on it goes first.
        probe::detachMarkerUi();
        return ModuleApp::onUnloadApp(packet);
    }
};

ProbeApp app;

} // namespace

extern "C" cad::AppResult cadModuleEntry(cad::AppMessage message, void* packet) {
    return app.dispatch(message, packet);
}
