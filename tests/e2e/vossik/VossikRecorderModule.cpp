// A test-only module (never part of the system) for Vossik's scripts that must see what Vossik
// calls. Loaded after Vossik, it gives Vossik's double-click filter recording editors, adds a filter
// of window messages after Vossik's, and adds the section "vossik recorder" to the script's (dump):
//   frame attribute editor   prints "\n[frame editor] #HANDLE, document locked: MODE"
//   count-frame editor       prints "\n[count-frame editor] #HANDLE, document locked: MODE"
//   its filter               prints "\n[host] double-click passed on" for every left double-click
//                            that reaches it, that is every one Vossik's filter passes on
//   "AUTOTRAY" - Switch: 290=1|0    the automatic-tray switch
// Unloaded, it takes its editors and its filter away again.

#include "LockModeName.h"

#include "app/core/AutoTray.h"
#include "app/core/DblClkFilter.h"

#include "cad/ObjectId.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/DumpSections.h"
#include "hostapp/session/ModuleApp.h"
#include "shared/CommandLine.h"
#include "ui/frame/MessageFilters.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kSection = "vossik recorder";

void record(const std::string& editor, cad::ObjectId entity) {
    const cad::Document* document = cad::DocumentManager::instance().currentDocument();
    const char* modes[] = {"None", "Read", "Write", "ExclusiveWrite"};
    shared::CommandLine::instance().print(
        "\n[" + editor + "] #" + entity.handle().text() +
        ", document locked: " + (document ? modes[static_cast<int>(document->lockMode())] : "-"));
}

void recordFrameEditor(cad::ObjectId frame) {
    record("frame editor", frame);
}

void recordCountFrameEditor(cad::ObjectId frame) {
    record("count-frame editor", frame);
}

bool notePassedOn(ui::Message* message) {
    if (message->id == ui::WmLButtonDblClk)
        shared::CommandLine::instance().print("\n[host] double-click passed on");
    return false;
}

std::vector<std::string> recorderLines(const cad::Database&) {
    return {std::string("\"AUTOTRAY\" - Switch: 290=") + (IsAutoTray() ? "1" : "0")};
}

class VossikRecorderApp : public cad::ModuleApp {
protected:
    cad::AppResult onInitApp(void* packet) override {
        DblClkEditors() = {.drawingFrame = &recordFrameEditor, .countFrame = &recordCountFrameEditor};
        ui::addMessageFilter(&notePassedOn);
        cad::DumpSections::instance().add(kSection, &recorderLines);
        return ModuleApp::onInitApp(packet);
    }
    cad::AppResult onUnloadApp(void* packet) override {
        FrameEditors& editors = DblClkEditors();
        if (editors.drawingFrame == &recordFrameEditor)
            editors.drawingFrame = nullptr;
        if (editors.countFrame == &recordCountFrameEditor)
            editors.countFrame = nullptr;
        ui::removeMessageFilter(&notePassedOn);
        cad::DumpSections::instance().remove(kSection);
        return ModuleApp::onUnloadApp(packet);
    }
};

VossikRecorderApp theApp;

} // namespace

extern "C" cad::AppResult cadModuleEntry(cad::AppMessage message, void* packet) {
    return theApp.dispatch(message, packet);
}
