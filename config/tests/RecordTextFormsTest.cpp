// The configuration records' own text forms and table rows: fields in column order, read back only
// from exactly their field count (the block record from eight or more), and fields that have no
// place in a text refused with a report.

#include "StoreProject.h"

#include "config/BGridDataRow.h"
#include "config/BLineFSarr.h"
#include "config/Battdata.h"
#include "config/Blayerarr.h"
#include "config/CRoomCFGArray.h"
#include "config/DbPiparr.h"
#include "config/EntCount.h"
#include "config/EntDB.h"
#include "config/KQBLKCShowdataarr.h"
#include "config/KQtkattarr.h"

#include "shared/CommandLine.h"

namespace {

// The record's text after it has read `input` in its constructed state.
template <class Record> std::string reread(const std::string& input) {
    // The record starts constructed, so a refused input writes the default text, such as ";;;0;;"
    // for a layer.
    Record record;
    record.text = input;
    record.str2class();
    return record.class2str();
}

struct TextCase {
    const char* what;
    std::string (*reread)(const std::string&);
    std::string input;
    std::string expected;
};

// A layer reads even without its last ';', and a colour that is not a number becomes 0. Four or
// six pieces are refused. A block takes eight or more pieces but writes only eight. Count-column
// flags read "2" as 1 and "x" as 0. A laying method with three pieces is refused, so its text
// stays ";;".
const TextCase kTextCases[] = {
    {"layer", reread<Blayerdata>, "室外管路系统;CPS;00-桥架管路;1;Continuous;",
     "室外管路系统;CPS;00-桥架管路;1;Continuous;"},
    {"layer without its final separator", reread<Blayerdata>, "a;b;c;7;d", "a;b;c;7;d;"},
    {"layer colour that is no number", reread<Blayerdata>, "a;b;c;x;d;", "a;b;c;0;d;"},
    {"layer with four pieces", reread<Blayerdata>, "a;b;c;7;", ";;;0;;"},
    {"layer with six pieces", reread<Blayerdata>, "a;b;c;7;d;e;", ";;;0;;"},
    {"laying method", reread<BLineFSdata>, "SC;穿焊接钢管敷设;", "SC;穿焊接钢管敷设;"},
    {"laying method with quotes", reread<BLineFSdata>, "it's;o'clock;", "it's;o'clock;"},
    {"laying method with an empty inner piece", reread<BLineFSdata>, "a;;b;", ";;"},
    {"conduit", reread<DbPip>, "KBG;KBG20;", "KBG;KBG20;"},
    {"conduit with one piece", reread<DbPip>, "KBG;", ";;"},
    {"room item", reread<CRoomCFG>, "0;楼层&编号;1;80;", "0;楼层&编号;1;80;"},
    {"room item with empty fields", reread<CRoomCFG>, ";;;;", ";;;;"},
    {"frame attribute", reread<KQtkatt>, "图号;A-01;", "图号;A-01;"},
    {"counting block", reread<EntCount>, "301-吸顶喇叭;喇叭;个;吸顶;RVS2*1.0;SC;",
     "301-吸顶喇叭;喇叭;个;吸顶;RVS2*1.0;SC;"},
    {"counting block with five pieces", reread<EntCount>, "a;b;c;d;e;", ";;;;;;"},
    {"count column", reread<KQBLKCShowdata>, "序号;ID;0;1500;1;0;", "序号;ID;0;1500.000000;1;0;"},
    {"count column flags and width", reread<KQBLKCShowdata>, "图例;BLK;3;12.3456789;2;x;",
     "图例;BLK;3;12.345679;1;0;"},
    {"count column with seven pieces", reread<KQBLKCShowdata>, "a;b;1;2;1;1;x;", ";;0;0.000000;0;0;"},
    {"block", reread<EntDB>, "PAS;301-喇叭;喇叭;个;吸顶;RVS;SC;1;", "PAS;301-喇叭;喇叭;个;吸顶;RVS;SC;1;"},
    {"block with eleven pieces", reread<EntDB>, "a;b;c;d;e;f;g;h;9;1;2;", "a;b;c;d;e;f;g;h;"},
    {"block with seven pieces", reread<EntDB>, "a;b;c;d;e;f;g;", ";;;;;;;;"},
    {"attribute", reread<Battdata>, "a;b;1;2;3;4;c;5;d;6;e;", "a;b;1;2;3;4;c;5;d;6;e;"},
    {"attribute with ten pieces", reread<Battdata>, "a;b;1;2;3;4;c;5;d;6;", ";;0;0;0;0;;0;;0;;"},
    {"line", reread<BLinedata>, "a;1;2;3;4;5;6;b;", "a;1;2;3;4;5;6;b;"},
    {"line with nine pieces", reread<BLinedata>, "a;1;2;3;4;5;6;b;c;", ";0;0;0;0;0;0;;"},
};

TEST(RecordTextForms, ReadBackOnlyFromTheirFieldCount) {
    for (const TextCase& c : kTextCases)
        EXPECT_EQ(c.reread(c.input), c.expected) << c.what;
}

// The first text piece goes to LSYNAME, not to LNAME.
TEST(RecordTextForms, LayerFieldsComeInColumnOrder) {
    Blayerdata layer;
    layer.text = "室外管路系统;CPS;00-桥架管路;1;Continuous;";
    layer.str2class();
    EXPECT_EQ(layer.LSYNAME, "室外管路系统");
    EXPECT_EQ(layer.LSYJC, "CPS");
    EXPECT_EQ(layer.LNAME, "00-桥架管路");
    EXPECT_EQ(layer.LCO, 1);
    EXPECT_EQ(layer.LLINETYPE, "Continuous");

    BLineFSdata method;
    method.text = "SC;穿焊接钢管敷设;";
    method.str2class();
    EXPECT_EQ(method.NAMEJC, "SC");
    EXPECT_EQ(method.FSDATA, "穿焊接钢管敷设");
}

// A round trip through class2str into a second record's text keeps all four string fields.
TEST(RecordTextForms, RoomItemReadsBackItsFourFields) {
    CRoomCFG item;
    item.SYNAME = "4";
    item.ROOMNAME = "红外对射";
    item.ISSHOW = "1";
    item.RWEIGHT = "50";
    CRoomCFG copy;
    copy.text = item.class2str();
    copy.str2class();
    EXPECT_EQ(copy.SYNAME, "4");
    EXPECT_EQ(copy.ROOMNAME, "红外对射");
    EXPECT_EQ(copy.ISSHOW, "1");
    EXPECT_EQ(copy.RWEIGHT, "50");
}

// Without a ninth piece, BSHOWID is the leading number of the name: "301-喇叭" gives 301, "12" gives
// 12, and a name starting with no digit, or empty, gives 0. The tenth and eleventh pieces give
// BSHOWH and BSHOWA, which are "0" when absent. Pieces past the eleventh are ignored.
TEST(RecordTextForms, BlockDisplayNumberComesFromTheNameUnlessANinthPieceGivesIt) {
    struct Case {
        std::string text;
        int showId;
        std::string showH;
        std::string showA;
    };
    const Case cases[] = {
        {"a;301-喇叭;c;d;e;f;g;h;", 301, "0", "0"},   {"a;12;c;d;e;f;g;h;", 12, "0", "0"},
        {"a;喇叭-1;c;d;e;f;g;h;", 0, "0", "0"},       {"a;;c;d;e;f;g;h;", 0, "0", "0"},
        {"a;301-喇叭;c;d;e;f;g;h;7;", 7, "0", "0"},   {"a;301-喇叭;c;d;e;f;g;h;7;H;A;", 7, "H", "A"},
        {"a;301-喇叭;c;d;e;f;g;h;7;H;", 7, "H", "0"}, {"a;301-喇叭;c;d;e;f;g;h;7;H;A;x;y;", 7, "H", "A"},
    };
    for (const Case& c : cases) {
        EntDB block;
        block.text = c.text;
        block.str2class();
        EXPECT_EQ(block.BSHOWID, c.showId) << c.text;
        EXPECT_EQ(block.BSHOWH, c.showH) << c.text;
        EXPECT_EQ(block.BSHOWA, c.showA) << c.text;
    }

    // Three pieces are refused, so every field keeps its default.
    EntDB untouched;
    untouched.text = "a;b;c;";
    untouched.str2class();
    EXPECT_EQ(untouched.BBNAME, "");
    EXPECT_EQ(untouched.BSHOWID, 0);
}

// On the row path, BSHOWID comes from cell 8, and class2db stores the row it returns in row.
TEST(RecordTextForms, TableRowsCarryEveryFieldAndShortRowsGiveEmptiesAndZeros) {
    EntDB block;
    block.row = {"PAS", "301-喇叭", "喇叭", "个", "吸顶", "RVS", "SC", "1", "42", "H", "A"};
    block.db2class();
    EXPECT_EQ(block.BSHOWID, 42);
    EXPECT_EQ(block.class2db(), block.row);
    EXPECT_EQ(block.row[8], "42");

    // The lacking cells come out as "" and 0 here, whereas the text path leaves BSHOWA as "0".
    block.row = {"CPS", "x"};
    block.db2class();
    EXPECT_EQ(block.BBNAME, "x");
    EXPECT_EQ(block.BMOVEQ, "");
    EXPECT_EQ(block.BSHOWID, 0);
    EXPECT_EQ(block.BSHOWA, "");

    // The sixth cell is ignored, and the layer writes back only its five columns.
    Blayerdata layer;
    layer.row = {"综合布线系统", "PDS", "01-综合布线系统", "2", "Continuous", "extra"};
    layer.db2class();
    EXPECT_EQ(layer.LCO, 2);
    EXPECT_EQ(layer.class2db(),
              (cad::StringArray{"综合布线系统", "PDS", "01-综合布线系统", "2", "Continuous"}));
}

class RefusedFields : public testsupport::StoreProject {};

// Each case puts one forbidden character into a single field. class2str must then return an empty
// text and leave a report in the command-line transcript.
TEST_F(RefusedFields, AFieldHoldingASeparatorOrALineBreakHasNoTextAndIsReported) {
    struct Case {
        const char* what;
        std::string (*refused)();
    };
    const Case cases[] = {
        {"semicolon",
         [] {
             Blayerdata layer;
             layer.LNAME = "a;b";
             return layer.class2str();
         }},
        {"bar",
         [] {
             EntCount block;
             block.BPLNOTE = "a|b";
             return block.class2str();
         }},
        {"line break",
         [] {
             KQtkatt attribute;
             attribute.value = "a\nb";
             return attribute.class2str();
         }},
        {"list separator of an attribute set",
         [] {
             Battdata attribute;
             attribute.field7 = "a&b";
             return attribute.class2str();
         }},
        {"list separator of a line record",
         [] {
             BLinedata line;
             line.field8 = "a&b";
             return line.class2str();
         }},
    };
    for (const Case& c : cases) {
        // The transcript is cleared before each case, so a report left by an earlier case cannot
        // satisfy this one.
        shared::CommandLine::instance().clear();
        EXPECT_EQ(c.refused(), "") << c.what;
        EXPECT_NE(shared::CommandLine::instance().transcript().find("分隔符"), std::string::npos) << c.what;
    }
}

// Cells are joined with a ';' after each, empty cells included. The cells doubling afterwards
// shows two things: class2str kept its text in row.text, and str2class appends what it reads to
// the cells already there.
TEST(RecordTextForms, GridRowJoinsItsCellsAndAppendsWhatItReads) {
    BGridDataRow row;
    row.cells = {"UTP5", "", "1"};
    EXPECT_EQ(row.class2str(), "UTP5;;1;");
    row.str2class();
    EXPECT_EQ(row.cells, (cad::StringArray{"UTP5", "", "1", "UTP5", "", "1"}));
}

TEST_F(RefusedFields, AGridRowWithACellHoldingASemicolonKeepsItsText) {
    BGridDataRow row;
    row.text = "old;";
    row.cells = {"a;b"};
    // The refused cell leaves row.text as it was, and that text is what class2str returns. The
    // fixture constructor has already cleared the transcript.
    EXPECT_EQ(row.class2str(), "old;");
    EXPECT_NE(shared::CommandLine::instance().transcript().find("分隔符"), std::string::npos);
}

} // namespace
