// Every configuration record's four conversions against the texts and rows they are stored as: a
// filled record's text and row, read back by a new record; a text or row too short, read into a
// filled record. The expected texts are the stored forms written out, so any change of them shows.

#include "StoreProject.h"

#include "config/BLineFSarr.h"
#include "config/Battdata.h"
#include "config/Blayerarr.h"
#include "config/CRoomCFGArray.h"
#include "config/DbPiparr.h"
#include "config/EntCountarr.h"
#include "config/EntDBarr.h"
#include "config/KQBLKCShowdataarr.h"
#include "config/KQtkattarr.h"

#include <optional>

namespace {

// A record of the class with a distinct value in every field. Its text and row stay as constructed.
template <class Record> Record filled();

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

// Designated initializers follow declaration order, which differs from the text order the expected
// text spells (LSYNAME, LSYJC, LNAME, LCO, LLINETYPE). Fields written in the wrong order would
// therefore show up as a reordered text.
template <> Blayerdata filled() {
    return {.LNAME = "01-综合布线系统",
            .LCO = 2,
            .LLINETYPE = "DASHED",
            .LSYNAME = "综合布线系统",
            .LSYJC = "PDS"};
}

// The text writes NAMEJC before FSDATA, which is the reverse of this initializer order.
template <> BLineFSdata filled() {
    return {.FSDATA = "穿焊接钢管敷设", .NAMEJC = "SC"};
}

template <> DbPip filled() {
    return {.PTYPE = "KBG", .PNAME = "KBG20"};
}

// Every field is a string here, so a short row leaves them empty rather than zero.
template <> CRoomCFG filled() {
    return {.ROOMNAME = "数据点", .ISSHOW = "1", .SYNAME = "1", .RWEIGHT = "80"};
}

template <> EntCount filled() {
    return {.BBNAME = "301-吸顶喇叭",
            .BLNAME = "喇叭",
            .BUNIT = "个",
            .BSMODE = "吸顶",
            .BPLNOTE = "RVS2*1.0",
            .BPLMODE = "SC"};
}

// BSHOWID is 42, unlike the 301 that leads the name. A display number kept from the row can then
// be told apart from one derived from the name.
template <> EntDB filled() {
    return {.BSYJC = "PAS",
            .BBNAME = "301-吸顶喇叭",
            .BLNAME = "喇叭",
            .BUNIT = "个",
            .BSMODE = "吸顶",
            .BPLNOTE = "RVS2*1.0",
            .BPLMODE = "SC",
            .BMOVEQ = "1",
            .BSHOWID = 42,
            .BSHOWH = "H",
            .BSHOWA = "A"};
}

// The leading braces value-initialize the first element ahead of the eleven fields given in order.
// The -4 checks that a negative number survives both forms.
template <> Battdata filled() {
    return {{}, "TAG", "标记", 1, 2, 3, -4, "仿宋", 5, "左", 6, "图号"};
}

// Same layout as Battdata: leading braces, then eight fields, with -6 as the negative case.
template <> BLinedata filled() {
    return {{}, "L1", 1, 2, 3, 4, 5, -6, "实线"};
}

template <> KQtkatt filled() {
    return {.name = "图号", .value = "A-01"};
}

// The width has more decimals than the text keeps. The text writes six, so 12.3456789 comes back
// as 12.345679.
template <> KQBLKCShowdata filled() {
    return {.title = "图例", .key = "BLK", .number = 3, .width = 12.3456789, .shown = true, .marked = true};
}

#pragma GCC diagnostic pop

template <class Record> std::string filledText() {
    return filled<Record>().class2str();
}

// The text a record writes after reading `text`, starting new or filled.
template <class Record> std::string textAfterText(const std::string& text, bool startFilled) {
    Record record = startFilled ? filled<Record>() : Record{};
    record.text = text;
    record.str2class();
    return record.class2str();
}

// Only records kept in a table have class2db, so this is instantiated only through rowForm.
template <class Record> cad::StringArray filledRow() {
    return filled<Record>().class2db();
}

// The row a record writes after reading `text` or `row` (whichever is given) and its text after that.
template <class Record>
std::pair<cad::StringArray, std::string> rowAfter(const std::optional<std::string>& text,
                                                  const std::optional<cad::StringArray>& row,
                                                  bool startFilled) {
    // The text is read before the row, so if both were given the row would have the last word.
    // Every test passes only one of them.
    Record record = startFilled ? filled<Record>() : Record{};
    if (text) {
        record.text = *text;
        record.str2class();
    }
    if (row) {
        record.row = *row;
        record.db2class();
    }
    // The row is written before the text, so the text reflects the state after class2db.
    cad::StringArray written = record.class2db();
    return {written, record.class2str()};
}

// Reads the column names off a default-constructed array class of the table.
template <class Array> cad::StringArray columnsOf() {
    return Array().columns;
}

// How a record kept in an SQLite table travels as a row.
struct RowForm {
    cad::StringArray (*filledRow)();
    std::pair<cad::StringArray, std::string> (*rowAfter)(const std::optional<std::string>&,
                                                         const std::optional<cad::StringArray>&, bool);
    cad::StringArray (*columns)();
    // Column names in table order; expectedRow gives one cell per column in that same order.
    cad::StringArray expectedColumns;
    cad::StringArray expectedRow;
    // The row of the filled record after it reads the short text.
    cad::StringArray rowAfterShortText;
    // Fewer cells than columns. rowAfterShortRow is what the filled record writes after reading
    // it.
    cad::StringArray shortRow;
    cad::StringArray rowAfterShortRow;
};

// One record type's expected text forms. row stays empty for records with no table.
struct RecordCase {
    const char* record;
    std::string (*filledText)();
    std::string (*textAfterText)(const std::string&, bool);
    std::string expectedText;
    // Too few pieces for the record; the filled record's text after reading it.
    std::string shortText;
    std::string textAfterShortText;
    std::optional<RowForm> row;
};

// Binds the three row helpers for Record and Array and moves the expected rows in.
template <class Record, class Array>
RowForm rowForm(cad::StringArray expectedColumns, cad::StringArray expectedRow,
                cad::StringArray rowAfterShortText, cad::StringArray shortRow,
                cad::StringArray rowAfterShortRow) {
    return {filledRow<Record>,          rowAfter<Record>,           columnsOf<Array>,
            std::move(expectedColumns), std::move(expectedRow),     std::move(rowAfterShortText),
            std::move(shortRow),        std::move(rowAfterShortRow)};
}

const std::vector<RecordCase>& recordCases() {
    // Built on first call and shared by every test. Each short text has one piece fewer than the
    // record takes, as with "广播系统;PAS;02-广播系统;3;" for the layer, so textAfterShortText is the
    // filled text unchanged. The short layer row instead gives LCO "0" and empty strings for the
    // cells it lacks.
    static const std::vector<RecordCase> cases = {
        {"Blayerdata", filledText<Blayerdata>, textAfterText<Blayerdata>,
         "综合布线系统;PDS;01-综合布线系统;2;DASHED;", "广播系统;PAS;02-广播系统;3;",
         "综合布线系统;PDS;01-综合布线系统;2;DASHED;",
         rowForm<Blayerdata, Blayerarr>({"LSYNAME", "LSYJC", "LNAME", "LCO", "LLINETYPE"},
                                        {"综合布线系统", "PDS", "01-综合布线系统", "2", "DASHED"},
                                        {"综合布线系统", "PDS", "01-综合布线系统", "2", "DASHED"},
                                        {"广播系统", "PAS"}, {"广播系统", "PAS", "", "0", ""})},
        {"BLineFSdata", filledText<BLineFSdata>, textAfterText<BLineFSdata>, "SC;穿焊接钢管敷设;", "CT;",
         "SC;穿焊接钢管敷设;",
         rowForm<BLineFSdata, BLineFSarr>({"NAMEJC", "FSDATA"}, {"SC", "穿焊接钢管敷设"},
                                          {"SC", "穿焊接钢管敷设"}, {"CT"}, {"CT", ""})},
        {"DbPip", filledText<DbPip>, textAfterText<DbPip>, "KBG;KBG20;", "JDG;", "KBG;KBG20;",
         rowForm<DbPip, DbPiparr>({"PTYPE", "PNAME"}, {"KBG", "KBG20"}, {"KBG", "KBG20"}, {"JDG"},
                                  {"JDG", ""})},
        {"CRoomCFG", filledText<CRoomCFG>, textAfterText<CRoomCFG>, "1;数据点;1;80;", "3;广播;1;",
         "1;数据点;1;80;",
         rowForm<CRoomCFG, CRoomCFGArray>({"SYNAME", "ROOMNAME", "ISSHOW", "RWEIGHT"},
                                          {"1", "数据点", "1", "80"}, {"1", "数据点", "1", "80"},
                                          {"3", "广播"}, {"3", "广播", "", ""})},
        {"EntCount", filledText<EntCount>, textAfterText<EntCount>, "301-吸顶喇叭;喇叭;个;吸顶;RVS2*1.0;SC;",
         "302-壁挂喇叭;喇叭;个;壁挂;RVS2*1.0;", "301-吸顶喇叭;喇叭;个;吸顶;RVS2*1.0;SC;",
         rowForm<EntCount, EntCountarr>({"BBNAME", "BLNAME", "BUNIT", "BSMODE", "BPLNOTE", "BPLMODE"},
                                        {"301-吸顶喇叭", "喇叭", "个", "吸顶", "RVS2*1.0", "SC"},
                                        {"301-吸顶喇叭", "喇叭", "个", "吸顶", "RVS2*1.0", "SC"},
                                        {"302-壁挂喇叭"}, {"302-壁挂喇叭", "", "", "", "", ""})},
        // A block's text lacks the row-only fields: its display number comes from the name, the
        // other two keep their values.
        {"EntDB", filledText<EntDB>, textAfterText<EntDB>, "PAS;301-吸顶喇叭;喇叭;个;吸顶;RVS2*1.0;SC;1;",
         "FAS;305-感烟探测器;感烟;只;吸顶;ZR-RVS2*1.5;SC;0;",
         "FAS;305-感烟探测器;感烟;只;吸顶;ZR-RVS2*1.5;SC;0;",
         rowForm<EntDB, EntDBarr>(
             {"BSYJC", "BBNAME", "BLNAME", "BUNIT", "BSMODE", "BPLNOTE", "BPLMODE", "BMOVEQ", "BSHOWID",
              "BSHOWH", "BSHOWA"},
             {"PAS", "301-吸顶喇叭", "喇叭", "个", "吸顶", "RVS2*1.0", "SC", "1", "42", "H", "A"},
             {"FAS", "305-感烟探测器", "感烟", "只", "吸顶", "ZR-RVS2*1.5", "SC", "0", "305", "H", "A"},
             {"FAS", "305-感烟探测器"}, {"FAS", "305-感烟探测器", "", "", "", "", "", "", "0", "", ""})},
        {"Battdata", filledText<Battdata>, textAfterText<Battdata>, "TAG;标记;1;2;3;-4;仿宋;5;左;6;图号;",
         "TAG;标记;1;2;3;-4;仿宋;5;左;6;", "TAG;标记;1;2;3;-4;仿宋;5;左;6;图号;", std::nullopt},
        {"BLinedata", filledText<BLinedata>, textAfterText<BLinedata>, "L1;1;2;3;4;5;-6;实线;",
         "L2;1;2;3;4;5;6;", "L1;1;2;3;4;5;-6;实线;", std::nullopt},
        {"KQtkatt", filledText<KQtkatt>, textAfterText<KQtkatt>, "图号;A-01;", "图名;", "图号;A-01;",
         std::nullopt},
        {"KQBLKCShowdata", filledText<KQBLKCShowdata>, textAfterText<KQBLKCShowdata>,
         "图例;BLK;3;12.345679;1;1;", "序号;ID;0;1500.000000;1;", "图例;BLK;3;12.345679;1;1;", std::nullopt},
    };
    return cases;
}

// The fixture gives each test the scratch folder and working drawing of StoreProject.
class RecordFields : public testsupport::StoreProject {};

// The filled record must write exactly the stored text, and a constructed record reading that text
// must write it again.
TEST_F(RecordFields, TextsAreWrittenAsStoredAndReadBackByANewRecord) {
    for (const RecordCase& c : recordCases()) {
        EXPECT_EQ(c.filledText(), c.expectedText) << c.record;
        EXPECT_EQ(c.textAfterText(c.expectedText, false), c.expectedText) << c.record;
    }
}

// Text-only records are skipped. The row read by a new record must give both the stored row and
// the stored text, so the row and text conversions agree field for field.
TEST_F(RecordFields, RowsAreWrittenAsStoredAndReadBackByANewRecord) {
    for (const RecordCase& c : recordCases()) {
        if (!c.row)
            continue;
        const RowForm& row = *c.row;
        EXPECT_EQ(row.columns(), row.expectedColumns) << c.record;
        EXPECT_EQ(row.filledRow(), row.expectedRow) << c.record;
        const auto [rowWritten, textWritten] = row.rowAfter(std::nullopt, row.expectedRow, false);
        EXPECT_EQ(rowWritten, row.expectedRow) << c.record;
        EXPECT_EQ(textWritten, c.expectedText) << c.record;
    }
}

// A filled record reading a short text keeps every field. Only EntDB's row changes: its BSHOWID is
// taken from the name's "305", while H and A stay as they were.
TEST_F(RecordFields, AShortTextChangesNothingButFieldsOnlyTheRowWrites) {
    for (const RecordCase& c : recordCases()) {
        EXPECT_EQ(c.textAfterText(c.shortText, true), c.textAfterShortText) << c.record;
        if (!c.row)
            continue;
        EXPECT_EQ(c.row->rowAfter(c.shortText, std::nullopt, true).first, c.row->rowAfterShortText)
            << c.record;
    }
}

// Reading a short row into a filled record clears every field the row lacks. EntDB's BSHOWID
// becomes 0 and its strings become "".
TEST_F(RecordFields, AShortRowGivesEmptyTextsAndZerosForTheCellsItLacks) {
    for (const RecordCase& c : recordCases()) {
        if (!c.row)
            continue;
        EXPECT_EQ(c.row->rowAfter(std::nullopt, c.row->shortRow, true).first, c.row->rowAfterShortRow)
            << c.record;
    }
}

} // namespace
