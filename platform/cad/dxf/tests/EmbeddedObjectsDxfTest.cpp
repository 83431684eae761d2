// Embedded objects, which newer writers give after a record's own items and whose groups mean other
// things than the same codes among them. A paragraph text split into columns (its embedded object's
// 44 is a column's width, not the line spacing): DXFIN reads the columns beside the text, the drawing
// file keeps them, and DXFOUT writes them back so that the other program reads the columns it wrote;
// the text itself stays as it was (one column, its own line spacing). A multi-line attribute's text
// is no part of the attribute.
#include "TheirDrawingTest.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/MText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace cad;

// Static columns, columns of heights set by hand, and a text in one column.
constexpr const char* kWriteScript = R"(import sys, ezdxf
doc = ezdxf.new('R2018')
msp = doc.modelspace()
msp.add_mtext_static_columns(['FIRST', 'SECOND', 'THIRD'], width=20, gutter_width=2, height=30,
                             dxfattribs={'char_height': 2.5, 'insert': (5, 5)})
msp.add_mtext_dynamic_manual_height_columns('ONE\\PTWO', width=15, gutter_width=1.5, heights=[10, 20],
                                            dxfattribs={'char_height': 2, 'insert': (100, 0)})
msp.add_mtext('PLAIN', dxfattribs={'char_height': 2.5, 'insert': (0, 50)})
doc.saveas(sys.argv[1])
)";

// Each text read back beside the one the other program wrote: its contents and position the same,
// its columns the same, and the columns as read.
const std::string kCompareScript = testsupport::kReadAndAudit + testsupport::kReadSource + R"(
def columns(mtext):
    c = mtext.columns
    if c is None:
        return None
    return (int(c.column_type), c.count, c.auto_height, c.reversed_column_flow, c.width, c.gutter_width,
            c.defined_height, c.total_width, c.total_height, c.heights)
for ours, theirs in zip(doc.modelspace().query('MTEXT'), source.modelspace().query('MTEXT')):
    print(ours.text == theirs.text, r(ours.dxf.insert) == r(theirs.dxf.insert), columns(ours) == columns(theirs),
          columns(ours))
)";

std::vector<ObjectId> modelSpace(Database& db) {
    return ObjectPtr<BlockTableRecord>(db.modelSpaceId(), OpenMode::ForRead)->entityIds();
}

using EmbeddedObjectsDxf = testsupport::TheirDrawingTest;

TEST_F(EmbeddedObjectsDxf, ColumnsComeInBesideTheTextAndGoBackOutThroughTheDrawingFile) {
    readSaveReopenWrite(kWriteScript);
    if (HasFatalFailure() || IsSkipped())
        return;
    {
        ObjectPtr<MText> split(modelSpace(*read)[0], OpenMode::ForRead);
        ASSERT_TRUE(split);
        EXPECT_EQ(split->lineSpacingFactor(), 1);
        EXPECT_EQ(split->width(), 20);
        const MTextColumns& columns = split->columns();
        EXPECT_EQ(columns.type, MTextColumns::Static);
        EXPECT_EQ(columns.count, 3);
        EXPECT_EQ(columns.width, 20);
        EXPECT_EQ(columns.gutter, 2);
        EXPECT_EQ(columns.totalWidth, 64);
        EXPECT_EQ(ObjectPtr<MText>(modelSpace(*read)[2], OpenMode::ForRead)->columns(), MTextColumns{});
    }
    EXPECT_EQ(judged(kCompareScript),
              "True True True (1, 3, False, False, 20.0, 2.0, 30.0, 64.0, 30.0, [])\n"
              "True True True (2, 2, False, False, 15.0, 1.5, 0.0, 31.5, 20.0, [10.0, 20.0])\n"
              "True True True None\n");
}

TEST_F(EmbeddedObjectsDxf, AScaledTextScalesItsColumns) {
    readTheirs(kWriteScript);
    if (HasFatalFailure() || IsSkipped())
        return;
    {
        ObjectPtr<MText> split(modelSpace(*read)[0], OpenMode::ForWrite);
        ASSERT_EQ(split->transformBy(geom::Matrix3d::scaling(2, {5, 5, 0})), Status::Ok);
    }
    writeOurs(*read);
    EXPECT_EQ(judged(kCompareScript),
              "True True False (1, 3, False, False, 40.0, 4.0, 60.0, 128.0, 60.0, [])\n"
              "True True True (2, 2, False, False, 15.0, 1.5, 0.0, 31.5, 20.0, [10.0, 20.0])\n"
              "True True True None\n");
}

// An attribute whose multi-line text (30 wide) follows as an embedded object.
constexpr const char* kMultiLineAttributeScript = R"(import sys, ezdxf
doc = ezdxf.new('R2018')
msp = doc.modelspace()
doc.blocks.new('TAG').add_line((0, 0), (1, 0))
attribute = msp.add_blockref('TAG', (10, 10)).add_attrib('ROOM', 'first', (10, 12), dxfattribs={'height': 2.5})
attribute.embed_mtext(msp.add_mtext('first\\Psecond', dxfattribs={'char_height': 2.5, 'insert': (10, 12),
                                                                   'width': 30}))
doc.saveas(sys.argv[1])
)";

TEST_F(EmbeddedObjectsDxf, AMultiLineAttributesTextIsNoPartOfTheAttribute) {
    readTheirs(kMultiLineAttributeScript);
    if (HasFatalFailure() || IsSkipped())
        return;
    ObjectPtr<BlockReference> reference(modelSpace(*read)[0], OpenMode::ForRead);
    ASSERT_TRUE(reference);
    ASSERT_EQ(reference->attributeIds().size(), 1u);
    ObjectPtr<AttributeReference> attribute(reference->attributeIds()[0], OpenMode::ForRead);
    EXPECT_EQ(attribute->textString(), "first");
    EXPECT_EQ(attribute->widthFactor(), 1);
}

} // namespace
