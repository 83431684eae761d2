#pragma once
// The base of a module's application object: the module's entry point hands it every application
// message and it answers each through one virtual operation. Its tables of commands and custom
// classes are registered when the module starts and removed again when the module is unloaded.

#include "cad/Status.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/ModuleEntry.h"

#include <string>
#include <vector>

namespace cad {

struct CommandEntry {
    std::string group;
    std::string globalName;
    std::string localName;
    int flags = CommandFlag::Modal;
    CommandFunction function = nullptr;
};

// A custom class's registration and removal (its rxInit and rxUninit).
struct ClassEntry {
    Status (*init)() = nullptr;
    void (*uninit)() = nullptr;
};

class ModuleApp {
public:
    explicit ModuleApp(std::vector<CommandEntry> commands = {}, std::vector<ClassEntry> classes = {});
    virtual ~ModuleApp() = default;

    // Messages the base has no operation for are answered with Ok.
    AppResult dispatch(AppMessage message, void* packet);

protected:
    // Registers the commands, then the classes, in table order; their results are not examined.
    virtual AppResult onInitApp(void* packet);
    // Removes the commands, then the classes in reverse order (derived classes before their parents).
    virtual AppResult onUnloadApp(void* packet);
    virtual AppResult onLoadDwg(void* packet);
    virtual AppResult onUnloadDwg(void* packet);
    virtual AppResult onInvokeSubr(void* packet);

private:
    std::vector<CommandEntry> m_commands;
    std::vector<ClassEntry> m_classes;
};

} // namespace cad
