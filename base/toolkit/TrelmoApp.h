#pragma once
// Trelmo's application object: what the library does when the host loads it as an application of
// its own. Its command and class tables are empty; starting it loads two optional companion modules.

#include "hostapp/session/ModuleApp.h"

class CTrelmoApp : public cad::ModuleApp {
protected:
    cad::AppResult onInitApp(void* packet) override;
};
