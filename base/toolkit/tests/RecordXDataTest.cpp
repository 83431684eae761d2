/*
 * Exercises storing record items as extended data on drawing objects. writeXData gives each tagged
 * item a 1001 group named by its tag with one 1000 text, registering the tag in the object's
 * drawing. readXData reads those texts back, treating a mark as set unless it reads zero and
 * reading a paired item only with its predecessor. writeXDataList and readXDataList instead keep
 * all items as the texts of one named group, in item order.
 */
#include "toolkit/RecordXData.h"

#include "toolkit/CXData.h"

#include "testing/Drawing.h"
#include "testing/XDataLines.h"

#include "cad/ObjectPtr.h"
#include "cad/ResBuf.h"
#include "cad/SymbolTable.h"

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A record with an item of each kind kept as text, a mark, a pair read together, a point (no kind
// kept as text) and an item kept in no extended data of its own.
struct Tagged {
    bool shown = false;
    std::string name;
    bool flagged = false;
    std::int32_t count = 0;
    double x = 0;
    double y = 0;
    geom::Point3d at;
    std::string untagged = "kept";

    // shown is a mark, y is read together with x, the point has a tag but is not written, and
    // untagged has no tag and is never read or written.
    void items(trelmo::RecordItems& items) {
        items.flag(shown, {.tag = "T_SHOWN", .mark = true});
        items.text(name, {.tag = "T_NAME"});
        items.flag(flagged, {.tag = "T_FLAG"});
        items.int32(count, {.tag = "T_COUNT"});
        items.point(at, {.tag = "T_AT"});
        items.real(x, {.decimals = 3, .tag = "T_X"});
        items.real(y, {.tag = "T_Y", .withPrevious = true});
        items.text(untagged, {});
    }
};

// The same kinds kept as the texts of one group.
struct Listed {
    std::string name;
    std::int32_t count = 0;
    double scale = 0;
    bool on = false;

    void items(trelmo::RecordItems& items) {
        items.text(name, {});
        items.int32(count, {});
        items.real(scale, {.decimals = 2});
        items.flag(on, {});
    }
};

class RecordXData : public testsupport::WorkingDrawing {
protected:
    // Checks the drawing's registered application table for a tag.
    bool registered(const std::string& app) {
        cad::ObjectPtr<cad::SymbolTable> apps(db.regAppTableId(), cad::OpenMode::ForRead);
        return apps->has(app);
    }
};

TEST_F(RecordXData, EachTaggedItemIsOneTextUnderItsNameRegisteredInTheObjectsDrawing) {
    const cad::ObjectId id = addLine();
    Tagged record;
    record.shown = true;
    record.name = "名称";
    record.count = -12;
    record.x = 1.23456;
    record.y = 2;
    // Traced: shown true gives "1", flagged false "0", count "-12", x 1.23456 with decimals 3
    // "1.235", and y 2 with no decimals "2.000000". T_AT does not appear.
    EXPECT_EQ(trelmo::writeXData(id, trelmo::itemsOf(record)), cad::Status::Ok);
    EXPECT_EQ(testsupport::xDataLines(id),
              (Lines{"1001 T_SHOWN", "1000 1", "1001 T_NAME", "1000 名称", "1001 T_FLAG", "1000 0",
                     "1001 T_COUNT", "1000 -12", "1001 T_X", "1000 1.235", "1001 T_Y", "1000 2.000000"}));
    EXPECT_TRUE(registered("T_COUNT"));
    EXPECT_FALSE(registered("T_AT")) << "a point is kept in no group of its own";

    // A cleared mark is not written: the object keeps its own, and the rewritten groups move behind it.
    CXData::SetXData(id, "T_SHOWN", std::string("2"));
    record.shown = false;
    record.flagged = true;
    EXPECT_EQ(trelmo::writeXData(id, trelmo::itemsOf(record)), cad::Status::Ok);
    EXPECT_EQ(testsupport::xDataLines(id),
              (Lines{"1001 T_SHOWN", "1000 2", "1001 T_NAME", "1000 名称", "1001 T_FLAG", "1000 1",
                     "1001 T_COUNT", "1000 -12", "1001 T_X", "1000 1.235", "1001 T_Y", "1000 2.000000"}));
}

TEST_F(RecordXData, AWriteGoesOnPastAGroupRefusedAndGivesItsStatus) {
    const cad::ObjectId id = addLine();
    Tagged record;
    // A name one byte over kMaxXDataStringBytes is refused. T_NAME is left absent, but T_COUNT is
    // still written and the call reports a non-Ok status. A null id also fails.
    record.name = std::string(cad::kMaxXDataStringBytes + 1, 'x');
    record.count = 5;
    EXPECT_NE(trelmo::writeXData(id, trelmo::itemsOf(record)), cad::Status::Ok);
    EXPECT_EQ(CXData::IsXData(id, "T_NAME"), 0);
    EXPECT_EQ(CXData::GetXData(id, "T_COUNT"), "5");
    EXPECT_NE(trelmo::writeXData(cad::ObjectId(), trelmo::itemsOf(record)), cad::Status::Ok);
}

TEST_F(RecordXData, TaggedItemsReadAsTextsWithTheMarkSetUnlessZeroAndThePairTogether) {
    struct ReadCase {
        const char* name;
        std::vector<cad::RbItem> groups;
        bool shown;
        std::string text;
        bool flagged;
        int count;
        double x;
        double y;
    };
    // With no data, the mark reads as set and every other tagged item is reset from its old value
    // to empty or 0. When a group has several texts, only the first is taken. The group order does
    // not matter for the pair.
    const ReadCase cases[] = {
        {"nothing", {}, true, "", false, 0, 0, 0},
        {"as written",
         {{1001, std::string("T_SHOWN")},
          {1000, std::string("1")},
          {1001, std::string("T_FLAG")},
          {1000, std::string("1")},
          {1001, std::string("T_NAME")},
          {1000, std::string("A")},
          {1000, std::string("B")},
          {1001, std::string("T_COUNT")},
          {1000, std::string("7")},
          {1001, std::string("T_Y")},
          {1000, std::string("-4")},
          {1001, std::string("T_X")},
          {1000, std::string("1.5")}},
         true,
         "A",
         true,
         7,
         1.5,
         -4},
        {"numbers of texts",
         {{1001, std::string("T_SHOWN")},
          {1000, std::string("0")},
          {1001, std::string("T_FLAG")},
          {1000, std::string("2x")},
          {1001, std::string("T_COUNT")},
          {1000, std::string("3.9")},
          {1001, std::string("T_X")},
          {1000, std::string("x")}},
         false,
         "",
         true,
         3,
         0,
         0},
        {"no texts first",
         {{1001, std::string("T_SHOWN")},
          {1000, std::string("no")},
          {1001, std::string("T_NAME")},
          {1040, 2.5},
          {1000, std::string("late")},
          {1001, std::string("T_X")},
          {1040, 1.0},
          {1001, std::string("T_Y")},
          {1000, std::string("3")}},
         true,
         "",
         false,
         0,
         0,
         0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const cad::ObjectId id = addLine();
        if (!c.groups.empty())
            testsupport::setXDataGroups(id, c.groups);
        Tagged read;
        read.name = "old";
        read.count = 99;
        read.x = read.y = 99;
        read.untagged = "kept";
        trelmo::readXData(id, trelmo::itemsOf(read));
        EXPECT_EQ(read.shown, c.shown);
        EXPECT_EQ(read.name, c.text);
        EXPECT_EQ(read.flagged, c.flagged);
        EXPECT_EQ(read.count, c.count);
        EXPECT_DOUBLE_EQ(read.x, c.x);
        EXPECT_DOUBLE_EQ(read.y, c.y);
        EXPECT_EQ(read.untagged, "kept");
    }
    // An object that does not open reads as one without data.
    Tagged none;
    none.name = "old";
    trelmo::readXData(cad::ObjectId(), trelmo::itemsOf(none));
    EXPECT_TRUE(none.shown);
    EXPECT_EQ(none.name, "");
}

TEST_F(RecordXData, ListedItemsAreTheTextsOfOneGroupInItemOrder) {
    const cad::ObjectId id = addLine();
    const Listed written{"B1", 3, 2.345, true};
    EXPECT_EQ(trelmo::writeXDataList(id, "T_LIST", trelmo::itemsOf(written)), cad::Status::Ok);
    EXPECT_EQ(testsupport::xDataLines(id),
              (Lines{"1001 T_LIST", "1000 B1", "1000 3", "1000 2.35", "1000 1"}));

    // Values that are not texts are skipped, and the texts fill the items in order: "4.5"
    // truncates to 4, "1e1" gives 10 and "0" clears the flag.
    testsupport::setXDataGroups(id, {{1001, std::string("T_LIST")},
                                     {1000, std::string("F")},
                                     {1070, short{1}},
                                     {1000, std::string("4.5")},
                                     {1040, 9.0},
                                     {1000, std::string("1e1")},
                                     {1000, std::string("0")}});
    Listed read;
    EXPECT_TRUE(trelmo::readXDataList(id, "T_LIST", trelmo::itemsOf(read)));
    EXPECT_EQ(read.name, "F");
    EXPECT_EQ(read.count, 4);
    EXPECT_DOUBLE_EQ(read.scale, 10);
    EXPECT_FALSE(read.on);

    // Three texts, five texts or none do not match the four items, so readXDataList returns false
    // and leaves the record unchanged.
    for (const Lines& texts : {Lines{"a", "1", "2"}, Lines{"a", "1", "2", "1", "extra"}, Lines{}}) {
        SCOPED_TRACE(texts.size());
        CXData::SetXData(id, "T_LIST", texts);
        Listed unchanged = written;
        EXPECT_FALSE(trelmo::readXDataList(id, "T_LIST", trelmo::itemsOf(unchanged)));
        EXPECT_EQ(unchanged.name, "B1");
        EXPECT_EQ(unchanged.count, 3);
    }
}

} // namespace
