// The flags DXFOUT writes in each BLOCK record, as other programs read them: 1 for an anonymous
// block, 2 for a block holding attribute definitions that are not constant (without it, other
// programs insert the block without asking for its attributes and find no attributed block to
// synchronise), 4 and 8 for an external reference; none for the model space, the paper space and a
// plain block.
#include "EzdxfScript.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/dxf/DxfFile.h"
#include "cad/entities/AttributeDefinition.h"
#include "cad/entities/Line.h"
#include "testing/Drawing.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace cad;

// Each block's name and flags as ezdxf reads them, the anonymous one by its letter.
const std::string kBlockFlags = testsupport::kReadAndAudit + R"(
for layout in doc.blocks:
    name = layout.name
    print(name[:2] if name.startswith('*U') else name, layout.block.dxf.flags)
)";

AttributeDefinition* definition(const char* tag, bool constant) {
    auto* made = new AttributeDefinition({0, 0, 0}, "101", tag, "Room number");
    EXPECT_EQ(made->setConstant(constant), Status::Ok);
    return made;
}

TEST(BlockFlagsDxf, SayWhichBlocksAreAnonymousHoldAttributesOrStandForAnotherDrawing) {
    if (!testsupport::hasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    testsupport::TempFolder folder;
    Database db;
    testsupport::addBlock(db, "PLAIN", {new Line({0, 0, 0}, {5, 0, 0})});
    testsupport::addBlock(db, "ROOMTAG", {definition("ROOM", false), new Line({0, 0, 0}, {5, 0, 0})});
    testsupport::addBlock(db, "LOGO", {definition("MAKER", true)});
    testsupport::addBlock(db, "*U", {new Line({0, 0, 0}, {1, 1, 0})});
    const ObjectId plan = testsupport::addBlock(db, "PLAN", {});
    ASSERT_EQ(ObjectPtr<BlockTableRecord>(plan, OpenMode::ForWrite)
                  ->setExternalReference(BlockTableRecord::kExternalReference | BlockTableRecord::kOverlay,
                                         "plan.dwg"),
              Status::Ok);

    std::string message;
    ASSERT_EQ(writeDxfFile(db, folder / "ours.dxf", message), Status::Ok) << message;
    const testsupport::ScriptRun judged = testsupport::runPython(folder, kBlockFlags, folder / "ours.dxf");
    EXPECT_EQ(judged.status, 0) << judged.output;
    EXPECT_EQ(judged.output, "*Model_Space 0\n*Paper_Space 0\nPLAIN 0\nROOMTAG 2\nLOGO 0\n*U 1\nPLAN 12\n");
}

} // namespace
