#pragma once
// Vossik's application object, the module's entry point, above every folder of the module: it wires
// them together. Start-up, in this order: the modules it stands on loaded (Trelmo, Lunmar, Pardel;
// when one cannot be, it refuses to start, naming it); the started flag; the LISP function "Getlogo"
// (function code 0, no handler behind it: a call gives nil); the workers of every command family bound; the
// command table registered in group "KORVA"; the status-bar panes; the working drawing set up
// (InitDrawingEnv); the document reactor; the double-click filter with the sheets folder's frame
// attribute editor and the counting folder's count-frame editor; the outside toolbar module
// "KQToolBarR16.arx" loaded by name, its absence silent. Shut-down, only
// after a start-up: the document reactor removed, the filter removed, "Getlogo" undefined, the
// command group removed, the panes removed and the registry emptied (after the shut-down steps the
// folders added to it), so nothing of the module runs after it is unloaded. What the set-up put
// into drawings stays.

#include "app/core/AsdkDocToModReactor.h"

#include "hostapp/session/ModuleApp.h"

#include <memory>

class CVossikApp : public cad::ModuleApp {
public:
    bool started() const { return m_bStarted; }

protected:
    cad::AppResult onInitApp(void* packet) override;
    cad::AppResult onUnloadApp(void* packet) override;
    // The drawing going takes "Getlogo" with it, when it was defined there.
    cad::AppResult onUnloadDwg(void* packet) override;

private:
    // Set as start-up begins its own steps; never reset.
    bool m_bStarted = false;
    std::unique_ptr<AsdkDocToModReactor> m_docReactor;
};
