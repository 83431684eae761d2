#pragma once
// The host with a DXF file read in by DXFIN, as a user reads another program's drawing, and script
// lines run against it: the fixture of the tests that edit, pick and write what they read.

#include "EzdxfScript.h"

#include "cad/Database.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "hostapp/editor/EntityPicking.h"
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
    // The DXF names of what a pick ("P", at the first point) or a selection of the mode finds, in
    // drawing order; "" for nothing.
    std::string foundKinds(const std::string& mode, const cad::Point3dArray& points) {
        cad::ObjectIdArray found;
        if (mode != "P")
            found = selectedIds(mode, points);
        else if (const cad::ObjectId id = cad::pickEntityAt(db(), points.front()); !id.isNull())
            found.push_back(id);
        std::string kinds;
        for (cad::ObjectId id : found)
            kinds += (kinds.empty() ? "" : " ") +
                     cad::ObjectPtr<cad::Entity>(id, cad::OpenMode::ForRead)->dxfName();
        return kinds;
    }

    TempFolder folder;
};

} // namespace testsupport
