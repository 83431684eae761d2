// Pardel's start-up and unload: what the module registers while it is loaded goes away again, so
// loading and unloading it leaves the host as it was.

#include "testing/HostTest.h"

#include "hostapp/selection/SelectionSets.h"
#include "hostapp/session/HostRegistrations.h"

#include <string>
#include <vector>

namespace {

using cad::ModuleLoader;
using cad::Status;
using testsupport::HostTest;

// A snapshot's lines without the addresses they end in (" @ 0x..."), which change from run to run.
std::vector<std::string> withoutAddresses(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& line : lines)
        kept.push_back(line.substr(0, line.find(" @ ")));
    return kept;
}

// What the loaded module adds to the host, written out: its ten classes with their registration
// values, the double-click edits of six of them, its three commands (transparent) in its own group,
// the editor reactor, the document-manager reactor and the tray lines' database reactor it
// attaches to the working drawing, and the number line's context menu.
void expectAdded(const cad::HostRegistrations& added) {
    EXPECT_EQ(added.classes, (std::vector<std::string>{
                                 R"(FCLeader : Polyline, FCLEADER, _T("FCLEADER"), 25.0, 1023)",
                                 R"(FCPASLine : Polyline, FCPASLINE, _T("FCPASLINE"), 25.0, 1023)",
                                 R"(FCQJLine : Polyline, FCQJLINE, _T("FCQJLINE"), 25.0, 1023)",
                                 R"(FCountLine : Polyline, FCOUNTLINE, _T("FCOUNTLINE"), 25.0, 1023)",
                                 R"(FNCLeader : Text, FNCLEADER, _T("FNCLEADER"), 25.0, 1023)",
                                 R"(FNCRef : Entity, KQNINSERT, _T("KQNINSERT"), 25.0, 1023)",
                                 R"(FNQJLine : Polyline, FNQJLINE, _T("FNQJLINE"), 25.0, 1023)",
                                 R"(FNUMLine : Polyline, FNUMLINE, _T("FNUMLINE"), 25.0, 1023)",
                                 R"(FRoomLine : Polyline, FROOMLINE, _T("FROOMLINE"), 25.0, 1023)",
                                 R"(KQGPLine : Polyline, KQGPLINE, _T("KQGPLINE"), 25.0, 1023)",
                             }));
    EXPECT_EQ(withoutAddresses(added.extensions),
              (std::vector<std::string>{"FCPASLine : DoubleClickEdit", "FCQJLine : DoubleClickEdit",
                                        "FCountLine : DoubleClickEdit", "FNCLeader : DoubleClickEdit",
                                        "FNUMLine : DoubleClickEdit", "FRoomLine : DoubleClickEdit"}));
    EXPECT_EQ(added.commandGroups, std::vector<std::string>{"Pardel"});
    EXPECT_EQ(added.commands, (std::vector<std::string>{"Pardel : bbb / bbb, 1", "Pardel : ttt / ttt, 1",
                                                        "Pardel : showfline / showfline, 1"}));
    EXPECT_EQ(withoutAddresses(added.reactors),
              (std::vector<std::string>{"document manager", "editor", "database"}));
    EXPECT_EQ(withoutAddresses(added.contextMenus), std::vector<std::string>{"FNUMLine : Pardel.arx"});
    EXPECT_TRUE(added.resourceModules.empty()) << "the resource stack is left as it was";
}

using PardelStart = HostTest;

TEST_F(PardelStart, RegistersItsTablesWhileLoadedAndLeavesTheHostAsBeforeWhenUnloaded) {
    cad::DocumentManager::instance().newDocument();
    // The host's selection sets listen to the document manager for the whole process, from the
    // first selection on, whichever module makes it: they belong to the host, not to the module.
    cad::SelectionSets::instance();
    const cad::HostRegistrations before = cad::HostRegistrations::take();
    const std::string transcript = shared::CommandLine::instance().transcript();
    // Twice: a second start after an unload finds nothing left over from the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(ModuleLoader::instance().load("Pardel.arx"), Status::Ok)
            << ModuleLoader::instance().lastError();
        const cad::HostRegistrations loaded = cad::HostRegistrations::take();
        expectAdded(loaded.addedSince(before));
        EXPECT_TRUE(before.addedSince(loaded) == cad::HostRegistrations{})
            << "loading took away:\n"
            << before.addedSince(loaded).text();
        ASSERT_EQ(ModuleLoader::instance().unload("Pardel.arx"), Status::Ok);
        const cad::HostRegistrations after = cad::HostRegistrations::take();
        EXPECT_TRUE(after == before) << "left behind:\n"
                                     << after.addedSince(before).text() << "taken away:\n"
                                     << before.addedSince(after).text();
        EXPECT_EQ(shared::CommandLine::instance().transcript(), transcript);
    }
}

} // namespace
