// A test-only module that prints what the drawing-tab bar shows, so a script's transcript shows it:
// the command TABS prints the tabs (the selected one in brackets), whether the bar's documents are
// the host's in the host's order, the current drawing, and how many event reactors the host holds.

#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/EditorReactor.h"
#include "hostapp/session/ModuleApp.h"
#include "shared/CommandLine.h"
#include "tabbar/QuinselApp.h"
#include "tabbar/TabBar.h"
#include "tabbar/TabLabel.h"

#include <string>

namespace {

void printTabs() {
    std::string text = "\ntabs:";
    if (CTabBar* bar = CQuinselApp::TabBar()) {
        const CCustomTabCtrl& strip = bar->TabCtrl();
        for (int i = 0; i < strip.GetItemCount(); ++i) {
            const std::string& label = strip.GetItem(i)->Label();
            text += " " + (i == strip.GetCurSel() ? "[" + label + "]" : label);
        }
        text +=
            bar->Documents() == cad::DocumentManager::instance().documents() ? ", in step" : ", not in step";
    } else {
        text += " no bar";
    }
    const cad::Document* current = cad::DocumentManager::instance().currentDocument();
    text += "; current: " + (current ? TabLabelOfFileName(current->fileName()) : std::string("none"));
    text += "; event reactors: " + std::to_string(cad::RxEvent::instance().reactors().size());
    shared::CommandLine::instance().print(text);
}

class TabProbeApp : public cad::ModuleApp {
public:
    TabProbeApp() : ModuleApp({{"TABPROBE", "TABS", "TABS", cad::CommandFlag::Modal, &printTabs}}) {}
};

TabProbeApp theApp;

} // namespace

extern "C" cad::AppResult cadModuleEntry(cad::AppMessage message, void* packet) {
    return theApp.dispatch(message, packet);
}
