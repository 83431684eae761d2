// Pardel's start-up and unload: what the module registers while it is loaded goes away again, so
// loading and unloading it leaves the host as it was.

#include "entities/PardelTables.h"

#include "testing/HostTest.h"

#include "cad/RxClass.h"
#include "cad/selection/SelectionSets.h"
#include "cad/session/CommandStack.h"
#include "cad/session/HostRegistrations.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using cad::ClassRegistry;
using cad::CommandStack;
using cad::ModuleLoader;
using cad::Status;
using testsupport::HostTest;

// The names the lines of a snapshot section start with (a class's or a command group's name).
std::vector<std::string> leadingNames(const std::vector<std::string>& lines) {
    std::vector<std::string> names;
    for (const std::string& line : lines)
        names.push_back(line.substr(0, line.find(' ')));
    std::ranges::sort(names);
    return names;
}

bool wired(const std::string& what) {
    for (const pardel::WiringRow& row : pardel::wiringRows())
        if (what == row.what)
            return row.attach != nullptr;
    return false;
}

// What the loaded module added to the host: exactly what the built rows of its tables register (a
// row whose function is null is work not built yet).
void expectAddedRows(const cad::HostRegistrations& added) {
    std::vector<std::string> classes, extensions, commandGroups;
    for (const pardel::ClassRow& row : pardel::classRows())
        if (row.init)
            classes.push_back(row.name);
    for (const pardel::DoubleClickRow& row : pardel::doubleClickRows())
        if (row.attach)
            extensions.push_back(row.className);
    std::ranges::sort(classes);
    std::ranges::sort(extensions);
    std::vector<std::string> commands;
    for (const pardel::CommandRow& row : pardel::commandRows())
        if (row.function)
            commands.push_back(pardel::kCommandGroup);
    if (!commands.empty())
        commandGroups.push_back(pardel::kCommandGroup);
    EXPECT_EQ(leadingNames(added.classes), classes);
    EXPECT_EQ(leadingNames(added.extensions), extensions);
    EXPECT_EQ(leadingNames(added.commands), commands);
    EXPECT_EQ(added.commandGroups, commandGroups);
    // The editor reactor, the document-manager reactor and the tray lines' database reactor it
    // attaches to the working drawing.
    EXPECT_EQ(added.reactors.size(),
              (wired("editor reactor") ? 1u : 0u) + (wired("document reactor") ? 2u : 0u));
    EXPECT_EQ(leadingNames(added.contextMenus), wired("number-line context menu")
                                                    ? std::vector<std::string>{"FNUMLine"}
                                                    : std::vector<std::string>{});
    EXPECT_TRUE(added.resourceModules.empty()) << "the resource stack is left as it was";
}

using PardelStart = HostTest;

TEST_F(PardelStart, RegistersItsTablesWhileLoadedAndLeavesTheHostAsBeforeWhenUnloaded) {
    cad::DocumentManager::instance().newDocument();
    // The host's selection sets listen to the document manager for the whole process, from the
    // first selection on, whichever module makes it: they belong to the host, not to the module.
    cad::SelectionSets::instance();
    const cad::HostRegistrations before = cad::HostRegistrations::take();
    const std::string transcript = cad::CommandLine::instance().transcript();
    // Twice: a second start after an unload finds nothing left over from the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(ModuleLoader::instance().load("Pardel.arx"), Status::Ok)
            << ModuleLoader::instance().lastError();
        const cad::HostRegistrations loaded = cad::HostRegistrations::take();
        expectAddedRows(loaded.addedSince(before));
        EXPECT_TRUE(before.addedSince(loaded) == cad::HostRegistrations{})
            << "loading took away:\n"
            << before.addedSince(loaded).text();
        for (const pardel::ClassRow& row : pardel::classRows()) {
            if (!row.init)
                continue;
            const cad::RxClass* cls = ClassRegistry::instance().find(row.name);
            ASSERT_NE(cls, nullptr) << row.name;
            EXPECT_EQ(cls->dxfName(), row.dxfName);
            EXPECT_EQ(cls->appName(), std::string("_T(\"") + row.dxfName + "\")");
            EXPECT_EQ(cls->dwgVersion(), pardel::kClassDwgVersion);
            EXPECT_EQ(cls->maintenanceVersion(), pardel::kClassMaintenanceVersion);
            EXPECT_EQ(cls->proxyFlags(), pardel::kClassProxyFlags);
        }
        for (const pardel::CommandRow& row : pardel::commandRows()) {
            const cad::Command* command = CommandStack::instance().lookup(row.name);
            if (!row.function) {
                EXPECT_EQ(command, nullptr) << row.name;
                continue;
            }
            ASSERT_NE(command, nullptr) << row.name;
            EXPECT_EQ(command->group, pardel::kCommandGroup);
            EXPECT_EQ(command->localName, row.name);
            EXPECT_EQ(command->flags, cad::CommandFlag::Transparent);
        }
        ASSERT_EQ(ModuleLoader::instance().unload("Pardel.arx"), Status::Ok);
        const cad::HostRegistrations after = cad::HostRegistrations::take();
        EXPECT_TRUE(after == before) << "left behind:\n"
                                     << after.addedSince(before).text() << "taken away:\n"
                                     << before.addedSince(after).text();
        EXPECT_EQ(cad::CommandLine::instance().transcript(), transcript);
    }
}

} // namespace
