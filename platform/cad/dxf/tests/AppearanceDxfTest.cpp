// True colours (group 420) and transparencies (group 440) that another program wrote come in
// through DXFIN on every kind, a kind the platform lacks among them; they stay through a drawing
// file saved and opened again, through copies and the entity list, and go out through DXFOUT so
// that the other program reads back what it wrote.
#include "EzdxfScript.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/dxf/DxfFile.h"
#include "cad/entities/Line.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace cad;

// Each kind with its own true colour and transparency; the line without either.
constexpr const char* kWriteScript = R"(import sys, ezdxf
doc = ezdxf.new('R2010')
msp = doc.modelspace()
doc.blocks.new('MARK').add_line((0, 0), (1, 0))
def look(n):
    return {'true_color': 0x102030 * n, 'transparency': 0x02000000 + 40 * n}
msp.add_line((0, 0), (10, 0), dxfattribs=look(1))
msp.add_circle((5, 5), 2, dxfattribs=look(2))
msp.add_text('label', dxfattribs=dict(look(3), height=2.5))
msp.add_blockref('MARK', (20, 0), dxfattribs=look(4))
msp.add_ellipse((30, 0), major_axis=(4, 0), ratio=0.5, dxfattribs=look(5))
msp.add_line((0, 9), (10, 9))
doc.saveas(sys.argv[1])
)";

const std::string kReadScript = testsupport::kReadAndAudit + R"(for e in doc.modelspace():
    print(e.dxftype(), hex(e.dxf.get('true_color', -1)), hex(e.dxf.get('transparency', -1)))
)";

constexpr const char* kReadBack = "LINE 0x102030 0x2000028\n"
                                  "CIRCLE 0x204060 0x2000050\n"
                                  "TEXT 0x306090 0x2000078\n"
                                  "INSERT 0x4080c0 0x20000a0\n"
                                  "ELLIPSE 0x50a0f0 0x20000c8\n"
                                  "LINE -0x1 -0x1\n";

std::vector<ObjectId> modelSpaceIds(Database& db) {
    ObjectPtr<BlockTableRecord> space(db.modelSpaceId(), OpenMode::ForRead);
    return space->entityIds();
}

// The entity's 420 and 440 items as its list gives them, "-" for one it lacks.
std::string listedAppearance(const Entity& entity) {
    ResBufPtr list(entity.entityList());
    std::string color = "-", transparency = "-";
    for (const ResBuf* rb = list.get(); rb; rb = rb->rbnext)
        if (rb->restype == dxf::kTrueColor)
            color = std::to_string(rb->resval.rlong);
        else if (rb->restype == dxf::kTransparency)
            transparency = std::to_string(rb->resval.rlong);
    return color + " " + transparency;
}

std::string appearanceText(const EntityAppearance& appearance) {
    auto text = [](const std::optional<std::int32_t>& value) { return value ? std::to_string(*value) : "-"; };
    return text(appearance.trueColor) + " " + text(appearance.transparency);
}

TEST(AppearanceDxf, TrueColourAndTransparencyGoThroughDxfinASavedDrawingAndDxfout) {
    if (!testsupport::hasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed: no file of another writer to read";
    const testsupport::TempFolder folder;
    const std::string theirs = folder / "theirs.dxf";
    const testsupport::ScriptRun written = testsupport::runPython(folder, kWriteScript, theirs);
    ASSERT_EQ(written.status, 0) << written.output;
    const testsupport::ScriptRun source = testsupport::runPython(folder, kReadScript, theirs);
    ASSERT_EQ(source.output, kReadBack);

    std::unique_ptr<Database> db;
    std::string message;
    ASSERT_EQ(readDxfFile(theirs, db, message), Status::Ok) << message;
    const std::string drawing = folder / "kept.dwg";
    ASSERT_EQ(db->saveAs(drawing), Status::Ok);
    Database reopened(false);
    ASSERT_EQ(reopened.readDwgFile(drawing), Status::Ok);

    // What the list shows is what the entity holds, and its copy holds the same.
    const std::vector<ObjectId> ids = modelSpaceIds(reopened);
    ASSERT_EQ(ids.size(), 6u);
    for (const ObjectId id : ids) {
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        SCOPED_TRACE(entity->dxfName());
        EXPECT_EQ(listedAppearance(*entity), appearanceText(entity->appearance()));
        std::unique_ptr<Entity> copy(entity->cloneEntity());
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->appearance(), entity->appearance());
    }
    ObjectPtr<Entity> circle(ids[1], OpenMode::ForRead);
    EXPECT_EQ(appearanceText(circle->appearance()),
              std::to_string(0x204060) + " " + std::to_string(0x2000050));

    const std::string ours = folder / "ours.dxf";
    ASSERT_EQ(writeDxfFile(reopened, ours, message), Status::Ok) << message;
    const testsupport::ScriptRun read = testsupport::runPython(folder, kReadScript, ours);
    EXPECT_EQ(read.status, 0) << read.output;
    EXPECT_EQ(read.output, kReadBack);
}

// An index given to an entity is its colour from then on: the true colour it had goes, so that no
// reader shows the old colour instead; the transparency stays.
TEST(AppearanceDxf, AColourIndexReplacesTheTrueColour) {
    Line line({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(line.setAppearance({0x123456, 0x02000010}), Status::Ok);
    ASSERT_EQ(line.setColorIndex(3), Status::Ok);
    EXPECT_EQ(appearanceText(line.appearance()), "- " + std::to_string(0x02000010));
}

} // namespace
