// Texts written backwards or upside down (group 71 of TEXT, ATTRIB and ATTDEF) in another program's
// drawing, in each DXF version it writes: measured and picked where ezdxf puts them, kept through a
// drawing file, moved and mirrored at MIRRTEXT 0 and 1, and written back for ezdxf to see each
// where it sees the source transformed by the same matrix (kEzdxfSeenTexts).
#include "DxfInHostTest.h"
#include "EzdxfScript.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Text.h"
#include "testing/EzdxfTexts.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace cad;

// A grid of single-line texts 900 wide, each row written plainly, backwards, upside down and both,
// each column of its own alignment, turned by angles all round; a door tag whose attributes (and
// their definitions) are written backwards and upside down, backwards, and plainly (an R2018 file
// gives each attribute its type under 71 too, after the text's own items); an attribute definition
// written upside down in model space (its tag as long as its value). The script begins with the
// DXF version, VERSION.
constexpr const char* kMakeDrawing = R"(
import sys, ezdxf
from ezdxf.math import Vec3
from ezdxf.enums import TextEntityAlignment as A
doc = ezdxf.new(VERSION)
msp = doc.modelspace()
ALIGNMENTS = [A.LEFT, A.RIGHT, A.TOP_LEFT, A.BOTTOM_RIGHT, A.MIDDLE_CENTER, A.MIDDLE, A.ALIGNED, A.FIT]
for row, flags in enumerate((0, 2, 4, 6)):
    for column, alignment in enumerate(ALIGNMENTS):
        angle, at = (row * 8 + column) * 25 % 360, Vec3(column * 2500, row * 2500)
        text = msp.add_text('Cable 12A', dxfattribs={'height': 100, 'rotation': angle,
                                                     'text_generation_flag': flags})
        text.set_placement(at, at + Vec3.from_deg_angle(angle, 900) if alignment in (A.ALIGNED, A.FIT) else None,
                           alignment)
tag = doc.blocks.new('TAG')
tag.add_circle((0, 0), 500)
tag.add_attdef('NO', (0, 0), dxfattribs={'height': 100, 'text_generation_flag': 6})
tag.add_attdef('ROOM', (0, -300), dxfattribs={'height': 100, 'text_generation_flag': 2})
tag.add_attdef('FLOOR', (0, 300), dxfattribs={'height': 100})
msp.add_blockref('TAG', (2500, -3000)).add_auto_attribs({'NO': 'D12', 'ROOM': 'R101', 'FLOOR': 'F1'})
msp.add_attdef('LABEL', (7500, -3000), 'Panel', dxfattribs={'height': 100, 'rotation': 30, 'text_generation_flag': 4})
doc.saveas(sys.argv[1])
)";

// The texts of a drawing as a reader takes them, in drawing order: a reference's attributes in its
// place.
constexpr const char* kTextsOf = R"(
def texts_of(drawing):
    found = []
    for e in drawing.modelspace():
        found += list(e.attribs) if e.dxftype() == 'INSERT' else [e]
    return found
)";

// The box ezdxf makes of each text of the drawing read in, one line each: its smallest and largest
// x and y, the angle (radians) of the direction it reads along, and its width along that direction.
constexpr const char* kPrintBoxes = R"(
import math
for t in texts_of(source):
    corners = list(disassemble.make_primitive(t).vertices())
    reading = seen(t)[0]
    along = [c.dot(reading) for c in corners]
    print(*[f'{f(c[i] for c in corners):.6f}' for f in (min, max) for i in (0, 1)],
          f'{math.atan2(reading.y, reading.x):.17g}', f'{max(along) - min(along):.9f}')
)";

// Judges each text written (the argument) against the source's transformed by ezdxf with `m`,
// READABLE saying whether MIRRTEXT was 0: a line for each text that fails, then their number.
constexpr const char* kJudgeWritten = R"(
ours, theirs = texts_of(doc), texts_of(source)
for mine, their in zip(ours, theirs):
    image = their.copy()
    image.transform(m)
    failure = judge_transformed(their, image, mine, READABLE)
    if failure:
        print(their.dxftype(), f'"{their.plain_text()}" flags {their.dxf.text_generation_flag}',
              f'alignment {their.dxf.halign},{their.dxf.valign}:', failure)
print(len(ours), 'texts of', len(theirs))
)";

constexpr int kTexts = 36;

// Everything in the drawing, selected by a window.
constexpr const char* kAll = "W\n-20000,-20000\n40000,40000\n\n";

// A command run after DXFIN, the same transform as an ezdxf matrix, and whether mirrored texts keep
// reading forwards.
struct Command {
    const char* name;
    std::string lines;
    const char* matrix;
    bool readable;
};

struct GenerationCase {
    std::string name;
    const char* version;
    Command command;
};

void PrintTo(const GenerationCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<GenerationCase> generationCases() {
    const std::string mirror = std::string("MIRROR\n") + kAll + "500,0\n500,10\nY\n";
    const char* const mirrorMatrix = "Matrix44.chain(Matrix44.translate(-500, 0, 0), Matrix44.scale(-1, 1, "
                                     "1), Matrix44.translate(500, 0, 0))";
    const Command commands[] = {
        {"Kept", "(saveas \"kept.dwg\")\n(close)\n(open \"kept.dwg\")\n", "Matrix44()", false},
        {"Moved", std::string("MOVE\n") + kAll + "0,0\n300,-700\n", "Matrix44.translate(300, -700, 0)",
         false},
        {"Mirrored", "MIRRTEXT\n1\n" + mirror, mirrorMatrix, false},
        {"MirroredReadable", "MIRRTEXT\n0\n" + mirror, mirrorMatrix, true},
    };
    std::vector<GenerationCase> cases;
    for (const char* version : {"R12", "R2000", "R2018"})
        for (const Command& command : commands)
            cases.push_back({version + std::string(command.name), version, command});
    return cases;
}

class TextGenerationDxfTest : public testsupport::DxfInHostTest {
protected:
    void readInVersion(const std::string& version) {
        readInTheirs("VERSION = '" + version + "'\n" + kMakeDrawing);
    }
    // The texts of model space in drawing order, a reference's attributes in its place, each with
    // the entity a pick at it finds.
    std::vector<std::pair<ObjectId, ObjectId>> textsAndPicked() {
        std::vector<std::pair<ObjectId, ObjectId>> found;
        for (const ObjectId id : modelSpaceEntities()) {
            ObjectPtr<Entity> entity(id, OpenMode::ForRead);
            if (const auto* reference = rxCast<BlockReference>(entity.get()))
                for (const ObjectId attribute : reference->attributeIds())
                    found.push_back({attribute, id});
            else
                found.push_back({id, id});
        }
        return found;
    }
};

class TextGenerationCases : public TextGenerationDxfTest,
                            public ::testing::WithParamInterface<GenerationCase> {};

TEST_P(TextGenerationCases, EzdxfSeesEachTextWhereItSeesItsSourceTransformed) {
    const GenerationCase& c = GetParam();
    readInVersion(c.version);
    if (HasFatalFailure() || IsSkipped())
        return;
    runTransforming(c.command.lines);
    const std::string judged = readBack(std::string(testsupport::kEzdxfSeenTexts) + kTextsOf +
                                        "from ezdxf.math import Matrix44\nm = " + c.command.matrix +
                                        "\nREADABLE = " + (c.command.readable ? "True" : "False") +
                                        testsupport::kReadSource + kJudgeWritten);
    EXPECT_EQ(judged, std::to_string(kTexts) + " texts of " + std::to_string(kTexts) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Versions, TextGenerationCases, ::testing::ValuesIn(generationCases()),
                         [](const auto& info) { return info.param.name; });

class TextGenerationRead : public TextGenerationDxfTest, public ::testing::WithParamInterface<const char*> {};

// Each text's box is ezdxf's, but for the descender ezdxf gives it below its base line (above, when
// upside down): as wide along the way it reads, at least 70 % as high and inside it; a pick at the
// middle of ezdxf's box finds the text (an attribute's reference).
TEST_P(TextGenerationRead, EachTextStandsAndIsPickedInEzdxfsBox) {
    readInVersion(GetParam());
    if (HasFatalFailure() || IsSkipped())
        return;
    std::istringstream boxes(readBack(std::string("from ezdxf import disassemble\n") +
                                      testsupport::kEzdxfSeenTexts + kTextsOf + testsupport::kReadSource +
                                      kPrintBoxes));
    const std::vector<std::pair<ObjectId, ObjectId>> texts = textsAndPicked();
    ASSERT_EQ(texts.size(), static_cast<std::size_t>(kTexts));
    for (const auto& [text, reference] : texts) {
        geom::Extents3d ezdxf, ours;
        double reading = 0, wide = 0;
        boxes >> ezdxf.minPoint.x >> ezdxf.minPoint.y >> ezdxf.maxPoint.x >> ezdxf.maxPoint.y >> reading >>
            wide;
        ASSERT_TRUE(boxes) << "ezdxf gives fewer boxes than there are texts";
        ASSERT_EQ(ObjectPtr<Entity>(text, OpenMode::ForRead)->getGeomExtents(ours), Status::Ok);
        const std::string which = ObjectPtr<Text>(text, OpenMode::ForRead)->textString() + " at " +
                                  std::to_string(ezdxf.minPoint.x) + "," + std::to_string(ezdxf.minPoint.y);
        constexpr double kSlack = 1e-6;
        const double height = ezdxf.maxPoint.y - ezdxf.minPoint.y;
        EXPECT_TRUE(
            ours.minPoint.x >= ezdxf.minPoint.x - kSlack && ours.maxPoint.x <= ezdxf.maxPoint.x + kSlack &&
            ours.minPoint.y >= ezdxf.minPoint.y - kSlack && ours.maxPoint.y <= ezdxf.maxPoint.y + kSlack)
            << which << ": ours " << ours.minPoint.x << "," << ours.minPoint.y << " to " << ours.maxPoint.x
            << "," << ours.maxPoint.y << ", ezdxf's to " << ezdxf.maxPoint.x << "," << ezdxf.maxPoint.y;
        // Measured along the way it reads: our box turned to read along X.
        geom::Extents3d along;
        ASSERT_EQ(
            ObjectPtr<Entity>(text, OpenMode::ForRead)
                ->geomExtentsBestFit(along, geom::Matrix3d::rotation(-reading, geom::Vector3d::kZAxis, {})),
            Status::Ok);
        EXPECT_NEAR(along.maxPoint.x - along.minPoint.x, wide, 1e-6 * wide) << which;
        EXPECT_GE(ours.maxPoint.y - ours.minPoint.y, 0.7 * height) << which;
        const geom::Point3d middle = ezdxf.minPoint + (ezdxf.maxPoint - ezdxf.minPoint) / 2;
        EXPECT_EQ(testsupport::entitiesFound(db(), "P", {middle}), ObjectIdArray{reference}) << which;
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, TextGenerationRead, ::testing::Values("R12", "R2000", "R2018"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
