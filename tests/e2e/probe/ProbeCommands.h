#pragma once
// The probe's test-only commands (see README.md): PROBEPLINE and PROBEMARKER draw its entities
// from typed answers, PROBECALLS prints and clears the calls noted.

#include "hostapp/session/ModuleApp.h"

#include <vector>

namespace probe {

std::vector<cad::CommandEntry> commandTable();

} // namespace probe
