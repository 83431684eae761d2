// MIRROR and the host's MIRRTEXT: at 0 (the default) the mirrored texts, multi-line texts and a
// mirrored block reference's attributes read forwards over the box their mirror image covers; at 1
// they read backwards as mirror images. The texts of a block definition mirror with the block.

#include "EditTestSupport.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/MText.h"
#include "cad/entities/NormalPlane.h"
#include "cad/entities/Text.h"
#include "os/NumberText.h"
#include "shared/HostSettings.h"
#include "testing/Drawing.h"
#include "testing/GeomMatchers.h"
#include "testing/PythonScript.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace cad;

using geom::Point3d;
using geom::Vector3d;
using testsupport::IsNear;

// The mirror line is the Y axis.
Point3d mirrored(const Point3d& p) {
    return {-p.x, p.y, p.z};
}

geom::Extents3d extentsOf(ObjectId id) {
    geom::Extents3d extents;
    EXPECT_EQ(ObjectPtr<Entity>(id, OpenMode::ForRead)->getGeomExtents(extents), Status::Ok);
    return extents;
}

// The box of the mirror image of the entity's box.
geom::Extents3d mirroredExtents(ObjectId id) {
    const geom::Extents3d extents = extentsOf(id);
    geom::Extents3d image;
    image.addPoint(mirrored(extents.minPoint));
    image.addPoint(mirrored(extents.maxPoint));
    return image;
}

void expectSameBox(const geom::Extents3d& actual, const geom::Extents3d& expected) {
    EXPECT_THAT(actual.minPoint, IsNear(expected.minPoint, {1e-9, 1e-9}));
    EXPECT_THAT(actual.maxPoint, IsNear(expected.maxPoint, {1e-9, 1e-9}));
}

struct MirrtextCase {
    const char* mirrtext;
    Vector3d normal; // a text reading forwards keeps the normal; one reading backwards is turned over
};

void PrintTo(const MirrtextCase& c, std::ostream* out) {
    *out << "MIRRTEXT " << c.mirrtext;
}

class MirroredTextsTest : public testsupport::EditCommandTest,
                          public ::testing::WithParamInterface<MirrtextCase> {
protected:
    void SetUp() override {
        EditCommandTest::SetUp();
        const ObjectId frame = testsupport::addBlock(*db, "FRAME", {new Text({100, 0, 0}, "CABINET", 50)});
        blockText = ObjectPtr<BlockTableRecord>(frame, OpenMode::ForRead)->entityIds().front();
        text = testsupport::addEntity(*db, new Text({2000, 500, 0}, "Total", 100));
        auto* note = new MText;
        note->setLocation({2000, 900, 0});
        note->setContents("Notes\\PSecond line");
        note->setTextHeight(80);
        mtext = testsupport::addEntity(*db, note);
        auto* placed = new BlockReference({4000, 0, 0}, frame);
        reference = testsupport::addEntity(*db, placed);
        ObjectPtr<BlockReference> owner(reference, OpenMode::ForWrite);
        auto* title = new AttributeReference({4100, 100, 0}, "Plan 1", "TITLE", 60);
        ASSERT_EQ(owner->appendAttribute(title, attribute), Status::Ok);
        title->close();
    }

    // The copies MIRROR made, in the order of their sources: the text, the mtext, the reference.
    std::vector<ObjectId> images() const {
        const std::vector<ObjectId> all =
            ObjectPtr<BlockTableRecord>(db->modelSpaceId(), OpenMode::ForRead)->entityIds();
        return {all.end() - 3, all.end()};
    }

    ObjectId blockText, text, mtext, reference, attribute;
};

TEST_P(MirroredTextsTest, MirrtextDecidesWhetherMirroredTextsReadForwards) {
    const MirrtextCase& c = GetParam();
    const geom::Extents3d textImage = mirroredExtents(text);
    const geom::Extents3d mtextImage = mirroredExtents(mtext);
    const geom::Extents3d attributeImage = mirroredExtents(attribute);
    const geom::Extents3d referenceImage = mirroredExtents(reference);
    ASSERT_EQ(
        run(std::string("MIRRTEXT\n") + c.mirrtext + "\nMIRROR\nW\n0,-1000\n6000,2000\n\n0,0\n0,100\nN\n"),
        "");
    const std::vector<ObjectId> made = images();

    EXPECT_THAT(ObjectPtr<Text>(made[0], OpenMode::ForRead)->normal(), IsNear(c.normal));
    expectSameBox(extentsOf(made[0]), textImage);
    EXPECT_THAT(ObjectPtr<MText>(made[1], OpenMode::ForRead)->normal(), IsNear(c.normal));
    expectSameBox(extentsOf(made[1]), mtextImage);

    // The reference is a mirror image either way, and shows its block's text mirrored with it.
    ObjectId titleImage;
    {
        ObjectPtr<BlockReference> referenceImageEntity(made[2], OpenMode::ForRead);
        EXPECT_LT(referenceImageEntity->scaleFactors().x, 0);
        ASSERT_EQ(referenceImageEntity->attributeIds().size(), 1u);
        titleImage = referenceImageEntity->attributeIds()[0];
    }
    expectSameBox(extentsOf(made[2]), referenceImage);
    EXPECT_THAT(ObjectPtr<AttributeReference>(titleImage, OpenMode::ForRead)->normal(), IsNear(c.normal));
    expectSameBox(extentsOf(titleImage), attributeImage);

    // Neither the sources nor the block's own text moved.
    ObjectPtr<Text> inBlock(blockText, OpenMode::ForRead);
    EXPECT_THAT(inBlock->normal(), IsNear(Vector3d::kZAxis));
    EXPECT_THAT(inBlock->position(), IsNear({100, 0, 0}));
    EXPECT_THAT(ObjectPtr<Text>(text, OpenMode::ForRead)->position(), IsNear({2000, 500, 0}));
}

// ezdxf, reading the drawing written after MIRROR, finds each text where it stands here and reading
// the way it reads here: seen from above (extrusion up) along +X at MIRRTEXT 0, turned over and
// along -X at 1.
const char* const kReadTexts = R"(
import sys, ezdxf
from ezdxf.math import Vec3
def show(e):
    # A multi-line text's insertion point and direction are world ones; a text's lie in its plane.
    if e.dxftype() == 'MTEXT':
        along, at = e.get_text_direction(), e.dxf.insert
    else:
        ocs = e.ocs()
        along, at = ocs.to_wcs(Vec3.from_deg_angle(e.dxf.rotation)), ocs.to_wcs(e.dxf.insert)
    print(e.dxftype(), round(e.dxf.extrusion.z), '%.0f,%.0f' % (along.x, along.y), '%.4f,%.4f' % (at.x, at.y))
for e in ezdxf.readfile(sys.argv[1]).modelspace():
    if e.dxftype() == 'INSERT':
        for attribute in e.attribs:
            show(attribute)
    elif e.dxftype() in ('TEXT', 'MTEXT'):
        show(e)
)";

// The line kReadTexts prints for a text with that normal, reading direction and point.
std::string textLine(const char* kind, const Vector3d& normal, const Vector3d& along, const Point3d& at) {
    auto whole = [](double v) { return os::formatFixed(v, 0); };
    return std::string(kind) + " " + whole(normal.z) + " " + whole(along.x) + "," + whole(along.y) + " " +
           os::formatFixed(at.x, 4) + "," + os::formatFixed(at.y, 4) + "\n";
}

TEST_P(MirroredTextsTest, EzdxfReadsTheMirroredTextsAsTheyStand) {
    if (!testsupport::hasPythonModule("ezdxf"))
        GTEST_SKIP() << "python3-ezdxf is not installed";
    const MirrtextCase& c = GetParam();
    const testsupport::TempFolder folder;
    shared::HostSettings::instance().setOutputFolder(folder.path());
    ASSERT_EQ(run(std::string("MIRRTEXT\n") + c.mirrtext +
                  "\nMIRROR\nW\n0,-1000\n6000,2000\n\n0,0\n0,100\nN\nDXFOUT\nmirrored\n"),
              "");
    std::string expected;
    for (const ObjectId id : {text, mtext, reference, images()[0], images()[1], images()[2]}) {
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        if (const auto* single = rxCast<Text>(entity.get()))
            expected += textLine("TEXT", single->normal(),
                                 planeDirection(single->normal(), single->rotation()), single->position());
        else if (const auto* multi = rxCast<MText>(entity.get()))
            expected += textLine("MTEXT", multi->normal(), planeDirection(multi->normal(), multi->rotation()),
                                 multi->location());
        else
            for (ObjectId attributeId : rxCast<BlockReference>(entity.get())->attributeIds()) {
                ObjectPtr<AttributeReference> title(attributeId, OpenMode::ForRead);
                expected += textLine("ATTRIB", title->normal(),
                                     planeDirection(title->normal(), title->rotation()), title->position());
            }
    }
    // The images read as MIRRTEXT says.
    const std::string image = std::string(" ") + (c.normal.z > 0 ? "1 1,0 " : "-1 -1,0 ");
    EXPECT_NE(expected.find("TEXT" + image), std::string::npos) << expected;
    const testsupport::ScriptRun read = testsupport::runPython(folder, kReadTexts, folder / "mirrored.dxf");
    ASSERT_EQ(read.status, 0) << read.output;
    EXPECT_EQ(read.output, expected);
}

INSTANTIATE_TEST_SUITE_P(Mirrtext, MirroredTextsTest,
                         ::testing::Values(MirrtextCase{"0", Vector3d::kZAxis},
                                           MirrtextCase{"1", -Vector3d::kZAxis}),
                         [](const auto& info) { return std::string("Mirrtext") + info.param.mirrtext; });

} // namespace
