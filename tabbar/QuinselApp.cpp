/*
 * Ties the tab bar module to the host's load and unload messages: loading creates two reactors and
 * the tab bar docked at the top of the main frame, and unloading destroys the bar's window and
 * frees all three. The exported entry function hands every message to the single application
 * object.
 */
#include "tabbar/QuinselApp.h"

#include "os/Resources.h"
#include "tabbar/QuinselReactors.h"
#include "tabbar/QuinselResources.h"
#include "tabbar/TabBar.h"
#include "ui/frame/MainFrame.h"

#include <memory>

namespace {

// The module's state, one each, made at load and gone at unload.
struct ModuleState {
    std::unique_ptr<vdq_DocReactor> docReactor;
    std::unique_ptr<vdq_EventReactor> eventReactor;
    std::unique_ptr<CTabBar> bar;
};

ModuleState& state() {
    static ModuleState module;
    return module;
}

CQuinselApp theApp;

} // namespace

CTabBar* CQuinselApp::TabBar() {
    return state().bar.get();
}

cad::AppResult CQuinselApp::onInitApp(void* packet) {
    const cad::AppResult result = ModuleApp::onInitApp(packet);
    ModuleState& module = state();
    module.docReactor = std::make_unique<vdq_DocReactor>(true);
    module.eventReactor = std::make_unique<vdq_EventReactor>(true);
    auto bar = std::make_unique<CTabBar>();
    {
        // The bar's template is read from the module's resources, so they are in scope only while
        // the bar is created.
        const os::ResourceScope resources(QuinselResources());
        bar->create(&ui::mainFrame(), kTabBarTemplate,
                    ui::WsChild | ui::WsVisible | ui::CbrsAlignTop | ui::CbrsBorderBottom, kTabBarId);
    }
    ui::showControlBar(*bar, true, false);
    module.bar = std::move(bar);
    return result;
}

cad::AppResult CQuinselApp::onUnloadApp(void* packet) {
    const cad::AppResult result = ModuleApp::onUnloadApp(packet);
    ModuleState& module = state();
    if (module.bar)
        module.bar->destroyWindow();
    module.bar.reset();
    module.docReactor.reset();
    module.eventReactor.reset();
    return result;
}

extern "C" cad::AppResult cadModuleEntry(cad::AppMessage message, void* packet) {
    return theApp.dispatch(message, packet);
}
