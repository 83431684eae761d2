// Every object class outside the entities, and the drawing's header, through binary filing: a plain
// copy and a saved and reopened drawing give back every declared field; optional fields a record
// or a list lacks take their declared defaults.

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/Dictionary.h"
#include "cad/DimStyleTable.h"
#include "cad/FieldListReading.h"
#include "cad/LayerTable.h"
#include "cad/LinetypeTable.h"
#include "cad/ObjectPtr.h"
#include "cad/TextStyleTable.h"
#include "cad/Xrecord.h"
#include "cad/data/DataClasses.h"
#include "cad/data/DataTable.h"
#include "cad/data/Group.h"
#include "cad/data/GroupDictionary.h"
#include "cad/entities/Line.h"
#include "testing/FieldDump.h"
#include "testing/FreshProcess.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace cad;

using testsupport::DumpedField;
using testsupport::FieldDump;

// With dropOwned set, the dump is what the plain-copy test compares, because a copy does not
// receive what the original owns.
std::vector<DumpedField> dump(DbObject& object, bool dropOwned = false) {
    FieldDump visitor(dropOwned);
    object.fields(visitor);
    return visitor.fields;
}

std::vector<DumpedField> dumpHeader(Database& db) {
    FieldDump visitor;
    db.headerFields(visitor);
    return visitor.fields;
}

// The new object of the same class holds only default values. The tests use it as the baseline and
// as the target a copy or read is filled into.
std::unique_ptr<DbObject> newOfSameClass(const DbObject& object) {
    return std::unique_ptr<DbObject>(object.newCloneTarget());
}

// A drawing holding one object of every class with every field away from its default.
struct Drawing {
    // The ids of every object the constructor makes, kept so the case tables can pick them.
    // tintedLayer and externalBlock serve only the optional-field cases, and line serves as the
    // group's member.
    Database db;
    ObjectId linetype, layer, tintedLayer, style, block, externalBlock, regApp, view, ucs, viewport, dimStyle;
    ObjectId dictionary, xrecord, group, table, line;

    // The table is opened for write only for this call and closed when records goes out of scope.
    // The record passes to the table on add and is closed here, so callers need not close it.
    template <class Record> ObjectId addRecord(ObjectId tableId, Record* record, const char* name) {
        ObjectPtr<SymbolTable> records(tableId, OpenMode::ForWrite);
        record->setName(name);
        ObjectId id;
        EXPECT_EQ(records->add(record, id), Status::Ok);
        record->close();
        return id;
    }
    ObjectId addObject(ObjectId dictionaryId, const char* key, DbObject* object) {
        ObjectPtr<Dictionary> owner(dictionaryId, OpenMode::ForWrite);
        ObjectId id;
        EXPECT_EQ(owner->setAt(key, object, id), Status::Ok);
        object->close();
        return id;
    }

    Drawing() {
        // The data classes are registered before any Group or DataTable below is made.
        EXPECT_EQ(registerDataClasses(), Status::Ok);
        auto* dashed = new LinetypeTableRecord;
        dashed->setComments("Dashed __ __");
        dashed->setDashes({0.5, -0.25, 0});
        linetype = addRecord(db.linetypeTableId(), dashed, "DASHED");

        auto* cables = new LayerTableRecord;
        cables->setColorIndex(3);
        cables->setLinetypeObjectId(linetype);
        cables->setLineWeight(50);
        cables->setIsOff(true);
        cables->setIsFrozen(true);
        cables->setIsLocked(true);
        cables->setIsPlottable(false);
        layer = addRecord(db.layerTableId(), cables, "CABLES");
        // A second layer carries the true colour, the optional field checked on its own below.
        auto* tinted = new LayerTableRecord;
        tinted->setTrueColor(0x102030);
        tintedLayer = addRecord(db.layerTableId(), tinted, "TINTED");

        auto* simplex = new TextStyleTableRecord;
        simplex->setFileName("simplex");
        simplex->setBigFontFileName("gbcbig");
        simplex->setTextSize(3.5);
        simplex->setXScale(0.7);
        simplex->setObliquingAngle(0.2);
        simplex->setFont("SimSun", true, true, 134, 2);
        simplex->setIsShapeFile(true);
        simplex->setIsVertical(true);
        simplex->setPriorSize(5);
        style = addRecord(db.textStyleTableId(), simplex, "NOTES");

        auto* symbol = new BlockTableRecord;
        symbol->setOrigin({1, 2, 3});
        symbol->setComments("socket");
        symbol->setPreviewIcon({1, 2, 250});
        // SOCKET gets the external flags with an empty path. PLAN below gets a real path, the
        // value the optional "external drawing's path" case looks for.
        symbol->setExternalReference(BlockTableRecord::kExternalFlags, "");
        block = addRecord(db.blockTableId(), symbol, "SOCKET");
        auto* plan = new BlockTableRecord;
        plan->setExternalReference(BlockTableRecord::kExternalReference, "plans/plan.dwg");
        externalBlock = addRecord(db.blockTableId(), plan, "PLAN");
        {
            // The block is opened for write only for this block scope. The line appended to it
            // becomes the group's member further down.
            ObjectPtr<BlockTableRecord> open(block, OpenMode::ForWrite);
            auto* edge = new Line({0, 0, 0}, {1, 0, 0});
            EXPECT_EQ(open->appendEntity(edge, line), Status::Ok);
            edge->close();
        }

        regApp = addRecord(db.regAppTableId(), new RegAppTableRecord, "TRAYS");
        view = addRecord(db.viewTableId(), new ViewTableRecord, "FRONT");
        ucs = addRecord(db.ucsTableId(), new UcsTableRecord, "TILTED");
        viewport = addRecord(db.viewportTableId(), new ViewportTableRecord, "SPLIT");
        auto* metric = new DimStyleTableRecord;
        // Codes 41, 77 and 3 give a real, a short and a text variable. The 340 item holds an
        // object id, so it is appended by hand after the chain is built, and it points at the
        // NOTES style.
        ResBufPtr variables(buildRbChain({{41, 2.5}, {77, short(1)}, {3, std::string("mm")}}));
        ResBuf* textStyle = lastRb(variables.get())->rbnext = newRb(340);
        textStyle->resval.rlname = style;
        EXPECT_EQ(metric->setVariables(variables.get()), Status::Ok);
        dimStyle = addRecord(db.dimStyleTableId(), metric, "METRIC");

        dictionary = addObject(db.namedObjectsDictionaryId(), "TRAYS_DATA", new Dictionary);
        auto* note = new Xrecord;
        ResBufPtr data(buildRbChain({{1, std::string("tray 机房")}, {40, 2.5}, {70, short(3)}}));
        note->setFromRbChain(data.get());
        xrecord = addObject(dictionary, "NOTE", note);

        {
            ObjectPtr<Dictionary> groups(groupDictionaryId(db), OpenMode::ForWrite);
            auto* members = new Group;
            members->setDescription("feeders");
            members->setSelectable(false);
            // The group is added under the anonymous name while still open, then gets the line as
            // a member before it is closed.
            EXPECT_EQ(addGroup(*groups, kAnonymousGroupName, members, group), Status::Ok);
            members->append(line);
            members->close();
        }

        auto* sizes = new DataTable;
        sizes->setTableName("SIZES");
        sizes->appendColumn(DataCellType::Text, "name");
        sizes->appendColumn(DataCellType::Integer, "count");
        sizes->appendColumn(DataCellType::Real, "width");
        // The rows cover text with non-ASCII characters, a negative integer and a small real. Each
        // is a value the default cells would not hold.
        sizes->appendRow({DataCell("tray 机房"), DataCell(3), DataCell(0.25)}, true);
        sizes->appendRow({DataCell("ladder"), DataCell(-7), DataCell(1e-3)}, true);
        table = addObject(dictionary, "SIZES", sizes);

        // The current layer, text style and line type, and the insertion base, are header values
        // the save-and-reopen test compares.
        EXPECT_EQ(db.setClayer(layer), Status::Ok);
        EXPECT_EQ(db.setTextstyle(style), Status::Ok);
        EXPECT_EQ(db.setCeltype(linetype), Status::Ok);
        db.setInsbase({4, 5, 6});
    }
};

struct ObjectCase {
    const char* name;
    std::function<ObjectId(Drawing&)> pick;
};

// These are the table records, the nine tables themselves, the dictionary, the xrecord, the group
// and the data table. The line is not among them.
const std::vector<ObjectCase> kObjects = {
    {"line type", [](Drawing& d) { return d.linetype; }},
    {"layer", [](Drawing& d) { return d.layer; }},
    {"text style", [](Drawing& d) { return d.style; }},
    {"block", [](Drawing& d) { return d.block; }},
    {"registered application", [](Drawing& d) { return d.regApp; }},
    {"view", [](Drawing& d) { return d.view; }},
    {"UCS", [](Drawing& d) { return d.ucs; }},
    {"viewport", [](Drawing& d) { return d.viewport; }},
    {"dimension style", [](Drawing& d) { return d.dimStyle; }},
    {"layer table", [](Drawing& d) { return d.db.layerTableId(); }},
    {"block table", [](Drawing& d) { return d.db.blockTableId(); }},
    {"line-type table", [](Drawing& d) { return d.db.linetypeTableId(); }},
    {"text-style table", [](Drawing& d) { return d.db.textStyleTableId(); }},
    {"registered-application table", [](Drawing& d) { return d.db.regAppTableId(); }},
    {"view table", [](Drawing& d) { return d.db.viewTableId(); }},
    {"UCS table", [](Drawing& d) { return d.db.ucsTableId(); }},
    {"viewport table", [](Drawing& d) { return d.db.viewportTableId(); }},
    {"dimension-style table", [](Drawing& d) { return d.db.dimStyleTableId(); }},
    {"dictionary", [](Drawing& d) { return d.dictionary; }},
    {"xrecord", [](Drawing& d) { return d.xrecord; }},
    {"group", [](Drawing& d) { return d.group; }},
    {"data table", [](Drawing& d) { return d.table; }},
};

// Only fields whose dump marks ownValue are kept. Fields inherited or derived are left out of the
// default comparison.
std::vector<std::string> ownValues(DbObject& object) {
    std::vector<std::string> own;
    for (const DumpedField& field : dump(object))
        if (field.ownValue)
            own.push_back(field.text);
    return own;
}

// Makes the round trips below meaningful: a field left at its default would come back equal even
// if it were never filed.
TEST(ObjectFiling, TheDrawingSetsEveryOwnFieldAwayFromItsDefault) {
    Drawing d;
    for (const ObjectCase& kind : kObjects) {
        SCOPED_TRACE(kind.name);
        ObjectPtr<DbObject> object(kind.pick(d), OpenMode::ForRead);
        ASSERT_TRUE(object);
        const auto set = ownValues(*object);
        const auto defaults = ownValues(*newOfSameClass(*object));
        // The set and default values are compared by position, so both objects must yield the same
        // fields in the same order.
        ASSERT_EQ(set.size(), defaults.size());
        for (std::size_t i = 0; i < set.size(); ++i)
            EXPECT_NE(set[i], defaults[i]);
    }
}

TEST(ObjectFiling, APlainCopyGivesBackEveryFieldButWhatTheOriginalOwns) {
    Drawing d;
    for (const ObjectCase& kind : kObjects) {
        SCOPED_TRACE(kind.name);
        ObjectPtr<DbObject> original(kind.pick(d), OpenMode::ForRead);
        // The writer and the reader share one SlotIds, so ids written into the bytes come back as
        // the same ids on reading.
        SlotIds ids;
        MemoryFiler out(FilerType::Copy, ids);
        ASSERT_EQ(original->dwgOutFields(out), Status::Ok);
        const auto copy = newOfSameClass(*original);
        MemoryFiler in(FilerType::Copy, ids, out.bytes());
        ASSERT_EQ(copy->dwgInFields(in), Status::Ok);
        // Checks that the reading took exactly the bytes the writing produced, with none left
        // over.
        EXPECT_TRUE(in.atEnd());
        EXPECT_EQ(dump(*copy, true), dump(*original, true));
        FieldDump copied;
        copy->fields(copied);
        // A plain copy ends up owning nothing, which is why the comparison above uses the dumps
        // that drop owned fields.
        EXPECT_EQ(copied.owned, 0u);
    }
}

TEST(ObjectFiling, ASavedAndReopenedDrawingGivesBackEveryFieldAndTheHeader) {
    Drawing d;
    const testsupport::TempFolder folder;
    const std::string path = folder / "drawing.dwg";
    ASSERT_EQ(d.db.saveAs(path), Status::Ok);
    // Ids of the reopened drawing differ from the original's, so each object is found again
    // through its handle below.
    Database read(false);
    ASSERT_EQ(read.readDwgFile(path), Status::Ok);
    EXPECT_EQ(dumpHeader(read), dumpHeader(d.db));
    EXPECT_EQ(read.clayer().handle(), d.layer.handle());
    EXPECT_EQ(read.insbase(), (geom::Point3d{4, 5, 6}));
    for (const ObjectCase& kind : kObjects) {
        SCOPED_TRACE(kind.name);
        const ObjectId id = kind.pick(d);
        ObjectPtr<DbObject> original(id, OpenMode::ForRead);
        ObjectPtr<DbObject> loaded(read.handleToId(id.handle()), OpenMode::ForRead);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->isA(), original->isA());
        // The full dumps are compared here, owned fields included, unlike the plain copy.
        EXPECT_EQ(dump(*loaded), dump(*original));
    }
}

// The fields a class declares optional, each set away from its default in the drawing.
struct OptionalCase {
    const char* name;
    std::function<ObjectId(Drawing&)> pick;
    // The group code of the field's item in the object's entity list, used to remove that item
    // below.
    short code;
    // Files an item of the field's type: a record ends that much earlier without the field.
    std::function<void(DwgFiler&)> fileItem;
    // The field's value in the drawing, then its default.
    std::function<bool(DbObject&)> isSet;
    std::function<bool(DbObject&)> isDefault;
};

// For example, the NOTES style's size last used is set to 5, its default is 2.5, and it is filed
// as one double.
const std::vector<OptionalCase> kOptionals = {
    {"size last used", [](Drawing& d) { return d.style; }, 42, [](DwgFiler& f) { f.writeDouble(0); },
     [](DbObject& o) { return static_cast<TextStyleTableRecord&>(o).priorSize() == 5; },
     [](DbObject& o) { return static_cast<TextStyleTableRecord&>(o).priorSize() == 2.5; }},
    {"plottable", [](Drawing& d) { return d.layer; }, 290, [](DwgFiler& f) { f.writeBool(false); },
     [](DbObject& o) { return !static_cast<LayerTableRecord&>(o).isPlottable(); },
     [](DbObject& o) { return static_cast<LayerTableRecord&>(o).isPlottable(); }},
    {"true colour", [](Drawing& d) { return d.tintedLayer; }, 420,
     [](DwgFiler& f) { f.writeInt32(0x102030); },
     [](DbObject& o) { return static_cast<LayerTableRecord&>(o).trueColor() == 0x102030; },
     [](DbObject& o) { return !static_cast<LayerTableRecord&>(o).trueColor(); }},
    {"external drawing's path", [](Drawing& d) { return d.externalBlock; }, 1,
     [](DwgFiler& f) { f.writeString("plans/plan.dwg"); },
     [](DbObject& o) { return static_cast<BlockTableRecord&>(o).externalPath() == "plans/plan.dwg"; },
     [](DbObject& o) { return static_cast<BlockTableRecord&>(o).externalPath().empty(); }},
};

// Optional fields come last: a record written before one was added ends where it would start.
TEST(ObjectFiling, AnOptionalFieldARecordOrAListLacksTakesItsDeclaredDefault) {
    Drawing d;
    for (const OptionalCase& optional : kOptionals) {
        SCOPED_TRACE(optional.name);
        ObjectPtr<DbObject> original(optional.pick(d), OpenMode::ForRead);
        ASSERT_TRUE(optional.isSet(*original));

        SlotIds ids;
        MemoryFiler out(FilerType::File, ids);
        ASSERT_EQ(original->dwgOutFields(out), Status::Ok);
        // Filing the field's item alone gives its size in bytes. Cutting that many from the end of
        // the whole record leaves the record as it was before the field existed. This holds only
        // because the optional field is written last.
        MemoryFiler lastItem(FilerType::File, ids);
        optional.fileItem(lastItem);
        std::vector<std::uint8_t> bytes = out.bytes();
        bytes.resize(bytes.size() - lastItem.bytes().size());
        const auto older = newOfSameClass(*original);
        MemoryFiler in(FilerType::File, ids, bytes);
        ASSERT_EQ(older->dwgInFields(in), Status::Ok);
        EXPECT_TRUE(optional.isDefault(*older));
        const auto whole = newOfSameClass(*original);
        MemoryFiler inWhole(FilerType::File, ids, out.bytes());
        ASSERT_EQ(whole->dwgInFields(inWhole), Status::Ok);
        EXPECT_TRUE(optional.isSet(*whole));

        // The object's own list without the field's item, read into a copy of the object.
        ResBufPtr list(original->entityList());
        // The loop starts at the head but inspects the next item each time, so the head itself is
        // never removed. Only the first item with the code is unlinked, and it is freed after
        // being detached so the rest of the list stays linked.
        for (ResBuf* rb = list.get(); rb->rbnext; rb = rb->rbnext)
            if (rb->rbnext->restype == optional.code) {
                ResBuf* item = rb->rbnext;
                rb->rbnext = item->rbnext;
                item->rbnext = nullptr;
                relRb(item);
                break;
            }
        FieldListReader reader(list.get(), &d.db);
        // whole already holds the set value. Reading a list that lacks the item must reset the
        // field to its default, not leave the old value.
        whole->fields(reader);
        EXPECT_EQ(reader.status(), Status::Ok);
        EXPECT_TRUE(optional.isDefault(*whole));
        // With the item, every field comes back from the list as it was.
        ResBufPtr wholeList(original->entityList());
        FieldListReader full(wholeList.get(), &d.db);
        // A fresh object filled from the complete list must match the original in every field.
        const auto again = newOfSameClass(*original);
        again->fields(full);
        EXPECT_EQ(dump(*again), dump(*original));
    }
}

} // namespace
