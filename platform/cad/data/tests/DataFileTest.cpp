// Data tables and groups in drawing files: every value comes back equal, members that were erased
// are not written, a table of a later layout is kept as it is and a damaged one refuses the file.

#include "DataTestDrawing.h"
#include "testing/TempFolder.h"

#include "cad/Dictionary.h"
#include "cad/DrawingFile.h"
#include "cad/Filer.h"
#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
#include "cad/data/DataTable.h"
#include "cad/data/Group.h"
#include "cad/data/GroupDictionary.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace cad;

// What a table holds, compared as a whole.
struct TableContent {
    // Column pairs are type and name, in column order.
    std::string name;
    std::vector<std::pair<DataCellType, std::string>> columns;
    std::vector<std::vector<DataCell>> rows;
    bool operator==(const TableContent&) const = default;
};

// What a group holds, its members by handle so that drawings can be compared.
struct GroupContent {
    std::string name;
    std::string description;
    bool selectable;
    bool anonymous;
    // Handles stay the same across a save and read, so two databases can be compared by them.
    std::vector<Handle> members;
    bool operator==(const GroupContent&) const = default;
};

// Covers non-ASCII text, an empty string, a negative integer and a real near the limit of double.
const TableContent kLayers{
    "KQFLAYERSSS",
    {{DataCellType::Text, "0"}, {DataCellType::Integer, "1"}, {DataCellType::Real, "2"}},
    {{DataCell("弱电"), DataCell(7), DataCell(0.25)}, {DataCell(""), DataCell(-3), DataCell(1e300)}}};
// An Unknown column holding an empty cell and a text cell; the rows are appended without
// validation, and each cell is filed with its own type, so "free" comes back as text.
const TableContent kMixed{"MIXED", {{DataCellType::Unknown, "u"}}, {{DataCell()}, {DataCell("free")}}};

ObjectId tableAt(const Database& db, const std::string& entry) {
    ObjectId id;
    // The entry is looked up in the named-object dictionary, where addTable puts it.
    ObjectPtr<Dictionary>(db.namedObjectsDictionaryId(), OpenMode::ForRead)->getAt(entry, id);
    return id;
}

TableContent contentOf(ObjectId id) {
    ObjectPtr<DataTable> table(id, OpenMode::ForRead);
    // A table that does not open fails the test here, and the empty content then fails the
    // comparison.
    EXPECT_TRUE(table);
    if (!table)
        return {};
    TableContent content{table->tableName(), {}, {}};
    for (int c = 0; c < table->numColumns(); ++c)
        content.columns.emplace_back(table->columnType(c), table->columnName(c));
    for (int r = 0; r < table->numRows(); ++r) {
        content.rows.emplace_back();
        for (int c = 0; c < table->numColumns(); ++c) {
            DataCell cell;
            table->getCellAt(r, c, cell);
            content.rows.back().push_back(cell);
        }
    }
    return content;
}

std::vector<GroupContent> groupsIn(const Database& db) {
    std::vector<GroupContent> found;
    ObjectPtr<Dictionary> groups(groupDictionaryId(db), OpenMode::ForRead);
    // Groups are compared in the order entries() gives them.
    for (const auto& [name, id] : groups->entries()) {
        ObjectPtr<Group> group(id, OpenMode::ForRead);
        GroupContent content{
            group->name(), group->description(), group->isSelectable(), group->isAnonymous(), {}};
        for (ObjectId member : group->allEntityIds())
            content.members.push_back(member.handle());
        found.push_back(content);
    }
    return found;
}

ObjectId addTable(Database& db, const TableContent& content) {
    // The table name also serves as its dictionary entry.
    return testsupport::addTable(db, content.name, content.name, content.columns, content.rows);
}

// The layout number and a table's name as the filer writes them.
std::string filedFormatAndName(std::int16_t format, const std::string& tableName) {
    // With no ids to file, the filer writes only the two values given to it.
    SlotIds ids; // no ids are filed
    MemoryFiler filer(FilerType::File, ids);
    filer.writeInt16(format);
    filer.writeString(tableName);
    return {filer.bytes().begin(), filer.bytes().end()};
}

// Rewrites the layout number filed in front of the name of the table of that name.
void setTableFormat(const std::string& path, const std::string& tableName, std::int16_t format) {
    std::string bytes = testsupport::readBytes(path);
    // Layout 1 is what DataTable writes, so this pattern is its record's start.
    const std::string pattern = filedFormatAndName(1, tableName);
    const std::string replacement = filedFormatAndName(format, tableName);
    // The record keeps its length.
    ASSERT_EQ(replacement.size(), pattern.size());
    std::size_t at = bytes.find(pattern);
    ASSERT_NE(at, std::string::npos);
    // The pattern must occur exactly once, so the edit cannot hit another record.
    ASSERT_EQ(bytes.find(pattern, at + 1), std::string::npos);
    bytes.replace(at, pattern.size(), replacement);
    // The edited bytes must be resealed before they are written back.
    ASSERT_TRUE(DrawingFileWriter::reseal(bytes));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class DataFileTest : public ::testing::Test {
protected:
    // Registers the data classes before each test opens or reads a drawing.
    void SetUp() override { testsupport::registerClasses(); }
    Database db;
    testsupport::TempFolder folder;
    std::string path = folder / "drawing.dwg";
};

TEST_F(DataFileTest, TablesAndGroupsComeBackEqual) {
    addTable(db, kLayers);
    addTable(db, kMixed);
    std::vector<ObjectId> lines{testsupport::addLine(db, 0), testsupport::addLine(db, 1),
                                testsupport::addLine(db, 2)};
    ObjectId named = testsupport::addGroup(db, "房间", {lines[2], lines[0]});
    {
        ObjectPtr<Group> group(named, OpenMode::ForWrite);
        group->setDescription("编号线");
        group->setSelectable(false);
    }
    // The name "*A" makes this group anonymous under the first free name, "*A1".
    testsupport::addGroup(db, kAnonymousGroupName, lines);
    // Erasing lines[1] after both groups hold it tests that erased members are not saved.
    testsupport::eraseObject(lines[1]);
    ASSERT_EQ(db.saveAs(path), Status::Ok);

    Database back(false);
    ASSERT_EQ(back.readDwgFile(path), Status::Ok);
    EXPECT_EQ(contentOf(tableAt(back, "KQFLAYERSSS")), kLayers);
    EXPECT_EQ(contentOf(tableAt(back, "MIXED")), kMixed);
    EXPECT_EQ(groupsIn(back), groupsIn(db));
    EXPECT_EQ(groupsIn(back), (std::vector<GroupContent>{
                                  {"*A1", "", true, true, {lines[0].handle(), lines[2].handle()}},
                                  {"房间", "编号线", false, false, {lines[2].handle(), lines[0].handle()}},
                              }));
    // The erased member was not written, so the group read back does not hold it even hidden.
    ObjectId anonymous;
    ObjectPtr<Dictionary>(groupDictionaryId(back), OpenMode::ForRead)->getAt("*A1", anonymous);
    EXPECT_FALSE(ObjectPtr<Group>(anonymous, OpenMode::ForRead)->has(back.handleToId(lines[1].handle())));
    // lines[0] is in both groups, so groupsOf finds both through its reactors.
    EXPECT_EQ(groupsOf(back.handleToId(lines[0].handle())).size(), 2u);
}

TEST_F(DataFileTest, ATableOfALaterLayoutIsKeptAndWrittenBackUnchanged) {
    addTable(db, kLayers);
    ASSERT_EQ(db.saveAs(path), Status::Ok);
    // Layout 2 is later than the one DataTable reads, so the record should be kept as a
    // placeholder.
    setTableFormat(path, kLayers.name, 2);

    Database back(false);
    ASSERT_EQ(back.readDwgFile(path), Status::Ok);
    ObjectPtr<PlaceholderObject> kept(tableAt(back, kLayers.name), OpenMode::ForRead);
    ASSERT_TRUE(kept);
    // The placeholder still reports the table's class and DXF names.
    EXPECT_EQ(kept->className(), "DataTable");
    EXPECT_EQ(kept->dxfName(), "DATATABLE");
    // Closed before saving, since saveAs writes every object.
    kept.close();
    std::string again = path + ".again.dwg";
    ASSERT_EQ(back.saveAs(again), Status::Ok);
    // The kept record must be written back byte for byte.
    EXPECT_TRUE(testsupport::readBytes(again) == testsupport::readBytes(path))
        << "the file written back differs";
}

TEST_F(DataFileTest, ADamagedTableRefusesTheFile) {
    addTable(db, kLayers);
    ASSERT_EQ(db.saveAs(path), Status::Ok);
    // The test expects layout 0 to make the whole read fail and leave the database with no
    // objects.
    setTableFormat(path, kLayers.name, 0);
    Database back(false);
    EXPECT_NE(back.readDwgFile(path), Status::Ok);
    EXPECT_TRUE(back.objectIds().empty());
}

} // namespace
