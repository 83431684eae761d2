#pragma once
// The host's system variables that the modules read and set, with the host's defaults.

namespace cad {

class SysVarTable;

void defineHostSysVars(SysVarTable& table);

} // namespace cad
