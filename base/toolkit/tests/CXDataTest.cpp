/*
 * Tests CXData, the extended-data helpers, and the KQT forms built on them, using lines and
 * circles added to the working drawing. The writers replace an application's whole group on an
 * object, with one layout per value type (texts as 1000 items, a real as 1040), registering a new
 * application name as they go. The readers pick a group back out by name and give it as text, a
 * real, a list of texts or a chain. Further tests cover registration, removal, copying between
 * objects and drawings, searches by tag and class, and KQT calls, which see nothing on a locked
 * layer.
 */
#include "toolkit/CXData.h"

#include "testing/Drawing.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/SymbolTable.h"
#include "cad/entities/Circle.h"
#include "hostapp/session/DocumentManager.h"
#include "toolkit/KQT.h"
#include "toolkit/KQTSaveData.h"

#include <algorithm>
#include <functional>

namespace {

using cad::ObjectId;
using cad::ResBufPtr;
using cad::Status;
using cad::StringArray;

class CXDataTest : public testsupport::WorkingDrawing {};

// Builds an owning result-buffer chain from items; used both for expected groups and for data to
// write.
ResBufPtr chainOf(std::initializer_list<cad::RbItem> items) {
    return ResBufPtr(cad::buildRbChain(items));
}

// One byte over the host's limit for a single xdata string.
const std::string kTooLong(cad::kMaxXDataStringBytes + 1, 'x');

// Every CXData writer form returns status number 193 for a null id; the KQT form returns false.
TEST_F(CXDataTest, WritersRefuseANullIdWithStatus193) {
    EXPECT_EQ(cad::statusNumber(CXData::SetXData(ObjectId(), "KQXTYPE", std::string("a"))), 193);
    EXPECT_EQ(cad::statusNumber(CXData::SetXData(ObjectId(), "KQXTYPE", StringArray{"a"})), 193);
    EXPECT_EQ(cad::statusNumber(CXData::SetXData(ObjectId(), "KQXTYPE", 1.5)), 193);
    EXPECT_FALSE(KQT::SetXData(ObjectId(), "KQXTYPE", "a"));
}

// The writes run in order on the same line, each replacing the KQXTYPE group left by the one
// before.
TEST_F(CXDataTest, EachLayoutReplacesTheApplicationsWholeGroup) {
    const ObjectId id = addLine();
    struct Case {
        std::function<Status()> write;
        ResBufPtr expected;
    };
    // Every expected group starts with the 1001 name item; true and false are stored as the texts
    // 1 and 0, not as numbers.
    const Case cases[] = {
        {[&] { return CXData::SetXData(id, "KQXTYPE", "text"); },
         chainOf({{1001, std::string("KQXTYPE")}, {1000, std::string("text")}})},
        {[&] { return CXData::SetXData(id, "KQXTYPE", true); },
         chainOf({{1001, std::string("KQXTYPE")}, {1000, std::string("1")}})},
        {[&] { return CXData::SetXData(id, "KQXTYPE", false); },
         chainOf({{1001, std::string("KQXTYPE")}, {1000, std::string("0")}})},
        {[&] {
             return CXData::SetXData(id, "KQXTYPE", StringArray{"a", "b"});
         },
         chainOf({{1001, std::string("KQXTYPE")}, {1000, std::string("a")}, {1000, std::string("b")}})},
        {[&] { return CXData::SetXData(id, "KQXTYPE", 2.5); },
         chainOf({{1001, std::string("KQXTYPE")}, {1040, 2.5}})},
        {[&] { return CXData::SetXData(id, "KQXTYPE", StringArray{}); }, nullptr},
    };
    // The last case, an empty array, removes the group, so groupOf finds none and the chain to
    // compare is null.
    for (const Case& c : cases) {
        EXPECT_EQ(c.write(), Status::Ok);
        EXPECT_TRUE(cad::rbChainsEqual(groupOf(id, "KQXTYPE").get(), c.expected.get()));
    }
}

// An empty string still writes a group holding one empty 1000 item, so IsXData reports 1; only an
// empty array removes the group.
TEST_F(CXDataTest, AnEmptyTextIsStoredAsOneEmptyItem) {
    const ObjectId id = addLine();
    ASSERT_EQ(CXData::SetXData(id, "KQXTYPE", ""), Status::Ok);
    EXPECT_EQ(CXData::GetXData(id, "KQXTYPE"), "");
    EXPECT_EQ(CXData::IsXData(id, "KQXTYPE"), 1);
    ASSERT_EQ(CXData::SetXData(id, "KQXTYPE", StringArray{}), Status::Ok);
    EXPECT_EQ(CXData::IsXData(id, "KQXTYPE"), 0);
}

// A real replaces the text 1, after which the text reader gives empty and IsXData 0, while the
// real reader returns 1 and 1.5.
TEST_F(CXDataTest, ARealWrittenOverAFlagLeavesNoText) {
    const ObjectId id = addLine();
    ASSERT_EQ(CXData::SetXData(id, "KQXCOUNT", true), Status::Ok);
    EXPECT_EQ(CXData::GetXData(id, "KQXCOUNT"), "1");
    ASSERT_EQ(CXData::SetXData(id, "KQXCOUNT", 1.5), Status::Ok);
    EXPECT_EQ(CXData::GetXData(id, "KQXCOUNT"), "");
    EXPECT_EQ(CXData::IsXData(id, "KQXCOUNT"), 0);
    double value = 0;
    EXPECT_EQ(CXData::GetXData(value, id, "KQXCOUNT"), 1);
    EXPECT_EQ(value, 1.5);
    double untouched = 7;
    // An absent application returns 0 and leaves the output at 7.
    EXPECT_EQ(CXData::GetXData(untouched, id, "NONE"), 0);
    EXPECT_EQ(untouched, 7);
}

// The list reader clears the array first, then appends each 1000 item in order and skips the 1040
// one.
TEST_F(CXDataTest, TheListReaderTakesTheTextsInOrderAndClearsTheArrayFirst) {
    const ObjectId id = addLine();
    registerApp("KQT_TKDATA");
    ResBufPtr group = chainOf(
        {{1001, std::string("KQT_TKDATA")}, {1000, std::string("a")}, {1040, 1.5}, {1000, std::string("b")}});
    // The ObjectPtr is a temporary, so it goes away at the end of this statement, before CXData
    // opens the entity.
    cad::ObjectPtr<cad::Entity>(id, cad::OpenMode::ForWrite)->setXData(group.get());
    StringArray texts{"stale"};
    EXPECT_EQ(CXData::GetXData(id, "KQT_TKDATA", texts), 1);
    EXPECT_EQ(texts, (StringArray{"a", "b"}));
    EXPECT_EQ(CXData::GetXData(id, "NONE", texts), 0);
    EXPECT_TRUE(texts.empty());
}

// A text over the limit and a list over the group limit are both refused with XDataSizeExceeded,
// and the stored old text stays.
TEST_F(CXDataTest, AWriteOverTheHostsLimitsIsRefusedAndTheOldDataStays) {
    const ObjectId id = addLine();
    ASSERT_EQ(CXData::SetXData(id, "KQXTYPE", "old"), Status::Ok);
    EXPECT_EQ(CXData::SetXData(id, "KQXTYPE", kTooLong), Status::XDataSizeExceeded);
    // 200 texts of 100 bytes each, 20000 bytes in all.
    const StringArray tooMany(200, std::string(100, 'y'));
    EXPECT_EQ(CXData::SetXData(id, "KQXTYPE", tooMany), Status::XDataSizeExceeded);
    EXPECT_FALSE(KQT::SetXData(id, "KQXTYPE", kTooLong));
    EXPECT_EQ(CXData::GetXData(id, "KQXTYPE"), "old");
}

TEST_F(CXDataTest, ChineseTextsThatFitTheHostsCodePageAreStored) {
    std::string label;
    for (int i = 0; i < 100; ++i)
        label += "配";
    // substr counts bytes, so 86 characters are cut as 86 times the UTF-8 width of one character.
    const std::string name = label.substr(0, 86 * std::string("配").size());
    const ObjectId id = addLine();
    // 86 characters: 172 bytes in the host's code page, 258 in UTF-8.
    EXPECT_EQ(CXData::SetXData(id, "KQXTYPE", name), Status::Ok);
    EXPECT_EQ(CXData::GetXData(id, "KQXTYPE"), name);
    EXPECT_TRUE(KQT::SetXData(id, "KQTKSHOW", name));
    EXPECT_EQ(KQT::GetXData(id, "KQTKSHOW"), name);

    // A save-data list with a label of 100 characters is carried whole.
    KQTSaveData written;
    written.put(3);
    written.put(label);
    written.put(geom::Point3d{1, 2, 3});
    StringArray items;
    written.data2strarr(items);
    ASSERT_EQ(CXData::SetXData(id, "KQLINEC", items), Status::Ok);
    StringArray back;
    ASSERT_EQ(CXData::GetXData(id, "KQLINEC", back), 1);
    KQTSaveData read;
    read.strarr2data(back);
    int number = 0;
    std::string text;
    // Values are read back in the order they were put; the point is left unread.
    read.get(number);
    read.get(text);
    EXPECT_EQ(number, 3);
    EXPECT_EQ(text, label);
}

// GetAllAppName appends to names; RegApp of a registered name still returns Ok and adds no second
// entry, as the later listing shows.
TEST_F(CXDataTest, RegistersNamesOnceAndRefusesAnEmptyOne) {
    StringArray names{"kept"};
    ASSERT_EQ(CXData::GetAllAppName(names, &db), Status::Ok);
    EXPECT_EQ(names, (StringArray{"kept", "ACAD"}));
    EXPECT_EQ(CXData::RegApp("KQXTYPE", &db), Status::Ok);
    // Registering an existing name again is not an error.
    EXPECT_EQ(CXData::RegApp("KQXTYPE", &db), Status::Ok);
    EXPECT_NE(CXData::RegApp("", &db), Status::Ok);
    names.clear();
    CXData::GetAllAppName(names, &db);
    EXPECT_EQ(names, (StringArray{"ACAD", "KQXTYPE"}));

    const ObjectId id = addLine();
    // An empty application name is refused and no group is written.
    EXPECT_NE(CXData::SetXData(id, "", "a"), Status::Ok);
    EXPECT_EQ(groupOf(id, "").get(), nullptr);
}

// Writing data under a registered name only reads the application table, so it goes through while
// another holds the table open for read; a new name still needs the table open for write.
TEST_F(CXDataTest, WritingUnderARegisteredNameLeavesTheApplicationTableAsItIs) {
    ASSERT_EQ(CXData::RegApp("KQXTYPE", &db), Status::Ok);
    const ObjectId id = addLine();
    // Held open for read until the test ends.
    cad::ObjectPtr<cad::SymbolTable> reading(db.regAppTableId(), cad::OpenMode::ForRead);
    ASSERT_TRUE(reading);
    EXPECT_EQ(CXData::RegApp("KQXTYPE", &db), Status::Ok);
    EXPECT_EQ(CXData::SetXData(id, "KQXTYPE", "tray"), Status::Ok);
    EXPECT_EQ(CXData::GetXData(id, "KQXTYPE"), "tray");
    // A new name cannot be added to the table while it is held open for read.
    EXPECT_NE(CXData::RegApp("KQXOTHER", &db), Status::Ok);
}

// With no data the call returns RTERROR and leaves names; with data it replaces names with the
// application names in the order they were written.
TEST_F(CXDataTest, NamesTheApplicationsAnObjectCarriesOrReportsThatItHasNone) {
    const ObjectId id = addLine();
    StringArray names{"untouched"};
    EXPECT_EQ(CXData::GetXDataAppName(id, names), cad::RTERROR);
    EXPECT_EQ(names, (StringArray{"untouched"}));
    CXData::SetXData(id, "KQXTYPE", "a");
    CXData::SetXData(id, "KQXCOUNT", 2.0);
    EXPECT_EQ(CXData::GetXDataAppName(id, names), cad::RTNORM);
    EXPECT_EQ(names, (StringArray{"KQXTYPE", "KQXCOUNT"}));
}

// DelAllXData returns 1 even on a line with no data; DelXData of a name never registered and both
// calls on a null id return 0.
TEST_F(CXDataTest, RemovesOneApplicationOrAll) {
    const ObjectId plain = addLine();
    EXPECT_EQ(CXData::DelAllXData(plain), 1) << "a drawing registering only ACAD";

    const ObjectId id = addLine();
    CXData::SetXData(id, "KQXTYPE", "a");
    CXData::SetXData(id, "KQXCOUNT", "b");
    EXPECT_EQ(CXData::DelXData(id, "KQXTYPE"), 1);
    EXPECT_EQ(CXData::IsXData(id, "KQXTYPE"), 0);
    EXPECT_EQ(CXData::IsXData(id, "KQXCOUNT"), 1);
    EXPECT_EQ(CXData::DelXData(id, "NEVER_REGISTERED"), 0);
    EXPECT_EQ(CXData::DelAllXData(id), 1);
    EXPECT_EQ(groupOf(id, "").get(), nullptr);
    EXPECT_EQ(CXData::DelXData(ObjectId(), "KQXTYPE"), 0);
    EXPECT_EQ(CXData::DelAllXData(ObjectId()), 0);
}

// CopyXData overwrites only the groups the source has; the target's KQXCOUNT group stays.
TEST_F(CXDataTest, CopiesTheSourcesGroupsAndLeavesTheTargetsOthers) {
    const ObjectId source = addLine();
    const ObjectId target = addLine();
    CXData::SetXData(source, "KQXTYPE", "from source");
    CXData::SetXData(target, "KQXTYPE", "replaced");
    CXData::SetXData(target, "KQXCOUNT", "kept");
    EXPECT_EQ(CXData::CopyXData(source, target), Status::Ok);
    EXPECT_EQ(CXData::GetXData(target, "KQXTYPE"), "from source");
    EXPECT_EQ(CXData::GetXData(target, "KQXCOUNT"), "kept");
    // A null source gives NullObjectId.
    EXPECT_EQ(CXData::CopyXData(ObjectId(), target), Status::NullObjectId);
}

// The target lives in a separate Database; the copy succeeds there and the text reads back under
// the same name.
TEST_F(CXDataTest, CopiesIntoAnotherDrawingRegisteringTheNamesThere) {
    cad::Database other;
    const ObjectId source = addLine();
    CXData::SetXData(source, "KQXTYPE", "travels");
    auto* circle = new cad::Circle({0, 0, 0}, 1);
    cad::ObjectId target;
    // appendEntity writes the circle's new id into target; the circle is closed before CopyXData
    // opens it.
    cad::ObjectPtr<cad::BlockTableRecord>(other.modelSpaceId(), cad::OpenMode::ForWrite)
        ->appendEntity(circle, target);
    circle->close();
    EXPECT_EQ(CXData::CopyXData(source, target), Status::Ok);
    EXPECT_EQ(CXData::GetXData(target, "KQXTYPE"), "travels");
}

// GetAllXData appends a name and a text for each application with a text value and skips KQXCOUNT,
// whose group holds only a real.
TEST_F(CXDataTest, ReadsEveryApplicationsTextValue) {
    const ObjectId id = addLine();
    CXData::SetXData(id, "KQXTYPE", "type");
    CXData::SetXData(id, "KQXCOUNT", 3.0);
    CXData::SetXData(id, "DEVERERE", "dev");
    StringArray names{"first"};
    StringArray values{"1"};
    EXPECT_EQ(CXData::GetAllXData(id, names, values), 1);
    EXPECT_EQ(names, (StringArray{"first", "KQXTYPE", "DEVERERE"}));
    EXPECT_EQ(values, (StringArray{"1", "type", "dev"}));
    // The map form overwrites an existing key and adds the others, again skipping KQXCOUNT.
    std::map<std::string, std::string> map{{"KQXTYPE", "old"}};
    EXPECT_EQ(CXData::GetXData(id, map), 1);
    EXPECT_EQ(map, (std::map<std::string, std::string>{{"KQXTYPE", "type"}, {"DEVERERE", "dev"}}));
}

// The chain holds only the data items, without the 1001 name item; it is wrapped in ResBufPtr so
// the test frees it.
TEST_F(CXDataTest, GivesTheDataItemsOfOneApplicationAsAChain) {
    const ObjectId id = addLine();
    CXData::SetXData(id, "KQXTYPE", StringArray{"a", "b"});
    CXData::SetXData(id, "KQXCOUNT", "c");
    ResBufPtr items(CXData::GetXDataRb(id, "KQXTYPE"));
    EXPECT_TRUE(
        cad::rbChainsEqual(items.get(), chainOf({{1000, std::string("a")}, {1000, std::string("b")}}).get()));
    EXPECT_EQ(CXData::GetXDataRb(id, "NONE"), nullptr);
    EXPECT_EQ(CXData::GetXDataRb(id, ""), nullptr);
    EXPECT_EQ(CXData::GetXDataRb(ObjectId(), "KQXTYPE"), nullptr);
}

// The Entity* reader works on an entity the caller holds open, even for write, and leaves it open;
// a null pointer gives empty text.
TEST_F(CXDataTest, ReadsAnEntityTheCallerHasOpenAndLeavesItOpen) {
    const ObjectId id = addLine();
    CXData::SetXData(id, "KQXTYPE", "open");
    cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForWrite);
    EXPECT_EQ(CXData::GetXData(entity.get(), "KQXTYPE"), "open");
    EXPECT_EQ(CXData::GetXData(entity.get(), "NONE"), "");
    EXPECT_TRUE(entity->isWriteEnabled());
    EXPECT_EQ(CXData::GetXData(static_cast<const cad::Entity*>(nullptr), "KQXTYPE"), "");
}

// The array forms write each id in turn.
TEST_F(CXDataTest, WritesEveryIdOfAnArray) {
    const cad::ObjectIdArray ids{addLine(), addLine()};
    CXData::SetXData(ids, "KQXTYPE", std::string("both"));
    CXData::SetXData(ids, "KQXCOUNT", 4.0);
    for (ObjectId id : ids) {
        EXPECT_EQ(CXData::GetXData(id, "KQXTYPE"), "both");
        double value = 0;
        EXPECT_EQ(CXData::GetXData(value, id, "KQXCOUNT"), 1);
        EXPECT_EQ(value, 4.0);
    }
}

// Once the entity's layer is locked, KQT readers report nothing and its writer refuses, while
// CXData still reads the stored text.
TEST_F(CXDataTest, KqtReadersSeeNothingOnALockedLayerWhereCXDataReadersDo) {
    const ObjectId id = addLine();
    EXPECT_TRUE(KQT::SetXData(id, "KQTKSHOW", "shown"));
    StringArray names;
    CXData::GetAllAppName(names, &db);
    // KQT::SetXData registered the name in the drawing.
    EXPECT_NE(std::find(names.begin(), names.end(), "KQTKSHOW"), names.end());
    EXPECT_EQ(KQT::GetXData(id, "KQTKSHOW"), "shown");
    EXPECT_TRUE(KQT::ifXData(id, "KQTKSHOW"));
    EXPECT_FALSE(KQT::ifXData(id, "NONE"));

    lockEntitysLayer(id);
    EXPECT_EQ(KQT::GetXData(id, "KQTKSHOW"), "");
    EXPECT_FALSE(KQT::ifXData(id, "KQTKSHOW"));
    EXPECT_FALSE(KQT::SetXData(id, "KQTKSHOW", "new"));
    EXPECT_EQ(CXData::GetXData(id, "KQTKSHOW"), "shown");
}

// ifXData finds a group whatever its items, while GetXData gives text only; KQT::SetXData refuses
// a non-entity that CXData writes to.
TEST_F(CXDataTest, KqtKnowsDataOfAnyKindAndWritesEntitiesOnly) {
    const ObjectId id = addLine();
    CXData::SetXData(id, "KQXCOUNT", 2.0);
    EXPECT_TRUE(KQT::ifXData(id, "KQXCOUNT"));
    EXPECT_EQ(KQT::GetXData(id, "KQXCOUNT"), "");
    // The named objects dictionary is not an entity, so the KQT writer returns false.
    EXPECT_FALSE(KQT::SetXData(db.namedObjectsDictionaryId(), "KQXTYPE", "a"));
    EXPECT_EQ(CXData::SetXData(db.namedObjectsDictionaryId(), "KQXTYPE", "a"), Status::Ok);
}

// AddXData locks the document itself and unlocks it before returning, so the lock count is 0 after
// each call.
TEST_F(CXDataTest, AddsDataThroughTheEntityListInsideTheDocumentsLock) {
    cad::DocumentManager& documents = cad::DocumentManager::instance();
    cad::Document* document = documents.newDocument();
    // With no working database AddXData still acts on the circle's own drawing.
    documents.setWorkingDatabase(nullptr);
    cad::Database& drawing = *document->database();
    auto* circle = new cad::Circle({0, 0, 0}, 1);
    ObjectId id;
    cad::ObjectPtr<cad::BlockTableRecord>(drawing.modelSpaceId(), cad::OpenMode::ForWrite)
        ->appendEntity(circle, id);
    circle->close();

    ResBufPtr items = chainOf({{1000, std::string("x")}, {1070, short(3)}});
    // An empty name gives RTNONE; a named call stores the items, which are left unchanged, and
    // reads back as that chain.
    EXPECT_EQ(CXData::AddXData(id, "", items.get()), cad::RTNONE);
    EXPECT_EQ(CXData::AddXData(id, "KQXTYPE", items.get()), cad::RTNORM);
    EXPECT_EQ(document->lockCount(), 0);
    EXPECT_TRUE(cad::rbChainsEqual(items.get(), chainOf({{1000, std::string("x")}, {1070, short(3)}}).get()));
    ResBufPtr group(CXData::GetXDataRb(id, "KQXTYPE"));
    EXPECT_TRUE(cad::rbChainsEqual(group.get(), items.get()));

    ASSERT_EQ(document->lock(cad::DocLockMode::ExclusiveWrite), Status::Ok);
    // With the document already locked for exclusive write, AddXData returns RTERROR; a null id
    // does too.
    EXPECT_EQ(CXData::AddXData(id, "KQXCOUNT", items.get()), cad::RTERROR);
    document->unlock();
    EXPECT_EQ(CXData::AddXData(ObjectId(), "KQXCOUNT", items.get()), cad::RTERROR);
    EXPECT_EQ(document->lockCount(), 0);
    documents.closeDocument(document);
}

// GetEntIds keeps the ids whose groups match the given application and value and whose class is
// listed; an empty value matches any text, an empty class list or Entity matches every class, and
// an empty application name skips the tag test.
TEST_F(CXDataTest, FindsEntitiesByTagsAndClass) {
    const ObjectId a = addLine();
    const ObjectId b = addLine();
    const ObjectId untagged = addLine();
    const ObjectId circle = add(new cad::Circle({0, 0, 0}, 1));
    CXData::SetXData(a, "KQXTYPE", "A");
    CXData::SetXData(b, "KQXTYPE", "B");
    CXData::SetXData(circle, "KQXTYPE", "A");
    const cad::ObjectIdArray all{a, b, untagged, circle};
    struct Case {
        StringArray apps, values, classes;
        cad::ObjectIdArray expected;
    };
    // Two applications against one value find nothing here, since no line carries KQXCOUNT.
    const Case cases[] = {
        {{"KQXTYPE"}, {""}, {}, {a, b, circle}},  {{"KQXTYPE"}, {"A"}, {}, {a, circle}},
        {{"KQXTYPE"}, {"A"}, {"Line"}, {a}},      {{"KQXTYPE"}, {""}, {"Entity"}, {a, b, circle}},
        {{"KQXTYPE"}, {""}, {"NoSuchClass"}, {}}, {{""}, {"ignored"}, {}, all},
        {{"KQXTYPE", "KQXCOUNT"}, {""}, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CXData::GetEntIds(all, c.apps, c.values, c.classes), c.expected);
        // The database form searches db's entities and must give the same ids in the same order as
        // the array form.
        EXPECT_EQ(CXData::GetEntIds(c.apps, c.values, c.classes, &db), c.expected);
    }
    // The single-text overloads take one application, one value and one class.
    EXPECT_EQ(CXData::GetEntIds("KQXTYPE", "B", "Line", &db), (cad::ObjectIdArray{b}));
    EXPECT_EQ(CXData::GetEntIds(all, "KQXTYPE", "A", "Circle"), (cad::ObjectIdArray{circle}));
    EXPECT_EQ(CXData::GetEntIds(StringArray{"KQXTYPE"}, StringArray{"A"}, "Line", &db),
              (cad::ObjectIdArray{a}));
    // A null database gives an empty result.
    EXPECT_TRUE(CXData::GetEntIds(StringArray{"KQXTYPE"}, StringArray{""}, StringArray{}, nullptr).empty());
}

} // namespace
