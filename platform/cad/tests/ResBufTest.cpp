/*
 * Checks the result-buffer helpers: how valueTypeOf maps group codes to the kind of value a node
 * holds, and that newRb gives zeroed nodes. It also checks how the string and binary setters
 * replace what a node owns, and how buildRbChain converts each item's value or refuses the whole
 * chain. Copying and comparison run on chains that own texts and chunks, and walking runs on a
 * chain long enough that a recursive walk could overflow the stack. ResBufPtr holds a chain until
 * its scope ends, and bare chains are released with relRb.
 */
#include "cad/ResBuf.h"
#include "cad/DbObject.h"
#include "cad/ObjectSlot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace cad;

// Each range is tested at its first and last code and at the codes just outside it, which have no
// value type. For example, 60 and 79 are shorts, 80 to 89 have none, and 90 and 99 are longs.
// Codes equal to a result-type constant map to that constant.
TEST(ResBufTest, ValueTypeOfFollowsTheGroupCodeRanges) {
    struct Case {
        int code;
        short type;
    };
    const Case cases[] = {
        {-6, RTNONE_TYPE},   {-5, RTSTR},         {-4, RTSTR},       {-3, RTNONE_TYPE},  {-2, RTENAME},
        {-1, RTENAME},       {0, RTSTR},          {5, RTSTR},        {9, RTSTR},         {10, RT3DPOINT},
        {17, RT3DPOINT},     {38, RTREAL},        {39, RTREAL},      {40, RTREAL},       {50, RTREAL},
        {59, RTREAL},        {60, RTSHORT},       {79, RTSHORT},     {80, RTNONE_TYPE},  {89, RTNONE_TYPE},
        {90, RTLONG},        {99, RTLONG},        {100, RTSTR},      {102, RTSTR},       {103, RTNONE_TYPE},
        {105, RTSTR},        {110, RT3DPOINT},    {112, RT3DPOINT},  {140, RTREAL},      {149, RTREAL},
        {150, RTNONE_TYPE},  {160, RTINT64},      {169, RTINT64},    {170, RTSHORT},     {179, RTSHORT},
        {180, RTNONE_TYPE},  {210, RT3DPOINT},    {211, RTREAL},     {239, RTREAL},      {240, RTNONE_TYPE},
        {270, RTSHORT},      {289, RTSHORT},      {290, RTSHORT},    {299, RTSHORT},     {300, RTSTR},
        {309, RTSTR},        {310, RTBINARY},     {319, RTBINARY},   {320, RTENAME},     {330, RTENAME},
        {340, RTENAME},      {360, RTENAME},      {369, RTENAME},    {370, RTSHORT},     {389, RTSHORT},
        {390, RTENAME},      {399, RTENAME},      {400, RTSHORT},    {409, RTSHORT},     {410, RTSTR},
        {419, RTSTR},        {420, RTLONG},       {429, RTLONG},     {430, RTSTR},       {439, RTSTR},
        {440, RTLONG},       {459, RTLONG},       {460, RTREAL},     {469, RTREAL},      {470, RTSTR},
        {479, RTSTR},        {480, RTENAME},      {481, RTENAME},    {482, RTNONE_TYPE}, {998, RTNONE_TYPE},
        {999, RTSTR},        {1000, RTSTR},       {1001, RTSTR},     {1003, RTSTR},      {1004, RTBINARY},
        {1005, RTSTR},       {1009, RTSTR},       {1010, RT3DPOINT}, {1013, RT3DPOINT},  {1040, RTREAL},
        {1042, RTREAL},      {1059, RTREAL},      {1060, RTSHORT},   {1070, RTSHORT},    {1071, RTLONG},
        {1072, RTNONE_TYPE}, {4999, RTNONE_TYPE}, {RTREAL, RTREAL},  {RTPOINT, RTPOINT}, {RTSTR, RTSTR},
        {RTENAME, RTENAME},  {RTLB, RTLB},        {RTLE, RTLE},      {RTINT64, RTINT64}, {RTBINARY, RTBINARY},
        {5011, RTNONE_TYPE}, {5100, RTNONE_TYPE},
    };
    // The message names the failing code, since one loop checks every case.
    for (const Case& c : cases)
        EXPECT_EQ(valueTypeOf(c.code), c.type) << "group code " << c.code;
}

TEST(ResBufTest, NewNodesStartEmpty) {
    // A new text node starts with an empty string that is not null, so its text can be read before
    // any setter runs.
    ResBufPtr text(newRb(dxf::kXdAsciiString));
    ASSERT_NE(text->resval.rstring, nullptr);
    EXPECT_STREQ(text->resval.rstring, "");
    ResBufPtr point(newRb(dxf::kXCoord));
    EXPECT_EQ(point->resval.rpoint[0], 0.0);
    EXPECT_EQ(point->resval.rpoint[2], 0.0);
    ResBufPtr chunk(newRb(dxf::kXdBinaryChunk));
    EXPECT_EQ(chunk->resval.rbinary.clen, 0);
    // A new node is not linked to any other node.
    EXPECT_EQ(point->rbnext, nullptr);
}

TEST(ResBufTest, SettersReplaceOwnedValuesAndLeaveOtherTypesAlone) {
    ResBufPtr text(newRb(dxf::kLayerName));
    setRbString(text.get(), "first");
    // The view covers only its first six characters and is not nul-terminated there, so the setter
    // has to copy by length. The old text "first" is replaced.
    setRbString(text.get(), std::string_view("second-and-more", 6));
    EXPECT_STREQ(text->resval.rstring, "second");

    ResBufPtr chunk(newRb(dxf::kXdBinaryChunk));
    setRbBinary(chunk.get(), "\x01\x00\x02", 3);
    setRbBinary(chunk.get(), "\x07\x00", 2);
    ASSERT_EQ(chunk->resval.rbinary.clen, 2);
    EXPECT_EQ(std::memcmp(chunk->resval.rbinary.buf, "\x07\x00", 2), 0);
    // A negative length leaves an empty chunk with clen 0.
    setRbBinary(chunk.get(), "x", -4);
    EXPECT_EQ(chunk->resval.rbinary.clen, 0);

    ResBufPtr number(newRb(dxf::kInt16));
    number->resval.rint = 12;
    // The setters change nothing on a node whose code holds a short, so rint keeps 12.
    setRbString(number.get(), "not a text node");
    setRbBinary(number.get(), "x", 1);
    EXPECT_EQ(number->resval.rint, 12);
}

TEST(ResBufTest, BuildConvertsValuesThatSuitTheCode) {
    ObjectSlot referenced;
    ObjectSlot* const slot = &referenced;
    // Each value is converted to the type its code needs where nothing is lost: an int to a short
    // or a real, and a short to a long. The binary string is built with its size, so the embedded
    // zero byte is kept.
    ResBufPtr chain(buildRbChain({
        {dxf::kStart, std::string("LINE")},
        {dxf::kInt16, 7}, // int32 narrowed to the short
        {dxf::kReal, 3},  // integer widened to the real
        {dxf::kXCoord, std::array{1.0, 2.0, 3.0}},
        {dxf::kXdInteger32, short(-2)}, // short widened to the long
        {160, 5},                       // int64
        {dxf::kSoftPointerId, ObjectId(slot)},
        {dxf::kXdBinaryChunk, std::string("a\0b", 3)},
        {dxf::kXdataStart, {}},
        {RTLB, {}},
    }));
    ASSERT_NE(chain, nullptr);
    // Ten items give ten nodes, counting the sentinel and RTLB.
    ASSERT_EQ(rbChainLength(chain.get()), 10);
    const ResBuf* rb = chain.get();
    EXPECT_STREQ(rb->resval.rstring, "LINE");
    rb = rb->rbnext;
    EXPECT_EQ(rb->resval.rint, 7);
    rb = rb->rbnext;
    EXPECT_EQ(rb->resval.rreal, 3.0);
    rb = rb->rbnext;
    EXPECT_EQ(rb->resval.rpoint[1], 2.0);
    rb = rb->rbnext;
    EXPECT_EQ(rb->resval.rlong, -2);
    rb = rb->rbnext;
    EXPECT_EQ(rb->resval.rint64, 5);
    rb = rb->rbnext;
    // The id made from the slot's address compares equal to the one stored in the node.
    EXPECT_EQ(rb->resval.rlname, ObjectId(slot));
    rb = rb->rbnext;
    ASSERT_EQ(rb->resval.rbinary.clen, 3);
    EXPECT_EQ(std::memcmp(rb->resval.rbinary.buf, "a\0b", 3), 0);
    // The list-begin item, which carries no value, ends the chain.
    EXPECT_EQ(lastRb(chain.get())->restype, RTLB);
}

TEST(ResBufTest, BuildRefusesTheWholeChainForAValueThatDoesNotSuit) {
    const RbItem::Value text = std::string("x");
    const RbItem::Value nothing;
    struct Case {
        int code;
        RbItem::Value value;
    };
    // Each case puts a valid layer-name item before the bad one. A null result therefore shows
    // that the good node is not kept either.
    const Case cases[] = {
        {dxf::kInt16, 70000},        // out of a short's range
        {dxf::kInt16, 2.5},          // a real is not narrowed
        {dxf::kXCoord, 1.0},         // a real is no point
        {dxf::kXdAsciiString, 5},    // a number is no text
        {dxf::kXdataStart, 5},       // the sentinel carries nothing
        {dxf::kLayerName, nothing},  // a text code needs its text
        {dxf::kSoftPointerId, text}, // ids are ids
        {12345, text},               // no such code
    };
    for (const Case& c : cases) {
        ResBuf* chain = buildRbChain({{dxf::kLayerName, std::string("0")}, {c.code, c.value}});
        EXPECT_EQ(chain, nullptr) << "group code " << c.code;
        // This line runs for every case, including those that get null back.
        relRb(chain);
    }
}

// A chain with every kind of owned and plain value.
ResBuf* sampleChain() {
    // Each call builds a new chain with the same contents, so separate calls compare equal.
    return buildRbChain({
        {dxf::kXdataStart, {}},
        {dxf::kRegAppName, std::string("APP")},
        {dxf::kXdAsciiString, std::string("text")},
        {dxf::kXdXCoord, std::array{1.0, 2.0, 3.0}},
        {dxf::kXdReal, 2.5},
        {dxf::kXdInteger16, 16},
        {dxf::kXdInteger32, 100000},
        {dxf::kXdBinaryChunk, std::string("\x01\x02\x03", 3)},
    });
}

TEST(ResBufTest, CopiesAreDeepAndEqualByContent) {
    ResBufPtr original(sampleChain());
    ResBufPtr copy(copyRbChain(original.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(rbChainsEqual(original.get(), copy.get()));
    // The copy's text pointer differs from the original's, which shows the text itself was copied.
    EXPECT_NE(copy->rbnext->resval.rstring, original->rbnext->resval.rstring);

    original.reset(); // the copy owns its texts and chunks
    ResBufPtr rebuilt(sampleChain());
    EXPECT_TRUE(rbChainsEqual(copy.get(), rebuilt.get()));

    // copyRbNode copies one node only: the copy ends there even though more nodes follow the
    // source.
    ResBuf* node = copyRbNode(rebuilt->rbnext);
    EXPECT_EQ(node->rbnext, nullptr);
    EXPECT_TRUE(rbNodesEqual(node, rebuilt->rbnext));
    relRb(node);
}

TEST(ResBufTest, ChainsDifferInTypeValueTextChunkOrLength) {
    ResBufPtr base(sampleChain());
    // Copies the base chain, applies one change and requires inequality in both argument orders,
    // which checks that the comparison is symmetric.
    const auto differs = [&](auto change) {
        ResBufPtr other(copyRbChain(base.get()));
        change(other.get());
        return !rbChainsEqual(base.get(), other.get()) && !rbChainsEqual(other.get(), base.get());
    };
    EXPECT_TRUE(differs([](ResBuf* c) { c->rbnext->restype = dxf::kXdControlString; }));
    // Changing the case of a single letter must be enough to make the chains differ.
    EXPECT_TRUE(differs([](ResBuf* c) { setRbString(c->rbnext->rbnext, "texT"); }));
    EXPECT_TRUE(differs([](ResBuf* c) { c->rbnext->rbnext->rbnext->resval.rpoint[2] = 4; }));
    EXPECT_TRUE(differs([](ResBuf* c) { lastRb(c)->resval.rbinary.buf[2] = 9; }));
    // The new chunk is shorter but has the same leading bytes.
    EXPECT_TRUE(differs([](ResBuf* c) { setRbBinary(lastRb(c), "\x01\x02", 2); }));
    // One extra node at the end makes the lengths differ.
    EXPECT_TRUE(differs([](ResBuf* c) { lastRb(c)->rbnext = newRb(RTLE); }));
    EXPECT_FALSE(rbChainsEqual(base.get(), nullptr));
    // Two empty chains are equal, while a chain and null are not.
    EXPECT_TRUE(rbChainsEqual(nullptr, nullptr));
    EXPECT_EQ(lastRb(nullptr), nullptr);
    EXPECT_EQ(rbChainLength(nullptr), 0);
}

TEST(ResBufTest, LongChainsAreWalkedWithoutRecursion) {
    // The chain has 200000 nodes, alternating text and short codes. Copying, counting, comparing
    // and releasing each walk the whole chain, where a recursive walk could overflow the stack.
    constexpr int kLength = 200000;
    ResBuf* head = newRb(dxf::kXdAsciiString);
    ResBuf* tail = head;
    for (int i = 1; i < kLength; ++i) {
        tail->rbnext = newRb(i % 2 ? dxf::kXdAsciiString : dxf::kXdInteger16);
        tail = tail->rbnext;
    }
    ResBuf* copy = copyRbChain(head);
    EXPECT_EQ(rbChainLength(copy), kLength);
    EXPECT_TRUE(rbChainsEqual(head, copy));
    // Both chains are released, the copy first, since each one owns its own nodes.
    relRb(copy);
    relRb(head);
}

} // namespace
