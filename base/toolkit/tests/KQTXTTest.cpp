// Texts: creating single-line texts from a VYKTXT, reading texts as plain text with VYKMTXT, and
// the plain text of GetAlltextVar.

#include "toolkit/KQTXT.h"

#include "BlockDrawing.h"

#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/MText.h"
#include "cad/entities/Text.h"
#include "geom/Angles.h"
#include "hostapp/session/DocumentManager.h"
#include "toolkit/CTextStyle.h"
#include "toolkit/KQT.h"

#include <ostream>

namespace {

using cad::ObjectId;
using cad::ObjectPtr;
using cad::OpenMode;
using geom::Point3d;

class KQTXTTest : public testsupport::BlockDrawing {
protected:
    ObjectId mtext(const std::string& contents) {
        auto* made = new cad::MText;
        made->setContents(contents);
        return add(made);
    }
};

// A default VYKTXT has layer "0", rotation 0, horizontal mode 0, vertical mode 2 and colour -1.
// Those map to a Left, Middle text whose colour is kColorByLayer. With point (10,10) and height 2,
// the alignment point is the record's point and the position sits half the height lower, at y 9.
// The expected box is 8 wide and 2 high for the four characters "ABCD".
TEST_F(KQTXTTest, ATextWithOnlyPointTextAndHeightIsMiddleLeftOnLayerZeroAtThePoint) {
    VYKTXT record;
    EXPECT_EQ(record.layer, "0");
    EXPECT_EQ(record.rotation, 0);
    EXPECT_EQ(record.horizontalMode, 0);
    EXPECT_EQ(record.verticalMode, 2);
    EXPECT_EQ(record.colour, -1);
    record.point = {10, 10, 0};
    record.text = "ABCD";
    record.height = 2;
    // add creates the text in the working drawing and returns its id, which is read back below.
    const ObjectId id = record.add();
    ObjectPtr<cad::Text> text(id, OpenMode::ForRead);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->layer(), "0");
    EXPECT_EQ(text->textString(), "ABCD");
    EXPECT_EQ(text->horizontalMode(), cad::TextHorzMode::Left);
    EXPECT_EQ(text->verticalMode(), cad::TextVertMode::Middle);
    EXPECT_EQ(text->alignmentPoint(), (Point3d{10, 10, 0}));
    // The host works out the base line's start from the alignment point: 1 below it.
    EXPECT_EQ(text->position(), (Point3d{10, 9, 0}));
    EXPECT_EQ(text->height(), 2);
    EXPECT_EQ(text->widthFactor(), 1);
    EXPECT_EQ(text->colorIndex(), cad::kColorByLayer);
    EXPECT_EQ(text->textStyle(), db.textstyle());
    geom::Extents3d box;
    text->getGeomExtents(box);
    EXPECT_EQ(box, (geom::Extents3d{{10, 9, 0}, {18, 11, 0}}));
}

// With vertical mode 0 the text sits on its base line, so its position is left at the origin while
// the record's point goes to the alignment point.
TEST_F(KQTXTTest, ALeftTextOnItsBaseLineStaysAtTheOrigin) {
    VYKTXT record;
    record.point = {10, 10, 0};
    record.text = "A";
    record.verticalMode = 0;
    ObjectPtr<cad::Text> text(record.add(), OpenMode::ForRead);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->position(), Point3d::kOrigin);
    EXPECT_EQ(text->alignmentPoint(), (Point3d{10, 10, 0}));
}

TEST_F(KQTXTTest, StyleLayerAndColourWhenTheDrawingHasThem) {
    // The 0.7 given here is the width factor that the styled text is expected to carry below.
    const ObjectId narrow = CTextStyle::CreateTextStyle("Narrow", 2.5, 0.7, "txt", "", 0, 0, &db);
    ASSERT_FALSE(narrow.isNull());
    addLayer("Labels");
    VYKTXT record;
    record.text = "T";
    record.style = "Narrow";
    record.layer = "Labels";
    // Colour 0 is kept as colour index 0, not turned into ByLayer as -1 is. A rotation of pi/2
    // passes through unchanged.
    record.colour = 0;
    record.horizontalMode = 1;
    record.rotation = geom::kPi / 2;
    ObjectPtr<cad::Text> styled(record.add(), OpenMode::ForRead);
    ASSERT_TRUE(styled);
    EXPECT_EQ(styled->textStyle(), narrow);
    EXPECT_DOUBLE_EQ(styled->widthFactor(), 0.7);
    EXPECT_EQ(styled->layer(), "Labels");
    EXPECT_EQ(styled->colorIndex(), 0);
    EXPECT_DOUBLE_EQ(styled->rotation(), geom::kPi / 2);
    styled.close();

    // Names the drawing lacks leave the defaults; nothing is created.
    record.style = "narrow";
    record.layer = "Missing";
    // The lower-case "narrow" is not matched to "Narrow", so the text gets the drawing's default
    // style and width factor 1. "Missing" leaves it on layer "0".
    ObjectPtr<cad::Text> plain(record.add(), OpenMode::ForRead);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->textStyle(), db.textstyle());
    EXPECT_EQ(plain->widthFactor(), 1);
    EXPECT_EQ(plain->layer(), "0");
    plain.close();
    // The layer table is checked directly to show that an unknown layer name was not added.
    EXPECT_FALSE(cad::ObjectPtr<cad::LayerTable>(db.layerTableId(), OpenMode::ForRead)->has("Missing"));

    // With no working database, add has nowhere to create the text and returns a null id.
    cad::DocumentManager::instance().setWorkingDatabase(nullptr);
    EXPECT_TRUE(record.add().isNull());
}

// Each case gives MText contents, the expected result of Getuntext (plain) and the expected result
// of GetuntextP (withBreaks).
struct StripCase {
    const char* contents;
    const char* plain;
    const char* withBreaks;
};

// Lets gtest show a failing case by its contents.
void PrintTo(const StripCase& c, std::ostream* out) {
    *out << c.contents;
}

// Tracing "A\\PB": the paragraph code becomes three spaces in plain, and a newline plus three
// spaces with breaks. A space already beside the code replaces those spaces in plain. "\\pxqc;" is
// read as a break followed by "xqc;Text", whereas "\\pi-3,l3;" is dropped whole.
const StripCase kStripCases[] = {
    {"{\\fSimSun|b0|i0|c134;\\H2.5;房间1}", "房间1", "房间1"},
    {"A\\PB", "A   B", "A\n   B"},
    {"A \\PB", "A B", "A \n   B"},
    {"A\\P B", "A B", "A\n B"},
    {"\\S1/2;mm", "1/2mm", "1/2mm"},
    {"\\S1^2;", "1^2", "1^2"},
    {"\\{x\\}", "\\{x\\}", "\\{x\\}"},
    {"a\\\\b", "a\\\\b", "a\\\\b"},
    {"\\LUnder\\l", "Under", "Under"},
    {"a\\~b", "ab", "ab"},
    {"\\pi-3,l3;Text", "Text", "Text"},
    {"\\pxqc;Text", "   xqc;Text", "\n   xqc;Text"},
    {"\\c3;\\h1.5;\\q5;low", "low", "low"},
    // Codes that need a ";" and have none are copied as they are.
    {"D:\\Work\\Files", "D:\\Work\\Files", "D:\\Work\\Files"},
    {"\\S1/2", "\\S1/2", "\\S1/2"},
    {"", "", ""},
};

class VYKMTXTStrip : public KQTXTTest, public ::testing::WithParamInterface<StripCase> {};

// text stays empty until a read. Each call stores its result in text, so GetuntextP overwrites
// what Getuntext left.
TEST_P(VYKMTXTStrip, FormattingCodesAreRemoved) {
    const StripCase& c = GetParam();
    const ObjectId id = mtext(c.contents);
    VYKMTXT reader(id);
    EXPECT_EQ(reader.text, "");
    EXPECT_EQ(reader.Getuntext(), c.plain);
    EXPECT_EQ(reader.text, c.plain);
    EXPECT_EQ(reader.GetuntextP(), c.withBreaks);
    EXPECT_EQ(reader.text, c.withBreaks);
}

INSTANTIATE_TEST_SUITE_P(Cases, VYKMTXTStrip, ::testing::ValuesIn(kStripCases));

// A Text is returned as stored. An attribute's "\\P" is turned into three spaces, as in MText. An
// entity without text, or a null id, gives "" and keeps the id it was given.
TEST_F(KQTXTTest, SingleLineTextsAttributesAndOtherEntities) {
    EXPECT_EQ(VYKMTXT(add(new cad::Text({0, 0, 0}, "ABC"))).Getuntext(), "ABC");
    const ObjectId ref = addReference(addBlock("Room", {}), {});
    const ObjectId attribute = addAttribute(ref, "NAME", "机房\\P2");
    EXPECT_EQ(VYKMTXT(attribute).Getuntext(), "机房   2");
    EXPECT_EQ(VYKMTXT(addLine()).Getuntext(), "");
    VYKMTXT missing{ObjectId()};
    EXPECT_EQ(missing.GetuntextP(), "");
    EXPECT_EQ(missing.id, ObjectId());

    // Copying and assigning carry both the id and the text already read.
    VYKMTXT copy = VYKMTXT(attribute);
    copy.Getuntext();
    VYKMTXT assigned{ObjectId()};
    assigned = copy;
    EXPECT_EQ(assigned.id, attribute);
    EXPECT_EQ(assigned.text, "机房   2");
}

TEST_F(KQTXTTest, AllTextsOfFragmentsTextsAndAttributes) {
    // GetAlltextVar drops the braces, the font and height codes, the "\\P" and the stack code with
    // nothing put in their place. The single-line Text in the next check keeps "\\P" as written.
    EXPECT_EQ(GetAlltextVar(mtext("{\\fArial;\\H2;房间}\\P1\\S1/2;")), "房间11/2");
    EXPECT_EQ(GetAlltextVar(add(new cad::Text({0, 0, 0}, "A\\PB"))), "A\\PB");
    const ObjectId ref = addReference(addBlock("Room", {}), {});
    EXPECT_EQ(GetAlltextVar(addAttribute(ref, "NAME", "value")), "value");
    EXPECT_EQ(GetAlltextVar(addLine()), "");
    EXPECT_EQ(GetAlltextVar(ObjectId()), "");
}

// Texts are read whole however long they are: nothing is cut at a buffer's end.
TEST_F(KQTXTTest, LongTextsAreReadWhole) {
    // The string is built from 2000 pieces, each a word, its number and a space.
    std::string longText;
    for (int i = 0; i < 2000; ++i)
        longText += "房间" + std::to_string(i) + " ";
    // The height code is wrapped round the text so that stripping must still return every
    // character after it.
    const ObjectId id = mtext("{\\H2;" + longText + "}");
    EXPECT_EQ(VYKMTXT(id).Getuntext(), longText);
    EXPECT_EQ(GetAlltextVar(id), longText);
    EXPECT_EQ(VYKMTXT(add(new cad::Text({0, 0, 0}, longText))).GetuntextP(), longText);
}

} // namespace
