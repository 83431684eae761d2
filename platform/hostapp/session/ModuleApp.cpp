/*
 * Routes each application message to one virtual handler. The base handlers register the command
 * and class tables at InitApp and remove them at UnloadApp. The drawing and invoke handlers answer
 * Ok without acting.
 */
#include "hostapp/session/ModuleApp.h"

namespace cad {

ModuleApp::ModuleApp(std::vector<CommandEntry> commands, std::vector<ClassEntry> classes)
    : m_commands(std::move(commands)), m_classes(std::move(classes)) {}

AppResult ModuleApp::dispatch(AppMessage message, void* packet) {
    switch (message) {
    case AppMessage::InitApp:
        return onInitApp(packet);
    case AppMessage::UnloadApp:
        return onUnloadApp(packet);
    case AppMessage::LoadDwg:
        return onLoadDwg(packet);
    case AppMessage::UnloadDwg:
        return onUnloadDwg(packet);
    case AppMessage::InvokeSubr:
        return onInvokeSubr(packet);
    }
    // A message value outside the enumerators, cast from an int, reaches here and gets Ok.
    return AppResult::Ok;
}

AppResult ModuleApp::onInitApp(void*) {
    CommandStack& stack = CommandStack::instance();
    for (const CommandEntry& command : m_commands)
        stack.addCommand(command.group, command.globalName, command.localName, command.flags,
                         command.function);
    for (const ClassEntry& cls : m_classes)
        cls.init();
    return AppResult::Ok;
}

AppResult ModuleApp::onUnloadApp(void*) {
    CommandStack& stack = CommandStack::instance();
    for (const CommandEntry& command : m_commands)
        stack.removeCommand(command.group, command.globalName);
    // Classes are uninitialised last-registered first, the reverse of onInitApp.
    for (auto cls = m_classes.rbegin(); cls != m_classes.rend(); ++cls)
        cls->uninit();
    return AppResult::Ok;
}

AppResult ModuleApp::onLoadDwg(void*) {
    return AppResult::Ok;
}

AppResult ModuleApp::onUnloadDwg(void*) {
    return AppResult::Ok;
}

AppResult ModuleApp::onInvokeSubr(void*) {
    return AppResult::Ok;
}

} // namespace cad
