// Every configuration record's stored forms, byte for byte: the text it writes into the INI file and,
// for the records kept in a SQLite table, the row it writes there. Each record is filled with values
// of every kind its fields take (texts with Chinese and quotes, negative numbers, reals with more
// decimals than are kept, both flags), and a fresh record reading a stored form back writes the same
// forms again. Project files written earlier must keep reading the same.

#include "config/BLineFSarr.h"
#include "config/Battdata.h"
#include "config/Blayerarr.h"
#include "config/CRoomCFGArray.h"
#include "config/DbPiparr.h"
#include "config/EntCount.h"
#include "config/EntDB.h"
#include "config/KQBLKCShowdataarr.h"
#include "config/KQtkattarr.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct StoredForms {
    std::string text;
    std::optional<cad::StringArray> row; // only records kept in a table have one
};

// The record's forms, and the forms a fresh record writes after reading each of them back.
template <class Record> void expectStoredForms(Record record, const StoredForms& expected) {
    EXPECT_EQ(record.class2str(), expected.text);
    Record fromText;
    fromText.text = expected.text;
    fromText.str2class();
    EXPECT_EQ(fromText.class2str(), expected.text) << "read back from its text";
    if constexpr (requires { record.class2db(); }) {
        ASSERT_TRUE(expected.row.has_value());
        EXPECT_EQ(record.class2db(), *expected.row);
        EXPECT_EQ(record.row, *expected.row);
        Record fromRow;
        fromRow.row = *expected.row;
        fromRow.db2class();
        EXPECT_EQ(fromRow.class2db(), *expected.row) << "read back from its row";
        EXPECT_EQ(fromRow.class2str(), expected.text) << "the text of the record read from its row";
    } else {
        EXPECT_FALSE(expected.row.has_value());
    }
}

TEST(StoredForms, SystemLayer) {
    Blayerdata layer;
    layer.LNAME = "01-综合布线系统";
    layer.LCO = -3;
    layer.LLINETYPE = "DASHED";
    layer.LSYNAME = "综合布线系统";
    layer.LSYJC = "PDS";
    expectStoredForms(layer, {"综合布线系统;PDS;01-综合布线系统;-3;DASHED;",
                              cad::StringArray{"综合布线系统", "PDS", "01-综合布线系统", "-3", "DASHED"}});
}

TEST(StoredForms, LayingMethod) {
    BLineFSdata method;
    method.FSDATA = "穿焊接钢管敷设 'SC'";
    method.NAMEJC = "SC";
    expectStoredForms(method, {"SC;穿焊接钢管敷设 'SC';", cad::StringArray{"SC", "穿焊接钢管敷设 'SC'"}});
}

TEST(StoredForms, Conduit) {
    DbPip conduit;
    conduit.PTYPE = "KBG";
    conduit.PNAME = "KBG20";
    expectStoredForms(conduit, {"KBG;KBG20;", cad::StringArray{"KBG", "KBG20"}});
}

TEST(StoredForms, RoomItem) {
    CRoomCFG item;
    item.ROOMNAME = "楼层&编号";
    item.ISSHOW = "1";
    item.SYNAME = "0";
    item.RWEIGHT = "80";
    expectStoredForms(item, {"0;楼层&编号;1;80;", cad::StringArray{"0", "楼层&编号", "1", "80"}});
}

TEST(StoredForms, CountingBlock) {
    EntCount block;
    block.BBNAME = "301-吸顶喇叭";
    block.BLNAME = "喇叭";
    block.BUNIT = "个";
    block.BSMODE = "吸顶";
    block.BPLNOTE = "RVS2*1.0";
    block.BPLMODE = "SC";
    block.sortKey = 301; // stored nowhere
    expectStoredForms(block, {"301-吸顶喇叭;喇叭;个;吸顶;RVS2*1.0;SC;",
                              cad::StringArray{"301-吸顶喇叭", "喇叭", "个", "吸顶", "RVS2*1.0", "SC"}});
}

TEST(StoredForms, Block) {
    EntDB block;
    block.BSYJC = "PAS";
    block.BBNAME = "301-吸顶喇叭";
    block.BLNAME = "喇叭";
    block.BUNIT = "个";
    block.BSMODE = "吸顶";
    block.BPLNOTE = "RVS2*1.0";
    block.BPLMODE = "SC";
    block.BMOVEQ = "1";
    block.BSHOWID = 301;
    block.BSHOWH = "H";
    block.BSHOWA = "A";
    expectStoredForms(block, {"PAS;301-吸顶喇叭;喇叭;个;吸顶;RVS2*1.0;SC;1;",
                              cad::StringArray{"PAS", "301-吸顶喇叭", "喇叭", "个", "吸顶", "RVS2*1.0", "SC",
                                               "1", "301", "H", "A"}});
}

TEST(StoredForms, CountColumn) {
    KQBLKCShowdata column;
    column.title = "图例";
    column.key = "BLK";
    column.number = -2;
    column.width = 1234.56789012;
    column.shown = true;
    column.marked = false;
    expectStoredForms(column, {"图例;BLK;-2;1234.567890;1;0;", std::nullopt});
    column.shown = false;
    column.marked = true;
    column.width = -0.0000006;
    expectStoredForms(column, {"图例;BLK;-2;-0.000001;0;1;", std::nullopt});
}

TEST(StoredForms, FrameAttribute) {
    KQtkatt attribute;
    attribute.name = "图号";
    attribute.value = "RD-01 'A'";
    expectStoredForms(attribute, {"图号;RD-01 'A';", std::nullopt});
}

TEST(StoredForms, AttributeSetRecords) {
    Battdata attribute;
    attribute.field1 = "NO";
    attribute.field2 = "编号";
    attribute.field3 = 1;
    attribute.field4 = -2;
    attribute.field5 = 3;
    attribute.field6 = 0;
    attribute.field7 = "STANDARD";
    attribute.field8 = 250;
    attribute.field9 = "";
    attribute.field10 = 7;
    attribute.field11 = "0";
    expectStoredForms(attribute, {"NO;编号;1;-2;3;0;STANDARD;250;;7;0;", std::nullopt});

    BLinedata line;
    line.field1 = "UTP5";
    line.field2 = 1;
    line.field3 = 2;
    line.field4 = -3;
    line.field5 = 4;
    line.field6 = 5;
    line.field7 = 6;
    line.field8 = "SC20";
    expectStoredForms(line, {"UTP5;1;2;-3;4;5;6;SC20;", std::nullopt});
}

} // namespace
