// CTextStyle: creating styles, the refusals, and finding styles by exact name or by id.

#include "testing/Drawing.h"

#include "cad/ObjectPtr.h"
#include "cad/TextStyleTable.h"
#include "toolkit/CTextStyle.h"

namespace {

using namespace cad;

// styleCount passes a fresh array, and GetAllTextStyleName returns the array's size after
// appending, so the count is exactly db's styles.
class CTextStyleTest : public testsupport::WorkingDrawing {
protected:
    int styleCount() {
        cad::StringArray names;
        return CTextStyle::GetAllTextStyleName(names, &db);
    }
};

// Creates four styles at height 2.5 and reads each back; bigFont is preset to other text to show
// the read overwrites it with the empty big-font name.
TEST_F(CTextStyleTest, CreatesTheSystemStylesWithTheirValues) {
    struct Style {
        const char* name;
        double widthFactor;
        const char* font;
    };
    // Name, width factor and font of each style; two use one font at two widths, the other two a
    // TTF at two widths.
    const Style styles[] = {{"宋体0.8", 0.8, "宋体"},
                            {"宋体1.0", 1.0, "宋体"},
                            {"KQ仿宋0.8", 0.8, "SIMFANG.TTF"},
                            {"KQ仿宋0.6", 0.6, "SIMFANG.TTF"}};
    for (const Style& style : styles)
        EXPECT_FALSE(
            CTextStyle::CreateTextStyle(style.name, 2.5, style.widthFactor, style.font, "", 0, 0, &db)
                .isNull())
            << style.name;
    for (const Style& style : styles) {
        std::string font, bigFont = "unset";
        double height = 0, widthFactor = 0;
        ASSERT_EQ(CTextStyle::GetTextStyleValue(style.name, font, bigFont, height, widthFactor, &db), 1);
        EXPECT_EQ(font, style.font);
        EXPECT_EQ(bigFont, "");
        EXPECT_EQ(height, 2.5);
        EXPECT_EQ(widthFactor, style.widthFactor);
    }
}

// Each case differs from a valid call in one field; none may add a style, so the count must be
// unchanged after the loop.
TEST_F(CTextStyleTest, RefusesMissingOrTooSmallValues) {
    struct Case {
        const char* what;
        const char* name;
        double height, widthFactor;
        const char* font;
        const char* bigFont;
        bool withDatabase;
    };
    // Width 0 and height 1e-7 are refused, while the call after the loop shows that 1e-6 for both
    // height and width factor is accepted.
    const Case cases[] = {
        {"width factor 0", "S", 2.5, 0, "txt", "", true},
        {"height below 1e-6", "S", 1e-7, 1, "txt", "", true},
        {"no big-font name", "S", 2.5, 1, "txt", nullptr, true},
        {"no font", "S", 2.5, 1, nullptr, "", true},
        {"no name", nullptr, 2.5, 1, "txt", "", true},
        {"no database", "S", 2.5, 1, "txt", "", false},
        {"name not allowed", "a|b", 2.5, 1, "txt", "", true},
    };
    // Counted before the loop so a refused call that still added a record would show up.
    const int before = styleCount();
    for (const Case& c : cases)
        EXPECT_TRUE(CTextStyle::CreateTextStyle(c.name, c.height, c.widthFactor, c.font, c.bigFont, 0, 0,
                                                c.withDatabase ? &db : nullptr)
                        .isNull())
            << c.what;
    EXPECT_EQ(styleCount(), before);
    EXPECT_FALSE(CTextStyle::CreateTextStyle("S", 1e-6, 1e-6, "txt", "", 0, 0, &db).isNull());
}

TEST_F(CTextStyleTest, ANewStyleHasItsFontAndVerticalFlag) {
    // The last argument 1 makes the style vertical; with a TTF font the style is not a shape file.
    ObjectId id = CTextStyle::CreateTextStyle("KQ仿宋0.6", 2.5, 0.6, "SIMFANG.TTF", "", 0, 1, &db);
    ObjectPtr<TextStyleTableRecord> style(id, OpenMode::ForRead);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->font(), (cad::FontDescription{"SIMFANG.TTF", false, false, 1, 1}));
    EXPECT_FALSE(style->isShapeFile());
    EXPECT_TRUE(style->isVertical());
}

// A second create of a name that already exists, in any letter case, returns a null id and only
// replaces the font.
TEST_F(CTextStyleTest, AnExistingStyleOnlyTakesTheFontAgain) {
    ObjectId id = CTextStyle::CreateTextStyle("KQ_Text", 3.5, 0.7, "simplex.shx", "hztxt.shx", 0.25, 0, &db);
    ASSERT_FALSE(id.isNull());
    // Size, width, big font, oblique angle and the vertical flag passed here are all ignored, as
    // the reads below show.
    EXPECT_TRUE(CTextStyle::CreateTextStyle("kq_text", 2.5, 1.0, "宋体", "", 0, 1, &db).isNull());
    ObjectPtr<TextStyleTableRecord> style(id, OpenMode::ForRead);
    EXPECT_EQ(style->font(), (cad::FontDescription{"宋体", false, false, 1, 1}));
    EXPECT_FALSE(style->isVertical());
    EXPECT_EQ(style->getName(), "KQ_Text");
    EXPECT_EQ(style->textSize(), 3.5);
    EXPECT_EQ(style->xScale(), 0.7);
    EXPECT_EQ(style->bigFontFileName(), "hztxt.shx");
    EXPECT_EQ(style->obliquingAngle(), 0.25);
}

// Name searches match letter case exactly; a failed search leaves its outputs as they were.
TEST_F(CTextStyleTest, FindsStylesByExactNameOrById) {
    ObjectId id = CTextStyle::CreateTextStyle("KQ_Text", 2.5, 0.7, "txt", "", 0, 0, &db);
    ObjectId found;
    double widthFactor = 0;
    EXPECT_TRUE(CTextStyle::GetTextStyleSC("KQ_Text", found, widthFactor));
    EXPECT_EQ(found, id);
    EXPECT_EQ(widthFactor, 0.7);
    // Preset to an unrelated id so the test can see that a failed search leaves it alone.
    ObjectId untouched = db.layerTableId();
    widthFactor = 9;
    EXPECT_FALSE(CTextStyle::GetTextStyleSC("kq_text", untouched, widthFactor));
    EXPECT_EQ(untouched, db.layerTableId());
    EXPECT_EQ(widthFactor, 9);
    EXPECT_FALSE(CTextStyle::GetTextStyle(found, "KQ_TEXT", &db));
    // found is overwritten with the Standard style's id, which is the drawing's current text
    // style.
    EXPECT_TRUE(CTextStyle::GetTextStyle(found, "Standard", &db));
    EXPECT_EQ(found, db.textstyle());

    std::string name;
    EXPECT_TRUE(CTextStyle::GetTextStyleSC(id, name, widthFactor));
    EXPECT_EQ(name, "KQ_Text");
    EXPECT_EQ(CTextStyle::GetTextStyleName(id), "KQ_Text");
    // A layer id is not a text style, so the name comes back empty, as it does for a null id.
    EXPECT_EQ(CTextStyle::GetTextStyleName(db.clayer()), "");
    EXPECT_EQ(CTextStyle::GetTextStyleName(ObjectId()), "");

    // Erased styles are passed over by every search.
    {
        // The ObjectPtr scope closes the erased record before the searches that follow.
        ObjectPtr<TextStyleTableRecord> style(id, OpenMode::ForWrite);
        style->erase();
    }
    EXPECT_FALSE(CTextStyle::GetTextStyleSC("KQ_Text", found, widthFactor));
    EXPECT_EQ(CTextStyle::GetTextStyleName(id), "");
    std::string font;
    double height = 0;
    // font is passed as both the font and the big-font output; only the return value is checked.
    EXPECT_EQ(CTextStyle::GetTextStyleValue("KQ_Text", font, font, height, widthFactor, &db), 0);
}

// GetAllTextStyleName appends behind existing entries and returns the array's new size, not the
// number added: x, y, Standard and A make 4.
TEST_F(CTextStyleTest, ListsNamesBehindThoseAlreadyInTheArray) {
    CTextStyle::CreateTextStyle("A", 2.5, 1, "txt", "", 0, 0, &db);
    cad::StringArray names{"x", "y"};
    EXPECT_EQ(CTextStyle::GetAllTextStyleName(names, &db), 4);
    EXPECT_EQ(names, (cad::StringArray{"x", "y", "Standard", "A"}));
    // With no database it returns -1 and leaves the array at 4 names.
    EXPECT_EQ(CTextStyle::GetAllTextStyleName(names, nullptr), -1);
    EXPECT_EQ(names.size(), 4u);
}

// An empty name, an unknown name and a null database each return 0 and leave every output at its
// preset value.
TEST_F(CTextStyleTest, ReadsNoValuesForAnEmptyOrUnknownName) {
    std::string font = "f", bigFont = "b";
    double height = 1, widthFactor = 2;
    for (const char* name : {"", "MISSING"})
        EXPECT_EQ(CTextStyle::GetTextStyleValue(name, font, bigFont, height, widthFactor, &db), 0) << name;
    EXPECT_EQ(CTextStyle::GetTextStyleValue("Standard", font, bigFont, height, widthFactor, nullptr), 0);
    EXPECT_EQ(font, "f");
    EXPECT_EQ(bigFont, "b");
    EXPECT_EQ(height, 1);
    EXPECT_EQ(widthFactor, 2);
}

} // namespace
