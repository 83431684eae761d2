#pragma once
// The module's resources: its resource module, holding the descriptions of its dialogs.

#include "os/Resources.h"
#include "ui/dialog/DialogTemplate.h"

// The name of the module's resource module.
inline constexpr const char* kVossikResources = "Vossik.arx";

os::ResourceModule& VossikResources();
// The module's resource module, holding the dialog template `id` (made by `makeTemplate` the
// first time it is asked for).
os::ResourceModule& VossikResourcesWith(int id, ui::DialogTemplate (*makeTemplate)());
