// The workbook model: which data rows become frames, their values, display conditions, the lookup
// by IDF number, the default path and the frames' block names.

#include "DiagramFixture.h"

#include "config/CKQPath.h"
#include "toolkit/CKQBlk.h"

#include "cad/entities/Line.h"
#include "office/OutputFolder.h"
#include "os/Clock.h"
#include "os/Files.h"
#include "testing/Drawing.h"
#include "ui/MessageBox.h"

namespace {

// Builds a row that holds only the given name/value pairs, in the given order, and no column
// definitions, so conditions and values are judged from these pairs alone.
PdsIdfRow rowWith(std::vector<std::pair<std::string, std::string>> values) {
    PdsIdfRow row;
    row.values = std::move(values);
    return row;
}

// The row gives each kind of value: "A" (3) and "B" (2) are non-zero, "Z" is zero, "E" is empty,
// "T" is text, and "MISSING" is absent. The cases show that a bare name holds only for A and B,
// that "!" turns each result round, that every "&" term must hold, and that an empty or all-blank
// condition never fails.
TEST(PdsConditionTest, TermsNeedNonZeroOrZeroValuesAndAllMustHold) {
    const PdsIdfRow row = rowWith({{"A", "3"}, {"Z", "0"}, {"E", ""}, {"T", "text"}, {"B", "2"}});
    const struct {
        const char* condition;
        bool fails;
    } cases[] = {
        {"", false},
        {"   ", false},
        {"A", false},
        {"  A ", false},
        {"Z", true},
        {"E", true},
        {"T", true},
        {"MISSING", true},
        {"!Z", false},
        {"!E", false},
        {"!MISSING", false},
        {"!A", true},
        {"A&B", false},
        {"A&Z", true},
        {"A&!Z", false},
        {"!Z&!A", true},
        // Blanks around "&" belong to the names looked up.
        {"A & B", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(row.ConditionFails(c.condition), c.fails) << '"' << c.condition << '"';
}

// A name after "!" is cut to its first 1000 bytes before it is looked up, and the cut never splits
// a character. A name without "!" is looked up whole, so the 1001-character bare name fails only
// because no such value exists.
TEST(PdsConditionTest, ANegatedNameIsCutAt1000BytesOfWholeCharacters) {
    const std::string n1000(1000, 'N');
    std::string wide;
    for (int k = 0; k < 500; ++k)
        wide += "中";
    // "x" followed by all 500 "中" needs one byte more than the limit. Since 500 of them are cut to
    // exactly 500, each takes two bytes here, so the cut falls inside the last one and drops it
    // whole. The row holds that shortened name, and finding it makes the negated case fail.
    const std::string xWide = "x" + wide.substr(0, wide.size() - std::string("中").size());
    // The names a cut gives are set: a negated name past the limit fails only when it was cut.
    const PdsIdfRow row = rowWith({{n1000, "1"}, {wide, "1"}, {xWide, "1"}});
    const struct {
        const char* what;
        std::string condition;
        bool fails;
    } cases[] = {
        {"999 characters, not cut", "!" + std::string(999, 'N'), false},
        {"1000 characters, the set name", "!" + n1000, true},
        {"1001 characters, cut to 1000", "!" + std::string(1001, 'N'), true},
        {"5000 characters, cut to 1000", "!" + std::string(5000, 'N'), true},
        {"501 wide characters, cut to 500", "!" + wide + "中", true},
        {"a cut inside a wide character drops it whole", "!x" + wide, true},
        {"a name without the negation is never cut", std::string(1001, 'N'), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(row.ConditionFails(c.condition), c.fails) << c.what;
}

// The definitions go in as ON/G, OFF/G and OFF/H. G is shown because its first definition's
// condition "ON" (value 1) holds, even though its second, "OFF", fails. H's only definition fails.
// "g" does not match G, and a group with no definition is not shown.
TEST(PdsConditionTest, AGroupIsShownByItsFirstDefinition) {
    PdsIdfRow row = rowWith({{"ON", "1"}, {"OFF", "0"}});
    for (const auto& [condition, group] : {std::pair{"ON", "G"}, {"OFF", "G"}, {"OFF", "H"}}) {
        PdsColumnDef& def = row.defs.emplace_back();
        def.ifShow = condition;
        def.groupName = group;
    }
    EXPECT_TRUE(row.IsGroupShown("G"));
    EXPECT_FALSE(row.IsGroupShown("H"));
    EXPECT_FALSE(row.IsGroupShown("g"));
    EXPECT_FALSE(row.IsGroupShown("NONE"));
}

class WorkbookModelTest : public DiagramTest {};

TEST_F(WorkbookModelTest, ADataRowIsAFrameWhenItsIfgetIsOne) {
    CPdsTable table;
    // Of the IFGET values, "1", "01" and "1.5" make a frame, while "0", "2", "text" and an empty
    // cell do not. That leaves four frames, and "one" is among them twice.
    table.path = writeWorkbook(
        "take.xlsx", {{"表定义", {{"IFMOVE", "IFSHOW", "GROUPNAME"}, {"0", "A", "G"}, {"", "B", "SKIPPED"}}},
                      {"数据表",
                       {{"IFGET", "IDFNUM", "  ", " FLOOR "},
                        {"1", "one", "x", "1F"},
                        {"01", "zero-one", "x", "2F"},
                        {"1.5", "one-and-half", "x", "3F"},
                        {"0", "zero", "x", "4F"},
                        {"2", "two", "x", "5F"},
                        {"text", "text", "x", "6F"},
                        {"", "empty", "x", "7F"},
                        {"1", "one", "x", "8F"}}}});
    // Reading adds to rows rather than replacing them, as the second read below shows: four frames
    // plus the same four again gives eight.
    table.ReadWorkbook();
    std::vector<std::string> idfs;
    for (const PdsIdfRow& row : table.rows)
        idfs.push_back(row.ValueOf("IDFNUM"));
    EXPECT_EQ(idfs, (std::vector<std::string>{"one", "zero-one", "one-and-half", "one"}));
    // A heading of blanks names no value; headings are trimmed.
    const std::vector<std::pair<std::string, std::string>> values = {
        {"IFGET", "1"}, {"IDFNUM", "one"}, {"FLOOR", "1F"}};
    EXPECT_EQ(table.rows.front().values, values);
    // The same IDF twice: the first is found.
    EXPECT_EQ(table.FindRowByIdf("one")->ValueOf("FLOOR"), "1F");
    EXPECT_EQ(table.FindRowByIdf("ONE"), nullptr);
    // The heading row reads as a definition too (its condition "IFSHOW" never holds); a row with an
    // empty first cell is not read at all.
    const std::vector<PdsColumnDef>& defs = table.rows.front().defs;
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0].groupName, "GROUPNAME");
    EXPECT_TRUE(table.rows.front().ConditionFails(defs[0].ifShow));
    EXPECT_EQ(defs[1].ifShow, "A");
    EXPECT_EQ(defs[1].groupName, "G");
    EXPECT_EQ(defs[1].gridId, "");
    // Each frame carries the same definitions, the last frame as well as the first.
    EXPECT_EQ(table.rows.back().defs.size(), 2u);

    // Reading again appends; a missing file adds nothing and says so once, naming the file.
    table.ReadWorkbook();
    EXPECT_EQ(table.rows.size(), 8u);
    table.ClearRows();
    ui::clearShownMessageBoxes();
    // A file that is not there must leave rows empty and give exactly one message box, and that
    // box's text must contain the path.
    table.path = testsupport::installation().root.file("missing.xlsx");
    table.ReadWorkbook();
    EXPECT_TRUE(table.rows.empty());
    ASSERT_EQ(ui::shownMessageBoxes().size(), 1u);
    EXPECT_NE(ui::shownMessageBoxes()[0].text.find(table.path), std::string::npos)
        << ui::shownMessageBoxes()[0].text;
}

TEST_F(WorkbookModelTest, ThePathDefaultsToTheProjectWorkbookAndKeepsATypedOne) {
    CPdsTable table;
    // The default is the project folder followed by a fixed workbook name. GetPath also stores it
    // in path, and a path already set is returned unchanged.
    const std::string expected = CKQPath::PathPrj() + "pds自动生成图纸样例.XLS";
    EXPECT_EQ(table.GetPath(), expected);
    EXPECT_EQ(table.path, expected);
    table.path = "/elsewhere/book.xls";
    EXPECT_EQ(table.GetPath(), "/elsewhere/book.xls");
}

// With the clock fixed, the name is the prefix followed by the time fields without padding: 2010,
// 3, 5, 9, 7, 2 and 45 give "20103597245". MakeBlockName stores the name in blockName too. When
// the drawing already holds a block of that name, "_2" is added, and then "_3" once "_2" is taken
// as well.
TEST_F(WorkbookModelTest, ABlockNameIsTheLocalTimeAndNeverOneTheDrawingHolds) {
    os::Clock::fix(
        {.year = 2010, .month = 3, .day = 5, .hour = 9, .minute = 7, .second = 2, .millisecond = 45});
    PdsIdfRow row;
    EXPECT_EQ(row.MakeBlockName(), "$KQPDSSYSBLK20103597245");
    EXPECT_EQ(row.blockName, "$KQPDSSYSBLK20103597245");
    testsupport::addBlock(db(), "$KQPDSSYSBLK20103597245", {new cad::Line({0, 0, 0}, {1, 0, 0})});
    EXPECT_EQ(row.MakeBlockName(), "$KQPDSSYSBLK20103597245_2");
    testsupport::addBlock(db(), "$KQPDSSYSBLK20103597245_2", {new cad::Line({0, 0, 0}, {1, 0, 0})});
    EXPECT_EQ(row.MakeBlockName(), "$KQPDSSYSBLK20103597245_3");
    // Releases the fixed time so later tests read the real clock again.
    os::Clock::release();
}

} // namespace

namespace {

// Gives the file's whole content as one string, so the written workbook can be compared with the
// stored one byte for byte.
std::string bytesOf(const std::string& path) {
    std::string bytes;
    os::readFile(path, bytes);
    return bytes;
}

// kqdwwww writes the stored workbook to PDSATTDATA.XLS in the output folder. kqdrrrr stores
// whatever qvhPDSATTDATA.XLS holds there. If nothing is stored, or kqdrrrr found no file, no
// workbook is written.
TEST_F(WorkbookModelTest, TheFixedAttributeWorkbookTravelsWithTheDrawing) {
    // Nothing stored yet: nothing is written.
    run("kqdwwww", "");
    EXPECT_FALSE(os::pathExists(office::outputPath("PDSATTDATA.XLS")));
    // A missing file stores nothing either.
    run("kqdrrrr", "");
    run("kqdwwww", "");
    EXPECT_FALSE(os::pathExists(office::outputPath("PDSATTDATA.XLS")));

    // After four leading bytes come 1000 zero bytes and then a tail. The zero bytes check that the
    // content survives storing and writing back whole, not cut at its first zero.
    const std::string bytes = std::string("\xD0\xCF\x11\xE0", 4) + std::string(1000, '\0') + "end";
    ASSERT_TRUE(os::replaceFile(office::outputPath("qvhPDSATTDATA.XLS"), bytes));
    run("kqdrrrr", "");
    run("kqdwwww", "");
    EXPECT_EQ(bytesOf(office::outputPath("PDSATTDATA.XLS")), bytes);
}

} // namespace
