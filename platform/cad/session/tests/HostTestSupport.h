/*
 * TempFolder makes a fresh uniquely named folder under the system temp directory and deletes it
 * with everything in it on destruction. resetHost unloads modules in reverse load order, unlocks
 * and closes every document, and clears the working database, input queue and command-line
 * transcript and listener. HostTest calls it both before and after each test.
 */
#pragma once
// Common ground for the host's tests: the process-wide host objects start each test empty (no
// document, no module, an empty transcript and input queue) and are left so; temporary folders.

#include "shared/CommandLine.h"
#include "cad/session/DocumentManager.h"
#include "shared/HostSettings.h"
#include "shared/InputQueue.h"
#include "cad/session/ModuleLoader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace hosttest {

inline const std::string kModuleFolder = CAD_TEST_MODULE_DIR;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cadhost-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern is a writable
        // string.
        m_path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error-code overload keeps the destructor from throwing when removal fails.
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

inline void resetHost() {
    const std::vector<std::string> modules = cad::ModuleLoader::instance().loadedModules();
    // Last loaded first, so a module is unloaded before those loaded ahead of it.
    for (auto name = modules.rbegin(); name != modules.rend(); ++name)
        cad::ModuleLoader::instance().unload(*name);
    // documents() returns a copy, so closing documents while walking it is sound.
    for (cad::Document* document : cad::DocumentManager::instance().documents()) {
        // Every lock is released first, because closeDocument refuses a locked document.
        while (document->lockCount() > 0)
            document->unlock();
        cad::DocumentManager::instance().closeDocument(document);
    }
    cad::DocumentManager::instance().setWorkingDatabase(nullptr);
    cad::InputQueue::instance().clear();
    cad::InputQueue::instance().setSource({});
    cad::CommandLine::instance().setListener({});
    cad::CommandLine::instance().clear();
    // The module folder is set back to the test modules' folder, and the output folder is cleared.
    cad::HostSettings::instance().setModuleFolder(kModuleFolder);
    cad::HostSettings::instance().setOutputFolder({});
}

class HostTest : public ::testing::Test {
protected:
    void SetUp() override { resetHost(); }
    void TearDown() override { resetHost(); }
};

} // namespace hosttest
