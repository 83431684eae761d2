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

// A record of the class with a distinct value in every field.
template <class Record> Record filled();

template <> Blayerdata filled() {
    Blayerdata layer;
    layer.LSYNAME = "综合布线系统";
    layer.LSYJC = "PDS";
    layer.LNAME = "01-综合布线系统";
    layer.LCO = 2;
    layer.LLINETYPE = "DASHED";
    return layer;
}

template <> BLineFSdata filled() {
    BLineFSdata method;
    method.NAMEJC = "SC";
    method.FSDATA = "穿焊接钢管敷设";
    return method;
}

template <> DbPip filled() {
    DbPip conduit;
    conduit.PTYPE = "KBG";
    conduit.PNAME = "KBG20";
    return conduit;
}

template <> CRoomCFG filled() {
    CRoomCFG item;
    item.SYNAME = "1";
    item.ROOMNAME = "数据点";
    item.ISSHOW = "1";
    item.RWEIGHT = "80";
    return item;
}

template <> EntCount filled() {
    EntCount block;
    block.BBNAME = "301-吸顶喇叭";
    block.BLNAME = "喇叭";
    block.BUNIT = "个";
    block.BSMODE = "吸顶";
    block.BPLNOTE = "RVS2*1.0";
    block.BPLMODE = "SC";
    return block;
}

template <> EntDB filled() {
    EntDB block;
    block.BSYJC = "PAS";
    block.BBNAME = "301-吸顶喇叭";
    block.BLNAME = "喇叭";
    block.BUNIT = "个";
    block.BSMODE = "吸顶";
    block.BPLNOTE = "RVS2*1.0";
    block.BPLMODE = "SC";
    block.BMOVEQ = "1";
    block.BSHOWID = 42;
    block.BSHOWH = "H";
    block.BSHOWA = "A";
    return block;
}

template <> Battdata filled() {
    Battdata attribute;
    attribute.field1 = "TAG";
    attribute.field2 = "标记";
    attribute.field3 = 1;
    attribute.field4 = 2;
    attribute.field5 = 3;
    attribute.field6 = -4;
    attribute.field7 = "仿宋";
    attribute.field8 = 5;
    attribute.field9 = "左";
    attribute.field10 = 6;
    attribute.field11 = "图号";
    return attribute;
}

template <> BLinedata filled() {
    BLinedata line;
    line.field1 = "L1";
    line.field2 = 1;
    line.field3 = 2;
    line.field4 = 3;
    line.field5 = 4;
    line.field6 = 5;
    line.field7 = -6;
    line.field8 = "实线";
    return line;
}

template <> KQtkatt filled() {
    KQtkatt attribute;
    attribute.name = "图号";
    attribute.value = "A-01";
    return attribute;
}

template <> KQBLKCShowdata filled() {
    KQBLKCShowdata column;
    column.title = "图例";
    column.key = "BLK";
    column.number = 3;
    column.width = 12.3456789;
    column.shown = true;
    column.marked = true;
    return column;
}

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

template <class Record> cad::StringArray filledRow() {
    return filled<Record>().class2db();
}

// The row a record writes after reading `text` or `row` (whichever is given) and its text after that.
template <class Record>
std::pair<cad::StringArray, std::string> rowAfter(const std::optional<std::string>& text,
                                                  const std::optional<cad::StringArray>& row,
                                                  bool startFilled) {
    Record record = startFilled ? filled<Record>() : Record{};
    if (text) {
        record.text = *text;
        record.str2class();
    }
    if (row) {
        record.row = *row;
        record.db2class();
    }
    cad::StringArray written = record.class2db();
    return {written, record.class2str()};
}

template <class Array> cad::StringArray columnsOf() {
    return Array().columns;
}

// How a record kept in an SQLite table travels as a row.
struct RowForm {
    cad::StringArray (*filledRow)();
    std::pair<cad::StringArray, std::string> (*rowAfter)(const std::optional<std::string>&,
                                                         const std::optional<cad::StringArray>&, bool);
    cad::StringArray (*columns)();
    cad::StringArray expectedColumns;
    cad::StringArray expectedRow;
    // The row of the filled record after it reads the short text.
    cad::StringArray rowAfterShortText;
    cad::StringArray shortRow;
    cad::StringArray rowAfterShortRow;
};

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

template <class Record, class Array>
RowForm rowForm(cad::StringArray expectedColumns, cad::StringArray expectedRow,
                cad::StringArray rowAfterShortText, cad::StringArray shortRow,
                cad::StringArray rowAfterShortRow) {
    return {filledRow<Record>,          rowAfter<Record>,           columnsOf<Array>,
            std::move(expectedColumns), std::move(expectedRow),     std::move(rowAfterShortText),
            std::move(shortRow),        std::move(rowAfterShortRow)};
}

const std::vector<RecordCase>& recordCases() {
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

class RecordFields : public configtest::StoreProject {};

TEST_F(RecordFields, TextsAreWrittenAsStoredAndReadBackByANewRecord) {
    for (const RecordCase& c : recordCases()) {
        EXPECT_EQ(c.filledText(), c.expectedText) << c.record;
        EXPECT_EQ(c.textAfterText(c.expectedText, false), c.expectedText) << c.record;
    }
}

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

TEST_F(RecordFields, AShortTextChangesNothingButFieldsOnlyTheRowWrites) {
    for (const RecordCase& c : recordCases()) {
        EXPECT_EQ(c.textAfterText(c.shortText, true), c.textAfterShortText) << c.record;
        if (!c.row)
            continue;
        EXPECT_EQ(c.row->rowAfter(c.shortText, std::nullopt, true).first, c.row->rowAfterShortText)
            << c.record;
    }
}

TEST_F(RecordFields, AShortRowGivesEmptyTextsAndZerosForTheCellsItLacks) {
    for (const RecordCase& c : recordCases()) {
        if (!c.row)
            continue;
        EXPECT_EQ(c.row->rowAfter(std::nullopt, c.row->shortRow, true).first, c.row->rowAfterShortRow)
            << c.record;
    }
}

} // namespace
