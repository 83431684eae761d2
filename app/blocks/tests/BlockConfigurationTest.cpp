// The block configuration dialog: the block table reconciled with the library at opening, the tree
// of systems and blocks, the grids and what a selection stores, the save, the counting workbook and
// the laying-method table.

#include "BlocksFixture.h"

#include "app/blocks/BlockCountWorkbook.h"
#include "app/blocks/DLGFsMode.h"
#include "app/blocks/DLGZARADODI.h"
#include "app/core/VossikResources.h"

#include "config/DbBase.h"
#include "services/FGridDataSet.h"

#include "cad/Database.h"
#include "cad/entities/Line.h"
#include "office/OutputFolder.h"
#include "os/Resources.h"
#include "shared/CommandLine.h"
#include "testing/Input.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using testsupport::BlocksHost;

// What the tree showed at opening and what the grid showed when OK was clicked.
struct Shown {
    std::string opened;
    std::vector<std::string> gridRows;
};

// Captures what the dialog shows so that run() can return it after doModal ends: the tree as it
// stood right after opening, and the grid's rows at the moment OK is clicked.
class ShownDialog : public DLGZARADODI {
public:
    bool onInitDialog() override {
        // The base handler runs first because it fills the tree; reading the tree before that call
        // would give an empty "opened".
        const bool result = DLGZARADODI::onInitDialog();
        auto* tree = dynamic_cast<ui::TreeControl*>(child(kTree));
        // Only two levels are walked: root items are systems and their children are blocks. The
        // result looks like "[广播系统]302-A;303-C;", with one bracketed system name followed by each
        // of its blocks and a ";".
        for (ui::TreeItem root = tree->rootItem(); root; root = tree->nextSiblingItem(root)) {
            shown.opened += "[" + tree->itemText(root) + "]";
            for (ui::TreeItem item = tree->childItem(root); item; item = tree->nextSiblingItem(item))
                shown.opened += tree->itemText(item) + ";";
        }
        return result;
    }
    void onOK() override {
        // The rows are read before the base onOK runs, while the dialog is still open. Each row
        // becomes "column0=column1", for example "块名称=308-端子箱". If there is no grid child,
        // gridRows stays empty.
        if (auto* grid = dynamic_cast<ui::Grid*>(child(kGrid)))
            for (int row = 0; row < grid->rowCount(); ++row)
                shown.gridRows.push_back(FGridDataSet::GetStr(grid, row, 0) + "=" +
                                         FGridDataSet::GetStr(grid, row, 1));
        DLGZARADODI::onOK();
    }
    Shown shown;
};

class BlockConfiguration : public BlocksHost {
protected:
    // Each test starts with no counting records and three systems in a fixed order. The last
    // system is named "其他", which receives blocks that fit no other system. The command line is
    // cleared so that transcript checks see only this test's output.
    void SetUp() override {
        BlocksHost::SetUp();
        DbBase& store = *DbBase::instance();
        store.countBlocks.records.clear();
        store.systemLayers.records = {system("综合布线系统", "PDS", "01-综合布线系统"),
                                      system("广播系统", "PAS", "03-广播系统"),
                                      system("其他", "OTH", "18其他")};
        shared::CommandLine::instance().clear();
    }
    // Builds a system-layer record from its display name, abbreviation and layer name, always with
    // the "Continuous" linetype.
    static Blayerdata system(const std::string& name, const std::string& abbreviation,
                             const std::string& layer) {
        Blayerdata record;
        record.LSYNAME = name;
        record.LSYJC = abbreviation;
        record.LNAME = layer;
        record.LLINETYPE = "Continuous";
        return record;
    }
    // The library drawing holding a block (one line) of each name.
    static void writeLibrary(const std::vector<std::string>& names) {
        cad::Database library;
        for (const std::string& name : names)
            testsupport::addBlock(library, name, {new cad::Line({0, 0, 0}, {10, 0, 0})});
        ASSERT_EQ(library.saveAs(libraryPath()), cad::Status::Ok);
    }
    // A block record under the system "PAS" with the display number set. The wall setting defaults
    // to "1".
    static EntDB numbered(const std::string& name, int showId, const std::string& wall = "1") {
        EntDB record = blockRecord("PAS", name, wall);
        record.BSHOWID = showId;
        return record;
    }
    // Runs the dialog with the script's actions.
    static Shown run(const std::string& script) {
        testsupport::feed(script);
        VossikResourcesWith(DLGFsMode::kTemplateId, &layingMethodDialogTemplate);
        const os::ResourceScope resources(
            VossikResourcesWith(DLGZARADODI::kTemplateId, &blockConfigurationDialogTemplate));
        ShownDialog dialog;
        dialog.doModal();
        return dialog.shown;
    }
    // The block names of the table "KQBLOCK" as stored.
    static std::vector<std::string> storedBlocks() {
        EntDBarr table;
        table.Reddb();
        std::vector<std::string> names;
        // Column 1 of each row of the stored table holds the block name.
        for (int row = 0; row < table.grid.GetRowS(); ++row)
            names.push_back(table.grid.GetRowData(row)[1]);
        return names;
    }
    static std::vector<std::string> names(const std::vector<EntDB>& records) {
        std::vector<std::string> found;
        for (const EntDB& record : records)
            found.push_back(record.BBNAME);
        return found;
    }
};

// The fixture's library is left as it is. The record whose block the library lacks ("99-旧") is
// gone from the stored table even though the dialog was cancelled, while "308-端子箱" is kept.
TEST_F(BlockConfiguration, TheCommandDropsRecordsOfBlocksTheLibraryLacksAtOnceEvenWhenCancelled) {
    configure({numbered("308-端子箱", 308), blockRecord("OTH", "99-旧", "1")});
    testsupport::feed("@dlg cancel click\n");
    // Runs the whole command rather than run(), so the resource balance of the command itself is
    // checked.
    ZARADODI();
    testsupport::expectResourcesBalanced();
    const std::vector<std::string> kept{"308-端子箱"};
    EXPECT_EQ(storedBlocks(), kept);
    EXPECT_FALSE(DbBase::instance()->GetBLKdata("99-旧"));
}

struct NewBlock {
    const char* name;
    int showId;
    const char* countName;
};

TEST_F(BlockConfiguration, ALibraryBlockWithoutRecordGetsABlockAndACountingRecordFromItsName) {
    // Expected derivations: "12-插座" gives display number 12 and counting name "插座". "插座" has no
    // number, so it gives 0 and the whole name. "7插座" gives 7 but keeps the whole "7插座" as its
    // counting name because no "-" follows the digits.
    const NewBlock cases[] = {{"12-插座", 12, "插座"}, {"插座", 0, "插座"}, {"7插座", 7, "7插座"}};
    // "桥架连接点" is in the library, but the checks below expect it to get neither a block record nor
    // a counting record.
    std::vector<std::string> library{"桥架连接点"};
    for (const NewBlock& block : cases)
        library.push_back(block.name);
    writeLibrary(library);
    // An empty table, so every library block lacks a record when the dialog opens.
    configure({});
    run("@dlg cancel click\n");
    DbBase& store = *DbBase::instance();
    for (const NewBlock& block : cases) {
        SCOPED_TRACE(block.name);
        const auto record = store.GetBLKdata(block.name);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->BSHOWID, block.showId);
        EXPECT_EQ(record->BLNAME, block.countName);
        EXPECT_EQ(record->BSYJC, "OTH");
        EXPECT_EQ(record->BMOVEQ, "1");
        // Defaults are checked as one concatenation: unit "个", two "未说明" fields and laying mode
        // "WC".
        EXPECT_EQ(record->BUNIT + record->BSMODE + record->BPLNOTE + record->BPLMODE, "个未说明未说明WC");
        const auto count = store.GetCountBLKdata(block.name);
        ASSERT_TRUE(count);
        EXPECT_EQ(count->BLNAME + count->BUNIT + count->BSMODE + count->BPLNOTE + count->BPLMODE,
                  std::string(block.countName) + "个未说明未说明WC");
    }
    EXPECT_FALSE(store.GetBLKdata("桥架连接点"));
    EXPECT_FALSE(store.GetCountBLKdata("桥架连接点"));
    // The additions are kept in memory only.
    EXPECT_TRUE(storedBlocks().empty());
}

// Expected grouping: "12-插座" goes under the first system, the "30x" names under "广播系统", and "插座"
// under "其他". Inside a system, blocks are ordered by display number: 302-A (1), 303-C (1), 301-B
// (2). The tie keeps table order.
TEST_F(BlockConfiguration, TheTreeListsBlocksUnderTheSystemOfTheirFirstCharacterInDisplayOrder) {
    writeLibrary({"301-B", "302-A", "303-C", "12-插座", "插座"});
    // Equal display numbers keep their order.
    configure({numbered("301-B", 2), numbered("302-A", 1), numbered("303-C", 1), numbered("12-插座", 12),
               numbered("插座", 0)});
    EXPECT_EQ(run("@dlg cancel click\n").opened,
              "[综合布线系统]12-插座;[广播系统]302-A;303-C;301-B;[其他]插座;");
    // Without a system named "其他" the rest goes to the last system.
    DbBase::instance()->systemLayers.records.pop_back();
    // With "其他" removed, "插座" lands in "广播系统", now the last system. It comes first there because
    // its display number is 0.
    EXPECT_EQ(run("@dlg cancel click\n").opened, "[综合布线系统]12-插座;[广播系统]插座;302-A;303-C;301-B;");
}

struct WallCase {
    const char* setting;
    const char* shown;
};

TEST_F(BlockConfiguration, TheBlockGridShowsTheWallModeOfTheSetting) {
    writeLibrary({"308-端子箱"});
    // "0", "1" and "2" each map to their own text. Any other setting, including "7" and the empty
    // string, shows "不靠墙".
    for (const WallCase& wall :
         {WallCase{"0", "不靠墙"}, WallCase{"1", "旋转靠墙"}, WallCase{"2", "直接靠墙"},
          WallCase{"7", "不靠墙"}, WallCase{"", "不靠墙"}}) {
        SCOPED_TRACE(wall.setting);
        configure({numbered("308-端子箱", 308, wall.setting)});
        // Control 206 is the tree. Selecting the block fills the grid, which has nine rows at OK;
        // row 3 is the wall mode.
        const Shown shown = run("@dlg 206 select 308-端子箱\n@dlg ok click\n");
        ASSERT_EQ(shown.gridRows.size(), 9u);
        EXPECT_EQ(shown.gridRows[3], std::string("靠墙设置=") + wall.shown);
    }
}

TEST_F(BlockConfiguration, TheBlockGridShowsItsCountingRecordAndItsSystem) {
    writeLibrary({"308-端子箱"});
    configure({numbered("308-端子箱", 308)});
    const Shown counted = run("@dlg 206 select 308-端子箱\n@dlg ok click\n");
    EXPECT_EQ(counted.gridRows[1], "块名称=308-端子箱");
    // The system row shows the full name of the record's "PAS" system, not its abbreviation.
    EXPECT_EQ(counted.gridRows[2], "所属系统=广播系统");
}

TEST_F(BlockConfiguration, ASelectionStoresTheWallModeAndCountingFieldsAndOKWritesNothing) {
    writeLibrary({"308-端子箱"});
    configure({numbered("308-端子箱", 308)});
    // Snapshots the counting text and the counting table before the dialog, so that OK can be
    // shown to change neither.
    EntCountarr counts;
    counts.RedFile();
    const std::string text = counts.text;
    const bool table = counts.Reddb();
    // Edits go into grid 2041 at row,column. "直接靠墙" is stored as BMOVEQ "2", row 4 sets the
    // counting name, and row 3 of a selected system sets that system's layer name. The selection
    // changes between each group of edits.
    run("@dlg 206 select 308-端子箱\n@dlg 2041 edit 3,1 直接靠墙\n@dlg 2041 edit 4,1 箱\n"
        "@dlg 206 select 广播系统\n@dlg 2041 edit 3,1 03-广播\n@dlg 206 select 综合布线系统\n@dlg ok "
        "click\n");
    DbBase& store = *DbBase::instance();
    EXPECT_EQ(store.GetBLKdata("308-端子箱")->BMOVEQ, "2");
    EXPECT_EQ(store.GetCountBLKdata("308-端子箱")->BLNAME, "箱");
    EXPECT_EQ(store.systemLayers.records[1].LNAME, "03-广播");
    // After OK the stored block table still holds just the one block; the edits exist only in
    // memory.
    EXPECT_EQ(storedBlocks(), std::vector<std::string>{"308-端子箱"});
    EntCountarr after;
    after.RedFile();
    EXPECT_EQ(after.text, text);
    EXPECT_EQ(after.Reddb(), table);
}

TEST_F(BlockConfiguration, SaveGivesListedBlocksTheirSystemAndWritesTheCountingTableAsItsText) {
    writeLibrary({"12-插座", "308-端子箱"});
    configure({numbered("308-端子箱", 308)});
    // Button 200 saves before the cancel. The new block, which was given "OTH" at opening, is then
    // stored under "PDS", and both blocks reach the stored table with "12-插座" first.
    run("@dlg 206 select 12-插座\n@dlg 2041 edit 4,1 插座A\n@dlg 200 click\n@dlg cancel click\n");
    EXPECT_EQ(DbBase::instance()->GetBLKdata("12-插座")->BSYJC, "PDS");
    EntDBarr blocks;
    blocks.db2class();
    ASSERT_EQ(names(blocks.records), (std::vector<std::string>{"12-插座", "308-端子箱"}));
    EXPECT_EQ(blocks.records[0].BSYJC, "PDS");
    EntCountarr counts;
    counts.RedFile();
    // Counting text puts fields between ";" and records between "|". "308-端子箱" was configured
    // without counting fields, so its six fields are empty.
    EXPECT_EQ(counts.text, "12-插座;插座A;个;未说明;未说明;WC;|308-端子箱;;;;;;|");
    // The table holds what the text holds.
    counts.records.clear();
    // The counting records are cleared and rebuilt from the database table, so an identical
    // serialisation shows the table and the text agree.
    ASSERT_TRUE(counts.Reddb());
    counts.db2class();
    const std::string fromTable = counts.class2str();
    EXPECT_EQ(fromTable, "12-插座;插座A;个;未说明;未说明;WC;|308-端子箱;;;;;;|");
}

TEST_F(BlockConfiguration, ExportingAndImportingTheWorkbookLeavesTheCountingRecordsUnchanged) {
    writeLibrary({"12-插座", "308-端子箱"});
    configure({numbered("308-端子箱", 308)});
    const std::string book = office::outputPath("Book1.xlsx");
    // The workbook is removed first so that the exists check proves this export wrote it.
    std::filesystem::remove(book);
    // Button 244 and then button 243 are clicked, and the file chooser is answered with the
    // workbook path.
    run("@dlg 244 click\n@dlg 243 click\n@dlg file choose " + book + "\n@dlg cancel click\n");
    ASSERT_TRUE(std::filesystem::exists(book));
    DbBase& store = *DbBase::instance();
    EXPECT_EQ(store.GetCountBLKdata("12-插座")->class2str(), "12-插座;插座;个;未说明;未说明;WC;");
    EXPECT_EQ(store.GetCountBLKdata("308-端子箱")->class2str(), "308-端子箱;;;;;;");
    // A block the sheet names without a counting record is skipped; the others take the sheet's texts.
    store.countBlocks.records.pop_back();
    store.GetCountBLKdata("12-插座")->BLNAME = "改";
    ImportBlockCounts(book);
    EXPECT_EQ(store.GetCountBLKdata("12-插座")->BLNAME, "插座");
    EXPECT_FALSE(store.GetCountBLKdata("308-端子箱"));
}

TEST_F(BlockConfiguration, WithoutALibraryTheDialogOpensEmpty) {
    std::filesystem::remove(libraryPath());
    configure({numbered("308-端子箱", 308)});
    // Without a library the tree is empty and the message is written to the command line. Unlike
    // the first test, the record of a block that cannot be checked against the library is kept.
    EXPECT_EQ(run("@dlg cancel click\n").opened, "");
    EXPECT_EQ(shared::CommandLine::instance().transcript(), "\n没有找块文件");
    EXPECT_TRUE(DbBase::instance()->GetBLKdata("308-端子箱"));
}

TEST_F(BlockConfiguration, TheLayingMethodTableSavesItsCodesIntoTheSettings) {
    BLineFSarr& methods = DbBase::instance()->layingMethods;
    const std::string first = methods.records.at(0).FSDATA;
    // Button 203 opens the laying-method dialog, and cell 1,1 of its grid 2016 is the code of the
    // first method. The inner OK saves it, and the outer cancel does not undo that.
    run("@dlg 203 click\n@dlg 2016 edit 1,1 XX\n@dlg ok click\n@dlg cancel click\n");
    EXPECT_EQ(methods.records[0].NAMEJC, "XX");
    EXPECT_EQ(methods.records[0].FSDATA, first);
    BLineFSarr stored;
    stored.RedFile();
    // rfind with position 0 is a prefix test. The stored text must begin with the first method's
    // code, then its data, then ";|".
    EXPECT_EQ(stored.text.rfind("XX;" + first + ";|", 0), 0u);
}

} // namespace
