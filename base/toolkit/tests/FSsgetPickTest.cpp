// FSsget's single picks and typed answers against the fixed selection drawing: type lists with
// leading and trailing stars, application tests, misses with and without retry, the keyword that
// ends a pick, filter lists, and texts.

#include "testing/Input.h"
#include "testing/SelectionDrawing.h"

#include "toolkit/FSsget.h"

#include <optional>

namespace {

using namespace cad;
using testsupport::feed;
using testsupport::SelectionTest;

// The message printed for each rejected pick. Each case counts how often it appears in the
// transcript.
const char* const kWrongPick = "\n选择不正确！";

// Counts non-overlapping occurrences by resuming the search after each match: countOf("aaaa",
// "aa") is 2.
int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

struct PickCase {
    const char* types;
    const char* app;
    bool retryMissed;
    // Lines fed to the input queue, one answer per line; *cancel* cancels.
    const char* script;
    // The entity accepted, with the point it was picked at; nothing when the pick gives false.
    std::optional<std::string> accepted;
    geom::Point3d pickedAt;
    // How many times kWrongPick must appear. A pick that hits nothing prints no such message.
    int wrongPicks;
};

// Lets gtest name a failing case by its types, application and script.
void PrintTo(const PickCase& c, std::ostream* out) {
    *out << '"' << c.types << "\" \"" << c.app << "\" " << c.script;
}

// A pick rejected by type or application prints the message and asks again, until an accepted
// pick, a cancel or the end of input. Types match case-sensitively, so *text rejects the text.
// Without retryMissed, a miss or an empty answer ends the pick with false; with it, both are
// passed over. The keyword E and a cancel end the pick either way.
const PickCase kPickCases[] = {
    {"*TEXT", "", false, "5,0\n71,1\n", "text", {71, 1, 0}, 1},
    {"*TEXT", "", false, "82,9\n", "mtext", {82, 9, 0}, 0},
    {"*text", "", false, "71,1\n*cancel*\n", std::nullopt, {}, 1},
    {"FCOUNTLINE,LWPOLYLINE,LINE", "", false, "18,0\n60,0\n45,-5\n", "polyline", {45, -5, 0}, 2},
    {"FCOUNTLINE,LWPOLYLINE,LINE", "", false, "5,0\n", "line", {5, 0, 0}, 0},
    {"IN*", "", false, "140,0\n90,0\n", "insert", {90, 0, 0}, 1},
    {"TCH*,*INSERT", "", false, "18,0\n140,0\n", "kqn", {140, 0, 0}, 1},
    {"*", "KQXDATA", false, "5,0\n105,0\n", "wall", {105, 0, 0}, 1},
    {"INSERT", "KQXDATA", false, "105,0\n90,0\n", "insert", {90, 0, 0}, 1},
    {"", "*", false, "60,0\n", "point", {60, 0, 0}, 0},
    {"", "", true, "300,300\n\n5,0\n", "line", {5, 0, 0}, 0},
    {"", "", false, "300,300\n5,0\n", std::nullopt, {}, 0},
    {"", "", false, "\n5,0\n", std::nullopt, {}, 0},
    {"", "", true, "E\n5,0\n", std::nullopt, {}, 0},
    {"", "", true, "*cancel*\n5,0\n", std::nullopt, {}, 0},
    {"", "", true, "", std::nullopt, {}, 0},
};

class GetOneEntTest : public SelectionTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(GetOneEntTest, AcceptsOnlyMatchingPicks) {
    const PickCase& c = GetParam();
    feed(c.script);
    FSsget ss;
    ObjectId picked;
    // Starts away from every drawing point, so a point left unwritten would show.
    geom::Point3d at{-1, -1, -1};
    const bool result = ss.GetOneEnt("\nPick one: ", c.types, c.app, picked, at, c.retryMissed);
    ASSERT_EQ(result, c.accepted.has_value());
    if (result) {
        EXPECT_EQ(names({picked}), std::vector<std::string>{*c.accepted});
        EXPECT_EQ(at, c.pickedAt);
    }
    EXPECT_EQ(countOf(shared::CommandLine::instance().transcript(), kWrongPick), c.wrongPicks);
}

INSTANTIATE_TEST_SUITE_P(FSsget, GetOneEntTest, ::testing::ValuesIn(kPickCases));

using FSsgetPickTest = SelectionTest;

TEST_F(FSsgetPickTest, AMissWithoutRetryLeavesTheRestOfTheInput) {
    // This overload takes no point. Without retry, the miss consumes only its own line and leaves
    // 5,0 queued for whatever reads next.
    feed("300,300\n5,0\n");
    FSsget ss;
    ObjectId picked;
    EXPECT_FALSE(ss.GetOneEnt("", "", "", picked, false));
    ASSERT_NE(shared::InputQueue::instance().peek(), nullptr);
    EXPECT_EQ(shared::InputQueue::instance().peek()->text, "5,0");
}

TEST_F(FSsgetPickTest, SelectObjectMatchesTheFilterListsTypeItems) {
    struct Case {
        std::vector<RbItem> filter;
        const char* script;
        std::optional<std::string> accepted;
        int wrongPicks;
    };
    // A circle is rejected before the line. A WALLS-layer entity of the wrong type is rejected
    // before the wall. Two type items are alternatives, so kqn matches *SERT. A miss after a
    // rejection ends the pick with false.
    const Case cases[] = {
        {{{0, std::string("*LINE")}}, "18,0\n5,0\n", "line", 1},
        {{{0, std::string("*LINE")}}, "45,-5\n", "polyline", 0},
        {{{8, std::string("WALLS")}, {0, std::string("TCH_WALL")}}, "5,5\n105,0\n", "wall", 1},
        {{{0, std::string("CIRCLE")}, {0, std::string("*SERT")}}, "140,0\n", "kqn", 0},
        // Only group-0 items name types; the stars match a part anywhere in the name.
        {{{RTDXF0, std::string("LINE")}}, "5,0\n*cancel*\n", std::nullopt, 1},
        {{{0, std::string("LINE")}}, "45,-5\n300,300\n", std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Input and transcript are cleared per case, so leftover answers and message counts do not
        // carry over.
        shared::InputQueue::instance().clear();
        shared::CommandLine::instance().clear();
        feed(c.script);
        ResBuf* filter = nullptr;
        // Walking the items backwards and prepending each node builds the chain in the vector's
        // order; owned then frees it.
        for (auto item = c.filter.rbegin(); item != c.filter.rend(); ++item) {
            ResBuf* node = buildRbChain({*item});
            node->rbnext = filter;
            filter = node;
        }
        const ResBufPtr owned(filter);
        geom::Point3d at{-1, -1, -1};
        FSsget ss;
        const ObjectId picked = ss.SelectObject(filter, "", at, false);
        if (c.accepted) {
            EXPECT_EQ(names({picked}), std::vector<std::string>{*c.accepted});
        } else {
            EXPECT_TRUE(picked.isNull());
            // The point is written only for an accepted pick.
            EXPECT_EQ(at, (geom::Point3d{-1, -1, -1}));
        }
        EXPECT_EQ(countOf(shared::CommandLine::instance().transcript(), kWrongPick), c.wrongPicks);
    }
}

TEST_F(FSsgetPickTest, GetstrTakesOneWordWholeAndAsksAgainWhenEmpty) {
    FSsget ss;
    std::string text = "old";
    // Each of the two empty answers prints the re-enter message and asks again. From the line
    // first second, only the first word is taken.
    feed("\n\nfirst second\n");
    EXPECT_TRUE(ss.Getstr("\nName: ", text, ""));
    EXPECT_EQ(text, "first");
    EXPECT_EQ(countOf(shared::CommandLine::instance().transcript(), "\n输入错误,请重新输入"), 2);

    // Longer than the host's answer buffer held: kept whole.
    shared::InputQueue::instance().clear();
    const std::string longWord(300, 'w');
    feed(longWord + "\n");
    EXPECT_TRUE(ss.Getstr("", text, ""));
    EXPECT_EQ(text, longWord);

    text = "kept";
    // A cancel returns false and leaves text as it was.
    feed("*cancel*\n");
    EXPECT_FALSE(ss.Getstr("", text, ""));
    EXPECT_EQ(text, "kept");
}

} // namespace
