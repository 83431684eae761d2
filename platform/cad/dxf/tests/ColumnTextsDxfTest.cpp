// A multi-column text of another program's drawing stays one text through every editing command that
// takes its first text alone, or any of its further columns alone (picked, windowed, crossed or
// selected before the command): its columns go wherever the first text goes, LIST lists them all, a copy's
// columns are copies that the copy names, a transform scales the column settings as it scales the text, and U
// gives back the text as it was read. ezdxf writes it in R2000 and R2013 (each column after the first
// a text of its own, which the first text's extended data names) and in R2018 (one text holding its
// columns), and judges the file written after the command and after U: it reads it, no text is
// named as a column by two texts or left a column named by none, and each text stands with its
// columns and settings where ezdxf's own transform of the text read in puts them.
#include "DxfInHostTest.h"

#include "cad/Database.h"
#include "hostapp/commands/Clipboard.h"
#include "shared/CommandLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace cad;

// A text of three columns, 10 wide with a gutter of 2, 20 high, in the version after "ezdxf.new(".
constexpr const char* kMakeDrawing = R"(
msp = doc.modelspace()
msp.add_mtext_static_columns(['first', 'second', 'third'], width=10, gutter_width=2, height=20,
                             dxfattribs={'insert': (5, 40), 'char_height': 2})
doc.saveas(sys.argv[1])
)";

// Prints each text of the file written (`doc`) with its columns and settings, a text no other names
// as a column as loose, then "expected:" and the same of the texts read in (`source`), those the
// command keeps as they were (KEPT) and those it transforms by `m` (MOVED), scaled by SCALE.
constexpr const char* kJudge = R"(
def described(text, m, scale):
    if not text.has_columns:
        return ('loose', text.plain_text(), r(m.transform(text.dxf.insert)))
    c = text.columns
    lengths = tuple(round(v * scale, 4) for v in (c.width, c.gutter_width, c.defined_height))
    linked = [(column.plain_text(), r(m.transform(column.dxf.insert))) for column in c.linked_columns]
    return (text.plain_text(), r(m.transform(text.dxf.insert)), c.count, lengths, linked)
for line in sorted(str(described(t, Matrix44(), 1)) for t in doc.modelspace().query('MTEXT')):
    print(line)
print('expected:')
texts = source.modelspace().query('MTEXT')
expected = [described(t, Matrix44(), 1) for t in texts if KEPT] + [described(t, m, SCALE) for t in texts if MOVED]
for line in sorted(str(e) for e in expected):
    print(line)
)";

struct ColumnsCase {
    const char* name;
    // The command's lines, "#H\n\n" standing for the selection and the Enter that ends it.
    const char* script;
    // The ezdxf transform of the texts it moves or copies (bx and by: the clipboard's base point).
    const char* matrix;
    double scale;
    // Whether the texts read in stay, and whether the transformed texts are written.
    bool kept;
    bool moved;
    // The lines that undo what the script did (a U for each command that changed the drawing).
    const char* undo;
    // Whether the command lists what it took.
    bool lists;
};

void PrintTo(const ColumnsCase& c, std::ostream* out) {
    *out << c.name;
}

const ColumnsCase kCommands[] = {
    {"Move", "MOVE\n#H\n\n0,0\n100,50\n", "Matrix44.translate(100, 50, 0)", 1, false, true, "U\n", false},
    {"Rotate", "ROTATE\n#H\n\n0,0\n90\n", "Matrix44.z_rotate(math.pi / 2)", 1, false, true, "U\n", false},
    {"Scale", "SCALE\n#H\n\n0,0\n2\n", "Matrix44.scale(2)", 2, false, true, "U\n", false},
    // At MIRRTEXT 1, which leaves the mirror image itself (MirroredColumnTextsDxfTest.cpp: at 0).
    {"MirrorErasingTheSource", "MIRRTEXT\n1\nMIRROR\n#H\n\n0,0\n0,10\nY\n", "Matrix44.scale(-1, 1, 1)", 1,
     false, true, "U\n", false},
    {"MirrorKeepingTheSource", "MIRRTEXT\n1\nMIRROR\n#H\n\n0,0\n0,10\nN\n", "Matrix44.scale(-1, 1, 1)", 1,
     true, true, "U\n", false},
    {"Copy", "COPY\n#H\n\n0,0\n100,50\n\n", "Matrix44.translate(100, 50, 0)", 1, true, true, "U\n", false},
    {"CopyclipPasteclip", "COPYCLIP\n#H\n\nPASTECLIP\n100,50\n", "Matrix44.translate(100 - bx, 50 - by, 0)",
     1, true, true, "U\n", false},
    {"CutclipPasteclip", "CUTCLIP\n#H\n\nPASTECLIP\n100,50\n", "Matrix44.translate(100 - bx, 50 - by, 0)", 1,
     false, true, "U\nU\n", false},
    {"Erase", "ERASE\n#H\n\n", "Matrix44()", 1, false, false, "U\n", false},
    {"Explode", "EXPLODE\n#H\n\n", "Matrix44()", 1, false, false, "U\n", false},
    {"List", "LIST\n#H\n\n", "Matrix44()", 1, true, false, "", true},
};

// How the text is selected: the lines run before the command, and those that answer its
// "Select objects: " with the Enter that ends it ("#H": the typed handle of the first text). The
// picks, windows and crossings meet the second column alone.
struct Selecting {
    const char* name;
    const char* before;
    const char* lines;
};

void PrintTo(const Selecting& selecting, std::ostream* out) {
    *out << selecting.name;
}

const Selecting kFirstTextByHandle[] = {{"", "", "#H\n\n"}};
const Selecting kSecondColumnAlone[] = {
    {"PickingTheSecondColumn", "", "19,39\n\n"},
    {"WindowingTheSecondColumn", "", "W\n16,30\n28,42\n\n"},
    {"CrossingTheSecondColumn", "", "C\n18,38.5\n19,39.5\n\n"},
    {"PickFirstTheSecondColumn", "(select 19,39)\n", ""},
};

const char* const kVersions[] = {"R2000", "R2013", "R2018"};
// The versions that write each column after the first as a text of its own.
const char* const kLinkingVersions[] = {"R2000", "R2013"};

class ColumnTextsDxfTest
    : public testsupport::DxfInHostTest,
      public ::testing::WithParamInterface<std::tuple<const char*, ColumnsCase, Selecting>> {
protected:
    // What kJudge prints of the drawing written out: the texts written, "expected:", the texts
    // expected.
    std::string judged(bool kept, bool moved) {
        const ColumnsCase& c = std::get<1>(GetParam());
        geom::Point3d base;
        if (Database clipboard(false);
            !clipboardFile().empty() && clipboard.readDwgFile(clipboardFile()) == Status::Ok)
            base = clipboard.insbase();
        const std::string given = "KEPT, MOVED, SCALE = " + std::string(kept ? "True" : "False") + ", " +
                                  (moved ? "True" : "False") + ", " + std::to_string(c.scale) +
                                  "\nbx, by = " + std::to_string(base.x) + ", " + std::to_string(base.y) +
                                  "\n";
        return writtenAndCompared(db(), std::string("Matrix44()\n") + given + "m = " + c.matrix, kJudge);
    }
};

// The lines before "expected:", and those after it.
std::pair<std::string, std::string> writtenAndExpected(const std::string& judged) {
    const std::size_t at = judged.find("expected:\n");
    if (at == std::string::npos)
        return {judged, ""};
    return {judged.substr(0, at), judged.substr(at + 10)};
}

TEST_P(ColumnTextsDxfTest, TheWholeTextGoesWherever) {
    const auto& [version, c, selecting] = GetParam();
    readInTheirs("import sys, ezdxf\ndoc = ezdxf.new('" + std::string(version) + "')" + kMakeDrawing);
    if (IsSkipped() || HasFatalFailure())
        return;
    clearClipboard();
    const std::vector<ObjectId> texts = modelSpaceEntities();
    std::string lines = selecting.lines;
    if (const std::size_t at = lines.find("#H"); at != std::string::npos)
        lines.replace(at, 2, "#" + texts.front().handle().text());
    std::string script = c.script;
    script.replace(script.find("#H\n\n"), 4, lines);
    runTransforming(selecting.before + script);
    const auto [written, expected] = writtenAndExpected(judged(c.kept, c.moved));
    EXPECT_EQ(written, expected) << "after " << c.name;
    for (ObjectId text : texts)
        EXPECT_EQ(shared::CommandLine::instance().transcript().find("Handle = " + text.handle().text()) !=
                      std::string::npos,
                  c.lists)
            << "the text " << text.handle().text();
    run(c.undo);
    const auto [undone, read] = writtenAndExpected(judged(true, false));
    EXPECT_EQ(undone, read) << "after U";
}

std::string caseName(const ::testing::TestParamInfo<ColumnTextsDxfTest::ParamType>& info) {
    return std::string(std::get<0>(info.param)) + std::get<1>(info.param).name + std::get<2>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(EachCommand, ColumnTextsDxfTest,
                         ::testing::Combine(::testing::ValuesIn(kVersions), ::testing::ValuesIn(kCommands),
                                            ::testing::ValuesIn(kFirstTextByHandle)),
                         caseName);
INSTANTIATE_TEST_SUITE_P(EachCommandTakingTheSecondColumn, ColumnTextsDxfTest,
                         ::testing::Combine(::testing::ValuesIn(kLinkingVersions),
                                            ::testing::ValuesIn(kCommands),
                                            ::testing::ValuesIn(kSecondColumnAlone)),
                         caseName);

// Texts whose columns the content flows through (column type "dynamic" in the first text's extended
// data): the first text holds it all, and the text of each further column is empty.
const char* const kDynamicColumns[] = {
    "add_mtext_dynamic_auto_height_columns('one\\Ptwo', width=10, gutter_width=2, height=20, count=3)",
    "add_mtext_dynamic_manual_height_columns('one\\Ptwo', width=10, gutter_width=2, heights=[5, 5, 0])",
};

class DynamicColumnsDxfTest : public testsupport::DxfInHostTest,
                              public ::testing::WithParamInterface<std::tuple<const char*, const char*>> {};

TEST_P(DynamicColumnsDxfTest, ExplodeLeavesTheLinesShownAndNoEmptyText) {
    const auto& [version, text] = GetParam();
    readInTheirs("import sys, ezdxf\ndoc = ezdxf.new('" + std::string(version) + "')\ndoc.modelspace()." +
                 text + "\ndoc.saveas(sys.argv[1])\n");
    if (IsSkipped() || HasFatalFailure())
        return;
    run("EXPLODE\n#" + modelSpaceEntities().front().handle().text() + "\n\n");
    EXPECT_EQ(
        readBack("print(sorted(e.dxftype() + ' ' + e.dxf.get('text', '') for e in doc.modelspace()))\n"),
        "['TEXT one', 'TEXT two']\n");
}

INSTANTIATE_TEST_SUITE_P(EachKind, DynamicColumnsDxfTest,
                         ::testing::Combine(::testing::ValuesIn(kLinkingVersions),
                                            ::testing::ValuesIn(kDynamicColumns)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) +
                                    (info.index % 2 == 0 ? "AutoHeight" : "ManualHeights");
                         });

} // namespace
