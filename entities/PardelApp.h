#pragma once
// Pardel's application object: on the initialisation message it registers the module's commands,
// custom classes, double-click edit extensions, reactors and context menu from its tables, and on
// the unload message it takes them all away again.

#include "cad/Vocabulary.h"
#include "hostapp/session/ModuleApp.h"

class CPardelApp : public cad::ModuleApp {
public:
    // The module's handle as the host gave it at start-up; null before and after.
    cad::ModuleHandle instance() const { return m_instance; }

protected:
    cad::AppResult onInitApp(void* packet) override;
    cad::AppResult onUnloadApp(void* packet) override;

private:
    cad::ModuleHandle m_instance = nullptr;
};
