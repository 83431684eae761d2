#include "app/entry/CVossikApp.h"

#include "app/blocks/BlocksWorkers.h"
#include "app/connect/ConnectWorkers.h"
#include "app/core/CommandTable.h"
#include "app/core/CoreWorkers.h"
#include "app/core/DblClkFilter.h"
#include "app/core/DrawingSetup.h"
#include "app/core/StatusPanes.h"
#include "app/core/SummaryStampTexts.h"
#include "app/core/WorkerRegistry.h"
#include "app/counting/CBlkCount.h"
#include "app/counting/CountingWorkers.h"
#include "app/diagram/DiagramWorkers.h"
#include "app/exports/ExportsWorkers.h"
#include "app/layers/LayersWorkers.h"
#include "app/networks/NetworksWorkers.h"
#include "app/numbering/NumberingWorkers.h"
#include "app/rooms/RoomsWorkers.h"
#include "app/sheets/DLGTKAtt.h"
#include "app/sheets/SheetsWorkers.h"
#include "app/tools/ToolsWorkers.h"

#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/LispFunctions.h"
#include "hostapp/session/ModuleLoader.h"
#include "shared/CommandLine.h"

namespace {

constexpr const char* kGetlogo = "Getlogo";
constexpr int kGetlogoCode = 0;
constexpr const char* kToolBarModule = "KQToolBarR16.arx";
// The modules Vossik stands on, each after those it stands on. Linking against them maps their code
// but starts none of them: their classes, reactors and settings exist only once each is loaded.
constexpr const char* kDependencies[] = {"Trelmo.arx", "lunmarR16.arx", "Pardel.arx"};

// Loads the modules Vossik stands on (a loaded one stays as it is); the names of those that could
// not be loaded, each with the loader's reason.
std::string loadDependencies() {
    std::string failed;
    for (const char* name : kDependencies) {
        cad::ModuleLoader& loader = cad::ModuleLoader::instance();
        if (loader.load(name) == cad::Status::Ok)
            continue;
        failed += (failed.empty() ? "" : ", ") + std::string(name);
        if (!loader.lastError().empty())
            failed += " (" + loader.lastError() + ")";
    }
    return failed;
}

// One function per command family's folder binds its workers.
void (*const kBindWorkers[])(WorkerRegistry&) = {
    &bindCoreWorkers,    &bindLayersWorkers,   &bindBlocksWorkers,   &bindToolsWorkers,
    &bindExportsWorkers, &bindConnectWorkers,  &bindCountingWorkers, &bindNumberingWorkers,
    &bindSheetsWorkers,  &bindNetworksWorkers, &bindRoomsWorkers,    &bindDiagramWorkers,
};

// The module's one application object, alive while the module is mapped.
CVossikApp theApp;

} // namespace

cad::AppResult CVossikApp::onInitApp(void*) {
    // Without the modules it stands on the module would make objects of classes no one registered:
    // it refuses to start, naming them.
    if (const std::string failed = loadDependencies(); !failed.empty()) {
        shared::CommandLine::instance().print("\nVossik.arx 需要的模块未能加载: " + failed +
                                              "，Vossik.arx 未加载。");
        return cad::AppResult::Error;
    }
    m_bStarted = true;
    cad::LispFunctions::instance().define(kGetlogo, kGetlogoCode);
    for (const auto bind : kBindWorkers)
        bind(workers());
    RegisterCommands();
    addStatusPanes();
    InitDrawingEnv();
    SupplySummaryStampTexts();
    m_docReactor = std::make_unique<AsdkDocToModReactor>();
    cad::DocumentManager::instance().addReactor(m_docReactor.get());
    DblClkEditors() = {.drawingFrame = &EditTKAtt, .countFrame = &CBlkCount::EditFrame};
    RegisterDblClkFilter();
    cad::ModuleLoader::instance().load(kToolBarModule);
    return cad::AppResult::Ok;
}

cad::AppResult CVossikApp::onUnloadApp(void*) {
    if (!m_bStarted)
        return cad::AppResult::Ok;
    cad::DocumentManager::instance().removeReactor(m_docReactor.get());
    m_docReactor.reset();
    RemoveDblClkFilter();
    // The automation services of this platform keep no COM state to uninitialise.
    cad::LispFunctions::instance().undefine(kGetlogo, kGetlogoCode);
    UnregisterCommands();
    removeStatusPanes();
    WithdrawSummaryStampTexts();
    workers().shutDown();
    return cad::AppResult::Ok;
}

cad::AppResult CVossikApp::onUnloadDwg(void*) {
    cad::LispFunctions::instance().undefine(kGetlogo, kGetlogoCode);
    return cad::AppResult::Ok;
}

extern "C" cad::AppResult cadModuleEntry(cad::AppMessage message, void* packet) {
    return theApp.dispatch(message, packet);
}
