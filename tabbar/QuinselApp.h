#pragma once
// Quinsel's application object: on load it attaches the two reactors and docks the tab bar at the top
// of the host's main frame; on unload it destroys the bar and detaches the reactors, so nothing of
// the module runs afterwards. It registers no commands and reads or writes no files.

#include "hostapp/session/ModuleApp.h"

class CTabBar;

class CQuinselApp : public cad::ModuleApp {
public:
    // The bar while the module is loaded, else null.
    static CTabBar* TabBar();

protected:
    // The base's handling first; its result is returned.
    cad::AppResult onInitApp(void* packet) override;
    cad::AppResult onUnloadApp(void* packet) override;
};
