#pragma once
// The host with a DXF file read in by DXFIN, as a user reads another program's drawing, and script
// lines run against it: the fixture of the tests that edit, pick and write what they read.

#include "EzdxfScript.h"
#include "FindCases.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/dxf/DxfFile.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/HostLoop.h"
#include "shared/CommandLine.h"
#include "shared/HostSettings.h"
#include "testing/HostTest.h"
#include "testing/Input.h"
#include "testing/SelectionDrawing.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

class DxfInHostTest : public HostTest {
protected:
    // Reads `name`, a file of the test's folder, into a new drawing.
    void readIn(const std::string& name) {
        shared::HostSettings::instance().setOutputFolder(folder.path());
        run("DXFIN\n" + name + "\n");
    }
    // Reads in the drawing the ezdxf script writes to the path it is given; the test is skipped
    // without ezdxf.
    void readInTheirs(const std::string& makeDrawing) {
        if (!hasEzdxf())
            GTEST_SKIP() << "python3-ezdxf is not installed";
        const ScriptRun made = runPython(folder, makeDrawing, folder / "drawing.dxf");
        ASSERT_EQ(made.status, 0) << made.output;
        readIn("drawing.dxf");
    }
    // Runs the script lines; each must succeed.
    void run(const std::string& script) {
        feed(script);
        ASSERT_FALSE(cad::HostLoop().run()) << shared::CommandLine::instance().transcript();
    }
    cad::Database& db() { return *cad::DocumentManager::instance().currentDocument()->database(); }
    // Runs the script lines of a transforming command, which must leave nothing whole.
    void runTransforming(const std::string& script) {
        run(script);
        const std::string& transcript = shared::CommandLine::instance().transcript();
        EXPECT_EQ(transcript.find("could not be transformed"), std::string::npos) << transcript;
    }
    // The entities of model space, in drawing order.
    std::vector<cad::ObjectId> modelSpaceEntities() {
        return cad::ObjectPtr<cad::BlockTableRecord>(db().modelSpaceId(), cad::OpenMode::ForRead)
            ->entityIds();
    }
    // The drawing written as DXF (out.dxf), and what the script, read in after kReadAndAudit, prints
    // of it.
    std::string readBack(const std::string& script) { return readBack(db(), script); }
    std::string readBack(cad::Database& drawing, const std::string& script) {
        const std::string path = folder / "out.dxf";
        std::string message;
        EXPECT_EQ(cad::writeDxfFile(drawing, path, message), cad::Status::Ok) << message;
        const ScriptRun read = runPython(folder, kReadAndAudit + script, path);
        EXPECT_EQ(read.status, 0) << read.output;
        return read.output;
    }
    // What the ezdxf script `compare` prints of `drawing` read back, with the ezdxf Matrix44
    // expression `matrix` as `m`, after kReadSource.
    std::string writtenAndCompared(cad::Database& drawing, const std::string& matrix,
                                   const std::string& compare) {
        return readBack(drawing, "import math\nfrom ezdxf.math import Matrix44\nm = " + matrix + kReadSource +
                                     compare);
    }
    // The number of entities a window from `min` to `max` selects.
    static int inWindow(const geom::Point3d& min, const geom::Point3d& max) {
        return static_cast<int>(selectedIds("W", {min, max}).size());
    }
    // The DXF names of what a pick ("P", at the first point) or a selection of the mode finds, in
    // drawing order; "" for nothing.
    std::string foundKinds(const std::string& mode, const cad::Point3dArray& points) {
        std::string kinds;
        for (cad::ObjectId id : entitiesFound(db(), mode, points))
            kinds += (kinds.empty() ? "" : " ") +
                     cad::ObjectPtr<cad::Entity>(id, cad::OpenMode::ForRead)->dxfName();
        return kinds;
    }

    TempFolder folder;
};

} // namespace testsupport
