/*
 * Builds a drawing that holds, beside model-space entities, the objects a DXF file carries outside
 * them. It adds nested dictionaries under the named-object dictionary with an xrecord of many
 * value kinds, a data table, an extension dictionary with an xrecord on a line, a group of a
 * circle and that line, a paper-space line and a long multi-line text. The two local helpers open
 * the parent dictionary for write, file the new object under a name and close it again.
 */
#include "DxfObjectsDrawing.h"

#include "cad/BlockTable.h"
#include "cad/Dictionary.h"
#include "cad/ObjectPtr.h"
#include "cad/Xrecord.h"
#include "cad/data/DataTable.h"
#include "cad/data/Group.h"
#include "cad/data/GroupDictionary.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "testing/Drawing.h"

#include <gtest/gtest.h>

#include <array>

namespace testsupport {

using namespace cad;

// Gives 600 characters that alternate a one-byte letter with a three-byte UTF-8 character, 1200
// bytes in all, starting "L" at i = 0.
std::string longMTextContents() {
    std::string text;
    for (int i = 0; i < 600; ++i)
        text += i % 2 == 0 ? "L" : "线";
    return text;
}

namespace {

// A new dictionary under that name in the dictionary, closed again.
ObjectId addDictionary(ObjectId parent, const std::string& name) {
    ObjectPtr<Dictionary> owner(parent, OpenMode::ForWrite);
    ObjectId id;
    auto* dictionary = new Dictionary;
    EXPECT_EQ(owner->setAt(name, dictionary, id), Status::Ok);
    dictionary->close();
    return id;
}

// The chain is only read to fill the new xrecord; the caller keeps its own chain.
ObjectId addXrecord(ObjectId parent, const std::string& name, const ResBuf* chain) {
    ObjectPtr<Dictionary> owner(parent, OpenMode::ForWrite);
    ObjectId id;
    auto* xrecord = new Xrecord;
    EXPECT_EQ(xrecord->setFromRbChain(chain), Status::Ok);
    EXPECT_EQ(owner->setAt(name, xrecord, id), Status::Ok);
    xrecord->close();
    return id;
}

} // namespace

void addObjectsAndSpaces(Database& db) {
    const ObjectId line = addEntity(db, new Line({0, 0, 0}, {30, 10, 0}));
    const ObjectId circle = addEntity(db, new Circle({5, 5, 0}, 2));

    // A dictionary under a dictionary, holding an xrecord with items of every value kind.
    const ObjectId settings = addDictionary(db.namedObjectsDictionaryId(), kSettingsEntry);
    // Gives the path named objects / kSettingsEntry / kNestedEntry / kMixedEntry for the xrecord.
    const ObjectId nested = addDictionary(settings, kNestedEntry);
    // The items include a negative short, a 32-bit value (70000) beyond the short range, a
    // reference to the line, three binary bytes whose length is given explicitly, and text with a
    // caret and a line break.
    ResBufPtr mixed(buildRbChain({{1, "弱电 cable"},
                                  {40, 2.75},
                                  {70, short(-12)},
                                  {90, std::int32_t(70000)},
                                  {10, std::array<double, 3>{1.5, -2, 3}},
                                  {340, line},
                                  {310, std::string("\x01\xFF\x10", 3)},
                                  {1, "^ caret\nsecond line"},
                                  {280, short(3)}}));
    // Stops before anything is filed if the chain could not be built.
    ASSERT_TRUE(mixed);
    addXrecord(nested, kMixedEntry, mixed.get());

    // A data table whose cells are not all of their columns' types.
    {
        ObjectPtr<Dictionary> named(db.namedObjectsDictionaryId(), OpenMode::ForWrite);
        auto* table = new DataTable;
        ObjectId id;
        ASSERT_EQ(named->setAt(kTableEntry, table, id), Status::Ok);
        table->setTableName("KQFLAYERSSS");
        table->appendColumn(DataCellType::Text, "名称");
        table->appendColumn(DataCellType::Integer, "1");
        table->appendColumn(DataCellType::Unknown, "free");
        // The first row leaves its third cell empty, and its text holds a line break.
        table->appendRow({DataCell("弱电\n二"), DataCell(7), DataCell()}, false);
        // An empty text, and a real at the edge of magnitude in the column of unknown type.
        table->appendRow({DataCell(""), DataCell(-3), DataCell(1e300)}, false);
        table->close();
    }

    // The line's extension dictionary with an xrecord.
    {
        ObjectPtr<Line> open(line, OpenMode::ForWrite);
        ASSERT_EQ(open->createExtensionDictionary(), Status::Ok);
    }
    ResBufPtr note(buildRbChain({{1, "tray run"}, {40, 0.375}}));
    addXrecord(ObjectPtr<Line>(line, OpenMode::ForRead)->extensionDictionary(), "KQ_NOTE", note.get());

    // A group of the two entities.
    {
        ObjectPtr<Dictionary> groups(groupDictionaryId(db), OpenMode::ForWrite);
        ASSERT_TRUE(groups);
        auto* group = new Group;
        ObjectId id;
        ASSERT_EQ(addGroup(*groups, kGroupName, group, id), Status::Ok);
        group->setDescription("编号线 numbers");
        group->setSelectable(false);
        // The circle is appended before the line, so the group lists its members in the reverse of
        // drawing order.
        ASSERT_EQ(group->append(circle), Status::Ok);
        ASSERT_EQ(group->append(line), Status::Ok);
        group->close();
    }

    // An entity of the paper space and a long multi-line text.
    addEntity(db, new Line({1, 1, 0}, {200, 100, 0}), db.paperSpaceId());
    // The contents are long enough that a DXF writer must split them across several items.
    auto* text = new MText;
    text->setLocation({10, 20, 0});
    text->setContents(longMTextContents());
    text->setWidth(80);
    addEntity(db, text);
}

} // namespace testsupport
