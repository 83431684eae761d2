#pragma once
// korva's link to the host through the host's automation interface: it starts the host of a version,
// makes its application visible (property 1), makes the calls the host expects of the launcher, and
// types the command that loads the product's application "KORVA.VLX" from the installed folder.
// Every failure ends the work silently.

#include "os/Automation.h"

#include <optional>
#include <string>

class HostLink {
public:
    // Starts the host of that version ("16.0", "16.1" or "16.2", compared exactly): automation
    // initialised, the version's program name looked up and its application object made; on success
    // property 1 is put TRUE. On failure the initialisation is undone and false returned.
    bool Connect(const std::string& version);

    // The installed folder (the installer's registry value, read whole) with every "\" made "/",
    // followed by "/KORVA.VLX"; nothing when the value is missing, unreadable or empty.
    std::optional<std::string> GetVlxPath() const;

    // After a connection: property 1 put TRUE again, the host's calls in their order, then the load
    // command on the active document when there is an installed folder. A failing call ends it.
    void Run();

private:
    os::DispatchDriver m_application;
};

// The command that loads the application file, byte for byte: (VL-LOAD-ALL "<path>" ) and a line feed.
std::string LoadCommandText(const std::string& vlxPath);
