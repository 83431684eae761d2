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
#include "testing/EzdxfTexts.h"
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
    // The lines of the sources, then those of their images, each of which reads as MIRRTEXT says.
    auto linesOf = [](const std::vector<ObjectId>& ids) {
        std::string lines;
        for (const ObjectId id : ids) {
            ObjectPtr<Entity> entity(id, OpenMode::ForRead);
            if (const auto* single = rxCast<Text>(entity.get()))
                lines += textLine("TEXT", single->normal(),
                                  planeDirection(single->normal(), single->rotation()), single->position());
            else if (const auto* multi = rxCast<MText>(entity.get()))
                lines += textLine("MTEXT", multi->normal(),
                                  planeDirection(multi->normal(), multi->rotation()), multi->location());
            else
                for (ObjectId attributeId : rxCast<BlockReference>(entity.get())->attributeIds()) {
                    ObjectPtr<AttributeReference> title(attributeId, OpenMode::ForRead);
                    lines += textLine("ATTRIB", title->normal(),
                                      planeDirection(title->normal(), title->rotation()), title->position());
                }
        }
        return lines;
    };
    const std::string imageLines = linesOf(images());
    const std::string reading = std::string(" ") + (c.normal.z > 0 ? "1 1,0 " : "-1 -1,0 ");
    for (const char* kind : {"TEXT", "MTEXT", "ATTRIB"})
        EXPECT_NE(("\n" + imageLines).find(std::string("\n") + kind + reading), std::string::npos)
            << kind << imageLines;
    const testsupport::ScriptRun read = testsupport::runPython(folder, kReadTexts, folder / "mirrored.dxf");
    ASSERT_EQ(read.status, 0) << read.output;
    EXPECT_EQ(read.output, linesOf({text, mtext, reference}) + imageLines);
}

INSTANTIATE_TEST_SUITE_P(Mirrtext, MirroredTextsTest,
                         ::testing::Values(MirrtextCase{"0", Vector3d::kZAxis},
                                           MirrtextCase{"1", -Vector3d::kZAxis}),
                         [](const auto& info) { return std::string("Mirrtext") + info.param.mirrtext; });

// The table of texts ezdxf writes: for every angle (each 15 degrees and 44, 46 either way) and text
// (Latin, Chinese, mixed), a row of a single-line text on the plain alignment, one of every other
// alignment in turn, a multi-line text turned by its rotation and one turned by its direction
// vector (their attachments in turn), a door tag's attribute (its alignments in turn), a dimension
// whose block shows the text, and a single-line text written backwards, upside down or both (in
// turn, its alignments in turn).
constexpr const char* kMakeTable = R"(import sys, ezdxf
from ezdxf.math import Vec3
from ezdxf.enums import TextEntityAlignment as A
ANGLES = [a * 15 for a in range(24)] + [44, -44, 46, -46]
TEXTS = ['Door 12', '斜体说明', '配电箱 DB-3']
HEIGHT = 300
ALIGNMENTS = [A.LEFT, A.CENTER, A.RIGHT, A.TOP_LEFT, A.TOP_CENTER, A.TOP_RIGHT, A.MIDDLE_LEFT, A.MIDDLE_CENTER,
              A.MIDDLE_RIGHT, A.BOTTOM_LEFT, A.BOTTOM_CENTER, A.BOTTOM_RIGHT, A.ALIGNED, A.MIDDLE, A.FIT]
doc = ezdxf.new('R2010', setup=True)
msp = doc.modelspace()
doc.blocks.new('DOORTAG').add_circle((0, 0), 400)
def placed(text, at, angle, alignment):
    end = at + Vec3.from_deg_angle(angle, 1200) if alignment in (A.ALIGNED, A.FIT) else None
    text.set_placement(at, end, alignment)
for row, (angle, content) in enumerate((a, t) for a in ANGLES for t in TEXTS):
    y = row * 1500
    turned = {'height': HEIGHT, 'rotation': angle}
    # Each text meets each alignment at a few angles.
    turn = row % 3 * 5 + row // 3
    msp.add_text(content, dxfattribs=turned).set_placement((0, y))
    placed(msp.add_text(content, dxfattribs=turned), Vec3(8000, y), angle, ALIGNMENTS[turn % 15])
    msp.add_mtext(content, dxfattribs={'insert': (16000, y), 'char_height': HEIGHT, 'rotation': angle,
                                       'attachment_point': 1 + turn % 9})
    msp.add_mtext(content, dxfattribs={'insert': (24000, y), 'char_height': HEIGHT,
                                       'text_direction': Vec3.from_deg_angle(angle),
                                       'attachment_point': 1 + (turn + 4) % 9})
    door = msp.add_blockref('DOORTAG', (32000, y))
    placed(door.add_attrib('TAG', content, (32000, y), dxfattribs=turned), Vec3(32000, y), angle,
           ALIGNMENTS[(turn + 7) % 15])
    msp.add_linear_dim(base=(40000, y + 600), p1=(40000, y), p2=(43000, y), text=content, text_rotation=angle,
                       dimstyle='EZDXF').render()
    generated = {**turned, 'text_generation_flag': 2 * (1 + row // 3 % 3)}
    placed(msp.add_text(content, dxfattribs=generated), Vec3(48000, y), angle, ALIGNMENTS[(turn + 11) % 15])
doc.saveas(sys.argv[1])
)";

// Judges each drawing MIRROR wrote (RUNS, before this script: its name, the two points of its
// mirror line and whether MIRRTEXT was 0) against the drawing read in (the argument): each text of
// each copy (a single-line or multi-line text, an attribute, the texts of a dimension's block) is
// judged against its source transformed by ezdxf's own mirror in that line by what a reader sees
// of both (kEzdxfSeenTexts: the way each reads, its up direction and its box). A line for each
// drawing, and one for each text that fails.
constexpr const char* kJudgeTable = R"(
import os, ezdxf
from ezdxf.math import Matrix44
folder = os.path.dirname(sys.argv[1])
sources = list(ezdxf.readfile(sys.argv[1]).modelspace())
def reflection(p, q):
    p, d = Vec3(p), (Vec3(q) - Vec3(p)).normalize()
    c, s = d.x * d.x - d.y * d.y, 2 * d.x * d.y
    flip = Matrix44([c, s, 0, 0, s, -c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1])
    return Matrix44.chain(Matrix44.translate(-p.x, -p.y, 0), flip, Matrix44.translate(p.x, p.y, 0))
def texts(e):
    if e.dxftype() == 'INSERT':
        return list(e.attribs)
    if e.dxftype() == 'DIMENSION':
        return [v for v in e.__virtual_entities__() if v.dxftype() in ('TEXT', 'MTEXT')]
    return [e]
def kind(e):
    return 'ATTRIB' if e.dxftype() == 'INSERT' else e.dxftype()
def alignment(t):
    if t.dxftype() == 'MTEXT':
        return f'attachment {t.dxf.attachment_point}'
    return f'alignment {t.dxf.halign},{t.dxf.valign} flags {t.dxf.text_generation_flag}'
for name, p, q, readable in RUNS:
    results = list(ezdxf.readfile(os.path.join(folder, name + '.dxf')).modelspace())[len(sources):]
    if len(results) != len(sources):
        print(name, len(sources), 'sources,', len(results), 'mirrored')
        continue
    m = reflection(p, q)
    kinds, failures = set(), []
    for row, (source, copy) in enumerate(zip(sources, results)):
        shown, made = texts(source), texts(copy)
        if len(shown) != len(made):
            failures.append(f'{kind(source)} {row}: {len(shown)} texts, {len(made)} mirrored')
        for before, after in zip(shown, made):
            image = before.copy()
            image.transform(m)
            kinds.add(kind(source))
            failure = judge_transformed(before, image, after, readable)
            if failure:
                failures.append(f'{kind(source)} {row} reading at {plan_angle(seen(before)[0], Vec3(0, 0, 1)):.0f} '
                                f'"{before.plain_text()}" {alignment(before)}: {failure}')
    print(name + ':', ' '.join(sorted(kinds)), 'as ezdxf wants them' if not failures else 'not as ezdxf wants them')
    for failure in failures[:40]:
        print(' ', failure)
)";

// A mirror line MIRROR is given, with MIRRTEXT.
struct MirrorRun {
    const char* name;
    const char* first;
    const char* second;
    bool readable;
};

constexpr MirrorRun kMirrorRuns[] = {
    {"vertical", "35000,0", "35000,10", true},
    {"horizontal", "0,-5000", "10,-5000", true},
    {"slanted", "0,0", "2,1", true},
    {"backwards", "0,0", "2,1", false},
};

class MirroredTextTableTest : public testsupport::EditCommandTest {};

TEST_F(MirroredTextTableTest, EveryTextStandsOverItsMirrorImageReadingAsMirrtextSays) {
    if (!testsupport::hasPythonModule("ezdxf"))
        GTEST_SKIP() << "python3-ezdxf is not installed";
    const testsupport::TempFolder folder;
    shared::HostSettings::instance().setOutputFolder(folder.path());
    const testsupport::ScriptRun made = testsupport::runPython(folder, kMakeTable, folder / "drawing.dxf");
    ASSERT_EQ(made.status, 0) << made.output;
    std::string script, runs = "RUNS = [\n", expected;
    for (const MirrorRun& r : kMirrorRuns) {
        script += std::string("MIRRTEXT\n") + (r.readable ? "0" : "1") +
                  "\nDXFIN\ndrawing.dxf\nMIRROR\nW\n-100000,-100000\n200000,200000\n\n" + r.first + "\n" +
                  r.second + "\nN\nDXFOUT\n" + r.name + "\n";
        runs += std::string("    ('") + r.name + "', (" + r.first + "), (" + r.second + "), " +
                (r.readable ? "True" : "False") + "),\n";
        expected += std::string(r.name) + ": ATTRIB DIMENSION MTEXT TEXT as ezdxf wants them\n";
    }
    ASSERT_EQ(run(script), "");
    const testsupport::ScriptRun judged = testsupport::runPython(
        folder, "import sys\n" + runs + "]\n" + testsupport::kEzdxfSeenTexts + kJudgeTable,
        folder / "drawing.dxf");
    ASSERT_EQ(judged.status, 0) << judged.output;
    EXPECT_EQ(judged.output, expected);
}

} // namespace
