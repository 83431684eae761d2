/*
 * Tests the host's variable table through the getVar and setVar calls a program makes with
 * result-buffer nodes. Unknown names and null nodes give RTERROR, names match in any letter case,
 * and a value is taken only when its type fits and it lies in range, with some types widened on
 * the way in. A read overwrites the given node in place. The suite defines five extra variables
 * once so that each conversion can be tried, and each set case is followed by a reset so the next
 * case starts from the defaults. Header variables such as CLAYER follow the working drawing, and
 * view variables describe the current document in user coordinates.
 */
#include "EditorTestSupport.h"
#include "testing/Drawing.h"
#include "testing/GeomMatchers.h"

#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/Vocabulary.h"
#include "hostapp/editor/DocumentViews.h"
#include "hostapp/editor/SysVarTable.h"
#include "hostapp/session/DocumentManager.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using namespace cad;
using testsupport::EditorTest;
using testsupport::IsNear;

SysVarTable& table() {
    return SysVarTable::instance();
}

ResBufPtr node(RbItem item) {
    return ResBufPtr(buildRbChain({item}));
}

ResBufPtr textNode(const std::string& text) {
    return node({RTSTR, text});
}

// The node starts as RTNONE_TYPE and is returned even when the read fails, so a caller's later
// check sees that type rather than a stale value. The failed expectation names the variable.
ResBufPtr readVar(const char* name) {
    ResBufPtr value(newRb(RTNONE_TYPE));
    EXPECT_EQ(table().getVar(name, value.get()), RTNORM) << name;
    return value;
}

// A value of another type gives the marker text, so the comparison fails instead of reading a
// union member that was never set.
std::string readText(const char* name) {
    ResBufPtr value = readVar(name);
    return value->restype == RTSTR ? value->resval.rstring : "<not a text>";
}

// Takes the three coordinates from rpoint without looking at restype. It is used only on point
// variables such as UCSORG, TARGET and VIEWCTR.
geom::Point3d readPoint(const char* name) {
    ResBufPtr value = readVar(name);
    const double* p = value->resval.rpoint;
    return {p[0], p[1], p[2]};
}

class SysVarTableTest : public EditorTest {
protected:
    // Runs once, before the suite's first test. The definitions outlast resetToDefaults, which the
    // set cases rely on: each case reads its variable again after the previous case's reset.
    static void SetUpTestSuite() {
        // Variables of the types no host variable here has, so every conversion can be tried.
        table().define({"EDTEST_LONG", std::int32_t{7}, SysVarRange{0, 100000}, false, {}, {}});
        table().define({"EDTEST_REAL", 1.5, {}, false, {}, {}});
        table().define({"EDTEST_PT2", geom::Point2d{}, {}, false, {}, {}});
        table().define({"EDTEST_PT3", geom::Point3d{}, {}, false, {}, {}});
        table().define({"EDTEST_TEXT", std::string("x"), {}, false, {}, {}});
    }
};

// A refused read leaves the caller's node as it was, here a short of 7. A null node is refused
// both ways, even for a name that exists.
TEST_F(SysVarTableTest, RefusesUnknownNamesAndLeavesTheNodeAlone) {
    ResBufPtr value = node({RTSHORT, short{7}});
    EXPECT_EQ(table().getVar("NOSUCHVARIABLE", value.get()), RTERROR);
    EXPECT_EQ(value->restype, RTSHORT);
    EXPECT_EQ(value->resval.rint, 7);
    EXPECT_EQ(table().setVar("NOSUCHVARIABLE", value.get()), RTERROR);
    EXPECT_FALSE(table().isDefined("NOSUCHVARIABLE"));
    EXPECT_EQ(table().getVar("CMDECHO", nullptr), RTERROR);
    EXPECT_EQ(table().setVar("CMDECHO", nullptr), RTERROR);
}

TEST_F(SysVarTableTest, MatchesNamesWithoutRegardToCase) {
    EXPECT_EQ(readText("acadver"), "16.2s");
    EXPECT_EQ(table().setVar("CmdEcho", node({RTSHORT, short{0}}).get()), RTNORM);
    EXPECT_EQ(readVar("CMDECHO")->resval.rint, 0);
}

// expected is either RTNORM or RTERROR. For a refusal, readBack stays empty and the value read
// before the set is compared instead.
struct SetCase {
    const char* name;
    RbItem value;
    int expected;
    // What the variable reads afterwards when the value is accepted.
    RbItem readBack;
};

// Widening is accepted: a short 5 into EDTEST_LONG reads back as RTLONG 5, and a short 3 into
// EDTEST_REAL reads back as 3.0. An RTPOINT {1,2,3} into EDTEST_PT3 reads back as {1,2,0}, and a
// 3D point into EDTEST_PT2 comes back as an RTPOINT with z 0. Narrowing is refused: a long or real
// into CMDECHO, and a real into EDTEST_LONG. OSMODE 16384 and EDTEST_LONG 100001 are over their
// ranges.
const SetCase kSetCases[] = {
    {"CMDECHO", {RTSHORT, short{0}}, RTNORM, {RTSHORT, short{0}}},
    {"CMDECHO", {RTSHORT, short{2}}, RTERROR, {}},
    {"CMDECHO", {RTSHORT, short{-1}}, RTERROR, {}},
    {"CMDECHO", {RTREAL, 0.0}, RTERROR, {}},
    {"CMDECHO", {RTLONG, std::int32_t{0}}, RTERROR, {}},
    {"CMDECHO", {RTSTR, std::string("0")}, RTERROR, {}},
    {"OSMODE", {RTSHORT, short{0}}, RTNORM, {RTSHORT, short{0}}},
    {"OSMODE", {RTSHORT, short{16384}}, RTERROR, {}},
    {"BACKGROUNDPLOT", {RTSHORT, short{0}}, RTNORM, {RTSHORT, short{0}}},
    {"BACKGROUNDPLOT", {RTSHORT, short{4}}, RTERROR, {}},
    {"TILEMODE", {RTSHORT, short{0}}, RTNORM, {RTSHORT, short{0}}},
    {"CVPORT", {RTSHORT, short{3}}, RTERROR, {}},
    {"ACADVER", {RTSTR, std::string("17.0")}, RTERROR, {}},
    {"CMDACTIVE", {RTSHORT, short{1}}, RTERROR, {}},
    {"SAVEFILE", {RTSTR, std::string("a.sv$")}, RTERROR, {}},
    {"SCREENSIZE", {RTPOINT, std::array<double, 3>{1, 1, 0}}, RTERROR, {}},
    {"EDTEST_LONG", {RTSHORT, short{5}}, RTNORM, {RTLONG, std::int32_t{5}}},
    {"EDTEST_LONG", {RTLONG, std::int32_t{70000}}, RTNORM, {RTLONG, std::int32_t{70000}}},
    {"EDTEST_LONG", {RTLONG, std::int32_t{100001}}, RTERROR, {}},
    {"EDTEST_LONG", {RTREAL, 5.0}, RTERROR, {}},
    {"EDTEST_REAL", {RTSHORT, short{3}}, RTNORM, {RTREAL, 3.0}},
    {"EDTEST_REAL", {RTREAL, -2.25}, RTNORM, {RTREAL, -2.25}},
    {"EDTEST_REAL", {RTSTR, std::string("3")}, RTERROR, {}},
    {"EDTEST_REAL", {RTPOINT, std::array<double, 3>{1, 2, 3}}, RTERROR, {}},
    {"EDTEST_PT3",
     {RT3DPOINT, std::array<double, 3>{1, 2, 3}},
     RTNORM,
     {RT3DPOINT, std::array<double, 3>{1, 2, 3}}},
    {"EDTEST_PT3",
     {RTPOINT, std::array<double, 3>{1, 2, 3}},
     RTNORM,
     {RT3DPOINT, std::array<double, 3>{1, 2, 0}}},
    {"EDTEST_PT3", {RTREAL, 1.0}, RTERROR, {}},
    {"EDTEST_PT2",
     {RT3DPOINT, std::array<double, 3>{1, 2, 3}},
     RTNORM,
     {RTPOINT, std::array<double, 3>{1, 2, 0}}},
    {"EDTEST_TEXT", {RTSTR, std::string("文字")}, RTNORM, {RTSTR, std::string("文字")}},
    {"EDTEST_TEXT", {RTSHORT, short{1}}, RTERROR, {}},
};

// The value read before each set lets a refused set be checked as leaving the variable unchanged.
// The reset after each case keeps the cases independent of their order.
TEST_F(SysVarTableTest, SetsValuesOfTheRightTypeAndRangeOnly) {
    for (const SetCase& c : kSetCases) {
        ResBufPtr before = readVar(c.name);
        ResBufPtr value = node(c.value);
        ASSERT_TRUE(value) << c.name;
        EXPECT_EQ(table().setVar(c.name, value.get()), c.expected) << c.name << " type " << c.value.code;
        // On refusal, before is moved in; it is not read again, because the read after the set
        // must match it exactly.
        ResBufPtr expected = c.expected == RTNORM ? node(c.readBack) : std::move(before);
        EXPECT_TRUE(rbNodesEqual(readVar(c.name).get(), expected.get()))
            << c.name << " type " << c.value.code;
        table().resetToDefaults();
    }
}

// getVar writes only into the first node of the chain: "old text" gives way to CMDECHO's short 1,
// and rbnext still points at the second node.
TEST_F(SysVarTableTest, ReadingReplacesTheNodesValueAndKeepsItsLink) {
    ResBufPtr chain(buildRbChain({{RTSTR, std::string("old text")}, {RTSHORT, short{9}}}));
    ResBuf* second = chain->rbnext;
    ASSERT_EQ(table().getVar("CMDECHO", chain.get()), RTNORM);
    EXPECT_EQ(chain->restype, RTSHORT);
    EXPECT_EQ(chain->resval.rint, 1);
    EXPECT_EQ(chain->rbnext, second);
}

// BACKGROUNDPLOT was never set here, so its default of 2 also shows that the reset leaves
// untouched variables as they were.
TEST_F(SysVarTableTest, ResetGivesTheHostDefaultsBack) {
    ASSERT_EQ(table().setVar("CMDECHO", node({RTSHORT, short{0}}).get()), RTNORM);
    ASSERT_EQ(table().setVar("OSMODE", node({RTSHORT, short{0}}).get()), RTNORM);
    table().resetToDefaults();
    EXPECT_EQ(readVar("CMDECHO")->resval.rint, 1);
    EXPECT_EQ(readVar("OSMODE")->resval.rint, 4133);
    EXPECT_EQ(readVar("BACKGROUNDPLOT")->resval.rint, 2);
}

// A second definition under any letter case returns false and keeps the first one's type. A
// definition with a function in the fifth field but none in the sixth is refused and not added at
// all.
TEST_F(SysVarTableTest, DefinitionsKeepTheFirstAndNeedAWriter) {
    EXPECT_FALSE(table().define({"cmdecho", std::string("x"), {}, false, {}, {}}));
    EXPECT_EQ(readVar("CMDECHO")->restype, RTSHORT);
    SysVarDefinition unwritable{"EDTEST_UNWRITABLE", 0.0, {}, false, [] { return SysVarValue{1.0}; }, {}};
    EXPECT_FALSE(table().define(unwritable));
    EXPECT_FALSE(table().isDefined("EDTEST_UNWRITABLE"));
}

// Setting "CABLES" finds the layer "Cables", and the read gives the table's spelling. A new
// document becomes current with layer "0", and activating the first brings "Cables" back. A
// working database set explicitly is used instead of the document's. Setting it to nullptr returns
// to the current document, and the second document's layer stays "0" throughout.
TEST_F(SysVarTableTest, HeaderVariablesFollowTheWorkingDrawing) {
    DocumentManager& manager = DocumentManager::instance();
    Document* first = manager.newDocument();
    const ObjectId cables = testsupport::addLayer(*first->database(), {"Cables"});
    ASSERT_EQ(table().setVar("CLAYER", textNode("CABLES").get()), RTNORM);
    EXPECT_EQ(first->database()->clayer(), cables);
    EXPECT_EQ(readText("CLAYER"), "Cables"); // the table's spelling

    Document* second = manager.newDocument();
    EXPECT_EQ(readText("CLAYER"), "0");
    ASSERT_EQ(manager.activateDocument(first), Status::Ok);
    EXPECT_EQ(readText("CLAYER"), "Cables");

    Database side(true);
    testsupport::addLayer(side, {"电气"});
    manager.setWorkingDatabase(&side);
    EXPECT_EQ(readText("CLAYER"), "0");
    ASSERT_EQ(table().setVar("clayer", textNode("电气").get()), RTNORM);
    EXPECT_EQ(symbolRecordName(side.clayer()), "电气");
    manager.setWorkingDatabase(nullptr);
    EXPECT_EQ(readText("CLAYER"), "Cables");
    EXPECT_EQ(symbolRecordName(second->database()->clayer()), "0");
}

// An unknown layer, a frozen one, an empty name, a short instead of text and an unknown linetype
// are each refused. clayer is compared with its value from before all of them.
TEST_F(SysVarTableTest, HeaderVariablesRefuseNamesTheDrawingCannotMakeCurrent) {
    Database* database = DocumentManager::instance().newDocument()->database();
    testsupport::addLayer(*database, {.name = "FROZEN", .frozen = true});
    const ObjectId before = database->clayer();
    EXPECT_EQ(table().setVar("CLAYER", textNode("NOSUCHLAYER").get()), RTERROR);
    EXPECT_EQ(table().setVar("CLAYER", textNode("FROZEN").get()), RTERROR);
    EXPECT_EQ(table().setVar("CLAYER", textNode("").get()), RTERROR);
    EXPECT_EQ(table().setVar("CLAYER", node({RTSHORT, short{0}}).get()), RTERROR);
    EXPECT_EQ(table().setVar("CELTYPE", textNode("NOSUCHTYPE").get()), RTERROR);
    EXPECT_EQ(database->clayer(), before);
}

// Setting TEXTSTYLE back from the text read earlier restores the original record. The lowercase
// "continuous" resolves to the drawing's continuous linetype.
TEST_F(SysVarTableTest, TextStyleCanBeReadChangedAndSetBack) {
    Database* database = DocumentManager::instance().newDocument()->database();
    const ObjectId standard = database->textstyle();
    const std::string saved = readText("TEXTSTYLE");
    EXPECT_EQ(saved, "Standard");
    const ObjectId made = testsupport::addTextStyle(*database, "KQ_TEXT");
    ASSERT_EQ(table().setVar("TEXTSTYLE", textNode("KQ_TEXT").get()), RTNORM);
    EXPECT_EQ(database->textstyle(), made);
    ASSERT_EQ(table().setVar("TEXTSTYLE", textNode(saved).get()), RTNORM);
    EXPECT_EQ(database->textstyle(), standard);
    ASSERT_EQ(table().setVar("CELTYPE", textNode("continuous").get()), RTNORM);
    EXPECT_EQ(database->celtype(), database->continuousLinetype());
}

// No document is made here, so header variables can be neither read nor set; the refused read
// leaves the node's short in place.
TEST_F(SysVarTableTest, HeaderVariablesNeedADrawing) {
    ResBufPtr value = node({RTSHORT, short{3}});
    EXPECT_EQ(table().getVar("CLAYER", value.get()), RTERROR);
    EXPECT_EQ(value->restype, RTSHORT);
    EXPECT_EQ(table().setVar("TEXTSTYLE", textNode("Standard").get()), RTERROR);
}

// With UCS origin (10,5) and axes (0,1,0) and (-1,0,0), the world origin becomes (-5,10): relative
// to the origin it is (-10,-5), and projecting that on each axis gives -5 and 10. VIEWCTR (-0.5,4)
// maps back to the world point (10-4, 5-0.5) = (6,4.5). Writing view variables is refused.
TEST_F(SysVarTableTest, ViewVariablesDescribeTheCurrentDocumentInUserCoordinates) {
    // Without a drawing the world system seen in plan is reported.
    EXPECT_EQ(readPoint("UCSORG"), (geom::Point3d{0, 0, 0}));
    EXPECT_EQ(readVar("WORLDUCS")->resval.rint, 1);

    DocumentManager::instance().newDocument();
    ASSERT_EQ(DocumentViews::instance().setCurrentUcs({10, 5, 0}, {0, 1, 0}, {-1, 0, 0}), Status::Ok);
    const geom::Tolerance& tol = geom::Tolerance::global();
    EXPECT_THAT(readPoint("UCSORG"), IsNear({10, 5, 0}, tol));
    EXPECT_THAT(readPoint("UCSXDIR"), IsNear({0, 1, 0}, tol));
    EXPECT_THAT(readPoint("UCSYDIR"), IsNear({-1, 0, 0}, tol));
    EXPECT_EQ(readVar("WORLDUCS")->resval.rint, 0);
    EXPECT_THAT(readPoint("VIEWDIR"), IsNear({0, 0, 1}, tol));
    EXPECT_THAT(readPoint("TARGET"), IsNear({-5, 10, 0}, tol));
    EXPECT_THAT(readPoint("VIEWCTR"), IsNear({-0.5, 4, 0}, tol));
    EXPECT_EQ(readVar("VIEWSIZE")->resval.rreal, 9);
    EXPECT_EQ(readVar("VIEWTWIST")->resval.rreal, 0);
    EXPECT_EQ(readVar("VIEWMODE")->restype, RTSHORT);
    EXPECT_EQ(table().setVar("UCSORG", node({RT3DPOINT, std::array<double, 3>{0, 0, 0}}).get()), RTERROR);
    EXPECT_EQ(table().setVar("VIEWSIZE", node({RTREAL, 20.0}).get()), RTERROR);
}

} // namespace
