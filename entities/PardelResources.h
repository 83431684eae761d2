#pragma once
// The module's resources: the dialog templates and menus of its entity families, registered in
// its resource module the first time a family asks for them, and the pop that makes the caller's
// previous resource module current again.

#include "cad/Status.h"
#include "os/Resources.h"
#include "ui/dialog/DialogTemplate.h"

// The name of the module's resource module.
inline constexpr const char* kPardelResources = "Pardel.arx";

// The module's resource module, holding the dialog template `id` (made by `makeTemplate` the
// first time it is asked for).
os::ResourceModule& PardelResourcesWith(int id, ui::DialogTemplate (*makeTemplate)());

// Makes the resource module that was current before the caller's push current again; NotApplicable
// when nothing was pushed.
cad::Status PopResourceHandle();
