// A multi-column text of an R2000 file whose extended data links, as a further column, what is no
// column of its own: DXFIN warns of the link, naming its line, entity, group and value, reads the
// file all the same and does not follow the link (MOVE of the text leaves what it names where it
// is), and ezdxf reads the file DXFOUT writes after, each column claimed by one text. A text of so
// many columns that its extended data cannot be kept is refused naming the item opening that data.
#include "DxfInHostTest.h"

#include "shared/CommandLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace cad;

// Two texts of two columns ("first", "second"; "again", "more"), a line and a text in block B;
// then the file is written and the link in the file that names OLD named NEW instead.
constexpr const char* kMakeDrawing = R"(import sys, ezdxf
doc = ezdxf.new('R2000')
msp = doc.modelspace()
for texts, x in ((['first', 'second'], 5), (['again', 'more'], 50)):
    msp.add_mtext_static_columns(texts, width=10, gutter_width=2, height=20,
                                 dxfattribs={'insert': (x, 40), 'char_height': 2})
msp.add_line((0, 0), (1, 1))
doc.blocks.new('B').add_mtext('inside')
doc.saveas(sys.argv[1])
read = ezdxf.readfile(sys.argv[1])
first, again = [t for t in read.modelspace().query('MTEXT') if t.has_columns]
column, otherColumn = first.columns.linked_columns[0].dxf.handle, again.columns.linked_columns[0].dxf.handle
line, inside = read.modelspace().query('LINE')[0].dxf.handle, read.blocks.get('B')[0].dxf.handle
)";

// Each text that has columns with its column count and the texts of its columns, and where the line
// starts.
constexpr const char* kJudge = R"(
for t in sorted(doc.modelspace().query('MTEXT'), key=lambda t: t.plain_text()):
    if t.has_columns:
        print(t.plain_text().strip(), t.columns.count, [c.plain_text().strip() for c in t.columns.linked_columns])
print('line', doc.modelspace().query('LINE')[0].dxf.start)
)";

struct BadLink {
    const char* name;
    // The link's handle in the file and the one that takes its place (Python names).
    const char* from;
    const char* to;
    // What the warning says of it, after its value.
    const char* why;
    // What kJudge prints of the file written after MOVE of the first text (picked on its "first").
    const char* written;
};

void PrintTo(const BadLink& c, std::ostream* out) {
    *out << c.name;
}

const BadLink kBadLinks[] = {
    {"ToNothing", "column", "'FFFFF'", "names nothing: the link is not followed",
     "again 2 ['more']\nfirst 1 []\nline (0.0, 0.0, 0.0)\n"},
    {"ToALine", "column", "line", "names a LINE: the link is not followed",
     "again 2 ['more']\nfirst 1 []\nline (0.0, 0.0, 0.0)\n"},
    {"ToATextOfAnotherBlock", "column", "inside", "names a text of another block: the link is not followed",
     "again 2 ['more']\nfirst 1 []\nline (0.0, 0.0, 0.0)\n"},
    {"ToTheTextItself", "column", "first.dxf.handle", "names the text itself: the link is not followed",
     "again 2 ['more']\nfirst 1 []\nline (0.0, 0.0, 0.0)\n"},
    {"ToAColumnAnEarlierTextNames", "otherColumn", "column", "names a column that the text of line ",
     "again 1 []\nfirst 2 ['second']\nline (0.0, 0.0, 0.0)\n"},
};

class ColumnLinksDxfTest : public testsupport::DxfInHostTest,
                           public ::testing::WithParamInterface<BadLink> {};

TEST_P(ColumnLinksDxfTest, ALinkNamingNoColumnOfItsOwnIsNotFollowed) {
    const BadLink& c = GetParam();
    const std::string relink = std::string("text = open(sys.argv[1]).read()\n") + "old, new = " + c.from +
                               ", " + c.to + "\n" +
                               "text = text.replace('1005\\n' + old + '\\n', '1005\\n' + new + '\\n')\n" +
                               "open(sys.argv[1], 'w').write(text)\n" + "print(new)\n";
    if (!testsupport::hasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    const testsupport::ScriptRun made =
        testsupport::runPython(folder, kMakeDrawing + relink, folder / "drawing.dxf");
    ASSERT_EQ(made.status, 0) << made.output;
    const std::string named = made.output.substr(0, made.output.find('\n'));
    readIn("drawing.dxf");
    const std::string& transcript = shared::CommandLine::instance().transcript();
    EXPECT_NE(transcript.find("\nWarning: line "), std::string::npos) << transcript;
    EXPECT_NE(transcript.find(": entity MTEXT: group 1005 value \"" + named + "\" " + c.why),
              std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("read into a new drawing"), std::string::npos) << transcript;
    run("MOVE\n6,39\n\n0,0\n100,50\n");
    EXPECT_EQ(readBack(kJudge), c.written);
}

INSTANTIATE_TEST_SUITE_P(EachBadLink, ColumnLinksDxfTest, ::testing::ValuesIn(kBadLinks),
                         [](const auto& info) { return std::string(info.param.name); });

class ColumnsClaimedOnceDxfTest : public testsupport::DxfInHostTest {};

// A first text copied alone, as a module may copy it, still names its original's columns; the file
// written lets each column be claimed by one text, the one written first, as other readers need.
TEST_F(ColumnsClaimedOnceDxfTest, ACopyOfAFirstTextAloneClaimsNoneOfItsColumnsInTheFileWritten) {
    if (!testsupport::hasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    ASSERT_EQ(testsupport::runPython(folder, kMakeDrawing, folder / "drawing.dxf").status, 0);
    readIn("drawing.dxf");
    IdMapping map(DeepCloneType::Copy);
    ASSERT_EQ(Database::deepCloneObjects({modelSpaceEntities().front()}, db().modelSpaceId(), map),
              Status::Ok);
    EXPECT_EQ(readBack(kJudge), "again 2 ['more']\nfirst 2 ['second']\nfirst 1 []\nline (0.0, 0.0, 0.0)\n");
}

class ColumnsRefusedDxfTest : public testsupport::DxfInHostTest {};

// The extended data of a text of 10,000 columns names more handles than an object keeps.
TEST_F(ColumnsRefusedDxfTest, TooManyAreRefusedNamingTheItemOpeningTheirData) {
    if (!testsupport::hasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    const testsupport::ScriptRun made = testsupport::runPython(folder, R"(import sys, ezdxf
doc = ezdxf.new('R2000')
doc.modelspace().add_mtext_static_columns(['x'] * 10000, width=10, gutter_width=2, height=20)
doc.saveas(sys.argv[1])
)",
                                                               folder / "drawing.dxf");
    ASSERT_EQ(made.status, 0) << made.output;
    shared::HostSettings::instance().setOutputFolder(folder.path());
    testsupport::feed("DXFIN\ndrawing.dxf\n");
    cad::HostLoop().run();
    const std::string& transcript = shared::CommandLine::instance().transcript();
    EXPECT_NE(transcript.find(": entity MTEXT: group 1001 value \"ACAD\" opens extended data that an object "
                              "cannot keep (more than 16383 bytes"),
              std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("The DXF file was not read: \""), std::string::npos) << transcript;
}

} // namespace
