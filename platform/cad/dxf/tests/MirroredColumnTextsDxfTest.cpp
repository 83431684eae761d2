// MIRROR at MIRRTEXT 0 turns a multi-column text as one text: in the file written after it the text
// reads forwards over its mirror image and its columns stand in reading order. ezdxf writes the
// same text in R2000 and R2013 (each column after the first a text of its own, which the first text
// names) and in R2018 (one text holding its columns); the older form must land, column by column,
// where the newer one does. Each case mirrors about a line through the origin at an angle that turns
// the text's base line around (the text turned so that it does), erasing the source or keeping it.
#include "DxfInHostTest.h"

#include "testing/EzdxfTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>

namespace {

using namespace cad;

// A text of two columns 30 wide with a gutter of 5, 20 high, turned by ROTATION degrees, in the
// version VERSION.
constexpr const char* kMakeDrawing = R"(
import sys, ezdxf
doc = ezdxf.new(VERSION)
doc.modelspace().add_mtext_static_columns(
    ['first', 'second'], width=30, gutter_width=5, height=20,
    dxfattribs={'insert': (50, 40), 'char_height': 2, 'rotation': ROTATION})
doc.saveas(sys.argv[1])
)";

// Judges the text written (the argument) and the newer form's, written to newer.dxf beside it,
// against the image of the text read in (`source`) under the mirror about the line from the origin
// through LINE: each must read forwards over the image as a whole (judge_transformed), and each
// column of the older form must read as the newer form's does and span, along the way it reads,
// what the same column of the newer form spans, and stand on the same line. Prints what is wrong.
constexpr const char* kJudge = R"(
import math
from ezdxf import disassemble
from ezdxf.math import Matrix44
angle = math.atan2(LINE[1], LINE[0])
m = Matrix44.chain(Matrix44.z_rotate(-angle), Matrix44.scale(1, -1, 1), Matrix44.z_rotate(angle))
newer = ezdxf.readfile(os.path.join(os.path.dirname(sys.argv[1]), 'newer.dxf'))
def the_text(drawing):
    return [t for t in drawing.modelspace().query('MTEXT') if t.has_columns][-1]
def reach(corners, axis):
    along = [c.dot(axis) for c in corners]
    return min(along), max(along)
def columns_seen(t):
    """Each column's reading and up directions and its span along each, in reading order, as ezdxf
    sees them: cut from the text's box, but an older file's further columns as texts of their own."""
    reading, up = seen(t)
    corners = list(disassemble.make_primitive(t).vertices())
    start, across = reach(corners, reading)[0], reach(corners, up)
    c = t.columns
    seen_columns = [(reading, up, (start + i * (c.width + c.gutter_width),
                                   start + i * (c.width + c.gutter_width) + c.width), across)
                    for i in range(c.count)]
    for i, column in enumerate(c.linked_columns, 1):
        corners = list(disassemble.make_primitive(column).vertices())
        seen_columns[i] = seen(column) + (reach(corners, reading), reach(corners, up))
    return seen_columns
def near(a, b):
    return all(abs(x - y) < 1e-6 for x, y in zip(a, b))
text = the_text(source)
image = text.copy()
image.transform(m)
for form, drawing in (('newer', newer), ('older', doc)):
    failure = judge_transformed(text, image, the_text(drawing), True)
    if failure:
        print(form, 'form:', failure)
for i, (mine, theirs) in enumerate(zip(columns_seen(the_text(doc)), columns_seen(the_text(newer)))):
    if not (mine[0].isclose(theirs[0], abs_tol=1e-9) and mine[1].isclose(theirs[1], abs_tol=1e-9)):
        print(f'column {i + 1} reads along {mine[0]} up {mine[1]}, the newer form\'s along {theirs[0]} up {theirs[1]}')
    elif not near(mine[2], theirs[2]):
        print(f'column {i + 1} spans {mine[2]} along its line, the newer form\'s {theirs[2]}')
    elif not (mine[3][0] < theirs[3][1] and theirs[3][0] < mine[3][1]):
        print(f'column {i + 1} spans {mine[3]} across its line, the newer form\'s {theirs[3]}')
)";

struct MirrorCase {
    const char* name;
    // The mirror line's angle and the text's, in degrees.
    double line;
    double rotation;
};

void PrintTo(const MirrorCase& c, std::ostream* out) {
    *out << c.name;
}

const MirrorCase kMirrors[] = {
    {"Line0", 0, 120},
    {"Line45", 45, 330},
    {"Line90", 90, 0},
    {"Line137", 137, 60},
};

const char* const kOlderVersions[] = {"R2000", "R2013"};

struct Erasing {
    const char* name;
    const char* answer;
};

void PrintTo(const Erasing& e, std::ostream* out) {
    *out << e.name;
}

const Erasing kErasing[] = {{"ErasingTheSource", "Y"}, {"KeepingTheSource", "N"}};

class MirroredColumnTextsDxfTest
    : public testsupport::DxfInHostTest,
      public ::testing::WithParamInterface<std::tuple<const char*, MirrorCase, Erasing>> {
protected:
    // The text made in `version`, read in and mirrored as the case says.
    void mirrorInVersion(const std::string& version) {
        const MirrorCase& c = std::get<1>(GetParam());
        std::ostringstream made;
        made << "VERSION, ROTATION = '" << version << "', " << c.rotation << kMakeDrawing;
        readInTheirs(made.str());
        if (IsSkipped() || HasFatalFailure())
            return;
        runTransforming("MIRROR\n#" + modelSpaceEntities().front().handle().text() + "\n\n0,0\n" +
                        lineThrough() + "\n" + std::get<2>(GetParam()).answer + "\n");
    }
    // The second point of the mirror line, as typed.
    std::string lineThrough() const {
        const double angle = std::get<1>(GetParam()).line * std::acos(-1.0) / 180;
        std::ostringstream point;
        point.precision(17);
        point << 100 * std::cos(angle) << "," << 100 * std::sin(angle);
        return point.str();
    }
};

TEST_P(MirroredColumnTextsDxfTest, TheOlderFormsColumnsLandWhereTheNewerFormsDo) {
    mirrorInVersion("R2018");
    if (IsSkipped() || HasFatalFailure())
        return;
    std::string message;
    ASSERT_EQ(writeDxfFile(db(), folder / "newer.dxf", message), Status::Ok) << message;
    mirrorInVersion(std::get<0>(GetParam()));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(readBack(std::string(testsupport::kEzdxfSeenTexts) + testsupport::kReadSource + "LINE = (" +
                       lineThrough() + ")\n" + kJudge),
              "");
}

INSTANTIATE_TEST_SUITE_P(EachMirror, MirroredColumnTextsDxfTest,
                         ::testing::Combine(::testing::ValuesIn(kOlderVersions),
                                            ::testing::ValuesIn(kMirrors), ::testing::ValuesIn(kErasing)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + std::get<1>(info.param).name +
                                    std::get<2>(info.param).name;
                         });

} // namespace
