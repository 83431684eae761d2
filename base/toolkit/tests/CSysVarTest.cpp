/*
 * Tests the CSysVar wrappers around the host's system-variable table, in three groups. The static
 * typed Get/GetVar readers return 1 and fill their output only when the variable holds exactly
 * that type. The SetVar writers return 1 only when the host accepts both the type and the value. A
 * scoped CSysVar object sets a variable when constructed and restores the saved value through
 * Release or, when its last argument is 1, on destruction. The fixture defines two test-only
 * variables once per suite and resets every variable to its default before each test, so one
 * test's changes never reach the next.
 */
#include "toolkit/CSysVar.h"

#include "cad/ObjectPtr.h"
#include "cad/TextStyleTable.h"
#include "hostapp/editor/SysVarTable.h"
#include "testing/HostTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cad::ResBuf;
using cad::ResBufPtr;
using geom::Point3d;

// Adds no members; each test reaches the host through the static CSysVar calls or a scoped
// CSysVar.
class CSysVarTest : public testsupport::HostTest {
protected:
    // Runs once per suite, before the first SetUp: defines a 32-bit integer variable with default
    // 40000 and a 3-D point variable with default origin, two types the tests need.
    static void SetUpTestSuite() {
        // Variable types the host's own variables here lack.
        cad::SysVarTable::instance().define({"KQTEST_LONG", std::int32_t{40000}, {}, false, {}, {}});
        cad::SysVarTable::instance().define({"KQTEST_POINT", Point3d{}, {}, false, {}, {}});
    }
    // resetToDefaults after the host setup puts CMDECHO, OSMODE and KQTEST_POINT back at their
    // defaults, which the restore checks rely on (CMDECHO reads 1 after a restore, the point
    // 0,0,0).
    void SetUp() override {
        HostTest::SetUp();
        cad::SysVarTable::instance().resetToDefaults();
    }
};

// Adds a record named name to database's text style table, opened for write, and closes the record
// after the add; a failed ASSERT_EQ returns from this helper only, and the calling test goes on.
void addTextStyle(cad::Database& database, const char* name) {
    cad::ObjectPtr<cad::TextStyleTable> styles(database.textStyleTableId(), cad::OpenMode::ForWrite);
    auto* style = new cad::TextStyleTableRecord;
    style->setName(name);
    ASSERT_EQ(styles->add(style), cad::Status::Ok);
    style->close();
}

// Reads CMDECHO as a 16-bit integer and records a failure if the read returns anything but 1, in
// which case -1 comes back.
int cmdecho() {
    int value = -1;
    EXPECT_EQ(CSysVar::Get("CMDECHO", value), 1);
    return value;
}

TEST_F(CSysVarTest, TypedGettersReadOnlyTheirOwnType) {
    int echo = -1;
    EXPECT_EQ(CSysVar::Get("CMDECHO", echo), 1);
    EXPECT_TRUE(echo == 0 || echo == 1);
    double real = 7.5;
    // A real asked for from a 16-bit variable returns 0 and leaves real at its preset 7.5.
    EXPECT_EQ(CSysVar::Get("CMDECHO", real), 0);
    EXPECT_EQ(real, 7.5);

    int fromLong = -1;
    EXPECT_EQ(CSysVar::GetVar("KQTEST_LONG", fromLong), 0); // long integers are not 16-bit ones
    EXPECT_EQ(fromLong, -1);
    std::string version;
    // The lower-case name reads the same variable as ACADVER below.
    EXPECT_EQ(CSysVar::GetVar("acadver", version), 1);
    EXPECT_EQ(version, "16.2s");
    // ACADVER holds text, so the int reader refuses it.
    EXPECT_EQ(CSysVar::Get("ACADVER", echo), 0);

    double x = 1, y = 2, z = 3;
    EXPECT_EQ(CSysVar::Get("SCREENSIZE", x, y, z), 1); // a 2-D point: z comes back 0
    EXPECT_EQ(z, 0);
    EXPECT_GT(x, 0);
    // Preset to 9,9,9 so that a correct read must overwrite every coordinate.
    Point3d origin{9, 9, 9};
    EXPECT_EQ(CSysVar::Get("UCSORG", origin), 1);
    EXPECT_EQ(origin, (Point3d{0, 0, 0}));
    EXPECT_EQ(CSysVar::Get("UCSORG", real), 0);
}

// For an unknown name every reader form, the ResBuf* one included, returns 0 and leaves its output
// as it was; the node keeps its short 3.
TEST_F(CSysVarTest, GettersOfAnUnknownVariableLeaveTheOutputAlone) {
    int i = 11;
    double d = 2.5, x = 1, y = 2, z = 3;
    Point3d p{4, 5, 6};
    std::string s = "kept";
    ResBufPtr node(cad::buildRbChain({{cad::RTSHORT, short{3}}}));
    ResBuf* raw = node.get();
    EXPECT_EQ(CSysVar::Get("NOSUCHVAR", i), 0);
    EXPECT_EQ(CSysVar::Get("NOSUCHVAR", d), 0);
    EXPECT_EQ(CSysVar::Get("NOSUCHVAR", x, y, z), 0);
    EXPECT_EQ(CSysVar::Get("NOSUCHVAR", p), 0);
    EXPECT_EQ(CSysVar::Get("NOSUCHVAR", s), 0);
    EXPECT_EQ(CSysVar::Get("NOSUCHVAR", raw), 0);
    EXPECT_EQ(i, 11);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ((Point3d{x, y, z}), (Point3d{1, 2, 3}));
    EXPECT_EQ(p, (Point3d{4, 5, 6}));
    EXPECT_EQ(s, "kept");
    EXPECT_EQ(node->restype, cad::RTSHORT);
    EXPECT_EQ(node->resval.rint, 3);
}

// The ResBuf* forms use a node the caller owns: Get fills it, here with the ACADVER text, and
// SetVar takes the value from it; a null pointer gets 0 from both.
TEST_F(CSysVarTest, TheResultBufferFormsPassNodesThrough) {
    // Starts as RTNONE_TYPE; Get replaces both the type and the value.
    ResBufPtr node(cad::newRb(cad::RTNONE_TYPE));
    ResBuf* raw = node.get();
    ASSERT_EQ(CSysVar::Get("ACADVER", raw), 1);
    EXPECT_STREQ(node->resval.rstring, "16.2s");
    ResBuf* none = nullptr;
    EXPECT_EQ(CSysVar::Get("ACADVER", none), 0);

    ResBufPtr zero(cad::buildRbChain({{cad::RTSHORT, short{0}}}));
    raw = zero.get();
    EXPECT_EQ(CSysVar::SetVar("CMDECHO", raw), 1);
    EXPECT_EQ(cmdecho(), 0);
    EXPECT_EQ(CSysVar::SetVar("CMDECHO", none), 0);
}

// Each SetVar overload hands the host its own type; a type mismatch or an out-of-range value is
// refused and the old value stays.
TEST_F(CSysVarTest, SettersHandTheHostTheirType) {
    EXPECT_EQ(CSysVar::SetVar("CMDECHO", 0), 1);
    EXPECT_EQ(cmdecho(), 0);
    EXPECT_EQ(CSysVar::SetVar("CMDECHO", 1.0), 0); // a real for a 16-bit variable
    EXPECT_EQ(CSysVar::SetVar("CMDECHO", std::string("1")), 0);
    EXPECT_EQ(CSysVar::SetVar("CMDECHO", 7), 0); // out of the variable's range
    EXPECT_EQ(cmdecho(), 0);
    // ACADVER refuses every write.
    EXPECT_EQ(CSysVar::SetVar("ACADVER", std::string("17.0")), 0);

    // The static three-number setter keeps z, as the read-back of 1,2,3 shows, unlike the point
    // constructors further down.
    EXPECT_EQ(CSysVar::SetVar("KQTEST_POINT", 1, 2, 3), 1);
    Point3d p;
    EXPECT_EQ(CSysVar::Get("KQTEST_POINT", p), 1);
    EXPECT_EQ(p, (Point3d{1, 2, 3}));
    EXPECT_EQ(CSysVar::SetVar("KQTEST_POINT", Point3d{4, 5, 6}), 1);
    EXPECT_EQ(CSysVar::Get("KQTEST_POINT", p), 1);
    EXPECT_EQ(p, (Point3d{4, 5, 6}));
}

// Both the static setter and the scoped form must refuse the value rather than store only its low
// 16 bits.
TEST_F(CSysVarTest, AnIntegerThatDoesNotFitSixteenBitsIsRefusedNotCut) {
    // 4133 + 65536 would arrive as 4133 if it were cut to 16 bits.
    ASSERT_EQ(CSysVar::SetVar("OSMODE", 0), 1);
    // 4133 + 65536 = 69669 is above the 16-bit range, so SetVar returns 0 and OSMODE stays 0
    // instead of becoming 4133.
    EXPECT_EQ(CSysVar::SetVar("OSMODE", 4133 + 65536), 0);
    int osmode = -1;
    EXPECT_EQ(CSysVar::Get("OSMODE", osmode), 1);
    EXPECT_EQ(osmode, 0);
    {
        // The scoped form is refused too; Release returns 0 because no change was made, and
        // nothing is restored.
        CSysVar scoped("OSMODE", 4133 + 65536, 1);
        EXPECT_EQ(scoped.Release(), 0);
    }
    EXPECT_EQ(CSysVar::Get("OSMODE", osmode), 1);
    EXPECT_EQ(osmode, 0);
}

// Switches TEXTSTYLE to two new styles in turn, then writes the saved name back; the database's
// current style id must equal the one read before.
TEST_F(CSysVarTest, TextStyleReadAndSetBackIsCurrentAgain) {
    // The TEXTSTYLE writes act on this new document's database, as the final id comparison shows.
    cad::Database* database = cad::DocumentManager::instance().newDocument()->database();
    std::string saved;
    ASSERT_EQ(CSysVar::Get("TEXTSTYLE", saved), 1);
    const cad::ObjectId before = database->textstyle();
    for (const char* name : {"KQ_DIM", "KQ_TEXT"}) {
        addTextStyle(*database, name);
        ASSERT_EQ(CSysVar::SetVar("TEXTSTYLE", std::string(name)), 1);
    }
    ASSERT_EQ(CSysVar::SetVar("TEXTSTYLE", saved), 1);
    EXPECT_EQ(database->textstyle(), before);
    // A name that no style record has is refused.
    EXPECT_EQ(CSysVar::SetVar("TEXTSTYLE", std::string("NOSUCHSTYLE")), 0);
}

// With the last argument 1 the destructor restores the saved CMDECHO, here the default 1.
TEST_F(CSysVarTest, ScopedChangeIsUndoneOnDestruction) {
    {
        CSysVar scoped("CMDECHO", 0, 1);
        EXPECT_EQ(cmdecho(), 0);
    }
    EXPECT_EQ(cmdecho(), 1);
}

// Release restores and returns 1; afterwards the destructor restores nothing, so the change made
// inside the scope stays.
TEST_F(CSysVarTest, ReleaseRestoresOnceAndTheDestructorNotAgain) {
    {
        CSysVar scoped("CMDECHO", 0, 1);
        EXPECT_EQ(scoped.Release(), 1);
        EXPECT_EQ(cmdecho(), 1);
        ASSERT_EQ(CSysVar::SetVar("CMDECHO", 0), 1);
    }
    EXPECT_EQ(cmdecho(), 0); // the destructor did not restore a second time
}

// With the flag 0 the destructor leaves the new value in place, yet Release still restores on
// request.
TEST_F(CSysVarTest, WithoutTheFlagTheNewValueStaysButReleaseStillRestores) {
    { CSysVar scoped("CMDECHO", 0, 0); }
    EXPECT_EQ(cmdecho(), 0);

    ASSERT_EQ(CSysVar::SetVar("CMDECHO", 1), 1);
    // Not in its own scope: scoped lives until the test ends, after Release has already restored
    // CMDECHO to 1.
    CSysVar scoped("CMDECHO", 0, 0);
    EXPECT_EQ(cmdecho(), 0);
    EXPECT_EQ(scoped.Release(), 1);
    EXPECT_EQ(cmdecho(), 1);
}

// None of these sets happened (unknown name, wrong type, read-only variable, null chain), so each
// has nothing to restore; Release returns 0 and CMDECHO keeps the 0 set above.
TEST_F(CSysVarTest, AChangeThatDidNotHappenIsInert) {
    ASSERT_EQ(CSysVar::SetVar("CMDECHO", 0), 1);
    {
        CSysVar unknown("NOSUCHVAR", 1, 1);
        EXPECT_EQ(unknown.Release(), 0);
        CSysVar refused("CMDECHO", std::string("1"), 1); // a text for a 16-bit variable
        EXPECT_EQ(refused.Release(), 0);
        CSysVar readOnly("ACADVER", std::string("17.0"), 1);
        EXPECT_EQ(readOnly.Release(), 0);
        CSysVar noChain("CMDECHO", static_cast<const ResBuf*>(nullptr), 1);
        EXPECT_EQ(noChain.Release(), 0);
    }
    EXPECT_EQ(cmdecho(), 0);
}

// One case per constructor overload: each passes its own value type, and a restore follows only
// when the set succeeded.
TEST_F(CSysVarTest, EachConstructorHandsOverItsType) {
    // TEXTSTYLE needs a document; the text constructor below acts on this new one.
    cad::DocumentManager::instance().newDocument();
    {
        // Release returns 1, so the lower-case name was accepted and the saved style was restored.
        CSysVar text("TEXTSTYLE", std::string("standard"), 1);
        EXPECT_EQ(text.Release(), 1);
    }
    {
        ResBufPtr chain(cad::buildRbChain({{cad::RTSHORT, short{0}}}));
        // The chain is only read: the test still owns it and it still holds 0 afterwards.
        CSysVar fromChain("CMDECHO", chain.get(), 1);
        EXPECT_EQ(cmdecho(), 0);
        EXPECT_EQ(chain->resval.rint, 0); // the chain stays the caller's, unchanged
    }
    // fromChain's destructor has restored CMDECHO to 1.
    EXPECT_EQ(cmdecho(), 1);
    {
        CSysVar real("CMDECHO", 0.0, 1); // a real for a 16-bit variable is refused
        EXPECT_EQ(cmdecho(), 1);
        EXPECT_EQ(real.Release(), 0);
    }
    {
        // The point forms hand over a 2-D point, so a 3-D variable gets z 0.
        CSysVar point("KQTEST_POINT", 1, 2, 3, 1);
        Point3d p;
        EXPECT_EQ(CSysVar::Get("KQTEST_POINT", p), 1);
        EXPECT_EQ(p, (Point3d{1, 2, 0}));
        // inner is destroyed before point, so the test sees point's saved origin last, restored at
        // scope end.
        CSysVar inner("KQTEST_POINT", Point3d{4, 5, 6}, 1);
        EXPECT_EQ(CSysVar::Get("KQTEST_POINT", p), 1);
        EXPECT_EQ(p, (Point3d{4, 5, 0}));
    }
    Point3d p{9, 9, 9};
    EXPECT_EQ(CSysVar::Get("KQTEST_POINT", p), 1);
    EXPECT_EQ(p, (Point3d{0, 0, 0}));
}

// Copy construction and assignment each give a CSysVar its own saved text and its own pending
// restore.
TEST_F(CSysVarTest, CopiesRestoreEachOnItsOwn) {
    cad::Database* database = cad::DocumentManager::instance().newDocument()->database();
    const cad::ObjectId standard = database->textstyle();
    addTextStyle(*database, "KQ_TEXT");
    {
        CSysVar original("TEXTSTYLE", std::string("KQ_TEXT"), 1);
        // copy saves the same TEXTSTYLE text as original and restores it independently.
        CSysVar copy(original);
        CSysVar assigned("CMDECHO", 0, 1);
        // assigned gives up its CMDECHO change without restoring it and takes over original's
        // TEXTSTYLE restore.
        assigned = original;
        const CSysVar& same = assigned; // assigned through a reference, as a self-assignment happens
        // Self-assignment must keep assigned's saved text intact; the restore at scope end depends
        // on it.
        assigned = same;
        ASSERT_EQ(CSysVar::SetVar("TEXTSTYLE", std::string("KQ_TEXT")), 1);
        EXPECT_EQ(copy.Release(), 1); // the saved text is the copy's own
        EXPECT_EQ(database->textstyle(), standard);
        // Set again so the restores still pending in original and assigned can be seen to take
        // effect at scope end.
        ASSERT_EQ(CSysVar::SetVar("TEXTSTYLE", std::string("KQ_TEXT")), 1);
    }
    // The original and the assigned object each restored the saved style in turn.
    EXPECT_EQ(database->textstyle(), standard);
    EXPECT_EQ(cmdecho(), 0); // the assignment replaced the CMDECHO change, which is not undone
}

} // namespace
