/*
 * Reads the working drawing back the way another program would see it. `drawingGroups` walks the
 * group dictionary and lists each group's members. `dxfAuditFindings` writes the drawing to a DXF
 * file in a scratch folder and runs a short ezdxf script over it, which prints one line for each
 * fix or error its audit reports. Both work on the document manager's working database.
 */
#include "DrawingChecks.h"

#include "cad/Dictionary.h"
#include "cad/ObjectPtr.h"
#include "cad/data/Group.h"
#include "cad/data/GroupDictionary.h"
#include "cad/dxf/DxfFile.h"
#include "hostapp/session/DocumentManager.h"

#include "testing/PythonScript.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

namespace testsupport {

std::vector<cad::ObjectIdArray> drawingGroups() {
    std::vector<cad::ObjectIdArray> groups;
    const cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    const cad::ObjectPtr<cad::Dictionary> dictionary(cad::groupDictionaryId(*db), cad::OpenMode::ForRead);
    // A drawing with no group dictionary yields an empty list rather than a failure.
    if (!dictionary)
        return groups;
    for (const auto& [name, id] : dictionary->entries())
        if (const cad::ObjectPtr<cad::Group> group(id, cad::OpenMode::ForRead); group)
            groups.push_back(group->allEntityIds());
    return groups;
}

bool hasEzdxf() {
    return hasPythonModule("ezdxf");
}

std::string dxfAuditFindings() {
    const TempFolder folder;
    const std::string path = folder / "drawing.dxf";
    std::string message;
    cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a void function and this
    // one returns a string; a failed write is reported and the script still runs.
    EXPECT_EQ(cad::writeDxfFile(*db, path, message), cad::Status::Ok) << message;
    const ScriptRun run = runPython(folder, R"(import sys, ezdxf
auditor = ezdxf.readfile(sys.argv[1]).audit()
for fix in auditor.fixes:
    print("fix:", fix.message)
for error in auditor.errors:
    print("error:", error.message)
)",
                                    path);
    // A non-zero exit, for example when ezdxf cannot read the file, fails the test and shows the
    // script's output.
    EXPECT_EQ(run.status, 0) << run.output;
    return run.output;
}

} // namespace testsupport
