// FSsget's multi-entity queries against one fixed drawing: one table of filters run as whole-drawing,
// window-polygon, crossing and scripted interactive selections; then the forms that differ from
// the table (empty texts, implied and user selections, clearing and appending), the conversions
// between sets and arrays, and PubCom's erasing.

#include "testing/Input.h"
#include "testing/SelectionDrawing.h"

#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "hostapp/selection/SelectionSets.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQT.h"
#include "toolkit/PubCom.h"

#include <optional>

namespace {

using namespace cad;
using testsupport::chainOf;
using testsupport::feed;
using testsupport::SelectionTest;
using Names = std::vector<std::string>;

// The type text and application name of a filter that FSsget builds itself.
struct TypesAndApp {
    std::string types;
    std::string app;
};

// One filter given in every form FSsget accepts. Each Names list holds the expected entities in
// the order returned.
struct FilterCase {
    const char* name;
    // The list as FSsget's typed forms build it, or as a caller hands it over.
    std::vector<RbItem> filter;
    // Set only for filters the typed forms can express; layer, block and grouped filters leave it
    // empty.
    std::optional<TypesAndApp> typed;
    Names whole;    // "X"
    Names polygon;  // window polygon around model space
    Names crossing; // crossing window along the X axis
    // Interactive selection of the scripted picks (typed forms only).
    std::optional<Names> picks;
};

void PrintTo(const FilterCase& c, std::ostream* out) {
    *out << c.name;
}

// Picks one each of line, line2, circle, point, text, insert, wall and kqn, then Enter.
const char* const kPickScript = "5,0\n5,5\n18,0\n60,0\n71,1\n90,0\n105,0\n140,0\n\n";
// A window polygon spanning x -5 to 150 and y -10 to 15. Only entities inside it are taken, and
// hidden never is.
const Point3dArray kPolygon{{-5, -10, 0}, {150, -10, 0}, {150, 15, 0}, {-5, 15, 0}};
// A thin band from x 5 to 105 across the X axis, selected by crossing.
const geom::Point3d kCrossingFrom{5, -1, 0};
const geom::Point3d kCrossingTo{105, 1, 0};

// Builds the chain that FSsget's typed forms build: one RTDXF0 item with the type text. Only a
// non-empty application adds the -3 marker, which carries no value, followed by the 1001
// application name.
std::vector<RbItem> typeItems(const std::string& types, const std::string& app = {}) {
    std::vector<RbItem> items{{RTDXF0, types}};
    if (!app.empty()) {
        items.push_back({dxf::kXdataStart, std::monostate{}});
        items.push_back({dxf::kRegAppName, app});
    }
    return items;
}

// ~ negates a pattern, and [A-C] matches one letter of a range. A reverse quote makes the
// following dot literal, while a bare dot is a wildcard and also takes mtext. -4 items open and
// close OR, AND and NOT groups.
const FilterCase kCases[] = {
    {"types ending in TEXT",
     typeItems("*TEXT"),
     TypesAndApp{"*TEXT", ""},
     {"text", "mtext"},
     {"text", "mtext"},
     {"text"},
     Names{"text"}},
    {"blocks",
     typeItems("INSERT,KQNINSERT"),
     TypesAndApp{"INSERT,KQNINSERT", ""},
     {"insert", "kqn"},
     {"insert", "kqn"},
     {"insert"},
     Names{"insert", "kqn"}},
    {"types not ending in LINE",
     typeItems("~*LINE"),
     TypesAndApp{"~*LINE", ""},
     {"circle", "arc", "point", "text", "mtext", "insert", "wall", "kqn", "hidden"},
     {"circle", "arc", "point", "text", "mtext", "insert", "wall", "kqn"},
     {"circle", "arc", "point", "text", "insert", "wall"},
     Names{"circle", "point", "text", "insert", "wall", "kqn"}},
    {"types in a range",
     typeItems("[A-C]*"),
     TypesAndApp{"[A-C]*", ""},
     {"circle", "arc", "hidden"},
     {"circle", "arc"},
     {"circle", "arc"},
     Names{"circle"}},
    {"application, any type",
     typeItems("*", "KQXDATA"),
     TypesAndApp{"*", "KQXDATA"},
     {"insert", "wall"},
     {"insert", "wall"},
     {"insert", "wall"},
     Names{"insert", "wall"}},
    {"placeholder type with its application",
     typeItems("TCH_WALL", "KQ*"),
     TypesAndApp{"TCH_WALL", "KQ*"},
     {"wall"},
     {"wall"},
     {"wall"},
     Names{"wall"}},
    {"layer with the dot escaped by a reverse quote",
     {{8, std::string("A`.B")}},
     {},
     {"point"},
     {"point"},
     {"point"},
     {}},
    {"layer with the dot as a wildcard",
     {{8, std::string("A.B")}},
     {},
     {"point", "mtext"},
     {"point", "mtext"},
     {"point"},
     {}},
    {"layer", {{8, std::string("WALLS")}}, {}, {"line2", "wall"}, {"line2", "wall"}, {"wall"}, {}},
    {"block name", {{2, std::string("KQBLOCK")}}, {}, {"insert"}, {"insert"}, {"insert"}, {}},
    {"or grouping",
     {{-4, std::string("<OR")},
      {0, std::string("CIRCLE")},
      {8, std::string("WALLS")},
      {-4, std::string("OR>")}},
     {},
     {"line2", "circle", "wall", "hidden"},
     {"line2", "circle", "wall"},
     {"circle", "wall"},
     {}},
    {"and grouping with not; nothing crosses",
     {{-4, std::string("<AND")},
      {0, std::string("LINE")},
      {-4, std::string("<NOT")},
      {8, std::string("0")},
      {-4, std::string("NOT>")},
      {-4, std::string("AND>")}},
     {},
     {"line2", "offline", "frozenline"},
     {"line2"},
     {},
     {}},
};

// Runs every row of kCases against the selection drawing fixture.
class FSsgetFilterTest : public SelectionTest, public ::testing::WithParamInterface<FilterCase> {
protected:
    // An array holding one id already, to show which forms append and which clear.
    ObjectIdArray prefilled() const { return {id("paperline")}; }
};

TEST_P(FSsgetFilterTest, FindsTheSameEntitiesInEveryMode) {
    const FilterCase& c = GetParam();
    const ResBufPtr filter = chainOf(c.filter);
    FSsget ss;

    // The whole-drawing and polygon forms that take a chain append to the array, so paperline
    // stays first.
    ObjectIdArray ids = prefilled();
    EXPECT_TRUE(ss.Getxss(filter.get(), ids));
    Names appended{"paperline"};
    appended.insert(appended.end(), c.whole.begin(), c.whole.end());
    EXPECT_EQ(names(ids), appended);

    ids = prefilled();
    EXPECT_TRUE(ss.GetxssPts(kPolygon, filter.get(), ids));
    appended = {"paperline"};
    appended.insert(appended.end(), c.polygon.begin(), c.polygon.end());
    EXPECT_EQ(names(ids), appended);

    ids = prefilled();
    // The crossing form clears the array first and returns true only when something crossed.
    EXPECT_EQ(ss.GetSSTwoPoint(kCrossingFrom, kCrossingTo, filter.get(), ids), !c.crossing.empty());
    EXPECT_EQ(names(ids), c.crossing);

    if (c.typed) {
        ids = prefilled();
        // The typed whole-drawing form clears the array, unlike the chain form.
        EXPECT_TRUE(ss.Getxss(c.typed->types, c.typed->app, ids));
        EXPECT_EQ(names(ids), c.whole);

        // The interactive form takes the eight scripted picks, keeps those the filter accepts, and
        // also clears the array.
        feed(kPickScript);
        ids = prefilled();
        EXPECT_TRUE(ss.Getss("Pick", c.typed->types, c.typed->app, ids));
        EXPECT_EQ(names(ids), *c.picks);
    }
    // Every form must have released its selection set: the object holds none, and no set stays
    // open.
    EXPECT_FALSE(ss.isInitialized());
    EXPECT_EQ(SelectionSets::instance().openCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(FSsget, FSsgetFilterTest, ::testing::ValuesIn(kCases));

using FSsgetTest = SelectionTest;

TEST_F(FSsgetTest, EmptyTypesMeanNoFilterInteractivelyAndNoTypeForTheWholeDrawing) {
    FSsget ss;
    ObjectIdArray ids{id("line")};
    // The whole-drawing form sends the empty type, which names no type.
    EXPECT_FALSE(ss.Getxss("", "", ids));
    // The false result also empties the array.
    EXPECT_TRUE(ids.empty());

    feed(kPickScript);
    // Interactively the empty type is no filter, so all eight picks are kept.
    EXPECT_TRUE(ss.Getss("Pick", "", "", ids));
    EXPECT_EQ(names(ids), (Names{"line", "line2", "circle", "point", "text", "insert", "wall", "kqn"}));
    // rfind at position 0 is a starts-with test. The transcript must open with the prompt on its
    // own line, followed by the selection prompt.
    EXPECT_EQ(shared::CommandLine::instance().transcript().rfind("\nPick\nSelect objects: ", 0), 0u);

    feed("71,1\n\n");
    // The text picked is not among the entities KQXDATA matches, so nothing is taken and the array
    // is cleared.
    EXPECT_FALSE(ss.GetSelectss("Pick", "KQXDATA", ids));
    EXPECT_TRUE(ids.empty());
}

TEST_F(FSsgetTest, FixedTypeQueries) {
    // Among the fixed-type forms, blocks give insert and kqn, and polylines give polyline and
    // rect. With KQXDATA, no polyline matches.
    FSsget ss;
    ObjectIdArray ids;
    EXPECT_TRUE(ss.GetBLKxss("", ids));
    EXPECT_EQ(names(ids), (Names{"insert", "kqn"}));
    EXPECT_TRUE(ss.Getlinexss("", ids));
    EXPECT_EQ(names(ids), (Names{"polyline", "rect"}));
    EXPECT_FALSE(ss.Getlinexss("KQXDATA", ids));

    // The script picks polyline, insert, rect, kqn and the point. Each interactive form keeps only
    // its own types, so the point is always dropped.
    feed("45,-5\n90,0\n125,0\n140,0\n60,0\n\n");
    EXPECT_TRUE(ss.GetBLKPLss("", "", ids));
    EXPECT_EQ(names(ids), (Names{"polyline", "insert", "rect", "kqn"}));
    feed("45,-5\n90,0\n125,0\n\n");
    EXPECT_TRUE(ss.Getplss("", "", ids));
    EXPECT_EQ(names(ids), (Names{"polyline", "rect"}));
    feed("45,-5\n90,0\n140,0\n\n");
    EXPECT_TRUE(ss.GetBLKss("", "", ids));
    EXPECT_EQ(names(ids), (Names{"insert", "kqn"}));
}

TEST_F(FSsgetTest, LongTypeTextsAreUsedWhole) {
    // Past the 51 bytes the host's fixed buffers held, the list still counts to its end.
    const std::string types = "FCQJLINE,FCPASLINE,FNQJLINE,FNCLEADER,FCLEADER,FNUMLINE,FROOMLINE,*TEXT";
    ASSERT_GT(types.size(), 51u);
    FSsget ss;
    ObjectIdArray ids;
    EXPECT_TRUE(ss.Getxss(types, "", ids));
    EXPECT_EQ(names(ids), (Names{"text", "mtext"}));
    feed("71,1\n\n");
    // Interactively, only the picked text is kept.
    EXPECT_TRUE(ss.Getss("", types, "", ids));
    EXPECT_EQ(names(ids), (Names{"text"}));
}

TEST_F(FSsgetTest, CancelledOrEmptySelectionsGiveFalse) {
    FSsget ss;
    ObjectIdArray ids{id("line")};
    // A cancel after a pick gives false and empties the array.
    feed("5,0\n*cancel*\n");
    EXPECT_FALSE(ss.Getss("", "", "", ids));
    EXPECT_TRUE(ids.empty());

    ids = {id("line")};
    feed("\n");
    // An empty selection gives false but leaves the array as it was.
    EXPECT_FALSE(ss.Getuserss(ids));
    EXPECT_EQ(names(ids), (Names{"line"}));

    feed("5,0\n18,0\n\n");
    // A real selection appends, so line appears twice.
    EXPECT_TRUE(ss.Getuserss(ids));
    EXPECT_EQ(names(ids), (Names{"line", "line", "circle"}));

    ids = {id("line")};
    // A window with nothing in it gives false, clears the array and leaves no set open.
    EXPECT_FALSE(ss.GetSSTwoPoint({200, 200, 0}, {210, 210, 0}, "", ids));
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(SelectionSets::instance().openCount(), 0);
}

TEST_F(FSsgetTest, CrossingByTypesAndApplication) {
    FSsget ss;
    ObjectIdArray ids;
    // The three-argument form takes only types. The four-argument form with an empty application
    // selects the same way.
    EXPECT_TRUE(ss.GetSSTwoPoint(kCrossingFrom, kCrossingTo, "*TEXT", ids));
    EXPECT_EQ(names(ids), (Names{"text"}));
    EXPECT_TRUE(ss.GetSSTwoPoint(kCrossingFrom, kCrossingTo, "INSERT,TCH_WALL", "", ids));
    EXPECT_EQ(names(ids), (Names{"insert", "wall"}));
    // Without the -3 marker the application item is compared with the entity list, which holds no
    // 1001 item before its extended data.
    EXPECT_FALSE(ss.GetSSTwoPoint(kCrossingFrom, kCrossingTo, "INSERT,TCH_WALL", "KQXDATA", ids));
    EXPECT_TRUE(ids.empty());
}

TEST_F(FSsgetTest, ImpliedSelectionFilteredByTypes) {
    // The pick-first set holds line, text and mtext. GetIss clears the array, so circle goes, and
    // keeps only members matching the types; the empty text matches all.
    SelectionSets::instance().setPickFirst({id("line"), id("text"), id("mtext")});
    FSsget ss;
    ObjectIdArray ids{id("circle")};
    EXPECT_TRUE(ss.GetIss("*TEXT", ids));
    EXPECT_EQ(names(ids), (Names{"text", "mtext"}));
    EXPECT_TRUE(ss.GetIss("", ids));
    EXPECT_EQ(names(ids), (Names{"line", "text", "mtext"}));
    // No member is a circle, so the call gives false and the array is left empty.
    EXPECT_FALSE(ss.GetIss("CIRCLE", ids));
    EXPECT_TRUE(ids.empty());
}

TEST_F(FSsgetTest, SetsAndArraysConvert) {
    SelectionSetName set = 0;
    const ObjectId layer = DocumentManager::instance().workingDatabase()->clayer();
    // The layer id and the null id are left out of the set. The second call, through KQT, adds to
    // the same set, and the line already in it is not added again.
    EXPECT_TRUE(FSsget::Array2ss({id("line"), layer, ObjectId(), id("text")}, set));
    ASSERT_NE(set, 0);
    EXPECT_TRUE(KQT::Array2ss({id("circle"), id("line")}, set));
    ObjectIdArray ids{id("arc")};
    // SS2Array appends to the array, so arc stays first.
    EXPECT_TRUE(FSsget::SS2Array(set, ids));
    EXPECT_EQ(names(ids), (Names{"arc", "line", "text", "circle"}));
    EXPECT_EQ(SelectionSets::instance().free(set), RTNORM);
    // A freed set converts to nothing: the call gives false, and the four ids are left as they
    // were.
    EXPECT_FALSE(FSsget::SS2Array(set, ids));
    EXPECT_EQ(ids.size(), 4u);

    // A default FSsget holds no set, and clear on it changes nothing.
    FSsget empty;
    EXPECT_FALSE(empty.isInitialized());
    empty.clear();
    EXPECT_FALSE(empty.isInitialized());
}

TEST_F(FSsgetTest, PubComErasesWhatOpens) {
    const ObjectId line = id("line");
    const ObjectId circle = id("circle");
    PubCom::del(circle);
    // The array puts a null id and the already erased circle before the line, and the line must
    // still be erased.
    PubCom::del(ObjectIdArray{ObjectId(), circle, line});
    ObjectPtr<Entity> erasedLine(line, OpenMode::ForRead, true);
    ObjectPtr<Entity> erasedCircle(circle, OpenMode::ForRead, true);
    ASSERT_TRUE(erasedLine && erasedCircle);
    EXPECT_TRUE(erasedLine->isErased());
    EXPECT_TRUE(erasedCircle->isErased());
}

} // namespace
