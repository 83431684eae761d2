#pragma once
// A registry of the test's own: while the object lives the registry's store is a file in a scratch
// folder, and automation starts and ends fresh around it (no initialisation, an empty log, no server
// left running).

#include "TempFolder.h"

#include "os/Registry.h"

#include <string>

namespace testsupport {

class ScratchRegistry {
public:
    ScratchRegistry();
    ~ScratchRegistry();
    ScratchRegistry(const ScratchRegistry&) = delete;
    ScratchRegistry& operator=(const ScratchRegistry&) = delete;

    // Sets a text value, making the key and those above it.
    void setText(os::RegistryRoot root, const std::string& key, const std::string& name,
                 const std::string& text) const;
    // Registers a program name for the class, whose local server runs the command line (none when
    // the command line is empty).
    void registerServer(const std::string& programName, const std::string& classId,
                        const std::string& commandLine) const;

private:
    TempFolder m_folder;
};

// The command line of a local server whose program copies what it is typed into the folder's file.
std::string copyingServer(const TempFolder& folder, const std::string& file);

} // namespace testsupport
