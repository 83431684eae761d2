#pragma once
// The module's host commands: a fixed table of 118 rows, registered in group "KORVA" in table order
// with flags 3 (transparent, pick-first set), each under one name as its global and local name.
// A row is data: its name, whether its entry runs the worker inside a command scope (CLayerScope),
// and the key its worker is bound by in the worker registry. Rows that share a key share one
// command function.

#include "hostapp/session/CommandStack.h"

#include <span>

struct KQCmdEntry {
    const char* name;
    bool scoped;
    const char* key;
};

inline constexpr const char* kCommandGroup = "KORVA";
inline constexpr int kCommandFlags = cad::CommandFlag::Transparent | cad::CommandFlag::UsePickSet;

// The rows in registration order.
std::span<const KQCmdEntry> KQCmdTable();

// Adds every row to the host's command stack, in order, each with its command function, which finds
// the worker of the row's key and runs it, inside a command scope when the row is scoped. The
// results are not examined.
void RegisterCommands();
// Removes the command group, and with it every command of the table.
void UnregisterCommands();
