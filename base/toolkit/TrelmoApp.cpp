#include "toolkit/TrelmoApp.h"

#include "hostapp/session/ModuleLoader.h"
#include "services/TrelmoResources.h"

namespace {

// The library's one application object, made when the library is mapped.
CTrelmoApp theApp;

// The library's resources are registered when it is mapped, as its attach does, so that every
// module finds them whether or not the host starts Trelmo as an application.
struct ResourceRegistration {
    ResourceRegistration() { registerTrelmoResources(); }
} resourceRegistration;

} // namespace

cad::AppResult CTrelmoApp::onInitApp(void* packet) {
    cad::ModuleApp::onInitApp(packet);
    // Both companions are optional: a missing or failing one changes nothing and prints nothing.
    // The first name carries its extension twice and is loaded exactly so.
    cad::ModuleLoader& loader = cad::ModuleLoader::instance();
    loader.load("Drevin.arx.arx");
    loader.load("lunmarR16.arx");
    return cad::AppResult::Ok;
}

extern "C" cad::AppResult cadModuleEntry(cad::AppMessage message, void* packet) {
    return theApp.dispatch(message, packet);
}
