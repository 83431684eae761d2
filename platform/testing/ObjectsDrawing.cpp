#include "testing/ObjectsDrawing.h"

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

#include <array>

namespace testsupport {

using namespace cad;

std::string longMTextContents() {
    std::string text;
    for (int i = 0; i < 600; ++i)
        text += i % 2 == 0 ? "L" : "线";
    return text;
}

namespace {

// Puts the new object under that name in the dictionary and closes it; null when it cannot.
ObjectId addTo(ObjectId parent, const std::string& name, DbObject* object) {
    ObjectPtr<Dictionary> owner(parent, OpenMode::ForWrite);
    ObjectId id;
    if (!owner || owner->setAt(name, object, id) != Status::Ok) {
        delete object;
        return {};
    }
    object->close();
    return id;
}

ObjectId addXrecord(ObjectId parent, const std::string& name, const ResBuf* chain) {
    auto* xrecord = new Xrecord;
    if (xrecord->setFromRbChain(chain) != Status::Ok) {
        delete xrecord;
        return {};
    }
    return addTo(parent, name, xrecord);
}

} // namespace

bool addObjectsAndSpaces(Database& db) {
    const ObjectId line = addEntity(db, new Line({0, 0, 0}, {30, 10, 0}));
    const ObjectId circle = addEntity(db, new Circle({5, 5, 0}, 2));

    // A dictionary under a dictionary, holding an xrecord with items of every value kind.
    const ObjectId settings = addTo(db.namedObjectsDictionaryId(), kSettingsEntry, new Dictionary);
    const ObjectId nested = addTo(settings, kNestedEntry, new Dictionary);
    ResBufPtr mixed(buildRbChain({{1, "弱电 cable"},
                                  {40, 2.75},
                                  {70, short(-12)},
                                  {90, std::int32_t(70000)},
                                  {10, std::array<double, 3>{1.5, -2, 3}},
                                  {340, line},
                                  {310, std::string("\x01\xFF\x10", 3)},
                                  {1, "^ caret\nsecond line"},
                                  {280, short(3)}}));
    if (addXrecord(nested, kMixedEntry, mixed.get()).isNull())
        return false;
    // The nested dictionary has an extension dictionary of its own.
    ObjectId nestedExtension;
    if (ObjectPtr<Dictionary> open(nested, OpenMode::ForWrite);
        open && open->createExtensionDictionary() == Status::Ok)
        nestedExtension = open->extensionDictionary();
    ResBufPtr level(buildRbChain({{70, short(2)}}));
    if (addXrecord(nestedExtension, "KQ_LEVEL", level.get()).isNull())
        return false;

    // A data table whose cells are not all of their columns' types.
    auto* table = new DataTable;
    table->setTableName("KQFLAYERSSS");
    table->appendColumn(DataCellType::Text, "名称");
    table->appendColumn(DataCellType::Integer, "1");
    table->appendColumn(DataCellType::Unknown, "free");
    table->appendRow({DataCell("弱电\n二"), DataCell(7), DataCell()}, false);
    table->appendRow({DataCell(""), DataCell(-3), DataCell(1e300)}, false);
    if (addTo(db.namedObjectsDictionaryId(), kTableEntry, table).isNull())
        return false;

    // Extension dictionaries with an xrecord: the line's, a layer's and the model space's.
    ResBufPtr note(buildRbChain({{1, "tray run"}, {40, 0.375}}));
    for (const ObjectId owner : {line, addLayer(db, {"KQ_LAYER"}), db.modelSpaceId()}) {
        ObjectId extension;
        if (ObjectPtr<DbObject> open(owner, OpenMode::ForWrite);
            open && open->createExtensionDictionary() == Status::Ok)
            extension = open->extensionDictionary();
        if (addXrecord(extension, "KQ_NOTE", note.get()).isNull())
            return false;
    }

    // A group of the two entities.
    ObjectPtr<Dictionary> groups(groupDictionaryId(db), OpenMode::ForWrite);
    auto* group = new Group;
    ObjectId id;
    if (!groups || addGroup(*groups, kGroupName, group, id) != Status::Ok) {
        delete group;
        return false;
    }
    group->setDescription("编号线 numbers");
    group->setSelectable(false);
    const bool appended = group->append(circle) == Status::Ok && group->append(line) == Status::Ok;
    group->close();
    groups.close();

    // An entity of the paper space and a long multi-line text.
    addEntity(db, new Line({1, 1, 0}, {200, 100, 0}), db.paperSpaceId());
    auto* text = new MText;
    text->setLocation({10, 20, 0});
    text->setContents(longMTextContents());
    text->setWidth(80);
    addEntity(db, text);
    return appended;
}

} // namespace testsupport
