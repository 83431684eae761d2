#include "entities/PardelApp.h"

#include "entities/PardelTables.h"

namespace {

// The module's one application object, alive while the module is mapped.
CPardelApp theApp;

} // namespace

cad::AppResult CPardelApp::onInitApp(void* packet) {
    m_instance = static_cast<cad::ModuleHandle>(packet);
    cad::CommandStack& stack = cad::CommandStack::instance();
    for (const pardel::CommandRow& row : pardel::commandRows())
        stack.addCommand(pardel::kCommandGroup, row.name, row.name, cad::CommandFlag::Transparent,
                         row.function);
    // Start-up always runs to its end: no result is examined. The platform's class tree needs no
    // rebuild once a class is registered.
    for (const pardel::Family* family : pardel::families())
        family->init();
    for (const pardel::Family* family : pardel::families())
        if (family->attachDoubleClick)
            family->attachDoubleClick();
    for (const pardel::WiringRow& row : pardel::wiringRows())
        row.attach();
    return cad::AppResult::Ok;
}

cad::AppResult CPardelApp::onUnloadApp(void*) {
    cad::CommandStack& stack = cad::CommandStack::instance();
    for (const pardel::CommandRow& row : pardel::commandRows())
        stack.removeCommand(pardel::kCommandGroup, row.name);
    for (const pardel::Family* family : pardel::families())
        if (family->detachDoubleClick)
            family->detachDoubleClick();
    // Every class's parent is the platform's, so registration order serves for removal too.
    for (const pardel::Family* family : pardel::families())
        family->uninit();
    for (const pardel::WiringRow& row : pardel::wiringRows())
        if (row.detach)
            row.detach();
    m_instance = nullptr;
    return cad::AppResult::Ok;
}

extern "C" cad::AppResult cadModuleEntry(cad::AppMessage message, void* packet) {
    return theApp.dispatch(message, packet);
}
