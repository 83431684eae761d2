/*
 * Tests MemoryFiler, which writes tagged items to a byte vector and reads them back. Each test
 * writes through one filer, then reads the bytes through a second one built by reader(), which
 * shares the fixture's TestIds so id numbers map back to the same slots. The tests cover round
 * trips, 16-bit items read with either sign, the first error sticking, reads that fail leaving
 * their outputs untouched, truncation at every length, damaged tags, lengths and numbers, and the
 * short form for whole reals. The last tests run resbuf chains through writeRbChain and
 * readRbChain.
 */
#include "cad/Filer.h"
#include "cad/DbObject.h"
#include "cad/ObjectSlot.h"
#include "cad/RbChainFiling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace cad;

// Numbers ids by the order they are first written; null is 0. Records the kinds it was given.
class TestIds : public IdTranslator {
public:
    // Logs the kind on every call, null included. A slot seen before keeps its number; a new one
    // is appended. Writing &first, null and &second in turn gives 1, 0 and 2.
    std::uint64_t idToNumber(ObjectId id, IdKind kind) override {
        kinds.push_back(kind);
        if (id.isNull())
            return 0;
        auto found = std::find(slots.begin(), slots.end(), id.slot());
        if (found == slots.end())
            found = slots.insert(slots.end(), id.slot());
        return static_cast<std::uint64_t>(found - slots.begin()) + 1;
    }
    // Inverse of idToNumber. Zero, and any number past the slots seen so far, give a null id, so a
    // reader only resolves ids that were written through this same instance.
    ObjectId numberToId(std::uint64_t number) override {
        return number && number <= slots.size() ? ObjectId(slots[number - 1]) : ObjectId();
    }

    // Slots in the order they were first written; a slot's number is its index plus one.
    std::vector<ObjectSlot*> slots;
    // Grows on each idToNumber call; tests compare it to the kinds they wrote.
    std::vector<IdKind> kinds;
};

// first and second are two slots whose addresses give two distinct non-null ids; ids outlives
// every filer a test makes.
class MemoryFilerTest : public ::testing::Test {
protected:
    // A filer that reads the given bytes with the same id numbering.
    MemoryFiler reader(std::vector<std::uint8_t> bytes) { return {FilerType::File, ids, std::move(bytes)}; }

    TestIds ids;
    ObjectSlot first, second;
};

TEST_F(MemoryFilerTest, EveryItemRoundTrips) {
    MemoryFiler out(FilerType::File, ids);
    EXPECT_EQ(out.filerType(), FilerType::File);
    out.writeInt16(-12345);
    out.writeInt32(-2000000000);
    out.writeUInt32(4000000000u);
    out.writeBool(true);
    out.writeBool(false);
    out.writeDouble(-0.125);
    // An 8-byte view: z, w, the two UTF-8 bytes of ö, l, f, an embedded NUL and x. It checks that
    // strings are stored by length, not cut at the NUL.
    out.writeString(std::string_view("zwölf\0x", 8));
    out.writeString("");
    out.writePoint2d({1.5, -2.5});
    out.writePoint3d({1, 2, 3});
    out.writeVector3d({0, 0, -1});
    out.writeScale3d({2, 3, 4});
    out.writeBytes("\x00\xFF\x10", 3);
    // A zero-length chunk from a null pointer; reading it must empty noBytes, which starts with
    // one element.
    out.writeBytes(nullptr, 0);
    out.writeId(ObjectId(&first), IdKind::HardOwnership);
    out.writeId(ObjectId(), IdKind::SoftPointer);
    out.writeId(ObjectId(&second), IdKind::HardPointer);
    EXPECT_EQ(out.status(), Status::Ok);

    MemoryFiler in = reader(out.bytes());
    std::int16_t i16 = 0;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    // Each value starts as the opposite of what is expected, so a read that reports Ok but stores
    // nothing is caught.
    bool yes = false, no = true;
    double real = 0;
    std::string text = "old", empty = "old";
    geom::Point2d p2;
    geom::Point3d p3;
    geom::Vector3d v3;
    Scale3d scale;
    std::vector<std::uint8_t> bytes, noBytes{1};
    // id2 starts non-null, so reading the written null id must overwrite it.
    ObjectId id1, id2(&first), id3;
    // The elements of a braced list are evaluated left to right, so these reads happen in the
    // order the items were written.
    for (Status status :
         {in.readInt16(i16), in.readInt32(i32), in.readUInt32(u32), in.readBool(yes), in.readBool(no),
          in.readDouble(real), in.readString(text), in.readString(empty), in.readPoint2d(p2),
          in.readPoint3d(p3), in.readVector3d(v3), in.readScale3d(scale), in.readBytes(bytes),
          in.readBytes(noBytes), in.readId(id1), in.readId(id2), in.readId(id3)})
        EXPECT_EQ(status, Status::Ok);
    EXPECT_EQ(i16, -12345);
    EXPECT_EQ(i32, -2000000000);
    EXPECT_EQ(u32, 4000000000u);
    EXPECT_TRUE(yes);
    EXPECT_FALSE(no);
    EXPECT_EQ(real, -0.125);
    EXPECT_EQ(text, std::string("zwölf\0x", 8));
    EXPECT_EQ(empty, "");
    EXPECT_EQ(p2, (geom::Point2d{1.5, -2.5}));
    EXPECT_EQ(p3, (geom::Point3d{1, 2, 3}));
    EXPECT_EQ(v3, (geom::Vector3d{0, 0, -1}));
    EXPECT_EQ(scale, (Scale3d{2, 3, 4}));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x00, 0xFF, 0x10}));
    EXPECT_TRUE(noBytes.empty());
    EXPECT_EQ(id1, ObjectId(&first));
    EXPECT_TRUE(id2.isNull());
    EXPECT_EQ(id3, ObjectId(&second));
    // Only the three writes show up here, so reading ids back does not call idToNumber.
    EXPECT_EQ(ids.kinds, (std::vector{IdKind::HardOwnership, IdKind::SoftPointer, IdKind::HardPointer}));
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(in.status(), Status::Ok);
}

// A count written unsigned and read signed (and back) keeps its 16 bits; the 32-bit Boolean is its
// own item, true for any non-zero value.
TEST_F(MemoryFilerTest, SixteenBitItemsReadWithEitherSignAndBooleansAreThirtyTwoBits) {
    MemoryFiler out(FilerType::File, ids);
    out.writeUInt16(1002);
    out.writeUInt16(65535);
    out.writeInt16(-1);
    out.writeInt16(21);
    out.writeBoolean(true);
    out.writeBoolean(false);
    out.writeBool(true);
    MemoryFiler in = reader(out.bytes());
    std::int16_t signedValue = 0;
    std::uint16_t unsignedValue = 0;
    // 16 bits are kept as they are: 1002 reads the same either way, and the 65535 written unsigned
    // reads signed as -1.
    EXPECT_EQ(in.readInt16(signedValue), Status::Ok);
    EXPECT_EQ(signedValue, 1002);
    EXPECT_EQ(in.readInt16(signedValue), Status::Ok);
    EXPECT_EQ(signedValue, -1);
    // The -1 written signed reads unsigned as 65535.
    EXPECT_EQ(in.readUInt16(unsignedValue), Status::Ok);
    EXPECT_EQ(unsignedValue, 65535);
    EXPECT_EQ(in.readUInt16(unsignedValue), Status::Ok);
    EXPECT_EQ(unsignedValue, 21);
    bool flag = false;
    EXPECT_EQ(in.readBoolean(flag), Status::Ok);
    EXPECT_TRUE(flag);
    EXPECT_EQ(in.readBoolean(flag), Status::Ok);
    EXPECT_FALSE(flag);
    // A one-byte Bool is not a 32-bit Boolean.
    EXPECT_EQ(in.readBoolean(flag), Status::FilerError);
    EXPECT_FALSE(flag);

    // A non-zero 32-bit value other than 1, as another writer may leave, reads as true.
    MemoryFiler two(FilerType::File, ids);
    two.writeBoolean(true);
    std::vector<std::uint8_t> raw = two.bytes();
    // Changing the last byte makes the stored value non-zero and other than 1.
    raw.back() = 7;
    MemoryFiler seven = reader(raw);
    flag = false;
    EXPECT_EQ(seven.readBoolean(flag), Status::Ok);
    EXPECT_TRUE(flag);
}

TEST_F(MemoryFilerTest, WrongTagFailsAndTheFirstFailureSticks) {
    MemoryFiler out(FilerType::Copy, ids);
    out.writeInt16(5);
    out.writeString("abc");
    MemoryFiler in = reader(out.bytes());

    std::int32_t wrong = 77;
    // The int16 item's tag does not match an int32 read, so the read fails before it stores
    // anything or moves.
    EXPECT_EQ(in.readInt32(wrong), Status::FilerError);
    EXPECT_EQ(wrong, 77);
    EXPECT_EQ(in.position(), 0u);

    std::int16_t right = 9; // the right type now, but the read is already over
    EXPECT_EQ(in.readInt16(right), Status::FilerError);
    EXPECT_EQ(right, 9);
    EXPECT_EQ(in.position(), 0u);
    // A later error does not replace the first one.
    in.setError(Status::InvalidInput);
    EXPECT_EQ(in.status(), Status::FilerError);
}

TEST_F(MemoryFilerTest, AnErrorSetByAReaderStopsLaterReads) {
    MemoryFiler out(FilerType::File, ids);
    out.writeInt16(5);
    MemoryFiler in = reader(out.bytes());
    // Only the first of the two errors is kept. Reads then return it without looking at the bytes.
    in.setError(Status::InvalidInput);
    in.setError(Status::FilerError);
    std::int16_t value = 1;
    EXPECT_EQ(in.readInt16(value), Status::InvalidInput);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(in.position(), 0u);
}

TEST_F(MemoryFilerTest, WrongTypedReadsLeaveTheirValuesUntouched) {
    MemoryFiler out(FilerType::File, ids);
    out.writeDouble(1);
    const std::vector<std::uint8_t> bytes = out.bytes();

    std::string text = "keep";
    geom::Point3d point{7, 8, 9};
    ObjectId id(&first);
    std::vector<std::uint8_t> chunk{4};
    // Each read gets a fresh reader, so an earlier failure cannot stick and every read meets the
    // double's tag.
    EXPECT_EQ(reader(bytes).readString(text), Status::FilerError);
    EXPECT_EQ(reader(bytes).readPoint3d(point), Status::FilerError);
    EXPECT_EQ(reader(bytes).readId(id), Status::FilerError);
    EXPECT_EQ(reader(bytes).readBytes(chunk), Status::FilerError);
    EXPECT_EQ(text, "keep");
    EXPECT_EQ(point, (geom::Point3d{7, 8, 9}));
    EXPECT_EQ(id, ObjectId(&first));
    EXPECT_EQ(chunk, std::vector<std::uint8_t>{4});
}

// One item type: how to read it back and how to write a sample of it.
struct Item {
    const char* name;
    std::function<Status(MemoryFiler&)> read;
    std::function<void(MemoryFiler&)> write;
};

// Wraps a typed read method into a read that takes only the filer, into a default-made T, so items
// of every type fit in one array. T is deduced from the method pointer.
template <class T>
Item item(const char* name, Status (MemoryFiler::*read)(T&), std::function<void(MemoryFiler&)> write) {
    auto readInto = [read](MemoryFiler& filer) {
        T value{};
        return (filer.*read)(value);
    };
    return {name, readInto, std::move(write)};
}

TEST_F(MemoryFilerTest, EveryTruncatedItemFailsWithoutMoving) {
    const Item items[] = {
        item("int16", &MemoryFiler::readInt16, [](MemoryFiler& f) { f.writeInt16(1); }),
        item("int32", &MemoryFiler::readInt32, [](MemoryFiler& f) { f.writeInt32(1); }),
        item("uint32", &MemoryFiler::readUInt32, [](MemoryFiler& f) { f.writeUInt32(1); }),
        item("bool", &MemoryFiler::readBool, [](MemoryFiler& f) { f.writeBool(true); }),
        item("double", &MemoryFiler::readDouble, [](MemoryFiler& f) { f.writeDouble(1); }),
        item("string", &MemoryFiler::readString, [](MemoryFiler& f) { f.writeString("abc"); }),
        item("point2d", &MemoryFiler::readPoint2d,
             [](MemoryFiler& f) {
                 f.writePoint2d({1, 2});
             }),
        item("point3d", &MemoryFiler::readPoint3d,
             [](MemoryFiler& f) {
                 f.writePoint3d({1, 2, 3});
             }),
        item("vector3d", &MemoryFiler::readVector3d,
             [](MemoryFiler& f) {
                 f.writeVector3d({1, 2, 3});
             }),
        item("scale3d", &MemoryFiler::readScale3d,
             [](MemoryFiler& f) {
                 f.writeScale3d({1, 2, 3});
             }),
        item("bytes", &MemoryFiler::readBytes, [](MemoryFiler& f) { f.writeBytes("ab", 2); }),
        item("id", &MemoryFiler::readId,
             [this](MemoryFiler& f) { f.writeId(ObjectId(&first), IdKind::SoftPointer); }),
    };
    for (const Item& item : items) {
        MemoryFiler out(FilerType::File, ids);
        item.write(out);
        const std::vector<std::uint8_t>& whole = out.bytes();
        // Every proper prefix, the empty one included, must fail and leave the position at 0.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            MemoryFiler in = reader({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)});
            EXPECT_EQ(item.read(in), Status::FilerError) << item.name << " cut to " << length;
            EXPECT_EQ(in.position(), 0u) << item.name << " cut to " << length;
        }
        // The whole item must read Ok and use up exactly its own bytes.
        MemoryFiler in = reader(whole);
        EXPECT_EQ(item.read(in), Status::Ok) << item.name;
        EXPECT_TRUE(in.atEnd()) << item.name;
    }
}

TEST_F(MemoryFilerTest, DamagedBoolAndIdKindAreRefused) {
    MemoryFiler out(FilerType::File, ids);
    out.writeBool(true);
    std::vector<std::uint8_t> damaged = out.bytes();
    // Index 1 is the byte after the tag. The Bool written as true is changed to 2 there, which
    // must be refused and leave flag false.
    damaged[1] = 2;
    bool flag = false;
    EXPECT_EQ(reader(damaged).readBool(flag), Status::FilerError);
    EXPECT_FALSE(flag);

    MemoryFiler idOut(FilerType::File, ids);
    idOut.writeId(ObjectId(&first), IdKind::SoftPointer);
    damaged = idOut.bytes();
    damaged[1] = 9; // the kind byte
    ObjectId id;
    EXPECT_EQ(reader(damaged).readId(id), Status::FilerError);
    EXPECT_TRUE(id.isNull());
}

TEST_F(MemoryFilerTest, CorruptLengthFailsWithoutAllocating) {
    for (bool asString : {true, false}) {
        MemoryFiler out(FilerType::File, ids);
        if (asString)
            out.writeString("abcdef");
        else
            out.writeBytes("abcdef", 6);
        std::vector<std::uint8_t> damaged = out.bytes();
        const std::uint8_t hugeLength[] = {0xF0, 0xFF, 0xFF, 0xFF}; // 0xFFFFFFF0, little-endian
        // Overwrites the four bytes after the tag, leaving far fewer bytes than the length claims.
        // The read must fail and leave both outputs as they were.
        std::copy(std::begin(hugeLength), std::end(hugeLength), damaged.begin() + 1);
        MemoryFiler in = reader(damaged);

        std::string text = "keep";
        std::vector<std::uint8_t> chunk{4};
        Status status = asString ? in.readString(text) : in.readBytes(chunk);
        EXPECT_EQ(status, Status::FilerError);
        EXPECT_EQ(text, "keep");
        EXPECT_EQ(chunk, std::vector<std::uint8_t>{4});
    }
}

// Whole reals take a byte or two; every real, whole or not, comes back bit for bit.
TEST_F(MemoryFilerTest, RealsComeBackBitForBitAndWholeOnesAreShort) {
    const struct {
        double value;
        std::size_t bytes; // the item's size: its tag and the real
    } cases[] = {
        {0.0, 2},
        {1.0, 2},
        {-1.0, 2},
        {-32.0, 2},
        {4095.0, 3},
        {-0.0, 10},
        {0.1, 10},
        {4503599627370495.0, 9}, // 2^52 - 1, still whole in the short form
        {4503599627370496.0, 10},
        {1e300, 10},
        {std::numeric_limits<double>::infinity(), 10},
        {std::numeric_limits<double>::quiet_NaN(), 10},
    };
    // Each case writes one real, checks the item's size, then reads it back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        MemoryFiler out(FilerType::File, ids);
        out.writeDouble(c.value);
        EXPECT_EQ(out.bytes().size(), c.bytes);
        double back = 0;
        MemoryFiler in = reader(out.bytes());
        ASSERT_EQ(in.readDouble(back), Status::Ok);
        // Compares the bit patterns rather than the doubles, so -0.0 against 0.0 and NaN against
        // NaN are told apart. This is also why -0.0 takes the full 10 bytes: the short whole form
        // would lose its sign.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(c.value));
        EXPECT_TRUE(in.atEnd());
    }
}

// Numbers out of their item's range, reals in a form no writer makes and numbers longer than 64
// bits are damage.
TEST_F(MemoryFilerTest, MalformedNumbersAreRefused) {
    // Takes an item's tag from the first byte a real write makes, so the cases below need no tag
    // values of their own.
    auto tagOf = [this](const std::function<void(MemoryFiler&)>& write) {
        MemoryFiler out(FilerType::File, ids);
        write(out);
        return out.bytes().front();
    };
    const std::uint8_t int16 = tagOf([](MemoryFiler& f) { f.writeInt16(0); });
    const std::uint8_t uint32 = tagOf([](MemoryFiler& f) { f.writeUInt32(0); });
    const std::uint8_t real = tagOf([](MemoryFiler& f) { f.writeDouble(0); });
    const std::uint8_t text = tagOf([](MemoryFiler& f) { f.writeString(""); });
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::function<Status(MemoryFiler&)> read;
    } cases[] = {
        {"an int16 of 32768",
         {int16, 0x80, 0x80, 0x04},
         [](MemoryFiler& f) {
             std::int16_t v = 7;
             return f.readInt16(v);
         }},
        {"a uint32 of 2^32",
         {uint32, 0x80, 0x80, 0x80, 0x80, 0x10},
         [](MemoryFiler& f) {
             std::uint32_t v = 7;
             return f.readUInt32(v);
         }},
        {"a real of an unknown form",
         {real, 0x03},
         [](MemoryFiler& f) {
             double v = 7;
             return f.readDouble(v);
         }},
        {"a whole real beyond 2^52",
         {real, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01},
         [](MemoryFiler& f) {
             double v = 7;
             return f.readDouble(v);
         }},
        {"a length of eleven bytes",
         {text, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00},
         [](MemoryFiler& f) {
             std::string v = "keep";
             return f.readString(v);
         }},
        {"a length beyond 64 bits",
         {text, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02},
         [](MemoryFiler& f) {
             std::string v = "keep";
             return f.readString(v);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFiler in = reader(c.bytes);
        EXPECT_EQ(c.read(in), Status::FilerError);
        // Even malformed input must leave the position where it was.
        EXPECT_EQ(in.position(), 0u);
    }
}

TEST_F(MemoryFilerTest, RawBytesFollowTheTaggedItems) {
    MemoryFiler out(FilerType::File, ids);
    out.writeInt16(3);
    // Adds untagged bytes after the tagged items.
    out.appendRaw({0xAA, 0xBB});
    MemoryFiler in = reader(out.bytes());
    std::int16_t value = 0;
    EXPECT_EQ(in.readInt16(value), Status::Ok);
    const std::size_t position = in.position();
    // Returns every byte after the position without consuming them.
    EXPECT_EQ(in.remainingBytes(), (std::vector<std::uint8_t>{0xAA, 0xBB}));
    EXPECT_EQ(in.position(), position); // reading the rest leaves the position where it was
}

// Reuses the fixture's ids and slots for the chain tests.
class RbChainFilingTest : public MemoryFilerTest {};

TEST_F(RbChainFilingTest, ChainRoundTripsWithEveryValueKind) {
    ResBufPtr chain(buildRbChain({
        {dxf::kSoftPointerId, ObjectId(&first)},
        {160, 0}, // an int64 code, set beyond 32 bits below
        {RTLB, {}},
        {RTLE, {}},
        {dxf::kXdataStart, {}},
        {dxf::kRegAppName, std::string("APP")},
        {dxf::kXdAsciiString, std::string("text")},
        {dxf::kXdAsciiString, std::string()},
        {dxf::kXdXCoord, std::array{1.0, -2.0, 3.5}},
        {dxf::kXdReal, 0.25},
        {dxf::kXdInteger16, -7},
        {dxf::kXdInteger32, 123456789},
        {dxf::kXdBinaryChunk, std::string("\x00\x01\xFF", 3)},
    }));
    ASSERT_NE(chain, nullptr);
    // rbnext is the node with code 160. Its value is given a magnitude above 2^40, so a round trip
    // that cut it to 32 bits would fail the comparison.
    chain->rbnext->resval.rint64 = -(std::int64_t(1) << 40) - 3; // beyond 32 bits

    MemoryFiler out(FilerType::File, ids);
    writeRbChain(out, chain.get());
    out.writeInt16(42); // what follows the chain stays readable
    // The chain's single id went through the translator as a soft pointer.
    EXPECT_EQ(ids.kinds, std::vector{IdKind::SoftPointer});

    MemoryFiler in = reader(out.bytes());
    ResBufPtr read(readRbChain(in));
    EXPECT_EQ(in.status(), Status::Ok);
    // The read chain must match the written one node for node.
    EXPECT_TRUE(rbChainsEqual(read.get(), chain.get()));
    std::int16_t after = 0;
    // The chain read stopped at its own end, so the int16 after it still reads.
    EXPECT_EQ(in.readInt16(after), Status::Ok);
    EXPECT_EQ(after, 42);
}

TEST_F(RbChainFilingTest, EmptyChainReadsBackAsNullWithoutError) {
    MemoryFiler out(FilerType::File, ids);
    // A null chain still writes bytes. They read back as null with an Ok status and are used up
    // exactly.
    writeRbChain(out, nullptr);
    MemoryFiler in = reader(out.bytes());
    EXPECT_EQ(readRbChain(in), nullptr);
    EXPECT_EQ(in.status(), Status::Ok);
    EXPECT_TRUE(in.atEnd());
}

TEST_F(RbChainFilingTest, DamagedChainsGiveNullAndFilerError) {
    ResBufPtr chain(buildRbChain({
        {dxf::kXdataStart, {}},
        {dxf::kRegAppName, std::string("APP")},
        {dxf::kXdBinaryChunk, std::string("abc")},
        {dxf::kXdInteger16, 1},
    }));
    MemoryFiler out(FilerType::File, ids);
    writeRbChain(out, chain.get());
    const std::vector<std::uint8_t>& whole = out.bytes();
    // Every cut of the chain's bytes gives null and a FilerError status.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        MemoryFiler in = reader({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)});
        EXPECT_EQ(readRbChain(in), nullptr) << "cut to " << length;
        EXPECT_EQ(in.status(), Status::FilerError) << "cut to " << length;
    }

    std::vector<std::uint8_t> hugeCount = whole;
    const std::uint8_t count[] = {0xF0, 0xFF, 0xFF, 0xFF}; // 0xFFFFFFF0 nodes, little-endian
    // Overwrites the four bytes after the first tag with a huge node count, far beyond what the
    // bytes hold. The read must give null and FilerError.
    std::copy(std::begin(count), std::end(count), hugeCount.begin() + 1);
    MemoryFiler in = reader(hugeCount);
    EXPECT_EQ(readRbChain(in), nullptr);
    EXPECT_EQ(in.status(), Status::FilerError);
}

} // namespace
