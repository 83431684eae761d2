/*
 * Maps every restype to a value type and then to the union member its nodes use, and builds node
 * creation, freeing, copying, comparison and chain building on that mapping. A table filled at
 * compile time from the group-code ranges and the plain value types gives the value type by index.
 * Restypes found in neither give RTNONE_TYPE, so their nodes carry no value and own nothing. Text
 * and binary values are heap buffers owned by the node, so each function that replaces, copies or
 * frees one goes through the storage kind to find them.
 */
#include "cad/ResBuf.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>

namespace cad {

namespace {

// Group codes first through last, both inclusive, that share one value type.
struct CodeRange {
    int first;
    int last;
    short type;
};

// The value type of every DXF group code in use. The Y and Z partners of point codes (20-37,
// 120-139, 220-239, 1020-1039) never appear in a chain on their own; they keep the type the DXF
// ranges give them. Elevation (38) and thickness (39) are scalars.
constexpr CodeRange kCodeTypes[] = {
    {-5, -4, RTSTR},         // persistent reactors, filter operators
    {-3, -3, RTNONE_TYPE},   // start of the extended data
    {-2, -1, RTENAME},       // entity names
    {0, 9, RTSTR},           // DXF name, texts, names, handle
    {10, 37, RT3DPOINT},     // points
    {38, 59, RTREAL},        // elevation, thickness, reals, angles
    {60, 79, RTSHORT},       // 16-bit integers
    {90, 99, RTLONG},        // 32-bit integers
    {100, 102, RTSTR},       // subclass markers, control strings
    {105, 105, RTSTR},       // handle of a dimension style
    {110, 112, RT3DPOINT},   // UCS origin and axes
    {113, 149, RTREAL},      // reals
    {160, 169, RTINT64},     // 64-bit integers
    {170, 179, RTSHORT},     // 16-bit integers
    {210, 210, RT3DPOINT},   // normal
    {211, 239, RTREAL},      // reals
    {270, 289, RTSHORT},     // 16-bit integers
    {290, 299, RTSHORT},     // booleans
    {300, 309, RTSTR},       // arbitrary texts
    {310, 319, RTBINARY},    // binary chunks
    {320, 369, RTENAME},     // soft and hard pointers and ownerships
    {370, 389, RTSHORT},     // line weight, plot style type
    {390, 399, RTENAME},     // plot style handles
    {400, 409, RTSHORT},     // 16-bit integers
    {410, 419, RTSTR},       // layout names
    {420, 429, RTLONG},      // true colours
    {430, 439, RTSTR},       // colour names
    {440, 459, RTLONG},      // transparency, 32-bit integers
    {460, 469, RTREAL},      // reals
    {470, 479, RTSTR},       // texts
    {480, 481, RTENAME},     // hard pointers
    {999, 999, RTSTR},       // comment
    {1000, 1003, RTSTR},     // xdata text, application, control string, layer
    {1004, 1004, RTBINARY},  // xdata binary chunk
    {1005, 1009, RTSTR},     // xdata handle, texts
    {1010, 1013, RT3DPOINT}, // xdata points
    {1014, 1059, RTREAL},    // xdata reals, distance, scale
    {1060, 1070, RTSHORT},   // xdata 16-bit integers
    {1071, 1071, RTLONG},    // xdata 32-bit integer
};

// The plain value types map to themselves.
constexpr short kPlainTypes[] = {RTNONE_TYPE, RTREAL,     RTPOINT,    RTSHORT,   RTANG,   RTSTR,
                                 RTENAME,     RTPICKS,    RTORINT,    RT3DPOINT, RTLONG,  RTVOID,
                                 RTLB,        RTLE,       RTDOTE,     RTNIL,     RTDXF0,  RTT,
                                 RTRESBUF,    RTMODELESS, RTLONG_PTR, RTINT64,   RTBINARY};

// Every known code and plain type looked up by index: group codes from the lowest range to the
// highest, then the plain types. Built once from the ranges above.
constexpr int kFirstCode = kCodeTypes[0].first;
// This takes the last entry's end as the highest code, so the ranges must stay in ascending order:
// the codes run from -5 to 1071.
constexpr int kLastCode = kCodeTypes[std::size(kCodeTypes) - 1].last;
// The plain types run from 5000 to 5040, well above the highest group code, so the two index
// spaces never overlap.
constexpr int kFirstPlain = RTNONE_TYPE;
constexpr int kLastPlain = RTBINARY;
constexpr short kUnknown = 0; // no value type is 0

struct TypeTable {
    // Entries no range fills stay zero (kUnknown): 1077 code slots indexed by code + 5, so code 10
    // sits at index 15; 41 plain slots indexed by type - 5000, with gaps such as 5011 left
    // unknown.
    std::array<short, kLastCode - kFirstCode + 1> codes{};
    std::array<short, kLastPlain - kFirstPlain + 1> plain{};
};

// Evaluated at compile time; each range writes its type into every slot from first to last.
constexpr TypeTable makeTypeTable() {
    TypeTable table;
    for (const CodeRange& range : kCodeTypes)
        for (int code = range.first; code <= range.last; ++code)
            table.codes[code - kFirstCode] = range.type;
    for (short type : kPlainTypes)
        table.plain[type - kFirstPlain] = type;
    return table;
}

constexpr TypeTable kTypeTable = makeTypeTable();

// Examples: 1071 reads codes[1076], giving RTLONG; 5040 reads plain[40], giving RTBINARY; 85 lies
// in the gap between the ranges 60-79 and 90-99 and gives nullopt.
std::optional<short> knownValueType(int restype) {
    short type = kUnknown;
    if (restype >= kFirstCode && restype <= kLastCode)
        type = kTypeTable.codes[restype - kFirstCode];
    else if (restype >= kFirstPlain && restype <= kLastPlain)
        type = kTypeTable.plain[restype - kFirstPlain];
    return type == kUnknown ? std::nullopt : std::optional<short>(type);
}

// Several value types share one member; types such as RTVOID, RTLB, RTNIL and RTT fall to None and
// carry no value.
RbStorage storageOfValueType(short valueType) {
    switch (valueType) {
    case RTREAL:
    case RTANG:
    case RTORINT:
        return RbStorage::Real;
    case RTPOINT:
    case RT3DPOINT:
        return RbStorage::Point;
    case RTSHORT:
        return RbStorage::Short;
    case RTLONG:
        return RbStorage::Long;
    case RTINT64:
    case RTLONG_PTR:
    case RTPICKS:
        return RbStorage::Int64;
    case RTSTR:
    case RTDXF0:
        return RbStorage::Text;
    case RTENAME:
        return RbStorage::Id;
    case RTBINARY:
        return RbStorage::Binary;
    default:
        return RbStorage::None;
    }
}

// Always allocates, so even a null text gives the node a buffer of its own ("") that delete[] may
// free.
char* duplicateText(const char* text) {
    std::size_t length = text ? std::strlen(text) : 0;
    char* copy = new char[length + 1];
    if (length)
        std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

// Only text and binary nodes own memory; their pointers are reset so the node no longer refers to
// the freed buffer.
void freeOwned(ResBuf* rb) {
    switch (rbStorageOf(rb->restype)) {
    case RbStorage::Text:
        delete[] rb->resval.rstring;
        rb->resval.rstring = nullptr;
        break;
    case RbStorage::Binary:
        delete[] rb->resval.rbinary.buf;
        rb->resval.rbinary = {0, nullptr};
        break;
    default:
        break;
    }
}

// A null text compares as empty.
std::string_view textOf(const ResBuf* rb) {
    return rb->resval.rstring ? rb->resval.rstring : "";
}

// Only the short and int32 alternatives count as integers; a double never does.
std::optional<std::int64_t> integerOf(const RbItem::Value& value) {
    if (const short* s = std::get_if<short>(&value))
        return *s;
    if (const std::int32_t* l = std::get_if<std::int32_t>(&value))
        return *l;
    return std::nullopt;
}

template <class T> bool fits(std::int64_t value) {
    return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
}

// Stores the item's value in a node of the given storage; false when the value does not suit.
bool assignValue(ResBuf* rb, RbStorage storage, const RbItem::Value& value) {
    // Computed once, for the cases below that accept an integer.
    std::optional<std::int64_t> integer = integerOf(value);
    switch (storage) {
    case RbStorage::None:
        return std::holds_alternative<std::monostate>(value);
    case RbStorage::Real:
        if (const double* d = std::get_if<double>(&value))
            rb->resval.rreal = *d;
        else if (integer)
            rb->resval.rreal = static_cast<double>(*integer);
        else
            return false;
        return true;
    case RbStorage::Point:
        if (const auto* p = std::get_if<std::array<double, 3>>(&value)) {
            std::copy(p->begin(), p->end(), rb->resval.rpoint);
            return true;
        }
        return false;
    case RbStorage::Short:
        // A short refuses any integer outside -32768..32767.
        if (!integer || !fits<short>(*integer))
            return false;
        rb->resval.rint = static_cast<short>(*integer);
        return true;
    case RbStorage::Long:
        if (!integer)
            return false;
        rb->resval.rlong = static_cast<std::int32_t>(*integer);
        return true;
    case RbStorage::Int64:
        if (!integer)
            return false;
        rb->resval.rint64 = *integer;
        return true;
    case RbStorage::Text:
        if (const std::string* s = std::get_if<std::string>(&value)) {
            setRbString(rb, *s);
            return true;
        }
        return false;
    case RbStorage::Id:
        if (const ObjectId* id = std::get_if<ObjectId>(&value)) {
            rb->resval.rlname = *id;
            return true;
        }
        return false;
    case RbStorage::Binary:
        // The bytes of the string become the chunk; its size must fit the int length field.
        if (const std::string* s = std::get_if<std::string>(&value); s && fits<int>(s->size())) {
            setRbBinary(rb, s->data(), static_cast<int>(s->size()));
            return true;
        }
        return false;
    }
    return false;
}

} // namespace

short valueTypeOf(int restype) {
    // An unknown restype gives RTNONE_TYPE, so its storage is None.
    return knownValueType(restype).value_or(RTNONE_TYPE);
}

RbStorage rbStorageOf(int restype) {
    return storageOfValueType(valueTypeOf(restype));
}

ResBuf* newRb(int restype) {
    // Held by unique_ptr until it is complete, so a failed allocation of its text frees the node.
    auto rb = std::make_unique<ResBuf>();
    rb->restype = static_cast<short>(restype);
    // A fresh text node gets an allocated empty string rather than null; a binary node starts with
    // an empty chunk.
    if (rbStorageOf(restype) == RbStorage::Text)
        rb->resval.rstring = duplicateText(nullptr);
    else if (rbStorageOf(restype) == RbStorage::Binary)
        rb->resval.rbinary = {0, nullptr};
    return rb.release();
}

void relRb(ResBuf* chain) {
    while (chain) {
        // The link is read before the node is freed.
        ResBuf* next = chain->rbnext;
        freeOwned(chain);
        delete chain;
        chain = next;
    }
}

void setRbString(ResBuf* rb, std::string_view text) {
    if (!rb || rbStorageOf(rb->restype) != RbStorage::Text)
        return;
    // The copy is made before the old text is freed, so text may view the node's own current text.
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    delete[] rb->resval.rstring;
    rb->resval.rstring = copy;
}

void setRbBinary(ResBuf* rb, const void* data, int length) {
    if (!rb || rbStorageOf(rb->restype) != RbStorage::Binary)
        return;
    char* copy = nullptr;
    // Null data or a length of zero or less leaves no buffer, and the chunk is stored as {0,
    // null}.
    if (data && length > 0) {
        copy = new char[length];
        std::memcpy(copy, data, length);
    }
    delete[] rb->resval.rbinary.buf;
    rb->resval.rbinary = {copy ? length : 0, copy};
}

ResBuf* copyRbNode(const ResBuf* rb) {
    if (!rb)
        return nullptr;
    auto copy = std::make_unique<ResBuf>();
    copy->restype = rb->restype;
    // The value is copied as it stands first, then the owned buffers are replaced below so the two
    // nodes share none; the link stays null from the fresh node.
    copy->resval = rb->resval;
    switch (rbStorageOf(rb->restype)) {
    case RbStorage::Text:
        copy->resval.rstring = duplicateText(rb->resval.rstring);
        break;
    case RbStorage::Binary:
        // The copied pointer is cleared first, since setRbBinary deletes the buffer it finds and
        // would otherwise free the source's chunk.
        copy->resval.rbinary = {0, nullptr};
        setRbBinary(copy.get(), rb->resval.rbinary.buf, rb->resval.rbinary.clen);
        break;
    default:
        break;
    }
    return copy.release();
}

ResBuf* copyRbChain(const ResBuf* chain) {
    RbChainHead head;
    // If a copy throws, the head's destructor frees the nodes copied so far.
    for (ResBuf* tail = &head; chain; chain = chain->rbnext)
        tail = tail->rbnext = copyRbNode(chain);
    return head.take();
}

bool rbNodesEqual(const ResBuf* a, const ResBuf* b) {
    // Two nulls are equal; a null and a node are not.
    if (!a || !b)
        return a == b;
    return a->restype == b->restype && rbValuesEqual(a, b);
}

bool rbValuesEqual(const ResBuf* a, const ResBuf* b) {
    if (!a || !b)
        return a == b;
    // Codes that share a storage compare by value: a code-40 node and a code-1040 node holding 2.5
    // are equal here, though rbNodesEqual tells them apart.
    if (rbStorageOf(a->restype) != rbStorageOf(b->restype))
        return false;
    const ResBuf::Value& x = a->resval;
    const ResBuf::Value& y = b->resval;
    switch (rbStorageOf(a->restype)) {
    case RbStorage::None:
        return true;
    case RbStorage::Real:
        // Reals compare exactly, so a NaN never equals itself.
        return x.rreal == y.rreal;
    case RbStorage::Point:
        return std::equal(x.rpoint, x.rpoint + 3, y.rpoint);
    case RbStorage::Short:
        return x.rint == y.rint;
    case RbStorage::Long:
        return x.rlong == y.rlong;
    case RbStorage::Int64:
        return x.rint64 == y.rint64;
    case RbStorage::Text:
        return textOf(a) == textOf(b);
    case RbStorage::Id:
        return x.rlname == y.rlname;
    case RbStorage::Binary: {
        // A negative length counts as zero, and two empty chunks are equal whatever their
        // pointers.
        int length = std::max(x.rbinary.clen, 0);
        return length == std::max(y.rbinary.clen, 0) &&
               (length == 0 || std::memcmp(x.rbinary.buf, y.rbinary.buf, length) == 0);
    }
    }
    return false;
}

bool rbChainsEqual(const ResBuf* a, const ResBuf* b) {
    for (; a && b; a = a->rbnext, b = b->rbnext)
        if (!rbNodesEqual(a, b))
            return false;
    // Chains of different length are never equal.
    return !a && !b;
}

ResBuf* lastRb(ResBuf* chain) {
    while (chain && chain->rbnext)
        chain = chain->rbnext;
    // Null gives null.
    return chain;
}

int rbChainLength(const ResBuf* chain) {
    int length = 0;
    for (; chain; chain = chain->rbnext)
        ++length;
    return length;
}

ResBuf* buildRbChain(std::initializer_list<RbItem> items) {
    // Links are built through a pointer to the last link, with no head node.
    ResBuf* head = nullptr;
    ResBuf** tail = &head;
    for (const RbItem& item : items) {
        std::optional<short> type = knownValueType(item.code);
        // A code of no known type refuses the whole chain and frees what was built.
        if (!type) {
            relRb(head);
            return nullptr;
        }
        *tail = newRb(item.code);
        // The node is already linked when its value is refused, so relRb(head) frees it too.
        if (!assignValue(*tail, storageOfValueType(*type), item.value)) {
            relRb(head);
            return nullptr;
        }
        tail = &(*tail)->rbnext;
    }
    return head;
}

} // namespace cad
