/*
 * Sets up and tears down the scratch installation. The constructor points the store's module
 * folder at "arx" below the application folder and makes the test's drawing the working one; the
 * destructor undoes both. queryRows reads a whole query result into plain strings.
 */
#include "StoreProject.h"

#include "config/CKQPath.h"
#include "services/KQSQL.h"

#include "hostapp/session/DocumentManager.h"
#include "shared/CommandLine.h"

namespace testsupport {

StoreProject::StoreProject() {
    project = app;
    std::filesystem::create_directory(app / "arx");
    CKQPath::overrideModuleFolder((app / "arx").string());
    cad::DocumentManager::instance().setWorkingDatabase(&drawing);
    shared::CommandLine::instance().clear();
}

StoreProject::~StoreProject() {
    // The members, and the drawing with them, are destroyed only after this body runs, so the
    // working database is cleared here while the drawing still exists.
    cad::DocumentManager::instance().setWorkingDatabase(nullptr);
    CKQPath::overrideModuleFolder("");
}

void StoreProject::pointAt(const std::string& pointerBytes, const std::string& projectFolder) {
    writeBytes((app / "Project.rar").string(), pointerBytes);
    project = app / projectFolder;
    std::filesystem::create_directories(project);
}

std::string StoreProject::projectFile(const std::string& name) const {
    return (project / name).string();
}

std::vector<std::vector<std::string>> queryRows(const std::string& dbFile, const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    KQSQL::GData result(dbFile, sql);
    // The cursor moves on with Next in the loop step, so each GetCollect reads the current row.
    for (int row = 0; row < result.GetRowCount(); ++row, result.Next()) {
        rows.emplace_back();
        for (int col = 0; col < result.GetColCount(); ++col)
            rows.back().push_back(result.GetCollect(col));
    }
    return rows;
}

} // namespace testsupport
