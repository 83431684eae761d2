// The configuration store: what a project starts with, what it keeps between starts, which copy of
// a table wins, and the lookups.

#include "StoreProject.h"

#include "config/BuiltInDefaults.h"
#include "config/DbBase.h"
#include "services/CIniFileEx.h"
#include "services/SqliteDatabase.h"
#include "toolkit/DrawingStrings.h"

#include "hostapp/session/DocumentManager.h"
#include "shared/CommandLine.h"

#include <functional>
#include <memory>

namespace {

using testsupport::queryRows;
using testsupport::StoreProject;
using Rows = std::vector<std::vector<std::string>>;

// Every record of a table-backed array in its table form.
template <class Array> Rows rowsOf(Array& array) {
    // class2db gives each record as its row of text fields, the same form the table query returns,
    // so loaded arrays and stored tables compare directly.
    Rows rows;
    for (auto& record : array.records)
        rows.push_back(record.class2db());
    return rows;
}

// Fills every field a block configuration row carries; BSHOWID and the last two fields are left at
// their defaults, which appear as "0" in the row form.
EntDB block(const std::string& system, const std::string& name, const std::string& note = "SC20") {
    EntDB record;
    record.BSYJC = system;
    record.BBNAME = name;
    // The label is derived from the name: "101-插座" gives "101-插座计数".
    record.BLNAME = name + "计数";
    record.BUNIT = "个";
    record.BSMODE = "吸顶安装";
    record.BPLNOTE = note;
    record.BPLMODE = "SC";
    record.BMOVEQ = "1";
    return record;
}

EntCount countBlock(const std::string& name, const std::string& label) {
    EntCount record;
    record.BBNAME = name;
    record.BLNAME = label;
    record.BUNIT = "个";
    return record;
}

// Fixture whose project folder is Projects/Demo; every file below is looked up in that folder.
class Store : public StoreProject {
protected:
    Store() { pointAt("Projects\\Demo", "Projects/Demo"); }

    // A store as the application gets one at start-up: made, then loaded.
    std::unique_ptr<DbBase> start() {
        auto store = std::make_unique<DbBase>();
        store->Getdata();
        return store;
    }
    std::string iniValue(const std::string& section) {
        // A missing key and an empty value both come back as "", so tests that expect no value
        // cannot tell the two apart.
        return CIniFileEx::ReadKey(section, "KQDATA", "", projectFile("kqcfg.ini"));
    }
    Rows tableRows(const std::string& table) {
        // The table name is quoted, so names are used exactly as the store spells them.
        return queryRows(projectFile("KORVA.db"),
                         "SELECT * FROM " + trelmo::SqliteDatabase::quoteIdentifier(table));
    }
    // The command line keeps its transcript across calls; tests that compare the whole of it clear
    // it first.
    std::string transcript() { return shared::CommandLine::instance().transcript(); }
};

// A project with no stored data gets fixed-size built-in lists (16 layers, 28 laying methods, 14
// room items, 8 conduits, 71 cable types, 8 count-table columns), while the block and drawing
// lists start empty and the block scale is 1.
TEST_F(Store, ANewProjectStartsWithTheBuiltInLists) {
    auto store = start();
    EXPECT_EQ(store->systemLayers.records.size(), 16u);
    EXPECT_EQ(store->layingMethods.records.size(), 28u);
    EXPECT_EQ(store->roomItems.records.size(), 14u);
    EXPECT_EQ(store->conduits.records.size(), 8u);
    cad::StringArray cables;
    store->GetLines(cables);
    EXPECT_EQ(cables.size(), 71u);
    EXPECT_EQ(store->countTableLayout.records.size(), 8u);
    EXPECT_EQ(store->countTableLayout.textStyle, "宋体0.8");
    EXPECT_EQ(store->countTableLayout.tableHeight, 1000.0);
    EXPECT_EQ(store->countTableLayout.scale, 1.0);
    EXPECT_TRUE(store->blocks.records.empty());
    EXPECT_TRUE(store->countBlocks.records.empty());
    EXPECT_TRUE(store->frameAttributes.records.empty());
    EXPECT_TRUE(store->blockAttributeSets.records.empty());
    EXPECT_EQ(store->blockScale, 1.0);
}

TEST_F(Store, ANewProjectGetsTheBuiltInTablesAndIniValues) {
    start();
    EXPECT_TRUE(iniValue("KQLAYER").starts_with(
        "室外管路系统;CPS;00-桥架管路;1;Continuous;|综合布线系统;PDS;01-综合布线系统;2;Continuous;|"));
    // The count-table value starts with its text style, table height and scale, matching the
    // loaded fields 宋体0.8, 1000 and 1, and then lists one record per column.
    EXPECT_TRUE(iniValue("KQBLOCKCOUNTTITLE").starts_with("宋体0.8|1000|1|序号;ID;0;1500;1;0;|"));
    EXPECT_TRUE(iniValue("KQBLOCKCOUNTTITLE").ends_with("|管线敷设方式;PMODE;0;3500;1;0;|"));

    struct Case {
        const char* section;
        const char* table;
        // A reference to the built-in text, so each case compares the stored INI value with
        // exactly what the defaults return.
        const std::string& builtIn;
        std::size_t rows;
    };
    // Laying methods are the one list whose INI section (KQFCMODE) and table (BLineFS) have
    // different names.
    const Case cases[] = {
        {"KQLAYER", "KQLAYER", lunmar::config::defaultSystemLayers(), 16},
        {"KQFCMODE", "BLineFS", lunmar::config::defaultLayingMethods(), 28},
        {"KQPIP", "KQPIP", lunmar::config::defaultConduits(), 8},
        {"KQROOMCFG", "KQROOMCFG", lunmar::config::defaultRoomItems(), 14},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(iniValue(c.section), c.builtIn) << c.section;
        EXPECT_EQ(tableRows(c.table).size(), c.rows) << c.table;
    }
    // Laying-method rows are code then description; row 22 is the SC entry that Getfsname("SC")
    // answers with below.
    EXPECT_EQ(tableRows("BLineFS")[22], (std::vector<std::string>{"SC", "穿焊接钢管敷设"}));
    EXPECT_EQ(tableRows("KQROOMCFG")[0], (std::vector<std::string>{"0", "楼层&编号", "1", "80"}));
    EXPECT_EQ(tableRows("KQSYSLINE").size(), 71u);
    // The block scale's default is not written back.
    EXPECT_EQ(CIniFileEx::ReadKey("KQCFG", "BLKSC", "missing", projectFile("kqcfg.ini")), "missing");
}

// Lookups read the arrays as they are in memory, so records assigned here are found without any
// save.
TEST_F(Store, LookupsAnswerFromTheLoadedTables) {
    auto store = start();
    store->blocks.records = {block("PDS", "101-信息插座"), block("XYZ", "102-未知系统")};
    store->frameAttributes.records = {{}, {}};
    store->frameAttributes.records[0].name = "设计";
    store->frameAttributes.records[0].value = "张三";
    store->frameAttributes.records[1].name = "设计";
    store->frameAttributes.records[1].value = "李四";

    // Codes match case-sensitively: "sc" finds nothing.
    EXPECT_EQ(store->Getfsname("SC"), "穿焊接钢管敷设");
    EXPECT_EQ(store->Getfsname("sc"), "");
    EXPECT_EQ(store->Getsyslayer("PDS"), "01-综合布线系统");
    EXPECT_EQ(store->Getsysname("CATV"), "有线电视系统");
    EXPECT_EQ(store->Getsysjc("广播系统"), "PAS");
    EXPECT_EQ(store->Getsyslayer("NONE"), "");
    // A block's layer comes from its system's layer. "0" is returned both when the block is
    // unknown and when the block's system has no layer entry, as for XYZ.
    EXPECT_EQ(store->GetBLKlayer("101-信息插座"), "01-综合布线系统");
    EXPECT_EQ(store->GetBLKlayer("102-未知系统"), "0");
    EXPECT_EQ(store->GetBLKlayer("999-没有"), "0");
    // With two records named 设计, the first one's value is returned.
    EXPECT_EQ(store->GetTkAttVal("设计"), "张三");
    EXPECT_EQ(store->GetTkAttVal("审核"), "");
    EXPECT_FALSE(store->GetBLKdata("999-没有"));
    // The block is only in the block table, not among the counting blocks, so this lookup gets
    // nothing.
    EXPECT_TRUE(store->GetCountBLKdata("101-信息插座") == nullptr);

    store->cableTypes.Addsysline("PDS", "UTP6");
    cad::StringArray lines;
    store->GetSysLines("PDS", lines);
    EXPECT_EQ(lines, cad::StringArray{"UTP6"});
}

// The lookup result is a handle, not a plain pointer into the vector: it must survive 100 appends
// (which can reallocate) and a sort (which moves records), and still reach the same record.
TEST_F(Store, ABlockLookupFollowsItsRecordWhenTheTableChanges) {
    auto store = start();
    store->blocks.records = {block("PDS", "301-a"), block("PAS", "302-b")};
    auto found = store->GetBLKdata("302-b");
    ASSERT_TRUE(found);

    // The application appends records while it holds a lookup, and sorts the table.
    for (int i = 0; i < 100; ++i)
        store->blocks.records.push_back(block("PDS", std::to_string(i) + "-x"));
    store->blocks.sortdata();
    // Writing through the handle changes the record in the table, as the fresh lookup then shows.
    found->BSYJC = "CATV";
    EXPECT_EQ(store->GetBLKdata("302-b")->BSYJC, "CATV");

    std::erase_if(store->blocks.records, [](const EntDB& record) { return record.BBNAME == "302-b"; });
    // Once the record is erased, the handle tests false and its pointer is null rather than
    // dangling.
    EXPECT_FALSE(found);
    EXPECT_TRUE(found.get() == nullptr);
}

TEST_F(Store, TablesSavedAsTheApplicationSavesThemLoadInAFreshStore) {
    {
        auto store = start();
        // The block configuration: the INI value, then the table.
        store->blocks.records = {block("PAS", "302-广播"), block("PDS", "101-插座")};
        store->blocks.records[0].BSHOWID = 302;
        store->blocks.records[1].BSHOWID = 7;
        // Each array is saved in two steps: class2str builds its INI text from the records, then
        // WriteFile stores that text. class2db and Writedb do the same for the table.
        store->blocks.class2str();
        store->blocks.WriteFile();
        store->blocks.class2db();
        ASSERT_TRUE(store->blocks.Writedb());
        // The statistics-table dialog and the frame dialog: INI values only.
        store->countTableLayout.tableHeight = 800;
        store->countTableLayout.records[0].title = "编号";
        store->countTableLayout.class2str();
        store->countTableLayout.WriteFile();
        store->frameAttributes.frameText = "A3";
        store->frameAttributes.scaleText = "100";
        // The second frame attribute gets a name but keeps a default value; it must still load
        // back as its own record.
        store->frameAttributes.records.resize(2);
        store->frameAttributes.records[0].name = "工程名称";
        store->frameAttributes.records[0].value = "示范工程";
        store->frameAttributes.records[1].name = "图号";
        store->frameAttributes.class2str();
        store->frameAttributes.WriteFile();
        // The block palette writes the scale itself.
        CIniFileEx::WriteKey("KQCFG", "BLKSC", "2.5", projectFile("kqcfg.ini"));
    }
    auto fresh = start();
    // The rows come back ordered by display number (7 before 302) even though they were saved as
    // 302 then 7, so loading sorts the blocks.
    EXPECT_EQ(
        rowsOf(fresh->blocks),
        (Rows{{"PDS", "101-插座", "101-插座计数", "个", "吸顶安装", "SC20", "SC", "1", "7", "0", "0"},
              {"PAS", "302-广播", "302-广播计数", "个", "吸顶安装", "SC20", "SC", "1", "302", "0", "0"}}))
        << "every field back, sorted by display number";
    EXPECT_EQ(fresh->countTableLayout.tableHeight, 800.0);
    EXPECT_EQ(fresh->countTableLayout.records[0].title, "编号");
    EXPECT_EQ(fresh->frameAttributes.frameText, "A3");
    EXPECT_EQ(fresh->frameAttributes.scaleText, "100");
    ASSERT_EQ(fresh->frameAttributes.records.size(), 2u);
    EXPECT_EQ(fresh->GetTkAttVal("工程名称"), "示范工程");
    EXPECT_EQ(fresh->frameAttributes.records[1].name, "图号");
    // The scale written directly under KQCFG/BLKSC is what the next start loads.
    EXPECT_EQ(fresh->blockScale, 2.5);
}

// For layers and laying methods, an edited INI value is the source a restart loads, and the
// restart then rewrites the matching tables to agree with it.
TEST_F(Store, LayerAndLayingMethodEditsInTheIniValueAreWhatTheNextStartLoads) {
    {
        auto store = start();
        // The layer dialog and the laying-method dialog store their arrays only as INI values.
        store->systemLayers.records[1].LCO = 30;
        store->systemLayers.records.push_back(store->systemLayers.records[0]);
        store->systemLayers.records.back().LSYNAME = "消防系统";
        store->systemLayers.records.back().LSYJC = "FAS";
        store->systemLayers.records.back().LNAME = "20-消防";
        store->systemLayers.class2str();
        ASSERT_TRUE(store->systemLayers.WriteFile());
        store->layingMethods.records.resize(2);
        store->layingMethods.records[1].FSDATA = "穿镀锌钢管敷设";
        store->layingMethods.class2str();
        ASSERT_TRUE(store->layingMethods.WriteFile());
    }
    auto fresh = start();
    ASSERT_EQ(fresh->systemLayers.records.size(), 17u);
    EXPECT_EQ(fresh->systemLayers.records[1].LCO, 30);
    EXPECT_EQ(fresh->Getsyslayer("FAS"), "20-消防");
    // The grid has 18 columns for the built-in layers (LNAME, LR and 16 systems), so a 17th system
    // appended to the layers gets column index 18.
    EXPECT_EQ(fresh->cableTypes.GetSYSid("FAS"), 18) << "the cable-type grid has a column for the new system";
    EXPECT_EQ(rowsOf(fresh->layingMethods),
              (Rows{{"ACC", "暗敷设在不能进人的吊顶内"}, {"ACE", "穿镀锌钢管敷设"}}));
    // Only the first two laying methods (ACC, ACE) were kept, so the SC entry is gone.
    EXPECT_EQ(fresh->Getfsname("SC"), "");
    // Their tables now hold the same.
    EXPECT_EQ(tableRows("KQLAYER").size(), 17u);
    EXPECT_EQ(tableRows("BLineFS"), rowsOf(fresh->layingMethods));
}

// Setdata stores the three layers; removing the INI value afterwards leaves the table as their
// only copy, which the next start must load rather than replace with built-ins.
TEST_F(Store, StartUpNeverWritesTheBuiltInLayersOverStoredOnes) {
    // A project whose layers live only in its table (written by Setdata), without an INI value.
    {
        auto store = start();
        store->systemLayers.records.resize(3);
        store->systemLayers.records[2].LNAME = "02-电视";
        store->Setdata();
        ASSERT_TRUE(CIniFileEx::DeleteKey(projectFile("kqcfg.ini"), "KQLAYER", "KQDATA"));
    }
    auto fresh = start();
    EXPECT_EQ(fresh->systemLayers.records.size(), 3u);
    EXPECT_EQ(fresh->Getsyslayer("CATV"), "02-电视");
    // The INI key stays absent: start-up does not refill it from the built-in list.
    EXPECT_EQ(iniValue("KQLAYER"), "") << "the built-in list is not written over the stored layers";
    EXPECT_EQ(tableRows("KQLAYER").size(), 3u);
}

// Each damaged value has missing separators, empty fields, too few fields per record, or an odd
// field count. The store must then load the table, leave both the table and the value unchanged,
// and report the section once.
TEST_F(Store, ADamagedLayerOrLayingMethodValueIsReportedAndTheStoredTableIsUsedAndKept) {
    // Stored layers that differ from the built-in list.
    {
        auto store = start();
        store->systemLayers.records.resize(3);
        store->systemLayers.records[2].LNAME = "02-电视";
        store->Setdata();
    }
    struct Case {
        const char* section;
        const char* table;
        std::string value;
        std::function<Rows(DbBase&)> loaded;
    };
    const auto layers = [](DbBase& store) { return rowsOf(store.systemLayers); };
    const auto methods = [](DbBase& store) { return rowsOf(store.layingMethods); };
    const Case cases[] = {
        {"KQLAYER", "KQLAYER", "室外管路系统CPS00-桥架管路1Continuous", layers},
        {"KQLAYER", "KQLAYER", "|||", layers},
        {"KQLAYER", "KQLAYER", "室外管路系统;CPS;|综合布线系统;PDS;01-综合布线系统;|", layers},
        {"KQFCMODE", "BLineFS", "SC穿焊接钢管敷设", methods},
        {"KQFCMODE", "BLineFS", "SC;穿焊接钢管敷设;WC;|", methods},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Read before the damaged value is written, so the comparison is with the table as it was
        // before this start.
        const Rows stored = tableRows(c.table);
        ASSERT_TRUE(CIniFileEx::WriteKey(c.section, "KQDATA", c.value, projectFile("kqcfg.ini")));
        // Cleared so the transcript holds only this start's report and can be compared exactly.
        shared::CommandLine::instance().clear();
        auto store = start();
        EXPECT_EQ(c.loaded(*store), stored);
        EXPECT_EQ(tableRows(c.table), stored);
        EXPECT_EQ(iniValue(c.section), c.value) << "the value stays for the user to repair";
        EXPECT_EQ(transcript(), "\n配置项" + std::string(c.section) + "无法读取,已使用数据库中的设置");
        // A damaged value must not add a column with an empty system name; looking one up gives
        // -1.
        EXPECT_EQ(store->cableTypes.GetSYSid(""), -1) << "no nameless system in the cable-type grid";
        // Removing the value after each case means the next case starts with only the table
        // stored.
        ASSERT_TRUE(CIniFileEx::DeleteKey(projectFile("kqcfg.ini"), c.section, "KQDATA"));
    }
    // After all the damaged cases, the stored third layer (02-电视 for CATV) still loads.
    EXPECT_EQ(start()->Getsyslayer("CATV"), "02-电视");
}

// A quote survives both the INI value and the table. A ';' or '|' inside a field cannot be written
// to the INI value, so that write is refused and reported, while the table accepts the text.
TEST_F(Store, SeparatorsAndQuotesInFieldsRoundTripOrAreRefusedWithAReport) {
    {
        auto store = start();
        store->blocks.records = {block("PDS", "101-O'Neil", "it's SC20"), block("PDS", "102-b")};
        store->blocks.class2str();
        ASSERT_TRUE(store->blocks.WriteFile());
        // A note with separators has no INI form: refused and reported, the INI value stays.
        store->blocks.records[1].BPLNOTE = "SC20;WC|CC";
        // Captured after the first successful write, so the check below shows that the refused
        // write left that value untouched.
        const std::string before = iniValue("KQBLOCK");
        store->blocks.class2str();
        store->blocks.WriteFile();
        EXPECT_NE(transcript(), "");
        EXPECT_EQ(iniValue("KQBLOCK"), before);
        // The table takes every text as it is.
        store->blocks.class2db();
        ASSERT_TRUE(store->blocks.Writedb());
    }
    auto fresh = start();
    ASSERT_EQ(fresh->blocks.records.size(), 2u);
    EXPECT_EQ(fresh->GetBLKdata("101-O'Neil")->BPLNOTE, "it's SC20");
    EXPECT_EQ(fresh->GetBLKdata("102-b")->BPLNOTE, "SC20;WC|CC");
}

// A second connection holds a write lock (BEGIN IMMEDIATE), so the rewrite fails. It must return
// false, name KQBLOCK in the transcript, and leave the one stored row in place rather than a
// partial rewrite.
TEST_F(Store, AFailedTableRewriteKeepsTheStoredRows) {
    {
        auto store = start();
        store->blocks.records = {block("PDS", "101-a")};
        store->blocks.class2db();
        ASSERT_TRUE(store->blocks.Writedb());

        trelmo::SqliteDatabase other;
        ASSERT_EQ(other.open(projectFile("KORVA.db")), 0);
        ASSERT_EQ(other.execute("BEGIN IMMEDIATE"), 0);
        store->blocks.records = {block("PAS", "201-b"), block("PAS", "202-c")};
        store->blocks.class2db();
        // Writedb reports the failure through its return value.
        EXPECT_FALSE(store->blocks.Writedb());
        EXPECT_NE(transcript().find("KQBLOCK"), std::string::npos);
    }
    auto fresh = start();
    ASSERT_EQ(fresh->blocks.records.size(), 1u);
    EXPECT_EQ(fresh->blocks.records[0].BBNAME, "101-a");
}

// Counting blocks kept in the drawing under KQCOUNDATA win over the project table: one drawing
// record replaces the two stored ones.
TEST_F(Store, ADrawingsCountingBlocksTakePrecedenceOverTheProjects) {
    {
        auto store = start();
        store->countBlocks.records = {countBlock("301-喇叭", "吸顶喇叭"), countBlock("101-插座", "插座")};
        store->countBlocks.class2db();
        ASSERT_TRUE(store->countBlocks.Writedb());
    }
    ASSERT_TRUE(modewritestr("KQCOUNDATA", "205-摄像机;枪机;台;;;;|"));
    auto fromDrawing = start();
    ASSERT_EQ(fromDrawing->countBlocks.records.size(), 1u);
    EXPECT_EQ(fromDrawing->GetCountBLKdata("205-摄像机")->BLNAME, "枪机");

    // A drawing without its own gets the project's, sorted, and keeps them from now on.
    cad::Database other;
    // An empty drawing is made current so the next start finds no KQCOUNDATA value there and has
    // to use the project table.
    cad::DocumentManager::instance().setWorkingDatabase(&other);
    auto fromProject = start();
    std::vector<std::string> names;
    for (const EntCount& record : fromProject->countBlocks.records)
        names.push_back(record.BBNAME);
    // The project's records come back sorted by leading number, 101 before 301, though they were
    // written 301 first.
    EXPECT_EQ(names, (std::vector<std::string>{"101-插座", "301-喇叭"}));
    std::string kept;
    ASSERT_TRUE(modereadstr("KQCOUNDATA", kept));
    // The drawing now keeps them in INI form: name, label, unit, then four empty fields per
    // record.
    EXPECT_EQ(kept, "101-插座;插座;个;;;;|301-喇叭;吸顶喇叭;个;;;;|");
    // The fixture's drawing is made current again before the local one goes out of scope, so
    // nothing is left pointing at a destroyed database.
    cad::DocumentManager::instance().setWorkingDatabase(&drawing);
}

TEST_F(Store, TablesKeptInADrawingFileLoadFromIt) {
    const std::string file = projectFile("saved.dwg");
    {
        auto store = start();
        store->countBlocks.records = {countBlock("401-it's", "a'b")};
        // Here class2str returns the text, which is written into the drawing directly.
        modewritestr("KQCOUNDATA", store->countBlocks.class2str());
        store->lineGrids.blockLines.grid.SetNum(1, 2);
        store->lineGrids.blockLines.grid.SetData(0, 0, "UTP6");
        store->lineGrids.blockLines.grid.SetData(0, 1, "a;b|c");
        // Writes the line grids into the current drawing, so the saved file carries them along
        // with KQCOUNDATA.
        store->lineGrids.savethisfile();
        ASSERT_EQ(drawing.saveAs(file), cad::Status::Ok);
    }
    cad::Database reopened(false);
    ASSERT_EQ(reopened.readDwgFile(file), cad::Status::Ok);
    // The reopened file becomes the current drawing, so start() reads the counting blocks and
    // grids from it and not from the project.
    cad::DocumentManager::instance().setWorkingDatabase(&reopened);
    auto fresh = start();
    ASSERT_EQ(fresh->countBlocks.records.size(), 1u);
    EXPECT_EQ(fresh->GetCountBLKdata("401-it's")->BLNAME, "a'b");
    ASSERT_TRUE(fresh->lineGrids.blockLines.getthisfile());
    // A cell holding both separators comes back unchanged from the drawing, unlike in an INI
    // value.
    EXPECT_EQ(fresh->lineGrids.blockLines.grid.GetRowData(0), (std::vector<std::string>{"UTP6", "a;b|c"}));
    cad::DocumentManager::instance().setWorkingDatabase(&drawing);
}

// A second Getdata replaces the arrays rather than adding to them: the block stays single and the
// layers stay at 16, not 32.
TEST_F(Store, LoadingAgainReplacesWhatWasLoaded) {
    auto store = start();
    store->blocks.records = {block("PDS", "101-a")};
    store->blocks.class2db();
    store->blocks.Writedb();
    store->Getdata();
    EXPECT_EQ(store->blocks.records.size(), 1u);
    EXPECT_EQ(store->systemLayers.records.size(), 16u);
    EXPECT_EQ(store->conduits.records.size(), 8u);
}

TEST_F(Store, TheProcessHasOneStore) {
    DbBase* store = DbBase::instance();
    EXPECT_EQ(DbBase::instance(), store);
    // Reaching the singleton already creates the project database, because building the cable-type
    // grid reads the layers.
    EXPECT_TRUE(std::filesystem::exists(projectFile("KORVA.db"))) << "the cable-type grid read the layers";
}

} // namespace
