/*
 * Redirects the registry's store to a scratch folder and resets automation when constructed, then
 * undoes both in reverse order when destroyed. The helpers write text values and register servers
 * while that store is active.
 */
#include "ScratchRegistry.h"

#include "os/Automation.h"

#include <gtest/gtest.h>

namespace testsupport {

ScratchRegistry::ScratchRegistry() {
    os::setRegistryFolder(m_folder.path());
    os::resetAutomation();
}

ScratchRegistry::~ScratchRegistry() {
    os::resetAutomation();
    os::setRegistryFolder({});
}

void ScratchRegistry::setText(os::RegistryRoot root, const std::string& key, const std::string& name,
                              const std::string& text) const {
    os::RegistryKey opened;
    // ASSERT_EQ returns only from this void helper, so a failed create skips the write while the
    // caller carries on.
    ASSERT_EQ(opened.create(root, key, os::RegistryAccess::Write), os::RegistryResult::Success) << key;
    ASSERT_EQ(opened.setText(name, text), os::RegistryResult::Success) << key;
}

void ScratchRegistry::registerServer(const std::string& programName, const std::string& classId,
                                     const std::string& commandLine) const {
    // The empty value name makes the class id the default value of the program name's CLSID key.
    setText(os::RegistryRoot::ClassesRoot, programName + "\\CLSID", "", classId);
    if (!commandLine.empty())
        setText(os::RegistryRoot::ClassesRoot, "CLSID\\" + classId + "\\LocalServer32", "", commandLine);
}

std::string copyingServer(const TempFolder& folder, const std::string& file) {
    return "sh " + folder.write("copying-server.sh", "cat > \"$1\"\n") + " " + folder / file;
}

} // namespace testsupport
