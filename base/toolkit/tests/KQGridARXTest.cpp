// KQGridARX: grids and lists kept in the working drawing as named data tables, replaced, removed,
// read back, surviving a failed save and a drawing file.

#include "testing/Drawing.h"
#include "testing/TempFolder.h"

#include "cad/Dictionary.h"
#include "cad/ObjectPtr.h"
#include "cad/data/DataClasses.h"
#include "cad/data/DataTable.h"
#include "hostapp/session/DocumentManager.h"
#include "toolkit/KQGridARX.h"
#include "toolkit/KQGroup.h"

#include <filesystem>
#include <random>

namespace {

using namespace cad;
using Rows = std::vector<std::vector<std::string>>;

// Sizes the grid from the row count and the width of the first row, so an empty Rows gives a 0 by
// 0 grid. Cells past that width are dropped, because SetData ignores cells outside the counts. For
// example, {{"a","b"},{"c"}} gives 2 rows by 2 columns, with cell (1,1) left empty.
KQGrid gridOf(const Rows& rows) {
    KQGrid grid(static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows.front().size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            grid.SetData(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
    return grid;
}

// Copies each stored row through GetRowData, so a row added shorter than the column count comes
// back at its own length and is not padded.
Rows rowsOf(const KQGrid& grid) {
    Rows rows;
    for (int r = 0; r < grid.GetRowS(); ++r)
        rows.push_back(grid.GetRowData(r));
    return rows;
}

class KQGridARXTest : public testsupport::WorkingDrawing {
protected:
    // Drawing files and the group dictionary need the data classes registered.
    void SetUp() override { ASSERT_EQ(cad::registerDataClasses(), cad::Status::Ok); }
    // Tests use this to prove that a call left no tables dictionary under the named-object
    // dictionary.
    bool hasTablesDictionary() {
        return ObjectPtr<Dictionary>(db.namedObjectsDictionaryId(), OpenMode::ForRead)
            ->has("ASDK_DATATABLES_DICT");
    }
    // Finds the id of the tables dictionary so that a test can hold it open for read and block
    // writes to it.
    ObjectId tablesDictionary() {
        ObjectId id;
        ObjectPtr<Dictionary>(db.namedObjectsDictionaryId(), OpenMode::ForRead)
            ->getAt("ASDK_DATATABLES_DICT", id);
        return id;
    }
    // If the open fails, the table name is reported and the test goes on with the rows that are
    // left, which are none here.
    Rows openRows(const std::string& name) {
        KQGrid grid;
        EXPECT_TRUE(KQGridARX::open(name, grid)) << name;
        return rowsOf(grid);
    }
};

// The first row holds non-ASCII text and the last row holds an empty cell, so both are shown to
// survive a save. The stored columns are named by their position and all carry the same type
// value, whatever the grid held.
TEST_F(KQGridARXTest, SavesAGridAsATableOfTextColumnsAndOpensItAgain) {
    const Rows rows{{"图层", "1"}, {"KQ弱电", "2.500000"}, {"", "x"}};
    KQGridARX::Save("KQ_OLDLAYETTABLE", gridOf(rows));

    ObjectPtr<DataTable> table(KQGridARX::getDataTableId("KQ_OLDLAYETTABLE"), OpenMode::ForRead);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->tableName(), "KQ_OLDLAYETTABLE");
    ASSERT_EQ(table->numColumns(), 2);
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(table->columnName(c), std::to_string(c));
        EXPECT_EQ(static_cast<int>(table->columnType(c)), 3);
    }
    DataCell cell;
    ASSERT_EQ(table->getCellAt(1, 0, cell), Status::Ok);
    EXPECT_EQ(cell, DataCell("KQ弱电"));
    // Releases this read before KQGridARX works on the same table, so the test holds no open table
    // while it does.
    table.close();

    // Starting from 5 by 5 shows that open resets the grid to the table's shape: 2 columns and 3
    // rows, not a merge with the old size.
    KQGrid grid(5, 5);
    ASSERT_TRUE(KQGridARX::open("KQ_OLDLAYETTABLE", grid));
    EXPECT_EQ(grid.GetColS(), 2);
    EXPECT_EQ(rowsOf(grid), rows);
}

// A save with a new shape, 1 by 3 and then 2 by 1, gives a table with a new id and erases the old
// one. A grid with no rows removes the table.
TEST_F(KQGridARXTest, SavingAgainReplacesTheTableAndAnEmptyGridRemovesIt) {
    KQGridARX::Save("KQFLAYERSSS", gridOf({{"a", "b", "c"}}));
    ObjectId old = KQGridARX::getDataTableId("KQFLAYERSSS");
    KQGridARX::Save("KQFLAYERSSS", gridOf({{"d"}, {"e"}}));
    EXPECT_EQ(openRows("KQFLAYERSSS"), (Rows{{"d"}, {"e"}}));
    // The replaced table leaves the drawing rather than staying behind unreachable.
    EXPECT_TRUE(old.isErased());

    ObjectId current = KQGridARX::getDataTableId("KQFLAYERSSS");
    KQGridARX::Save("KQFLAYERSSS", KQGrid());
    EXPECT_TRUE(KQGridARX::getDataTableId("KQFLAYERSSS").isNull());
    EXPECT_TRUE(current.isErased());
    // The grid starts at 2 by 2 so the test can see that a failed open clears it to 0 by 0.
    KQGrid grid(2, 2);
    EXPECT_FALSE(KQGridARX::open("KQFLAYERSSS", grid));
    EXPECT_EQ(grid.GetRowS(), 0);
    EXPECT_EQ(grid.GetColS(), 0);
}

// A list is stored one element per row in a single column. Opening into a list appends after what
// it already holds, so "kept" stays first.
TEST_F(KQGridARXTest, ListsAreOneColumnTablesAndAnEmptyListKeepsTheOldOne) {
    KQGridARX::Save("KQ_NOUSEBLKTABLE", cad::StringArray{"a", "b", "c"});
    cad::StringArray list{"kept"};
    EXPECT_TRUE(KQGridARX::open("KQ_NOUSEBLKTABLE", list));
    EXPECT_EQ(list, (cad::StringArray{"kept", "a", "b", "c"}));
    EXPECT_EQ(openRows("KQ_NOUSEBLKTABLE"), (Rows{{"a"}, {"b"}, {"c"}}));

    // Unlike an empty grid, an empty list is not saved and does not remove the table.
    KQGridARX::Save("KQ_NOUSEBLKTABLE", cad::StringArray{});
    EXPECT_EQ(openRows("KQ_NOUSEBLKTABLE"), (Rows{{"a"}, {"b"}, {"c"}}));

    // When no table has the name, the list overload leaves its argument as it was, while the grid
    // overload clears its grid.
    cad::StringArray untouched{"x"};
    EXPECT_FALSE(KQGridARX::open("MISSING", untouched));
    EXPECT_EQ(untouched, cad::StringArray{"x"});
}

// Opening, deleting and saving an empty grid under a name that was never saved all leave the
// named-object dictionary without a tables entry. The grid is still cleared.
TEST_F(KQGridARXTest, OpeningANameNeverSavedMakesNothing) {
    KQGrid grid(1, 1);
    EXPECT_FALSE(KQGridARX::open("KQFLAYERSSS", grid));
    EXPECT_EQ(grid.GetRowS(), 0);
    EXPECT_FALSE(hasTablesDictionary());
    KQGridARX::AsdkDeleteTable("KQFLAYERSSS");
    EXPECT_FALSE(hasTablesDictionary());
    KQGridARX::Save("KQFLAYERSSS", KQGrid());
    EXPECT_FALSE(hasTablesDictionary());
}

// Builds the tables dictionary and a table by hand, with named columns and an integer column. The
// block closes both, so neither is open when KQGridARX reads them.
TEST_F(KQGridARXTest, ColumnsAreTakenByPositionWhateverTheirNames) {
    {
        ObjectPtr<Dictionary> named(db.namedObjectsDictionaryId(), OpenMode::ForWrite);
        auto* tables = new Dictionary;
        ObjectId tablesId;
        ASSERT_EQ(named->setAt("ASDK_DATATABLES_DICT", tables, tablesId), Status::Ok);
        auto* table = new DataTable;
        table->appendColumn(DataCellType::Text, "name");
        table->appendColumn(DataCellType::Integer, "count");
        table->appendColumn(DataCellType::Text, "note");
        table->appendRow({DataCell("a"), DataCell(4), DataCell("n")}, true);
        ObjectId tableId;
        ASSERT_EQ(tables->setAt("FOREIGN", table, tableId), Status::Ok);
        table->close();
        tables->close();
    }
    // A cell that holds no text reads as the empty text.
    EXPECT_EQ(openRows("FOREIGN"), (Rows{{"a", "", "n"}}));
}

// The grid is 3 columns wide but its first row holds one text. The save pads that row with empty
// cells, so {"a"} comes back as {"a","",""}.
TEST_F(KQGridARXTest, RowsShorterThanTheGridAreStoredWithEmptyCells) {
    KQGrid grid(0, 3);
    std::vector<std::string> shortRow{"a"};
    std::vector<std::string> fullRow{"b", "c", "d"};
    grid.AddRow(shortRow);
    grid.AddRow(fullRow);
    KQGridARX::Save("SHORT", grid);
    EXPECT_EQ(openRows("SHORT"), (Rows{{"a", "", ""}, {"b", "c", "d"}}));
}

// The new 1 by 2 table cannot be entered, and the first table keeps its id, its content and its
// place in the drawing.
TEST_F(KQGridARXTest, ASaveThatFailsLeavesTheOldTable) {
    KQGridARX::Save("KQFLAYERSSS", gridOf({{"old"}}));
    ObjectId old = KQGridARX::getDataTableId("KQFLAYERSSS");
    {
        // Someone still reads the tables dictionary, so the new table cannot be entered.
        ObjectPtr<Dictionary> reader(tablesDictionary(), OpenMode::ForRead);
        // The reader stays open only for this save and is released before the checks that follow.
        KQGridARX::Save("KQFLAYERSSS", gridOf({{"new", "row"}}));
    }
    EXPECT_EQ(KQGridARX::getDataTableId("KQFLAYERSSS"), old);
    EXPECT_FALSE(old.isErased());
    EXPECT_EQ(openRows("KQFLAYERSSS"), Rows{{"old"}});
}

// The first save must add the tables dictionary, and it cannot while another reader holds the
// named-object dictionary. The test then checks every object in the drawing to show that no table
// was created.
TEST_F(KQGridARXTest, AFirstSaveThatCannotMakeTheTablesDictionaryStoresNothing) {
    {
        // Another reader of the named-object dictionary keeps it from being opened for write.
        ObjectPtr<Dictionary> reader(db.namedObjectsDictionaryId(), OpenMode::ForRead);
        KQGridARX::Save("KQFLAYERSSS", gridOf({{"a"}}));
    }
    // The reader is closed by now, so these checks see the drawing as the failed save left it.
    EXPECT_FALSE(hasTablesDictionary());
    KQGrid grid;
    EXPECT_FALSE(KQGridARX::open("KQFLAYERSSS", grid));
    // No table was left behind outside the dictionaries either.
    for (ObjectId id : db.objectIds())
        EXPECT_FALSE(ObjectPtr<DataTable>(id, OpenMode::ForRead)) << id.handle().text();
}

// Writes two tables and two groups to a drawing file and reads them into a second database. That
// database is made the working one, so the KQGridARX calls read from the file.
TEST_F(KQGridARXTest, TablesAndGroupsComeBackFromADrawingFile) {
    const Rows layers{{"0", "7", "1", "Continuous"}, {"弱电", "3", "0", "DASHED"}};
    KQGridARX::Save("KQFLAYERSSS", gridOf(layers));
    KQGridARX::Save("KQ_NOUSEBLKTABLE", cad::StringArray{"TK", "图框"});
    ObjectIdArray lines{addLine(), addLine(), addLine()};
    // CreateGroup may change the array it is given, so it gets a copy and lines keeps the original
    // order for the later comparison.
    ObjectIdArray grouped = lines;
    ObjectId group = KQGroup::CreateGroup(grouped, "");
    ObjectIdArray pair{lines[2], lines[0]};
    ObjectId named = KQGroup::CreateGroup(pair, "房间号");
    const testsupport::TempFolder folder;
    const std::string path = folder / "drawing.dwg";
    ASSERT_EQ(db.saveAs(path), Status::Ok);

    Database back(false);
    ASSERT_EQ(back.readDwgFile(path), Status::Ok);
    // The KQGridARX and KQGroup calls act on the working database, which from here is the one read
    // from the file.
    DocumentManager::instance().setWorkingDatabase(&back);
    EXPECT_EQ(openRows("KQFLAYERSSS"), layers);
    cad::StringArray list;
    EXPECT_TRUE(KQGridARX::open("KQ_NOUSEBLKTABLE", list));
    EXPECT_EQ(list, (cad::StringArray{"TK", "图框"}));

    // Ids belong to one database, so members from each database are compared by their handles.
    auto handlesOf = [](const ObjectIdArray& ids) {
        std::vector<Handle> handles;
        for (ObjectId id : ids)
            handles.push_back(id.handle());
        return handles;
    };
    ObjectId groupBack = back.handleToId(group.handle());
    ObjectId namedBack = back.handleToId(named.handle());
    // The anonymous group keeps its generated name and the named group keeps its non-ASCII name
    // after the file is read back.
    EXPECT_EQ(KQGroup::GetGroupName(groupBack), "*A1");
    EXPECT_EQ(KQGroup::GetGroupName(namedBack), "房间号");
    EXPECT_EQ(handlesOf(KQGroup::GetGroupAllEnt(groupBack)), handlesOf(lines));
    // The pair was given as {lines[2], lines[0]}, and members come back in the order they were
    // given, not in drawing order.
    EXPECT_EQ(handlesOf(KQGroup::GetGroupAllEnt(namedBack)), handlesOf(pair));
    // lines[2] belongs to both groups, and the one reported is the anonymous group, which was made
    // first.
    EXPECT_EQ(KQGroup::GetGroupId(back.handleToId(lines[2].handle())), groupBack);
}

} // namespace
