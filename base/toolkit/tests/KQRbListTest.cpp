/*
 * Exercises KQRbList, a wrapper that owns a chain of result buffers and keeps a cursor on one
 * node. The tests cover how group codes map to value types, reading an entity's list by id, and
 * typed reads and writes. They also cover cursor-based searches, the insert, append, detach and
 * remove operations, bracketed sublists, comparison within a tolerance, and deep copies.
 * codesOfList reads a list through a copy, so the list under test keeps both its nodes and its
 * cursor between checks. Counts of a code start at 1, and most calls report success as an int 1 or
 * 0 or as cad::RTNORM or cad::RTERROR.
 */
#include "toolkit/KQRbList.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Circle.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using cad::ResBuf;
using cad::ResBufPtr;
using Point = std::array<double, 3>;

// Walks a chain the list owns without moving its cursor: the list hands out its nodes as results.
std::vector<int> codesOfChain(const ResBuf* chain) {
    std::vector<int> codes;
    for (; chain; chain = chain->rbnext)
        codes.push_back(chain->restype);
    return codes;
}

// Drains a copy rather than the list itself and releases each detached node with relRb. This is
// only harmless because copying is deep, which CopiesAreDeepAndAssignmentFromItsOwnChainKeepsIt
// checks.
std::vector<int> codesOfList(KQRbList& list) {
    KQRbList copy(list);
    std::vector<int> codes;
    // DetachHead gives null once the copy is empty, which ends the loop.
    while (ResBuf* node = copy.DetachHead()) {
        codes.push_back(node->restype);
        cad::relRb(node);
    }
    return codes;
}

// The tests hand each built chain to a KQRbList and never free it themselves.
ResBuf* chainOf(std::initializer_list<cad::RbItem> items) {
    return cad::buildRbChain(items);
}

// A node with a type and no value, used here for the RTLB and RTLE brackets around sublists.
ResBuf* listMarker(int type) {
    return cad::newRb(type);
}

// The rows sit on both sides of range edges, such as 9/10, 37/38 and 1004/1005. Several codes map
// to RTNONE_TYPE, and some codes (1004, 5005, 5016, -3, -5, 6000) are expected to map to
// themselves.
TEST(KQRbList, MapsGroupCodesToTheHostsValueTypes) {
    struct Case {
        int code;
        int type;
    };
    const Case cases[] = {
        {0, cad::RTSTR},
        {9, cad::RTSTR},
        {10, cad::RT3DPOINT},
        {37, cad::RT3DPOINT},
        {38, cad::RTREAL},
        {62, cad::RTSHORT},
        {85, cad::RTNONE_TYPE},
        {90, cad::RTLONG},
        {105, cad::RTSTR},
        {110, cad::RTSTR},
        {160, cad::RTNONE_TYPE},
        {210, cad::RT3DPOINT},
        {310, cad::RTENAME},
        {330, cad::RTENAME},
        {370, cad::RTSHORT},
        {420, cad::RTSHORT},
        {450, cad::RTLONG},
        {999, cad::RTSTR},
        {1004, 1004},
        {1005, cad::RTSTR},
        {1013, cad::RT3DPOINT},
        {1020, cad::RTNONE_TYPE},
        {1040, cad::RTREAL},
        {1070, cad::RTSHORT},
        {1071, cad::RTLONG},
        {4999, cad::RTNONE_TYPE},
        {5001, cad::RTNONE_TYPE},
        {5003, cad::RTNONE_TYPE},
        {5010, cad::RTNONE_TYPE},
        {5005, 5005},
        {5006, cad::RTENAME},
        {5016, 5016},
        {-1, cad::RTENAME},
        {-2, cad::RTENAME},
        {-3, -3},
        {-5, -5},
        {6000, 6000},
    };
    // The streamed code names the failing row, since one test covers every case.
    for (const Case& c : cases)
        EXPECT_EQ(KQRbList::DxfCodeToDataType(c.code), c.type) << "code " << c.code;
}

TEST(KQRbList, ReadsAnEntitysListAndLeavesOutGroupsOfNoTypeWhenCopied) {
    cad::Database db;
    auto* circle = new cad::Circle({1, 2, 3}, 4);
    cad::ObjectId id;
    cad::ObjectPtr<cad::BlockTableRecord>(db.modelSpaceId(), cad::OpenMode::ForWrite)
        ->appendEntity(circle, id);
    circle->close();

    KQRbList list(id);
    geom::Point3d center;
    EXPECT_EQ(list.GetNodeValue(10, center), cad::RTNORM);
    EXPECT_EQ(center, (geom::Point3d{1, 2, 3}));
    // On a type mismatch a 2-D point output keeps its old (7,7), whereas the scalar and string
    // outputs below are reset to 0 or "".
    geom::Point2d flat{7, 7};
    EXPECT_EQ(list.GetNodeValue(10, flat), cad::RTERROR) << "group 10 holds 3-D points";
    EXPECT_EQ(flat, (geom::Point2d{7, 7}));
    cad::ObjectId name;
    EXPECT_EQ(list.GetNodeValue(-1, name), cad::RTNORM);
    EXPECT_EQ(name, id);

    // Code 85 maps to RTNONE_TYPE, so the copy drops it: the list has n+1 nodes and the copy has
    // n.
    list.Append(cad::newRb(85));
    const KQRbList copy(list);
    EXPECT_EQ(copy.GetLength(), list.GetLength() - 1);
    // A null id gives an empty list; IsEmpty reports this as the int 1.
    EXPECT_EQ(KQRbList(cad::ObjectId()).IsEmpty(), 1);
}

TEST(KQRbList, ReadsAndWritesValuesWithATypeCheck) {
    // Codes in order are 40, 90, 40, 1, so the list holds two 40 groups.
    KQRbList list(chainOf({{40, 1.0}, {90, std::int32_t(100000)}, {40, 2.0}, {1, std::string("abc")}}));
    int count = -1;
    EXPECT_EQ(list.GetNodeValue(90, count), cad::RTNORM);
    EXPECT_EQ(count, 100000);
    double real = -1;
    // The third argument picks the nth node of the code, counted from 1: 2 gives the second 40
    // (2.0), and 3 matches nothing.
    EXPECT_EQ(list.GetNodeValue(40, real, 2), cad::RTNORM);
    EXPECT_EQ(real, 2.0);
    EXPECT_EQ(list.GetNodeValue(40, real, 3), cad::RTERROR);
    EXPECT_EQ(real, 0.0);
    // Group 1 holds a string, so reading it into an int fails and resets the int to 0.
    EXPECT_EQ(list.GetNodeValue(1, count), cad::RTERROR);
    EXPECT_EQ(count, 0);
    std::string text = "old";
    EXPECT_EQ(list.GetNodeValue(40, text), cad::RTERROR);
    EXPECT_EQ(text, "");

    // There is no third 40, so setting it appends a new 40 node at the end instead of failing.
    EXPECT_EQ(list.SetNodeValue(40, 2.5, 3), cad::RTNORM);
    EXPECT_EQ(codesOfList(list), (std::vector<int>{40, 90, 40, 1, 40}));
    EXPECT_EQ(list.GetNodeValue(40, real, 3), cad::RTNORM);
    EXPECT_EQ(real, 2.5);

    // An existing group 1 is overwritten in place, so the length does not grow.
    EXPECT_EQ(list.SetNodeValue(1, "new"), cad::RTNORM);
    EXPECT_EQ(list.GetNodeValue(1, text), cad::RTNORM);
    EXPECT_EQ(text, "new");
    EXPECT_EQ(list.SetNodeValue(10, 2.5), cad::RTERROR) << "group 10 holds points";
    // Group 70 takes 16-bit values, so 70000 is refused while -7 fits.
    EXPECT_EQ(list.SetNodeValue(70, 70000), cad::RTERROR) << "beyond a 16-bit group";
    EXPECT_EQ(list.SetNodeValue(70, -7), cad::RTNORM);
    EXPECT_EQ(list.GetNodeValue(70, count), cad::RTNORM);
    EXPECT_EQ(count, -7);
    // A 2-D point stored on a 3-D group gets z = 0. Group 11 is absent, so it is appended.
    EXPECT_EQ(list.SetNodeValue(11, geom::Point2d{1, 2}), cad::RTNORM);
    geom::Point3d point;
    EXPECT_EQ(list.GetNodeValue(11, point), cad::RTNORM);
    EXPECT_EQ(point, (geom::Point3d{1, 2, 0}));
    // Seven nodes: the original four, plus the appended 40, 70 and 11; the text write replaced a
    // node.
    EXPECT_EQ(list.GetLength(), 7);
}

// GetNode(8) puts the cursor on the first 8. Each GetNextNode(8) searches onward from the cursor
// and skips the 40.
TEST(KQRbList, FindsNodesOneAfterTheOther) {
    KQRbList list(chainOf({{8, std::string("A")}, {40, 1.0}, {8, std::string("B")}, {8, std::string("C")}}));
    std::vector<std::string> layers;
    for (ResBuf* rb = list.GetNode(8); rb; rb = list.GetNextNode(8))
        layers.emplace_back(rb->resval.rstring);
    EXPECT_EQ(layers, (std::vector<std::string>{"A", "B", "C"}));
    // There is no fourth 8; the failed search also leaves the cursor on no node, which the next
    // line relies on.
    EXPECT_EQ(list.GetNode(8, 4), nullptr);
    EXPECT_EQ(list.GetNextNode(8), nullptr) << "a cursor on no node finds nothing";
    // Counts start at 1, so n = 0 matches nothing.
    EXPECT_EQ(list.GetNode(8, 0), nullptr);
}

// The list is 8, 40, 8. n = 0 inserts at the head and n = -1 at the end; n = 2 inserts before the
// second 8. Asking for a count of a code that does not exist (8/3) also appends at the end.
TEST(KQRbList, InsertsAtTheHeadTheEndOrBeforeTheNthNodeOfACode) {
    struct Case {
        int code;
        int n;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {8, 0, {99, 8, 40, 8}},  {8, -1, {8, 40, 8, 99}}, {8, 2, {8, 40, 99, 8}},
        {40, 1, {8, 99, 40, 8}}, {8, 3, {8, 40, 8, 99}},
    };
    for (const Case& c : cases) {
        KQRbList list(chainOf({{8, std::string("A")}, {40, 1.0}, {8, std::string("B")}}));
        ResBuf* inserted = chainOf({{99, std::int32_t(1)}});
        list.Insert(inserted, c.code, c.n);
        // The cursor is on the inserted node: the next 8 node is the first one after it.
        const auto at = std::find(c.expected.begin(), c.expected.end(), 99);
        // Expects a further 8 exactly when one follows 99 in the result, e.g. yes for 8/0 and no
        // for 8/-1.
        EXPECT_EQ(list.GetNextNode(8) != nullptr, std::find(at, c.expected.end(), 8) != c.expected.end());
        EXPECT_EQ(codesOfList(list), c.expected) << c.code << "/" << c.n;
        // The tail is kept up to date, so after 8/-1 the last node is the inserted 99.
        EXPECT_EQ(list.GetLastNode()->restype, c.expected.back());
    }
}

// The inserted list keeps its own nodes and the receiver gets copies: two owners of one node would
// free it twice.
TEST(KQRbList, AListInsertedIntoAnotherIsCopiedNotShared) {
    KQRbList target(chainOf({{8, std::string("A")}}));
    {
        const KQRbList inserted(chainOf({{40, 1.0}, {40, 2.0}}));
        // n = 1 on code 8 places both copied 40 nodes before the only 8.
        target.Insert(inserted, 8, 1);
        EXPECT_EQ(inserted.GetLength(), 2);
        double value = 0;
        EXPECT_EQ(const_cast<KQRbList&>(inserted).GetNodeValue(40, value, 2), cad::RTNORM);
        // Distinct node addresses show that the target holds copies.
        EXPECT_NE(const_cast<KQRbList&>(inserted).GetNode(40), target.GetNode(40));
    }
    EXPECT_EQ(codesOfList(target), (std::vector<int>{40, 40, 8}));
    double value = 0;
    // The inserted list has been destroyed at this point, and the target still reads its own
    // second 40.
    EXPECT_EQ(target.GetNodeValue(40, value, 2), cad::RTNORM);
    EXPECT_EQ(value, 2.0);
}

TEST(KQRbList, AppendsAnotherListByMovingItsNodes) {
    KQRbList list(chainOf({{8, std::string("A")}}));
    KQRbList other(chainOf({{40, 1.0}, {62, short(1)}}));
    // Appending a list moves its nodes, leaving the source empty rather than copied.
    list.Append(other);
    EXPECT_EQ(other.IsEmpty(), 1);
    EXPECT_EQ(codesOfList(list), (std::vector<int>{8, 40, 62}));
    // Appending a list to itself leaves it unchanged at three nodes.
    list.Append(list);
    EXPECT_EQ(list.GetLength(), 3);
    list.AddHead(chainOf({{1, std::string("x")}}));
    EXPECT_EQ(codesOfList(list), (std::vector<int>{1, 8, 40, 62}));
}

TEST(KQRbList, DetachesAndRemovesNodes) {
    KQRbList list(chainOf(
        {{1, std::string("a")}, {2, std::string("b")}, {3, std::string("c")}, {4, std::string("d")}}));
    // The detached tail comes back with rbnext cleared, and ResBufPtr now owns it.
    ResBufPtr tail(list.DetachTail());
    ASSERT_TRUE(tail);
    EXPECT_EQ(tail->restype, 4);
    EXPECT_EQ(tail->rbnext, nullptr);
    EXPECT_EQ(list.GetLastNode()->restype, 3);
    // Detach returns null for a node that is not in the list.
    EXPECT_EQ(list.Detach(tail.get()), nullptr) << "not in the list";

    ResBuf* second = list.GetNode(2);
    // A null end detaches from the second node through the tail: the run is 2, 3 and the list
    // keeps 1.
    ResBufPtr run(list.DetachList(second, nullptr));
    EXPECT_EQ(codesOfChain(run.get()), (std::vector<int>{2, 3}));
    EXPECT_EQ(codesOfList(list), (std::vector<int>{1}));
    EXPECT_EQ(list.GetNextNode(3), nullptr) << "the cursor left with the detached node";

    ResBufPtr head(list.DetachHead());
    EXPECT_EQ(list.IsEmpty(), 1);
    // DetachHead on an empty list gives null and does not fail.
    EXPECT_EQ(list.DetachHead(), nullptr);

    KQRbList codes(chainOf({{8, std::string("A")}, {40, 1.0}, {8, std::string("B")}}));
    // Removes the second 8 and returns 1; only one 8 is left, so the repeat returns 0.
    EXPECT_EQ(codes.Remove(8, 2), 1);
    EXPECT_EQ(codes.Remove(8, 2), 0);
    codes.RemoveHead();
    EXPECT_EQ(codesOfList(codes), (std::vector<int>{40}));
    codes.RemoveTail();
    EXPECT_EQ(codes.IsEmpty(), 1);
}

// The list is 1 2 3 1 3. In the first row the start is the first 1 and the end is the first 3, so
// nodes 1 and 2 go and 3 1 3 stays.
TEST(KQRbList, RemovesARunBetweenTwoNodesFoundByCodeAndCount) {
    struct Case {
        int startCode, endCode, startCount, endCount;
        int result;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {1, 3, 1, 1, 1, {3, 1, 3}},       // start through the node before the end
        {1, 3, 2, 2, 1, {1, 2, 3, 3}},    // the end counted from the head, after the start
        {2, 9, 1, 1, 1, {1}},             // no end: to the end of the list
        {1, 1, 2, 2, 0, {1, 2, 3, 1, 3}}, // same codes and counts
        {9, 3, 1, 1, 0, {1, 2, 3, 1, 3}}, // no start
        {1, 3, 2, 1, 0, {1, 2, 3, 1, 3}}, // the end lies before the start
    };
    for (const Case& c : cases) {
        KQRbList list(chainOf({{1, std::string("a")},
                               {2, std::string("b")},
                               {3, std::string("c")},
                               {1, std::string("d")},
                               {3, std::string("e")}}));
        // Returns 1 when a run was removed and 0 when nothing changed, as in the last three rows.
        EXPECT_EQ(list.Remove(c.startCode, c.endCode, c.startCount, c.endCount), c.result);
        EXPECT_EQ(codesOfList(list), c.expected);
    }
}

// Builds LB 1 LB 2 LE 3 LE, where the inner bracket around 2 is the first to close.
TEST(KQRbList, FindsTheInnermostSublistThatClosesFirst) {
    KQRbList list;
    list.Append(listMarker(cad::RTLB));
    list.Append(chainOf({{1, std::string("a")}}));
    list.Append(listMarker(cad::RTLB));
    list.Append(chainOf({{2, std::string("b")}}));
    list.Append(listMarker(cad::RTLE));
    list.Append(chainOf({{3, std::string("c")}}));
    list.Append(listMarker(cad::RTLE));

    ResBuf* begin = nullptr;
    ResBuf* end = nullptr;
    ASSERT_EQ(list.GetFirstList(begin, end), 1);
    // begin is the first node inside the inner brackets, not the RTLB marker; end is the first
    // RTLE found by code.
    EXPECT_EQ(begin, list.GetNode(2));
    EXPECT_EQ(end, list.GetNode(cad::RTLE));
    // After the inner pair no further list is reported, so the nested example counts as one.
    EXPECT_EQ(list.GetNextList(begin, end), 0);
    EXPECT_EQ(list.GetListNumber(), 1);

    KQRbList two;
    for (int i = 0; i < 2; ++i) {
        two.Append(listMarker(cad::RTLB));
        two.Append(chainOf({{1, std::string("x")}}));
        two.Append(listMarker(cad::RTLE));
    }
    // Two sibling bracket pairs count as two.
    EXPECT_EQ(two.GetListNumber(), 2);
}

TEST(KQRbList, ComparesValuesByTypeWithinTheTolerance) {
    struct Case {
        ResBuf* a;
        ResBuf* b;
        int equal;
    };
    // Reals match when they differ by 5e-7 but not by 1e-6, while points still match at 1e-6 and
    // fail at 2e-6. Strings are case sensitive, and lists of unequal length differ. Nodes of
    // different value types never match, but codes 40 and 41 match because both are reals.
    const Case cases[] = {
        {chainOf({{40, 0.0}}), chainOf({{40, 5e-7}}), 1},
        {chainOf({{40, 0.0}}), chainOf({{40, 1e-6}}), 0},
        {chainOf({{40, 1.0}}), chainOf({{41, 1.0}}), 1}, // by value type, not code
        {chainOf({{10, Point{0, 0, 0}}}), chainOf({{10, Point{0, 0, 1e-6}}}), 1},
        {chainOf({{10, Point{0, 0, 0}}}), chainOf({{10, Point{0, 0, 2e-6}}}), 0},
        {chainOf({{1, std::string("a")}}), chainOf({{1, std::string("A")}}), 0},
        {chainOf({{1, std::string("a")}}), chainOf({{1, std::string("a")}, {1, std::string("b")}}), 0},
        {chainOf({{62, short(1)}}), chainOf({{40, 1.0}}), 0},
        {chainOf({{1004, std::string("ab")}}), chainOf({{1004, std::string("abc")}}), 0},
        {chainOf({{1004, std::string("ab")}}), chainOf({{1004, std::string("ab")}}), 1},
    };
    for (const Case& c : cases) {
        const KQRbList a(c.a);
        const KQRbList b(c.b);
        // Both orders are checked, so the comparison must be symmetric.
        EXPECT_EQ(a == b, c.equal);
        EXPECT_EQ(b == a, c.equal);
    }
}

TEST(KQRbList, CopiesAreDeepAndAssignmentFromItsOwnChainKeepsIt) {
    KQRbList original(chainOf({{1, std::string("a")}, {40, 1.0}}));
    KQRbList copy;
    copy = original;
    // Changing the copy leaves the original's "a" intact, which shows the copy does not share
    // nodes.
    copy.SetNodeValue(1, "changed");
    std::string text;
    original.GetNodeValue(1, text);
    EXPECT_EQ(text, "a");
    EXPECT_EQ(copy == original, 0);

    const KQRbList& same = copy; // assigned through a reference, as a self-assignment happens
    // Self-assignment must keep both nodes instead of freeing the chain it is about to copy.
    copy = same;
    EXPECT_EQ(copy.GetLength(), 2);
    ResBuf* own = copy.GetNode(1);
    // Handing the list a node from its own chain also keeps its length at 2.
    copy.SetListData(own);
    EXPECT_EQ(copy.GetLength(), 2);
    // Assigning a raw chain replaces the contents: only the 8 remains.
    copy = chainOf({{8, std::string("L")}});
    EXPECT_EQ(codesOfList(copy), (std::vector<int>{8}));
}

TEST(KQRbList, BuildsOnePointNodePerPoint) {
    // One RT3DPOINT node per array element, so n = 2 reads the second point; an empty array gives
    // an empty list.
    KQRbList list(cad::Point3dArray{{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(list.GetLength(), 2);
    geom::Point3d second;
    EXPECT_EQ(list.GetNodeValue(cad::RT3DPOINT, second, 2), cad::RTNORM);
    EXPECT_EQ(second, (geom::Point3d{4, 5, 6}));
    EXPECT_EQ(KQRbList(cad::Point3dArray{}).IsEmpty(), 1);
}

} // namespace
