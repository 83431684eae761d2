#pragma once
// The probe's record of what the host asked of its entities: every overridden virtual notes its
// name and the entity it was called on, in call order, until PROBECALLS prints and clears them.

#include "cad/DbObject.h"
#include "cad/Filer.h"
#include "geom/Point3d.h"

#include <string>
#include <string_view>
#include <vector>

namespace probe {

// The calls noted since the last clear, each "<handle> <call>" ("new" for an entity that is in no
// database, "-" for a call that concerns no entity).
std::vector<std::string>& recordedCalls();
// Notes a call on the object.
void record(const cad::DbObject& object, std::string_view call);
// Notes a call that concerns no entity (a menu's command handler).
void recordLoose(std::string_view call);

// A filing call as noted: its name and the filer's kind ("dwgOutFields (undo)").
std::string filerCall(const char* call, const cad::DwgFiler& filer);

// The fixed text forms of the probe's output: a real to 4 decimals (no negative zero), a point as
// x,y,z of such reals.
std::string realText(double value);
std::string pointText(const geom::Point3d& point);

} // namespace probe
