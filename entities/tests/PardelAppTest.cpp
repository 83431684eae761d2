// Pardel's start-up and unload: what the module registers while it is loaded goes away again, so
// loading and unloading it leaves the host as it was.

#include "entities/PardelTables.h"

#include "testing/HostTest.h"

#include "cad/RxClass.h"
#include "cad/session/CommandStack.h"
#include "os/Resources.h"

#include <string>
#include <vector>

namespace {

using cad::ClassRegistry;
using cad::CommandStack;
using cad::ModuleLoader;
using cad::Status;
using testsupport::HostTest;

// What a module can leave behind in the host.
struct HostState {
    std::vector<std::string> classes;
    std::vector<std::string> commands;
    std::size_t resourceDepth = 0;
    std::string transcript;
    bool operator==(const HostState&) const = default;
};

HostState hostState() {
    HostState state;
    for (const cad::RxClass* cls : ClassRegistry::instance().classes())
        state.classes.push_back(cls->name());
    for (const cad::Command& command : CommandStack::instance().commands())
        state.commands.push_back(command.group + "/" + command.globalName + "/" + command.localName);
    state.resourceDepth = os::resourceStackDepth();
    state.transcript = cad::CommandLine::instance().transcript();
    return state;
}

using PardelStart = HostTest;

TEST_F(PardelStart, RegistersItsTablesWhileLoadedAndLeavesTheHostAsBeforeWhenUnloaded) {
    cad::DocumentManager::instance().newDocument();
    const HostState before = hostState();
    // Twice: a second start after an unload finds nothing left over from the first.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(ModuleLoader::instance().load("Pardel.arx"), Status::Ok) << ModuleLoader::instance().lastError();
        for (const pardel::ClassRow& row : pardel::classRows()) {
            if (!row.init)
                continue;
            const cad::RxClass* cls = ClassRegistry::instance().find(row.name);
            ASSERT_NE(cls, nullptr) << row.name;
            EXPECT_EQ(cls->dxfName(), row.dxfName);
            EXPECT_EQ(cls->appName(), row.dxfName);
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
        EXPECT_EQ(os::resourceStackDepth(), before.resourceDepth);
        ASSERT_EQ(ModuleLoader::instance().unload("Pardel.arx"), Status::Ok);
        EXPECT_EQ(hostState(), before) << "round " << round;
        for (const pardel::ClassRow& row : pardel::classRows())
            EXPECT_EQ(ClassRegistry::instance().find(row.name), nullptr) << row.name;
    }
}

} // namespace
