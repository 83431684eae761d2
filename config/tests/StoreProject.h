#pragma once
// A scratch installation for the store's tests: an application folder with the module folder "arx"
// below it (the store is pointed there instead of its own folder), an optional project pointer, and a
// drawing of the test's own as the working drawing. Everything goes away with the test.

#include "cad/Database.h"
#include "services/tests/DataTestSupport.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testsupport {

class StoreProject : public ::testing::Test {
protected:
    StoreProject();
    ~StoreProject() override;

    // Writes "Project.rar" into the application folder with these bytes and creates the folder it
    // names below the application folder.
    void pointAt(const std::string& pointerBytes, const std::string& projectFolder);
    // A file of the project folder (the application folder while no pointer is written).
    std::string projectFile(const std::string& name) const;

    // The application folder.
    TempFolder root;
    std::filesystem::path app = root.path();
    std::filesystem::path project;
    cad::Database drawing;
};

// Every row of the query, each as its column texts.
std::vector<std::vector<std::string>> queryRows(const std::string& dbFile, const std::string& sql);

} // namespace testsupport
