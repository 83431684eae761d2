// A module for the loader's tests: it registers a command and a custom class when it starts and
// removes both when it is unloaded, and prints every application message it gets.

#include "HostTestProbe.h"

#include "cad/DbObject.h"
#include "hostapp/session/Document.h"
#include "hostapp/session/ModuleApp.h"
#include "shared/CommandLine.h"

// A custom class whose rxInit and rxUninit are handed to ModuleApp, so it is registered and
// removed together with the module.
class HostTestObject : public cad::DbObject {
    CAD_RX_DECLARE(HostTestObject)
};

// The last macro argument is the factory expression used to create new instances of the class.
CAD_RX_DEFINE_FULL(HostTestObject, cad::DbObject, "HOSTTESTOBJECT", "HostTestApp", 25, 0, 1023,
                   new HostTestObject)

namespace {

void print(const std::string& text) {
    shared::CommandLine::instance().print(text);
}

void reportSingletons() {
    print(testsupport::singletonReport());
}

// A null packet prints as "(none)" instead of being dereferenced.
std::string documentName(void* packet) {
    return packet ? static_cast<cad::Document*>(packet)->fileName() : "(none)";
}

class HostTestApp : public cad::ModuleApp {
public:
    // Passes one command table entry and one class init/uninit pair to ModuleApp, which receives
    // them at construction.
    HostTestApp()
        : ModuleApp(
              {{"HOSTTEST", "HOSTTESTCMD", "hosttestlocal", cad::CommandFlag::Modal, &reportSingletons}},
              {{&HostTestObject::rxInit, &HostTestObject::rxUninit}}) {}

protected:
    // Prints first, then returns whatever ModuleApp::onInitApp returns, so the base class's result
    // still reaches the loader.
    cad::AppResult onInitApp(void* packet) override {
        print("\n[HostTestModule] InitApp");
        return ModuleApp::onInitApp(packet);
    }
    cad::AppResult onUnloadApp(void* packet) override {
        print("\n[HostTestModule] UnloadApp");
        return ModuleApp::onUnloadApp(packet);
    }
    cad::AppResult onLoadDwg(void* packet) override {
        print("\n[HostTestModule] LoadDwg " + documentName(packet));
        return cad::AppResult::Ok;
    }
    cad::AppResult onUnloadDwg(void* packet) override {
        print("\n[HostTestModule] UnloadDwg " + documentName(packet));
        return cad::AppResult::Ok;
    }
    // The packet must point to a testsupport::InvokePacket; the report is written into it for the
    // caller to read.
    cad::AppResult onInvokeSubr(void* packet) override {
        static_cast<testsupport::InvokePacket*>(packet)->report = testsupport::singletonReport();
        return cad::AppResult::Ok;
    }
};

HostTestApp theApp;

} // namespace

// The entry point forwards every message and packet to the single global app's dispatch.
extern "C" cad::AppResult cadModuleEntry(cad::AppMessage message, void* packet) {
    return theApp.dispatch(message, packet);
}
