#pragma once
// What Pardel registers when it starts and takes away when it is unloaded, as tables walked in
// order: its commands, its entity families (their classes and double-click edit extensions), and
// the wiring of reactors and the number-line context menu. Every command row has its function and
// every wiring row its `attach`; a wiring row without `detach` leaves nothing to take back at unload.

#include "entities/PardelFamily.h"

#include "hostapp/session/CommandStack.h"

#include <span>
#include <string>

namespace pardel {

// The command group of the module's own commands.
inline constexpr const char* kCommandGroup = "Pardel";

// Registration values every custom class of the module uses.
inline constexpr int kClassDwgVersion = 25;
inline constexpr int kClassMaintenanceVersion = 0;
inline constexpr int kClassProxyFlags = 1023;

// Defines a custom class of the module with those values and the DXF name its class declares
// (kDxfName). Its application-name text is that DXF name inside the literal wrapper `_T("...")`,
// wrapper included, as drawings written by the module have always named it.
#define PARDEL_CLASS_DEFINE(Class, Parent)                                                                   \
    CAD_RX_DEFINE_FULL(Class, Parent, Class::kDxfName, std::string("_T(\"") + Class::kDxfName + "\")",       \
                       pardel::kClassDwgVersion, pardel::kClassMaintenanceVersion, pardel::kClassProxyFlags, \
                       new Class)

// A command registered under one name as both its global and local name, transparent.
struct CommandRow {
    const char* name;
    cad::CommandFunction function;
};

// One piece of wiring: a reactor, the rebuild of the current drawing, the context menu. `attach`
// runs at start-up, `detach` (where there is one) at unload.
struct WiringRow {
    const char* what;
    void (*attach)();
    void (*detach)();
};

std::span<const CommandRow> commandRows();
// The entity families in registration order, which is also the order their double-click edits are
// attached and detached in and their classes removed in.
std::span<const Family* const> families();
std::span<const WiringRow> wiringRows();

} // namespace pardel
