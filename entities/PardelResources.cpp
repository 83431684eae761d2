/*
 * Registers dialog templates on demand in the module's resource module, and pops the resource
 * stack.
 */
#include "entities/PardelResources.h"

os::ResourceModule& PardelResourcesWith(int id, ui::DialogTemplate (*makeTemplate)()) {
    os::ResourceModule& module = os::resourceModule(kPardelResources);
    // Checked first, so each template id is added only once.
    if (!module.find(os::kDialogResource, id))
        ui::addDialogResource(module, id, makeTemplate());
    return module;
}

cad::Status PopResourceHandle() {
    return os::popResourceModule() ? cad::Status::Ok : cad::Status::NotApplicable;
}
