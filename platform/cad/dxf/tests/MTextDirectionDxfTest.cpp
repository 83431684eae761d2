// The direction of a paragraph text's base line: another program's file may give it as a vector
// (group 11, world coordinates) instead of a rotation, and a text off the plan (a mirror image,
// whose normal points down) goes out with the vector, which the other program reads as we do.
#include "EzdxfScript.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/dxf/DxfFile.h"
#include "cad/entities/MText.h"
#include "cad/entities/NormalPlane.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace cad;

// Paragraph texts given by direction, by rotation, and by a rotation followed by a direction.
constexpr const char* kWriteScript = R"(import sys, ezdxf
doc = ezdxf.new('R2010')
msp = doc.modelspace()
msp.add_mtext('UP', dxfattribs={'char_height': 2, 'insert': (0, 0), 'text_direction': (0, 1, 0)})
msp.add_mtext('TURNED', dxfattribs={'char_height': 2, 'insert': (10, 0), 'rotation': 30})
down = msp.add_mtext('DOWN', dxfattribs={'char_height': 2, 'insert': (20, 0), 'extrusion': (0, 0, -1),
                                         'text_direction': (-1, 0, 0)})
doc.saveas(sys.argv[1])
)";

// Each paragraph text's contents and the direction of its base line as the other program reads it.
const std::string kReadScript = testsupport::kReadAndAudit + R"(for mtext in doc.modelspace().query('MTEXT'):
    d = mtext.get_text_direction()
    print(mtext.text, round(d.x, 6) + 0, round(d.y, 6) + 0, round(d.z, 6) + 0)
)";

// Each paragraph text of model space as its contents and the direction of its base line.
std::vector<std::string> directionsOf(Database& db) {
    std::vector<std::string> found;
    for (ObjectId id : ObjectPtr<BlockTableRecord>(db.modelSpaceId(), OpenMode::ForRead)->entityIds()) {
        ObjectPtr<MText> mtext(id, OpenMode::ForRead);
        if (!mtext)
            continue;
        const geom::Vector3d along = planeDirection(mtext->normal(), mtext->rotation());
        char line[128];
        std::snprintf(line, sizeof line, "%s %.6f %.6f %.6f", mtext->contents().c_str(), along.x + 0.0,
                      along.y + 0.0, along.z + 0.0);
        found.push_back(line);
    }
    return found;
}

TEST(MTextDirectionDxf, ADirectionVectorTurnsTheTextAndGoesBackOutOffThePlan) {
    if (!testsupport::hasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed: no file of another writer to read";
    const testsupport::TempFolder folder;
    const std::string theirs = folder / "theirs.dxf";
    const testsupport::ScriptRun written = testsupport::runPython(folder, kWriteScript, theirs);
    ASSERT_EQ(written.status, 0) << written.output;
    std::unique_ptr<Database> db;
    std::string message;
    ASSERT_EQ(readDxfFile(theirs, db, message), Status::Ok) << message;
    EXPECT_EQ(directionsOf(*db),
              (std::vector<std::string>{"UP 0.000000 1.000000 0.000000", "TURNED 0.866025 0.500000 0.000000",
                                        "DOWN -1.000000 0.000000 0.000000"}));

    const std::string ours = folder / "ours.dxf";
    ASSERT_EQ(writeDxfFile(*db, ours, message), Status::Ok) << message;
    const testsupport::ScriptRun read = testsupport::runPython(folder, kReadScript, ours);
    EXPECT_EQ(read.status, 0) << read.output;
    EXPECT_EQ(read.output, "UP 0.0 1.0 0.0\nTURNED 0.866025 0.5 0.0\nDOWN -1.0 0.0 0.0\n");
}

} // namespace
