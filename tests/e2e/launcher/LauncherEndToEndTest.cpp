// korva end to end: its initialisation, run here, starts the host registered for version 16.0 (a
// cadhost on the test module folder) with its input on a pipe, makes the host's calls and types the
// load command for the installed folder; the host loads the modules the application file names,
// says so on its output, and ends when korva's objects are released and its input closes.
#include "launcher/LauncherApp.h"
#include "launcher/tests/ExpectedCalls.h"

#include "os/Automation.h"
#include "os/Registry.h"
#include "testing/HostTest.h"
#include "testing/ScratchRegistry.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr const char* kClassId = "{A5B2C1D0-1600-0000-0000-000000000000}";

class LauncherEndToEnd : public ::testing::Test {
protected:
    // Only version 16.0 is registered: its server is cadhost on the test module folder.
    std::string registerHost() {
        const std::string server = std::string("\"") + CADHOST + "\" --modules \"" +
                                   testsupport::kModuleFolder + "\" --project \"" + project.path() + "\"";
        registry.registerServer("autocad.Application.16", kClassId, server);
        return server;
    }
    // The installed folder, written with backslashes as the installer writes it, holding the
    // product's application file that names Quinsel.
    void install() {
        installed.write("KORVA.VLX", "Quinsel.arx\n");
        std::string folder = installed.path();
        for (char& c : folder)
            if (c == '/')
                c = '\\';
        registry.setText(os::RegistryRoot::LocalMachine,
                         "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\KORVA_is1",
                         "Inno Setup: App Path", folder);
    }

    // Runs korva's initialisation with this process's standard output (which the host shares) going
    // to a file, and waits for the host to end; what was printed.
    std::string launch() {
        std::fflush(stdout);
        const std::string file = project / "output.txt";
        const int saved = dup(STDOUT_FILENO);
        const int redirected = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(redirected, STDOUT_FILENO);
        close(redirected);
        EXPECT_FALSE(CLauncherApp().InitInstance());
        std::fflush(stdout);
        os::waitForAutomationServers();
        dup2(saved, STDOUT_FILENO);
        close(saved);
        return project.read("output.txt");
    }

    testsupport::TempFolder project;
    testsupport::TempFolder installed;
    // Its end waits for the servers still running, before their folders go.
    testsupport::ScratchRegistry registry;
};

TEST_F(LauncherEndToEnd, TheHostStartsLoadsTheProductsModulesAndEndsWhenItsInputCloses) {
    const std::string server = registerHost();
    install();
    const std::string printed = launch();
    EXPECT_NE(printed.find("\nLoaded Quinsel.arx."), std::string::npos) << printed;
    const std::string vlx = installed.path() + "/KORVA.VLX";
    // 16.1 refused, 16.0 created, then the calls.
    std::string quotedServer;
    for (const char c : server)
        quotedServer += c == '"' ? std::string("\\\"") : std::string(1, c);
    std::vector<std::string> expected{
        "class of \"autocad.Application.16.1\": none",
        std::string("class of \"autocad.Application.16\": ") + kClassId,
        std::string("create ") + kClassId + " in all contexts: object 1, server \"" + quotedServer + "\"",
    };
    for (const std::string& line : testsupport::expectedLauncherCalls(vlx))
        expected.push_back(line);
    EXPECT_EQ(os::automationLog(), expected);
    EXPECT_EQ(os::automationInitializations(), 1);
}

TEST_F(LauncherEndToEnd, WithNoVersionRegisteredNothingStartsAndNothingIsPrinted) {
    install();
    EXPECT_EQ(launch(), "");
    EXPECT_EQ(os::automationLog(), (std::vector<std::string>{"class of \"autocad.Application.16.1\": none",
                                                             "class of \"autocad.Application.16\": none",
                                                             "class of \"autocad.Application.16.2\": none"}));
    EXPECT_EQ(os::automationInitializations(), 0);
}

TEST_F(LauncherEndToEnd, WithoutAnInstalledFolderTheHostStaysStartedWithNothingLoaded) {
    registerHost();
    const std::string printed = launch();
    EXPECT_EQ(printed.find("Loaded"), std::string::npos) << printed;
    const std::vector<std::string>& log = os::automationLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "object 6: method 9 \"ID\" -> object 7");
}

} // namespace
