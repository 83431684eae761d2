/*
 * Gives the module's resource module, adding a dialog template made on demand when no dialog
 * resource of that id is there yet.
 */
#include "app/core/VossikResources.h"

os::ResourceModule& VossikResources() {
    return os::resourceModule(kVossikResources);
}

os::ResourceModule& VossikResourcesWith(int id, ui::DialogTemplate (*makeTemplate)()) {
    os::ResourceModule& module = VossikResources();
    if (!module.find(os::kDialogResource, id))
        ui::addDialogResource(module, id, makeTemplate());
    return module;
}
