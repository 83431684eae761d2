// The configuration arrays' text forms: records joined with "|", built-in defaults taken (and written
// into "kqcfg.ini") when the text is empty, header pieces of the frame attributes and the
// statistics-table layout, and texts that cannot be written refused with a report.

#include "StoreProject.h"

#include "config/BLineFSarr.h"
#include "config/Blayerarr.h"
#include "config/BuiltInDefaults.h"
#include "config/CRoomCFGArray.h"
#include "config/DbPiparr.h"
#include "config/EntCountarr.h"
#include "config/EntDBarr.h"
#include "config/KQBLKCShowdataarr.h"
#include "config/KQtkattarr.h"
#include "services/CIniFileEx.h"

#include "shared/CommandLine.h"

#include <functional>

namespace {

// Tests the text forms of the configuration arrays. str2class splits the text on "|" into records,
// and class2str joins the records back into text. Arrays with a built-in default take it when
// their text is empty and write it to the KQDATA key of their section in "kqcfg.ini"; arrays
// without one stay empty. Frame attributes and the statistics-table layout begin with header
// pieces before their records. A record field holding a separator makes class2str refuse the new
// text and report it. iniValue reads a section's KQDATA key, and reported looks in the
// command-line transcript for the word that report contains.
class ArrayTexts : public testsupport::StoreProject {
protected:
    std::string iniValue(const std::string& section) {
        return CIniFileEx::ReadKey(section, "KQDATA", "", projectFile("kqcfg.ini"));
    }
    bool reported() {
        return shared::CommandLine::instance().transcript().find("分隔符") != std::string::npos;
    }
};

// What an array with a built-in default gives from an empty text.
struct DefaultCase {
    const char* section;
    // Function giving the expected default text, compared with the parsed text, the written text
    // and the INI value.
    const std::string& (*defaultText)();
    // Expected number of records parsed from the default.
    std::size_t records;
    // The array's text after str2class and class2str, and the number of its records.
    std::function<std::pair<std::string, std::size_t>(std::string&)> load;
};

// Hands back the text as str2class left it through the out parameter, and returns the text that
// class2str rebuilt and the record count.
template <class Array> std::pair<std::string, std::size_t> loadDefault(std::string& textAfterParsing) {
    Array array;
    array.str2class();
    textAfterParsing = array.text;
    return {array.class2str(), array.records.size()};
}

TEST_F(ArrayTexts, EmptyTextTakesTheBuiltInDefaultAndWritesIt) {
    const DefaultCase cases[] = {
        {"KQLAYER", lunmar::config::defaultSystemLayers, 16, loadDefault<Blayerarr>},
        {"KQFCMODE", lunmar::config::defaultLayingMethods, 28, loadDefault<BLineFSarr>},
        {"KQPIP", lunmar::config::defaultConduits, 8, loadDefault<DbPiparr>},
        {"KQROOMCFG", lunmar::config::defaultRoomItems, 14, loadDefault<CRoomCFGArray>},
    };
    for (const DefaultCase& c : cases) {
        std::string parsedText;
        const auto [written, count] = c.load(parsedText);
        // Equal to the default right after parsing, so str2class replaced the empty text with it
        // before splitting.
        EXPECT_EQ(parsedText, c.defaultText()) << c.section;
        EXPECT_EQ(written, c.defaultText()) << c.section;
        EXPECT_EQ(count, c.records) << c.section;
        // The default was also stored in the INI file, under the array's own section.
        EXPECT_EQ(iniValue(c.section), c.defaultText()) << c.section;
    }
    // The default's first and last records, read on a fresh array.
    Blayerarr layers;
    layers.str2class();
    EXPECT_EQ(layers.records.front().LSYJC, "CPS");
    EXPECT_EQ(layers.records.back().LNAME, "18其他");
}

TEST_F(ArrayTexts, TablesWithoutADefaultStayEmptyAndWriteNothing) {
    EntDBarr blocks;
    blocks.str2class();
    EntCountarr counted;
    counted.str2class();
    EXPECT_TRUE(blocks.records.empty());
    EXPECT_TRUE(counted.records.empty());
    EXPECT_EQ(blocks.class2str(), "");
    // Not even the INI file is created when there is no default.
    EXPECT_FALSE(std::filesystem::exists(projectFile("kqcfg.ini")));
}

TEST_F(ArrayTexts, EveryPieceGivesARecordEvenWhenItDoesNotParse) {
    Blayerarr layers;
    // The first piece has two fields instead of five, yet it still gives a record.
    layers.text = "a;b;|PDS系统;PDS;01;2;Continuous;|";
    layers.str2class();
    ASSERT_EQ(layers.records.size(), 2u);
    EXPECT_EQ(layers.records[0].LSYNAME, "");
    EXPECT_EQ(layers.records[1].LSYJC, "PDS");
    // The unparsed record is written with every field empty and its numeric fourth field as 0:
    // ";;;0;;|".
    EXPECT_EQ(layers.class2str(), ";;;0;;|PDS系统;PDS;01;2;Continuous;|");
}

TEST_F(ArrayTexts, CountingBlocksKeepOnlyParsedRecordsWithAName) {
    EntCountarr counted;
    // Of the four pieces, the nameless one and "x;y;" are dropped; the last piece has no closing
    // "|" and is still read.
    counted.text = "301-a;A;个;;;;|;B;个;;;;|x;y;|302-b;B;个;;;;";
    counted.str2class();
    ASSERT_EQ(counted.records.size(), 2u);
    EXPECT_EQ(counted.records[0].BBNAME, "301-a");
    EXPECT_EQ(counted.records[1].BBNAME, "302-b");
}

TEST_F(ArrayTexts, FrameAttributesReadTheirTwoTextsAndDropEmptyRecordsWhenWritten) {
    KQtkattarr attributes;
    // The first two pieces go to frameText and scaleText; the four remaining pieces become
    // records, the third of them holding "张三" as its value.
    attributes.text = "A3|100|图号;X-01;|;;|设计;张三;|bad|";
    attributes.str2class();
    EXPECT_EQ(attributes.frameText, "A3");
    EXPECT_EQ(attributes.scaleText, "100");
    ASSERT_EQ(attributes.records.size(), 4u);
    EXPECT_EQ(attributes.records[2].value, "张三");
    // The empty record ";;" and the one from "bad" are left out of the written text.
    EXPECT_EQ(attributes.class2str(), "A3|100|图号;X-01;|设计;张三;|");
}

TEST_F(ArrayTexts, FrameDialogTextsSurviveAReloadWithoutAttributeRecords) {
    KQtkattarr written;
    written.frameText = "A3";
    written.scaleText = "100";
    KQtkattarr read;
    read.records.resize(1);
    // written has no records, so its text holds only the two header pieces.
    read.text = written.class2str();
    read.str2class();
    EXPECT_EQ(read.frameText, "A3");
    EXPECT_EQ(read.scaleText, "100");
    // str2class cleared the one record that read had before.
    EXPECT_TRUE(read.records.empty());

    KQtkattarr single;
    single.frameText = "kept";
    // With only one piece the header is not read, so frameText keeps "kept".
    single.text = "A3|";
    single.str2class();
    EXPECT_EQ(single.frameText, "kept");
}

TEST_F(ArrayTexts, NewLayoutHasEightColumnsAndItsHeader) {
    KQBLKCShowdataarr layout;
    // An empty text takes the default layout and writes it under KQBLOCKCOUNTTITLE.
    layout.str2class();
    EXPECT_EQ(iniValue("KQBLOCKCOUNTTITLE"), lunmar::config::defaultCountTableLayout());
    ASSERT_EQ(layout.records.size(), 8u);
    EXPECT_EQ(layout.textStyle, "宋体0.8");
    EXPECT_EQ(layout.tableHeight, 1000.0);
    EXPECT_EQ(layout.scale, 1.0);
    // Record 1 is the "图例;BLK;0;1800.000000;1;1;" piece, and its last field 1 sets marked.
    EXPECT_TRUE(layout.records[1].marked);
    EXPECT_EQ(layout.records[7].key, "PMODE");
    EXPECT_EQ(layout.records[6].width, 20000.0);
    const std::string written = layout.class2str();
    // Numbers are written with six decimals: 1000 becomes "1000.000000".
    EXPECT_TRUE(written.starts_with(
        "宋体0.8|1000.000000|1.000000|序号;ID;0;1500.000000;1;0;|图例;BLK;0;1800.000000;1;1;|"))
        << written;
    EXPECT_TRUE(written.ends_with("|管线敷设方式;PMODE;0;3500.000000;1;0;|")) << written;
}

TEST_F(ArrayTexts, LayoutPieceCountsDecideWhatIsRead) {
    const std::string columns = "a;A;0;1;1;0;|b;B;0;2;1;0;|c;C;0;3;1;0;|d;D;0;4;1;0;|"
                                "e;E;0;5;1;0;|f;F;0;6;1;0;|g;G;0;7;1;0;|h;H;0;8;1;0;|";
    struct Case {
        std::string text;
        std::size_t columns;
        std::string style;
        double height;
        double scale;
    };
    // Only 10 or 11 pieces are read. Three header pieces plus 8 columns (11) set everything; two
    // plus 8 (10) set style and height and reset scale to 1.0. One plus 8 (9), or three plus 9
    // (12), changes nothing: no columns, and "old", 9 and 2 stay.
    const Case cases[] = {
        {"黑体|800|0.5|" + columns, 8, "黑体", 800, 0.5},
        {"黑体|800|" + columns, 8, "黑体", 800, 1.0},
        {"黑体|" + columns, 0, "old", 9, 2},
        {"黑体|800|0.5|" + columns + "i;I;0;9;1;0;|", 0, "old", 9, 2},
    };
    for (const Case& c : cases) {
        KQBLKCShowdataarr layout;
        layout.textStyle = "old";
        layout.tableHeight = 9;
        layout.scale = 2;
        layout.text = c.text;
        layout.str2class();
        EXPECT_EQ(layout.records.size(), c.columns) << c.text;
        EXPECT_EQ(layout.textStyle, c.style) << c.text;
        EXPECT_EQ(layout.tableHeight, c.height) << c.text;
        EXPECT_EQ(layout.scale, c.scale) << c.text;
    }
}

TEST_F(ArrayTexts, AnArrayWithATextItCannotWriteKeepsItsLastGoodText) {
    Blayerarr layers;
    layers.text = "a;b;c;1;d;|";
    layers.str2class();
    // A "|" inside a field cannot be written, so class2str keeps the text from the last parse.
    layers.records[0].LNAME = "x|y";
    EXPECT_EQ(layers.class2str(), "a;b;c;1;d;|");
    EXPECT_TRUE(reported());

    shared::CommandLine::instance().clear();
    KQtkattarr attributes;
    attributes.text = "A3|100|";
    // The same refusal for a header piece.
    attributes.frameText = "A3|A4";
    EXPECT_EQ(attributes.class2str(), "A3|100|");
    EXPECT_TRUE(reported());

    shared::CommandLine::instance().clear();
    KQBLKCShowdataarr layout;
    layout.str2class();
    layout.records[3].title = "单;位";
    // The last good text here is the default layout that str2class took, because the ";" in the
    // title is refused.
    EXPECT_EQ(layout.class2str(), lunmar::config::defaultCountTableLayout());
    EXPECT_TRUE(reported());
}

// Apostrophes, double quotes and blanks are stored as they are in the INI value.
TEST_F(ArrayTexts, QuotesAndBlanksInsideFieldsRoundTripThroughTheIniFile) {
    Blayerarr layers;
    layers.text = "it's;'Q';O'Neil 层;3;'dash';|\"a\";b;c;4;d;|";
    layers.str2class();
    // class2str rebuilds text from the records before WriteFile stores the text.
    layers.class2str();
    ASSERT_TRUE(layers.WriteFile());

    Blayerarr fresh;
    fresh.RedFile();
    fresh.str2class();
    ASSERT_EQ(fresh.records.size(), 2u);
    EXPECT_EQ(fresh.records[0].LSYNAME, "it's");
    EXPECT_EQ(fresh.records[0].LSYJC, "'Q'");
    EXPECT_EQ(fresh.records[0].LNAME, "O'Neil 层");
    EXPECT_EQ(fresh.records[0].LLINETYPE, "'dash'");
    EXPECT_EQ(fresh.records[1].LSYNAME, "\"a\"");
    // Reading the INI back and writing again gives exactly the original text.
    EXPECT_EQ(fresh.class2str(), layers.text);
}

} // namespace
