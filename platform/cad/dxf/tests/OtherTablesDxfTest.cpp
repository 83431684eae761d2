// The tables another program's drawing brings (layers with their true colour, line weight, plot flag
// and transparency; line types; text styles with their fonts; dimension styles with their arrow
// blocks and text styles) come in through DXFIN, survive a save and reopen of the drawing file and
// go out through DXFOUT as the other program wrote them; no entity goes out naming a record the file
// lacks.
#include "EzdxfScript.h"

#include "cad/Database.h"
#include "cad/DimStyleTable.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/SymbolTable.h"
#include "cad/dxf/DxfFile.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace cad;

// An architect's drawing: layers of a true colour, a line weight, no plotting and a transparency; a
// dashed line type of its own; text styles of TrueType and shape fonts; dimension styles (one
// drawing its leaders' arrowheads with a block and naming a text style); entities using them all.
constexpr const char* kMakeDrawing = R"(import sys, ezdxf
doc = ezdxf.new('R2010', setup=True)
walls = doc.layers.add('WALLS', color=3, true_color=0x102030, lineweight=50)
walls.transparency = 0.5
notes = doc.layers.add('NOTES', color=5, linetype='DASHED')
notes.dxf.plot = 0
doc.linetypes.add('ARCHDASH', pattern=[2.0, 1.25, -0.5, 0.0, -0.25], description='arch __ . __')
doc.styles.add('ROMANS', font='romans.shx').dxf.width = 0.8
doc.styles.add('TITLES', font='Arial.ttf').dxf.oblique = 15
doc.dimstyles.new('ARCH', dxfattribs={'dimasz': 3.5, 'dimldrblk': 'DOT', 'dimtxsty': 'ROMANS', 'dimscale': 2})
msp = doc.modelspace()
msp.add_line((0, 0), (100, 0), dxfattribs={'layer': 'WALLS'})
msp.add_line((0, 10), (100, 10), dxfattribs={'layer': 'NOTES', 'linetype': 'ARCHDASH'})
msp.add_text('Hall', dxfattribs={'style': 'TITLES', 'layer': 'NOTES', 'height': 5})
msp.add_leader([(0, 20), (10, 30), (20, 30)], dimstyle='ARCH')
msp.add_leader([(50, 20), (60, 30)], dimstyle='EZDXF')
doc.saveas(sys.argv[1])
)";

// Reads the other program's drawing (drawing.dxf) and ours (the argument) and prints every table
// value that differs, every name an entity of ours uses that our tables lack, and our audit's
// findings; nothing when the two agree.
const std::string kCompare = testsupport::kReadAndAudit + R"(import os
source = ezdxf.readfile(os.path.join(os.path.dirname(sys.argv[1]), 'drawing.dxf'))
def layer(e):
    return (e.dxf.color, e.dxf.get('true_color'), e.dxf.lineweight, e.dxf.plot, round(e.transparency, 3), e.dxf.linetype)
# A pattern's elements as drawn: a gap of rounding noise, which a given length a hair above the sum
# of the dashes adds, is none.
def linetype(e):
    return (e.dxf.description, [round(v, 6) for v in e.simplified_line_pattern() if v == 0 or v > 1e-9])
def style(e):
    return (e.dxf.font, e.dxf.bigfont, e.dxf.height, e.dxf.width, e.dxf.oblique, e.get_extended_font_data())
def dimstyle(e):
    values = {k: v for k, v in e.dxfattribs().items() if k not in ('handle', 'owner') and not k.endswith('_handle')}
    return sorted((k, round(v, 6) if isinstance(v, float) else v) for k, v in values.items())
for table, key in ((lambda d: d.layers, layer), (lambda d: d.linetypes, linetype), (lambda d: d.styles, style), (lambda d: d.dimstyles, dimstyle)):
    for record in table(source):
        name = record.dxf.name
        if name not in table(doc):
            print('missing', name)
        elif key(table(doc).get(name)) != key(record):
            print(name, key(record), '->', key(table(doc).get(name)))
for e in doc.modelspace():
    names = [(doc.layers, e.dxf.layer), (doc.linetypes, e.dxf.get('linetype', 'BYLAYER'))]
    names += [(doc.styles, e.dxf.style)] if e.dxftype() == 'TEXT' else []
    names += [(doc.dimstyles, e.dxf.dimstyle)] if e.dxftype() == 'LEADER' else []
    for table, name in names:
        if name.upper() not in ('BYLAYER', 'BYBLOCK') and name not in table:
            print(e.dxftype(), 'names', name, 'which the file lacks')
)";

class OtherTablesDxf : public ::testing::Test {
protected:
    // The other program's drawing read in, saved as a drawing file, reopened and written out; false
    // (the test skipped or failed) when a step does not succeed.
    void readSaveReopenWrite(const std::string& makeDrawing) {
        std::unique_ptr<Database> read;
        testsupport::readTheirDrawing(folder, makeDrawing, read);
        if (!read)
            return;
        reopened = std::make_unique<Database>(false);
        testsupport::saveAndReopen(*read, folder, *reopened);
        if (HasFatalFailure())
            return;
        std::string message;
        ASSERT_EQ(writeDxfFile(*reopened, folder / "ours.dxf", message), Status::Ok) << message;
    }

    testsupport::TempFolder folder;
    std::unique_ptr<Database> reopened;
};

TEST_F(OtherTablesDxf, TablesGoOutAsTheOtherProgramWroteThemAndEveryNameUsedHasItsRecord) {
    readSaveReopenWrite(kMakeDrawing);
    if (HasFatalFailure() || IsSkipped())
        return;
    const testsupport::ScriptRun judged = testsupport::runPython(folder, kCompare, folder / "ours.dxf");
    EXPECT_EQ(judged.status, 0);
    EXPECT_EQ(judged.output, "");
}

// The values a dimension style keeps are there for code that draws with it, its arrow block a
// reference to the block; a style the drawing lacks gives none.
TEST_F(OtherTablesDxf, ADimensionStyleGivesTheValuesOfItsVariables) {
    readSaveReopenWrite(kMakeDrawing);
    if (HasFatalFailure() || IsSkipped())
        return;
    const ResBufPtr arrowSize = dimStyleValue(*reopened, "arch", 41);
    ASSERT_TRUE(arrowSize);
    EXPECT_EQ(arrowSize->resval.rreal, 3.5);
    const ResBufPtr arrowBlock = dimStyleValue(*reopened, "ARCH", 341);
    ASSERT_TRUE(arrowBlock);
    EXPECT_EQ(symbolRecordName(arrowBlock->resval.rlname), "_DOT");
    EXPECT_FALSE(dimStyleValue(*reopened, "ARCH", 1));
    EXPECT_FALSE(dimStyleValue(*reopened, "NO_SUCH_STYLE", 41));
}

// An entity naming a style the file does not define has one made under the name as the file is
// read, as an entity's layer the file lacks is made: the drawing reads, and goes out with the record.
struct MissingStyleCase {
    const char* name;
    // The ezdxf line that adds the entity to `msp`, naming the style "GONE".
    const char* entity;
    ObjectId (Database::*table)() const;
    // The ezdxf expression of the first entity's style name.
    const char* styleOf;
    const char* records;
};

void PrintTo(const MissingStyleCase& c, std::ostream* out) {
    *out << c.name;
}

class MissingStyles : public OtherTablesDxf, public ::testing::WithParamInterface<MissingStyleCase> {};

TEST_P(MissingStyles, AreMadeAsTheFileIsRead) {
    const MissingStyleCase& c = GetParam();
    readSaveReopenWrite(std::string("import sys, ezdxf\ndoc = ezdxf.new('R2010')\nmsp = doc.modelspace()\n") +
                        c.entity + "\ndoc.saveas(sys.argv[1])\n");
    if (HasFatalFailure() || IsSkipped())
        return;
    ObjectPtr<SymbolTable> styles((reopened.get()->*c.table)(), OpenMode::ForRead);
    EXPECT_TRUE(styles->has("GONE"));
    const testsupport::ScriptRun judged =
        testsupport::runPython(folder,
                               testsupport::kReadAndAudit + "e = doc.modelspace()[0]\nprint(" + c.styleOf +
                                   " in doc." + c.records + ")\n",
                               folder / "ours.dxf");
    EXPECT_EQ(judged.output, "True\n");
}

INSTANTIATE_TEST_SUITE_P(
    Dxfin, MissingStyles,
    ::testing::Values(
        MissingStyleCase{"LeaderDimensionStyle",
                         "msp.add_leader([(0, 0), (10, 10)], dimstyle='Standard').dxf.dimstyle = 'GONE'",
                         &Database::dimStyleTableId, "e.dxf.dimstyle", "dimstyles"},
        MissingStyleCase{"TextStyle", "msp.add_text('Hall').dxf.style = 'GONE'", &Database::textStyleTableId,
                         "e.dxf.style", "styles"},
        MissingStyleCase{"MultiLineTextStyle", "msp.add_mtext('Hall').dxf.style = 'GONE'",
                         &Database::textStyleTableId, "e.dxf.style", "styles"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
