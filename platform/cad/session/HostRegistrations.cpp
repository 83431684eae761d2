/*
 * Takes a text snapshot of everything registered with the host: classes, protocol extensions,
 * command groups and commands, reactors of every source, object context menus and resource
 * modules. Each section is a list of lines, so two snapshots can be printed, and one can be
 * reduced to the lines added since another. Pointers are shown as addresses, which identifies
 * registrations within one process only.
 */
#include "cad/session/HostRegistrations.h"

#include "cad/Database.h"
#include "cad/RxClass.h"
#include "cad/editor/ObjectContextMenu.h"
#include "cad/session/CommandStack.h"
#include "cad/session/DocumentManager.h"
#include "cad/session/EditorReactor.h"
#include "os/Resources.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace cad {

namespace {

// The pointer's text as the standard stream prints it.
std::string address(const void* pointer) {
    std::ostringstream text;
    text << pointer;
    return text.str();
}

std::string nameOf(const RxClass* cls) {
    // A class without a parent prints as "(none)".
    return cls ? cls->name() : "(none)";
}

// Lines of `now` not in `earlier` (each line counted as often as it appears).
std::vector<std::string> linesAdded(const std::vector<std::string>& now, std::vector<std::string> earlier) {
    std::vector<std::string> added;
    for (const std::string& line : now) {
        const auto found = std::ranges::find(earlier, line);
        if (found == earlier.end())
            added.push_back(line);
        else
            earlier.erase(found);
    }
    return added;
}

// The sections in one order, with their names.
using Section = std::vector<std::string> HostRegistrations::*;
// Both text and addedSince walk this table, so the printed order and the sections compared stay
// the same.
constexpr std::pair<const char*, Section> kSections[] = {
    {"classes", &HostRegistrations::classes},
    {"protocol extensions", &HostRegistrations::extensions},
    {"command groups", &HostRegistrations::commandGroups},
    {"commands", &HostRegistrations::commands},
    {"reactors", &HostRegistrations::reactors},
    {"object context menus", &HostRegistrations::contextMenus},
    {"resource modules", &HostRegistrations::resourceModules},
};

} // namespace

HostRegistrations HostRegistrations::take() {
    HostRegistrations now;
    for (const RxClass* cls : ClassRegistry::instance().classes()) {
        std::ostringstream line;
        line << cls->name() << " : " << nameOf(cls->parent()) << ", " << cls->dxfName() << ", "
             << cls->appName() << ", " << cls->dwgVersion() << "." << cls->maintenanceVersion() << ", "
             << cls->proxyFlags();
        // One line per class: name, parent, DXF name, application, version pair and proxy flags.
        now.classes.push_back(line.str());
        for (const auto& [protocol, extension] : cls->extensions())
            now.extensions.push_back(cls->name() + " : " + nameOf(protocol) + " @ " + address(extension));
    }
    // Extensions are sorted, so the section's order does not depend on the registry's order.
    std::ranges::sort(now.extensions);
    now.commandGroups = CommandStack::instance().groups();
    for (const Command& command : CommandStack::instance().commands())
        now.commands.push_back(command.group + " : " + command.globalName + " / " + command.localName + ", " +
                               std::to_string(command.flags));
    for (const DocManagerReactor* reactor : DocumentManager::instance().reactors())
        now.reactors.push_back("document manager @ " + address(reactor));
    for (const EditorReactor* reactor : EditorEvents::instance().reactors())
        now.reactors.push_back("editor @ " + address(reactor));
    for (const EventReactor* reactor : RxEvent::instance().reactors())
        now.reactors.push_back("event @ " + address(reactor));
    // Database reactors are listed per live database, each line naming its database's address
    // first.
    for (const Database* db : Database::liveDatabases())
        for (const DatabaseReactor* reactor : db->reactors())
            now.reactors.push_back("database @ " + address(db) + " : " + address(reactor));
    for (const ObjectContextMenuEntry& entry : objectContextMenus())
        now.contextMenus.push_back(nameOf(entry.cls) + " : " + entry.appId + " @ " + address(entry.context));
    // Only the depth and the current module's name are recorded, not the whole stack.
    now.resourceModules.push_back("depth " + std::to_string(os::resourceStackDepth()));
    now.resourceModules.push_back("current " + os::currentResourceModule().name());
    return now;
}

std::string HostRegistrations::text() const {
    std::string text;
    for (const auto& [name, section] : kSections) {
        // Each section prints as its name and a colon, then each line indented by two spaces, even
        // when the section is empty.
        text += std::string(name) + ":\n";
        for (const std::string& line : this->*section)
            text += "  " + line + "\n";
    }
    return text;
}

HostRegistrations HostRegistrations::addedSince(const HostRegistrations& earlier) const {
    HostRegistrations added;
    for (const auto& [name, section] : kSections)
        added.*section = linesAdded(this->*section, earlier.*section);
    return added;
}

} // namespace cad
