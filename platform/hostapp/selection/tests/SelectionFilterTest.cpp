// Filter lists against the whole drawing ("X"): entity types with wildcards and comma lists,
// layers, block names, extended-data applications, groupings and relational operators; the
// placeholders are found by their DXF names and their kept lists. Malformed lists fail.

#include "testing/SelectionDrawing.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "hostapp/selection/SelectionSets.h"

// A module's line that tells when its entity list is made.
class WatchedLine : public cad::Line {
    CAD_RX_DECLARE(WatchedLine)
public:
    // Sets the shared flag before handing over to Line's own list, so a test can tell whether a
    // filter made the entity's list at all.
    cad::ResBuf* entityList(bool withXData) const override {
        listed = true;
        return Line::entityList(withXData);
    }
    // One flag for every WatchedLine; each case clears it before its selection, so a true value
    // means that selection made a list.
    static inline bool listed = false;
};
// Registers WatchedLine as a kind of Line under the class name the type filters below match, with
// "WATCHED*" and "WATCHEDLINE".
CAD_RX_DEFINE(WatchedLine, cad::Line, "WATCHEDLINE")

namespace {

using namespace cad;
using testsupport::chainOf;
using testsupport::SelectionTest;
using Names = std::vector<std::string>;

using P = std::array<double, 3>;

// The filter is written as items that chainOf turns into a result-buffer chain; found lists entity
// names in the order the selection returns them.
struct FilterCase {
    const char* name;
    std::vector<RbItem> filter;
    Names found; // empty: the selection fails with RTERROR
};

// Lets gtest show a case by its name in failure messages instead of dumping its bytes.
void PrintTo(const FilterCase& c, std::ostream* out) {
    *out << c.name;
}

// The sixteen names an unfiltered "X" returns, in drawing order: four more than a window around
// everything pickable takes, so "X" also returns the off, frozen, hidden and paper-space entities.
const Names kEverything{"line",  "line2",  "circle", "arc", "polyline", "rect",       "point",  "text",
                        "mtext", "insert", "wall",   "kqn", "offline",  "frozenline", "hidden", "paperline"};

// Each expected list keeps drawing order. A case that expects nothing expects RTERROR, because a
// selection that finds nothing fails. For example, rect's flags pass "&" with 1 (any bit of 1 is
// set) but not "&=" with 3 (not every bit of 3 is set). An unescaped dot in a layer pattern is a
// wildcard, so it also matches mtext's layer, while a backquote makes it literal. RTDXF0 is
// accepted in place of group 0 for the type.
const FilterCase kCases[] = {
    {"no filter", {}, kEverything},
    {"type ending in TEXT", {{0, std::string("*TEXT")}}, {"text", "mtext"}},
    {"type list as the toolkit sends it", {{RTDXF0, std::string("INSERT,KQNINSERT")}}, {"insert", "kqn"}},
    {"type not ending in LINE",
     {{0, std::string("~*LINE")}},
     {"circle", "arc", "point", "text", "mtext", "insert", "wall", "kqn", "hidden"}},
    {"type in a range", {{0, std::string("[A-C]*")}}, {"circle", "arc", "hidden"}},
    {"placeholder by its DXF name, any case", {{0, std::string("tch_wall")}}, {"wall"}},
    {"layer with a wildcard dot", {{8, std::string("A.B")}}, {"point", "mtext"}},
    {"layer with the dot escaped", {{8, std::string("A`.B")}}, {"point"}},
    {"layer, from a placeholder's kept list too", {{8, std::string("walls")}}, {"line2", "wall"}},
    {"block name", {{2, std::string("KQBLOCK")}}, {"insert"}},
    {"application", {{-3, std::monostate{}}, {1001, std::string("KQXDATA")}}, {"insert", "wall"}},
    {"application pattern after a type",
     {{0, std::string("TCH_WALL")}, {-3, std::monostate{}}, {1001, std::string("KQ*")}},
     {"wall"}},
    {"application nothing carries", {{-3, std::monostate{}}, {1001, std::string("OTHER")}}, {}},
    {"or",
     {{-4, std::string("<OR")},
      {0, std::string("CIRCLE")},
      {8, std::string("WALLS")},
      {-4, std::string("OR>")}},
     {"line2", "circle", "wall", "hidden"}},
    {"and with not",
     {{-4, std::string("<and")},
      {0, std::string("LINE")},
      {-4, std::string("<NOT")},
      {8, std::string("0")},
      {-4, std::string("NOT>")},
      {-4, std::string("AND>")}},
     {"line2", "offline", "frozenline"}},
    {"xor",
     {{-4, std::string("<XOR")},
      {0, std::string("INSERT")},
      {-3, std::monostate{}},
      {1001, std::string("KQXDATA")},
      {-4, std::string("XOR>")}},
     {"wall"}},
    {"greater radius", {{0, std::string("CIRCLE")}, {-4, std::string(">")}, {40, 1.5}}, {"circle"}},
    {"closed flag bit", {{0, std::string("LWPOLYLINE")}, {-4, std::string("&")}, {70, short{1}}}, {"rect"}},
    {"all flag bits", {{0, std::string("LWPOLYLINE")}, {-4, std::string("&=")}, {70, short{3}}}, {}},
    {"point beyond a corner", {{-4, std::string(">,>,*")}, {10, P{85, -1, 0}}}, {"rect", "insert"}},
    // A point without an operator is the same point, within the global tolerance.
    {"point without an operator", {{0, std::string("LINE")}, {10, P{0, 0, 0}}}, {"line", "paperline"}},
    {"point without an operator, within the tolerance", {{10, P{60, 1e-12, 0}}}, {"point"}},
    {"point without an operator, another height", {{0, std::string("LINE")}, {10, P{0, 0, 1}}}, {}},
    {"point without an operator inside a grouping",
     {{-4, std::string("<OR")}, {10, P{20, 0, 0}}, {10, P{60, 0, 0}}, {-4, std::string("OR>")}},
     {"circle", "point"}},
    {"radius at most",
     {{0, std::string("CIRCLE")}, {-4, std::string("<=")}, {40, 2.0}},
     {"circle", "hidden"}},
    {"radius other than", {{0, std::string("CIRCLE")}, {-4, std::string("<>")}, {40, 2.0}}, {"hidden"}},
    {"point at most, each coordinate",
     {{0, std::string("LINE")}, {-4, std::string("<=,<=,*")}, {11, P{5, 5, 0}}},
     {"paperline"}},
    {"colour", {{62, short{1}}}, {"line2"}},
    {"colour by layer, left out of the list",
     {{0, std::string("LINE")}, {62, short{256}}},
     {"line", "offline", "frozenline", "paperline"}},
    {"not equal text",
     {{0, std::string("LINE")}, {-4, std::string("!=")}, {8, std::string("0")}},
     {"line2", "offline", "frozenline"}},
};

// The shared selection drawing fixture, run once for each FilterCase.
class FilterTest : public SelectionTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterTest, WholeDrawing) {
    const FilterCase& c = GetParam();
    // The chain is held for the whole test, because the selection reads it during the call.
    const ResBufPtr filter = chainOf(c.filter);
    Names found;
    // No points are given: "X" takes the whole drawing and writes the found entities' names in
    // selection order.
    const int status = selectNames("X", {}, filter.get(), found);
    // With nothing expected only the status is checked, since a failed selection gives no names to
    // compare.
    if (c.found.empty()) {
        EXPECT_EQ(status, RTERROR);
        return;
    }
    // ASSERT stops here so that names from a failed selection are never compared.
    ASSERT_EQ(status, RTNORM);
    EXPECT_EQ(found, c.found);
}

INSTANTIATE_TEST_SUITE_P(Selection, FilterTest, ::testing::ValuesIn(kCases));

TEST_F(SelectionTest, MalformedFiltersFail) {
    // Unclosed or unopened groups, a closer that doesn't match its opener, NOT with two operands,
    // XOR with one or three, empty groups, unknown group words, operators with nothing or a
    // grouping after them, -3 with no application, point operators with the wrong number of parts
    // or a bad part, a comma operator before a scalar, and an empty operator.
    const std::vector<std::vector<RbItem>> malformed = {
        {{-4, std::string("<AND")}, {0, std::string("LINE")}},
        {{0, std::string("LINE")}, {-4, std::string("AND>")}},
        {{-4, std::string("<NOT")},
         {0, std::string("LINE")},
         {0, std::string("ARC")},
         {-4, std::string("NOT>")}},
        {{-4, std::string("<XOR")}, {0, std::string("LINE")}, {-4, std::string("XOR>")}},
        {{-4, std::string("<OR")}, {-4, std::string("OR>")}},
        {{-4, std::string("<AND")}, {0, std::string("LINE")}, {-4, std::string("OR>")}},
        {{-4, std::string("~")}, {0, std::string("LINE")}},
        {{-4, std::string(">")}},
        {{-3, std::monostate{}}},
        {{-4, std::string("<FOO")}, {0, std::string("LINE")}, {-4, std::string("FOO>")}},
        {{-4, std::string("<")}, {0, std::string("LINE")}, {-4, std::string("NOT>")}},
        {{-4, std::string("<NOT")}, {0, std::string("LINE")}},
        {{-4, std::string("<NOT")}, {-4, std::string("NOT>")}},
        {{-4, std::string("<XOR")},
         {0, std::string("LINE")},
         {0, std::string("ARC")},
         {0, std::string("CIRCLE")},
         {-4, std::string("XOR>")}},
        {{-4, std::string("XOR>")}},
        {{-4, std::string("<>")},
         {-4, std::string("<OR")},
         {0, std::string("LINE")},
         {-4, std::string("OR>")}},
        {{-4, std::string("=")}, {-3, std::monostate{}}, {1001, std::string("KQXDATA")}},
        {{-4, std::string(">,>,>,>")}, {10, P{0, 0, 0}}},
        {{-4, std::string(">,~")}, {10, P{0, 0, 0}}},
        {{-4, std::string(",")}, {10, P{0, 0, 0}}},
        {{-4, std::string(">,>")}, {40, 1.0}},
        {{-4, std::string("")}, {40, 1.0}},
        {{-4, std::string("<")}},
    };
    // Each list must be rejected as a whole, whatever the drawing holds.
    for (const std::vector<RbItem>& items : malformed) {
        const ResBufPtr filter = chainOf(items);
        SelectionSetName set = 0;
        EXPECT_EQ(SelectionSets::instance().select("X", filter.get(), set), RTERROR);
    }
    // Rejected filters must leave no set open behind them.
    EXPECT_EQ(SelectionSets::instance().openCount(), 0);
}

// Type and layer are tested by the entity's class and layer id; only other groups make the
// entity's list.
TEST_F(SelectionTest, TypeAndLayerAreTestedWithoutTheEntityList) {
    // The class has to be registered before a WatchedLine can be made and recognised; rxUninit at
    // the end takes the registration away again.
    ASSERT_EQ(WatchedLine::rxInit(), Status::Ok);
    {
        // A drawing of its own that holds only the watched line, so every "X" below sees just that
        // one entity.
        Database db;
        DocumentManager::instance().setWorkingDatabase(&db);
        {
            ObjectPtr<BlockTableRecord> space(db.modelSpaceId(), OpenMode::ForWrite);
            auto* line = new WatchedLine;
            ASSERT_EQ(space->appendEntity(line), Status::Ok);
            // The line is closed once it is appended, so that the selection can open it.
            line->close();
        }
        struct Case {
            std::vector<RbItem> filter;
            bool found;
            bool listed;
        };
        // Type and layer alone, even with "!=" or a type list, find the line without listing it.
        // An exact "LINE" doesn't match the class, so that selection finds nothing and fails. A
        // colour or point group makes the list.
        const Case cases[] = {
            {{{0, std::string("WATCHED*")}, {8, std::string("0")}}, true, false},
            {{{RTDXF0, std::string("LINE,WATCHEDLINE")}, {-4, std::string("!=")}, {8, std::string("X*")}},
             true,
             false},
            {{{0, std::string("LINE")}}, false, false},
            {{{8, std::string("0")}, {62, short{256}}}, true, true},
            {{{0, std::string("WATCHEDLINE")}, {10, P{0, 0, 0}}}, true, true},
        };
        for (const Case& c : cases) {
            // Cleared for each case so that the flag shows only what this selection did.
            WatchedLine::listed = false;
            const ResBufPtr filter = chainOf(c.filter);
            SelectionSetName set = 0;
            EXPECT_EQ(SelectionSets::instance().select("X", filter.get(), set), c.found ? RTNORM : RTERROR);
            // Freed after every selection, so that no set is left open across cases.
            SelectionSets::instance().free(set);
            EXPECT_EQ(WatchedLine::listed, c.listed);
        }
        // The working database is cleared before db goes out of scope.
        DocumentManager::instance().setWorkingDatabase(nullptr);
    }
    WatchedLine::rxUninit();
}

} // namespace
