#pragma once
// The fixture of the tests that read another program's drawing (made by an ezdxf script), keep it
// through a drawing file, and write it out again for that program to read back.

#include "EzdxfScript.h"

#include "cad/Database.h"
#include "cad/dxf/DxfFile.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testsupport {

class TheirDrawingTest : public ::testing::Test {
protected:
    // Reads in, as `read`, the drawing the script makes (drawing.dxf in the folder). The test is
    // skipped without ezdxf: a caller checks HasFatalFailure() and IsSkipped() after each step.
    void readTheirs(const std::string& makeDrawing) { readTheirDrawing(folder, makeDrawing, read); }
    // The drawing read in, saved as a drawing file, reopened as `reopened` and written out.
    void readSaveReopenWrite(const std::string& makeDrawing) {
        readTheirs(makeDrawing);
        if (HasFatalFailure() || IsSkipped())
            return;
        reopened = std::make_unique<cad::Database>(false);
        saveAndReopen(*read, folder, *reopened);
        if (HasFatalFailure())
            return;
        writeOurs(*reopened);
    }
    // Writes the drawing out as ours.dxf.
    void writeOurs(cad::Database& drawing) {
        std::string message;
        ASSERT_EQ(cad::writeDxfFile(drawing, folder / "ours.dxf", message), cad::Status::Ok) << message;
    }
    // What the script, which reads the file its argument names, prints of ours.dxf.
    std::string judged(const std::string& script) {
        const ScriptRun run = runPython(folder, script, folder / "ours.dxf");
        EXPECT_EQ(run.status, 0) << run.output;
        return run.output;
    }

    TempFolder folder;
    std::unique_ptr<cad::Database> read;
    std::unique_ptr<cad::Database> reopened;
};

} // namespace testsupport
