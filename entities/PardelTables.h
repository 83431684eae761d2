#pragma once
// What Pardel registers when it starts and takes away when it is unloaded, as tables walked in
// order: its commands, its custom classes, the double-click edit extensions of those classes, and
// the wiring of reactors and the number-line context menu. A row whose function is null belongs to
// an entity family or service not built yet: it keeps its place in the order and does nothing
// until that work fills it in.

#include "cad/Status.h"
#include "cad/session/CommandStack.h"

#include <span>

namespace pardel {

// The command group of the module's own commands.
inline constexpr const char* kCommandGroup = "Pardel";

// Registration values every custom class of the module uses.
inline constexpr int kClassDwgVersion = 25;
inline constexpr int kClassMaintenanceVersion = 0;
inline constexpr int kClassProxyFlags = 1023;

// Defines a custom class of the module with those values. Its application-name text is its DXF
// name inside the literal wrapper `_T("...")`, wrapper included, as drawings written by the module
// have always named it.
#define PARDEL_CLASS_DEFINE(Class, Parent, dxfNameText)                                                      \
    CAD_RX_DEFINE_FULL(Class, Parent, dxfNameText, "_T(\"" dxfNameText "\")", pardel::kClassDwgVersion,      \
                       pardel::kClassMaintenanceVersion, pardel::kClassProxyFlags, new Class)

// A command registered under one name as both its global and local name, transparent.
struct CommandRow {
    const char* name;
    cad::CommandFunction function;
};

// A custom class: its registration and removal (rxInit, rxUninit).
struct ClassRow {
    const char* name;
    const char* dxfName;
    cad::Status (*init)();
    void (*uninit)();
};

// A double-click edit extension: made and attached to its class at start-up, detached and
// destroyed at unload.
struct DoubleClickRow {
    const char* className;
    void (*attach)();
    void (*detach)();
};

// One piece of wiring: a reactor, the rebuild of the current drawing, the context menu. `attach`
// runs at start-up, `detach` (where there is one) at unload.
struct WiringRow {
    const char* what;
    void (*attach)();
    void (*detach)();
};

std::span<const CommandRow> commandRows();
std::span<const ClassRow> classRows();
std::span<const DoubleClickRow> doubleClickRows();
std::span<const WiringRow> wiringRows();

} // namespace pardel
