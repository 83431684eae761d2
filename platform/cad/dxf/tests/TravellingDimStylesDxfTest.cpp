// Another program's dimension and leader name their dimension style by its name. Copied into another
// drawing (COPYCLIP and PASTECLIP, a drawing inserted as a block, a block written out as a drawing),
// each brings the style along with what it names (its text style, arrow block and line type), so the
// drawing it lands in goes out with the style and the source's values of its variables. Each kind is
// judged alone in its drawing, where no other entity brings the style for it.
#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/dxf/DxfFile.h"
#include "hostapp/commands/Clipboard.h"

#include "DxfInHostTest.h"
#include "EzdxfScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

using namespace cad;

// Each kind that names its dimension style, alone in the drawing: what ezdxf adds of it, and what
// the judge prints of it when it comes along with its style. A dimension is drawn by a block of its
// own (BlockDrawnEntity), a leader is kept as a placeholder: each brings its style its own way.
struct TravellingKind {
    const char* name;
    const char* added;
    const char* broughtAlong;
};

void PrintTo(const TravellingKind& kind, std::ostream* out) {
    *out << kind.name;
}

constexpr TravellingKind kKinds[] = {
    {"Dimension", "msp.add_linear_dim(base=(0, 20), p1=(0, 0), p2=(30, 0), dimstyle='ARCH').render()",
     "DIMENSION ARCH 4.0 3.5 _DOT ROMANS ARCHDASH as the source\n"},
    {"Leader", "msp.add_leader([(50, 0), (60, 10)], dimstyle='ARCH')",
     "LEADER ARCH 4.0 3.5 _DOT ROMANS ARCHDASH as the source\n"},
};

// The kind's entity of the style "ARCH", which names a text style, an arrow block and a line type of
// the drawing's own.
std::string drawingOf(const TravellingKind& kind) {
    return std::string(R"(import sys, ezdxf
doc = ezdxf.new('R2010', setup=True)
doc.styles.add('ROMANS', font='romans.shx')
doc.linetypes.add('ARCHDASH', pattern=[2.0, 1.25, -0.75], description='arch __ __')
doc.dimstyles.new('ARCH', dxfattribs={'dimtxt': 4, 'dimasz': 3.5, 'dimblk': 'DOT', 'dimtxsty': 'ROMANS',
                                      'dimltype': 'ARCHDASH'})
msp = doc.modelspace()
)") + kind.added +
           R"(
doc.saveas(sys.argv[1])
)";
}

// Each entity of the drawing written out that names a dimension style, wherever it stands, with its
// style's variables as the source gives them or as they differ.
constexpr const char* kStyles = R"(
keys = ('dimtxt', 'dimasz', 'dimblk', 'dimtxsty', 'dimltype')
theirs = source.dimstyles.get('ARCH')
for block in doc.blocks:
    for e in block.query('DIMENSION LEADER'):
        style = doc.dimstyles.get(e.dxf.dimstyle)
        values = [style.dxf.get(k) for k in keys]
        same = values == [theirs.dxf.get(k) for k in keys]
        print(e.dxftype(), e.dxf.dimstyle, *values, 'as the source' if same else 'differ')
)";

class TravellingDimStylesDxfTest : public testsupport::DxfInHostTest,
                                   public ::testing::WithParamInterface<TravellingKind> {
protected:
    void SetUp() override {
        DxfInHostTest::SetUp();
        readInTheirs(drawingOf(GetParam()));
    }
    void TearDown() override {
        clearClipboard();
        DxfInHostTest::TearDown();
    }
    std::string stylesOf(Database& drawing) { return readBack(drawing, testsupport::kReadSource + kStyles); }
};

TEST_P(TravellingDimStylesDxfTest, PastedIntoANewDrawingItBringsItsStyle) {
    run("COPYCLIP\nW\n-100,-100\n200,200\n\n");
    Database& pastedInto = *DocumentManager::instance().newDocument()->database();
    run("PASTECLIP\n500,0\n");
    EXPECT_EQ(stylesOf(pastedInto), GetParam().broughtAlong);
}

TEST_P(TravellingDimStylesDxfTest, InsertedAsABlockItBringsItsStyle) {
    Database drawing(true);
    ObjectId block;
    ASSERT_EQ(drawing.insert(block, "PLAN", &db()), Status::Ok);
    EXPECT_EQ(stylesOf(drawing), GetParam().broughtAlong);
}

TEST_P(TravellingDimStylesDxfTest, WrittenOutAsADrawingItBringsItsStyle) {
    Database* written = nullptr;
    ASSERT_EQ(db().wblock(written, db().modelSpaceId()), Status::Ok);
    const std::unique_ptr<Database> drawing(written);
    EXPECT_EQ(stylesOf(*drawing), GetParam().broughtAlong);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TravellingDimStylesDxfTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
