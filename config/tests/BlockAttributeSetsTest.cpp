// Block attribute sets: one INI key per block in section "KQBLKATT" of "kqcfg.ini", each a number
// and two lists of records.

#include "StoreProject.h"

#include "config/Bblkattarr.h"
#include "services/CIniFileEx.h"

#include "shared/CommandLine.h"

namespace {

// Tests block attribute sets. Bblkattdata holds one block's set as text: a number, then two lists
// of ";"-field records, each part ended by "&", as in "5&&&". Bblkattarr keeps one such set per
// block key in section "KQBLKATT" of "kqcfg.ini", and GetdataFile and SetdataFile load and store
// every set of that section. str2class and class2str convert between a set's text and its number
// and lists. store writes a raw value under a block key so a test can start from known contents.
class BlockAttributeSets : public testsupport::StoreProject {
protected:
    std::string iniFile() const { return projectFile("kqcfg.ini"); }
    void store(const std::string& block, const std::string& value) {
        ASSERT_TRUE(CIniFileEx::WriteKey("KQBLKATT", block, value, iniFile()));
    }
};

// Parses a text into a new set, for tests that only read the fields.
Bblkattdata parsed(const std::string& text) {
    Bblkattdata set;
    set.text = text;
    set.str2class();
    return set;
}

TEST_F(BlockAttributeSets, ASetWithoutRecordsWritesItsNumberAndThreeSeparators) {
    Bblkattdata set;
    EXPECT_EQ(set.listSeparator, "&");
    EXPECT_EQ(set.section, "KQBLKATT");
    set.number = 5;
    // The number, an empty attribute list, an empty line list, each ended by "&".
    EXPECT_EQ(set.class2str(), "5&&&");
    const Bblkattdata back = parsed(set.text);
    EXPECT_EQ(back.number, 5);
    EXPECT_TRUE(back.attributes.empty());
    EXPECT_TRUE(back.lines.empty());
}

TEST_F(BlockAttributeSets, RecordsOfBothListsRoundTrip) {
    // Two attributes of eleven fields each, then one line record of seven.
    const std::string text = "3&名称;it's;1;2;3;4;c;5;d;6;e;|f;g;0;0;0;0;;0;;0;;|&线;1;2;3;4;5;6;b;|&";
    Bblkattdata set = parsed(text);
    EXPECT_EQ(set.number, 3);
    ASSERT_EQ(set.attributes.size(), 2u);
    EXPECT_EQ(set.attributes[0].field2, "it's");
    EXPECT_EQ(set.attributes[0].field10, 6);
    ASSERT_EQ(set.lines.size(), 1u);
    EXPECT_EQ(set.lines[0].field7, 6);
    // The text is cleared so that class2str has to rebuild it from the fields.
    set.text.clear();
    EXPECT_EQ(set.class2str(), text);
}

TEST_F(BlockAttributeSets, AnAttributeOfTenPiecesIsAppendedWithEmptyFields) {
    // The attribute has ten pieces, one short, so a record is still appended but none of its
    // fields are filled: field1 is "" rather than "a".
    const Bblkattdata set = parsed("1&a;b;1;2;3;4;c;5;d;6;|&&");
    ASSERT_EQ(set.attributes.size(), 1u);
    EXPECT_EQ(set.attributes[0].field1, "");
    EXPECT_EQ(set.attributes[0].field3, 0);
}

TEST_F(BlockAttributeSets, AValueThatIsNotThreePiecesChangesNothing) {
    // Each value has a count of "&" other than the three in a valid value: two, four, none, none.
    // So number 9 and the one attribute stay as they were.
    for (const std::string text : {"7&&", "7&&&&", "", "7"}) {
        Bblkattdata set;
        set.number = 9;
        set.attributes.resize(1);
        set.text = text;
        set.str2class();
        EXPECT_EQ(set.number, 9) << text;
        EXPECT_EQ(set.attributes.size(), 1u) << text;
    }
}

TEST_F(BlockAttributeSets, SetsSavedUnderTheirBlocksReadBackInAFreshArray) {
    Bblkattarr sets;
    EXPECT_EQ(sets.section, "KQBLKATT");
    EXPECT_EQ(sets.iniFile, iniFile());
    sets.records.resize(2);
    // Each set is stored under its key, here set to the block name as well.
    sets.records[0].key = sets.records[0].blockName = "301-吸顶喇叭";
    sets.records[0].number = 2;
    sets.records[0].attributes.resize(1);
    sets.records[0].attributes[0].field1 = "it's";
    sets.records[1].key = sets.records[1].blockName = "308-端子箱";
    sets.records[1].lines.resize(1);
    sets.records[1].lines[0].field8 = "线";
    // SetdataFile writes every record's text under its key; record 1's text is then compared with
    // what the fresh array reads.
    sets.SetdataFile();

    Bblkattarr fresh;
    fresh.GetdataFile();
    ASSERT_EQ(fresh.records.size(), 2u);
    EXPECT_EQ(fresh.records[0].blockName, "301-吸顶喇叭");
    EXPECT_EQ(fresh.records[0].key, "301-吸顶喇叭");
    EXPECT_EQ(fresh.records[0].number, 2);
    EXPECT_EQ(fresh.records[0].attributes[0].field1, "it's");
    EXPECT_EQ(fresh.records[1].lines[0].field8, "线");
    EXPECT_EQ(fresh.records[1].text, sets.records[1].text);

    // GetdataFile appends, so loading a second time doubles the two sets to four.
    fresh.GetdataFile();
    EXPECT_EQ(fresh.records.size(), 4u);
}

TEST_F(BlockAttributeSets, AProjectWithoutTheFileHasNoSets) {
    Bblkattarr sets;
    sets.GetdataFile();
    EXPECT_TRUE(sets.records.empty());
}

TEST_F(BlockAttributeSets, ASetWhoseFieldHoldsAListSeparatorKeepsItsStoredValue) {
    store("301-吸顶喇叭", "1&&&");
    Bblkattarr sets;
    sets.GetdataFile();
    ASSERT_EQ(sets.records.size(), 1u);
    sets.records[0].number = 2;
    sets.records[0].lines.resize(1);
    // The "&" in a field cannot be written, so the stored "1&&&" stays and the refusal is
    // reported.
    sets.records[0].lines[0].field1 = "a&b";
    sets.SetdataFile();
    EXPECT_EQ(CIniFileEx::ReadKey("KQBLKATT", "301-吸顶喇叭", "", iniFile()), "1&&&");
    EXPECT_NE(shared::CommandLine::instance().transcript().find("分隔符"), std::string::npos);
}

} // namespace
