// korva's work against a registry of host versions whose servers copy what they are typed into a
// file: the versions tried in their order, the host's calls and the load command byte for byte, and
// what an installed folder that is missing, empty or long does.
#include "launcher/HostLink.h"
#include "launcher/LauncherApp.h"
#include "launcher/tests/ExpectedCalls.h"

#include "os/Automation.h"
#include "os/Registry.h"
#include "testing/ScratchRegistry.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class Launcher : public ::testing::Test {
protected:
    // A host of that program name whose server copies its input into the work folder's "typed".
    void registerHost(const std::string& programName, const std::string& classId) {
        registry->registerServer(programName, classId, testsupport::copyingServer(work, "typed"));
    }
    void install(const std::string& folder) {
        registry->setText(os::RegistryRoot::LocalMachine,
                          "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\KORVA_is1",
                          "Inno Setup: App Path", folder);
    }

    // What the launcher typed into the host, once the host has ended.
    std::string typed() const {
        os::waitForAutomationServers();
        return work.read("typed");
    }

    // The log without the class lookups and the creation, from the first call on.
    static std::vector<std::string> calls() {
        std::vector<std::string> lines;
        for (const std::string& line : os::automationLog())
            if (line.starts_with("object "))
                lines.push_back(line);
        return lines;
    }

    // Declared first, so the servers' scripts outlive them.
    testsupport::TempFolder work;
    // Made again for a case of its own; its end waits for the servers still running.
    std::optional<testsupport::ScratchRegistry> registry{std::in_place};
};

TEST_F(Launcher, VersionsAreTried16Point1Then16Point0Then16Point2) {
    const struct {
        std::vector<std::string> registered;
        std::string started; // the program name whose host started; "" for none
    } cases[] = {
        {{"autocad.Application.16"}, "autocad.Application.16"},
        {{"autocad.Application.16", "autocad.Application.16.1"}, "autocad.Application.16.1"},
        {{"autocad.Application.16.2"}, "autocad.Application.16.2"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        registry.emplace();
        for (const std::string& name : c.registered)
            registerHost(name, "{" + name + "}");
        EXPECT_FALSE(CLauncherApp().InitInstance());
        std::string started;
        for (const std::string& line : os::automationLog())
            if (line.starts_with("create "))
                started = line.substr(8, line.find('}') - 8);
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(os::automationInitializations(), c.started.empty() ? 0 : 1)
            << "each failed connection undone";
    }
}

TEST_F(Launcher, TheCallsComeInTheTablesOrderAndTheLoadCommandIsTypedByteForByte) {
    registerHost("autocad.Application.16", "{16.0}");
    install("C:\\Program Files\\X");
    EXPECT_FALSE(CLauncherApp().InitInstance());
    const std::string command = "(VL-LOAD-ALL \"C:/Program Files/X/KORVA.VLX\" )\n";
    EXPECT_EQ(calls(), testsupport::expectedLauncherCalls("C:/Program Files/X/KORVA.VLX"));
    EXPECT_EQ(typed(), command);
}

TEST_F(Launcher, AMissingOrEmptyInstalledFolderSendsNoLoadCommand) {
    for (const bool installed : {false, true}) {
        registry.emplace();
        registerHost("autocad.Application.16", "{16.0}");
        if (installed)
            install("");
        CLauncherApp().InitInstance();
        const std::vector<std::string> made = calls();
        ASSERT_FALSE(made.empty());
        EXPECT_EQ(made.back(), "object 6: method 9 \"ID\" -> object 7") << "the calls up to G's, no more";
        EXPECT_EQ(typed(), "");
    }
}

TEST_F(Launcher, ALongInstalledFolderIsReadWhole) {
    registerHost("autocad.Application.16", "{16.0}");
    const std::string folder = "/opt/" + std::string(300, 'x');
    install(folder);
    EXPECT_EQ(HostLink().GetVlxPath(), folder + "/KORVA.VLX");
    CLauncherApp().InitInstance();
    EXPECT_EQ(typed(), LoadCommandText(folder + "/KORVA.VLX"));
}

TEST_F(Launcher, AnInvalidArgumentAtCreationIsRetriedInTheNarrowerContexts) {
    registerHost("autocad.Application.16", "{16.0}");
    os::answerNextCreationWithInvalidArgument();
    HostLink link;
    EXPECT_FALSE(link.Connect("16.1"));
    EXPECT_TRUE(link.Connect("16.0"));
    EXPECT_FALSE(link.Connect("16")) << "not a version of the table";
    const std::vector<std::string>& log = os::automationLog();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[2], "create {16.0} in all contexts: invalid argument");
    EXPECT_TRUE(
        log[3].starts_with("create {16.0} in in-process server, in-process handler, local server: object 1"));
}

} // namespace
