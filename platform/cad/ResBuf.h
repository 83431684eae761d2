#pragma once
// Result buffers: the host's linked lists of tagged values (entity lists, extended data, xrecord
// contents, filter lists, system-variable values). A chain is a run of heap nodes linked through
// rbnext; whoever owns a chain frees it with relRb.

#include "cad/ObjectId.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace cad {

// Value types of result buffers (the restype of non-DXF nodes and the value kind of DXF codes).
enum ValueType : short {
    RTNONE_TYPE = 5000,
    RTREAL = 5001,
    RTPOINT = 5002,
    RTSHORT = 5003,
    RTANG = 5004,
    RTSTR = 5005,
    RTENAME = 5006,
    RTPICKS = 5007,
    RTORINT = 5008,
    RT3DPOINT = 5009,
    RTLONG = 5010,
    RTVOID = 5014,
    RTLB = 5016,
    RTLE = 5017,
    RTDOTE = 5018,
    RTNIL = 5019,
    RTDXF0 = 5020,
    RTT = 5021,
    RTRESBUF = 5023,
    RTMODELESS = 5027,
    RTLONG_PTR = 5030,
    RTINT64 = 5031,
    // The platform's own: binary chunks (codes 310-319 and 1004), which the host gives no value type.
    RTBINARY = 5040,
};

// DXF group codes the platform and the modules name.
namespace dxf {
inline constexpr short kStart = 0; // entity type (DXF name)
inline constexpr short kText = 1;  // primary text value
inline constexpr short kAttributeTag = 2;
inline constexpr short kBlockName = 2;
inline constexpr short kHandle = 5;
inline constexpr short kLinetypeName = 6;
inline constexpr short kTextStyleName = 7;
inline constexpr short kLayerName = 8;
inline constexpr short kXCoord = 10;
inline constexpr short kXCoord1 = 11;
inline constexpr short kZCoord = 30;
inline constexpr short kElevation = 38;
inline constexpr short kThickness = 39;
inline constexpr short kReal = 40;
inline constexpr short kLinetypeScale = 48;
inline constexpr short kAngle = 50;
inline constexpr short kVisibility = 60;
inline constexpr short kColor = 62;
inline constexpr short kInt16 = 70;
inline constexpr short kInt32 = 90;
inline constexpr short kSubclass = 100;
// Opens an embedded object (its value "Embedded Object") after a record's own items.
inline constexpr short kEmbeddedObject = 101;
inline constexpr short kNormal = 210;
inline constexpr short kSoftPointerId = 330;
inline constexpr short kHardPointerId = 340;
inline constexpr short kSoftOwnershipId = 350;
inline constexpr short kHardOwnershipId = 360;
inline constexpr short kLineWeight = 370;
inline constexpr short kXdataStart = -3;
inline constexpr short kFirstEntityId = -2;
inline constexpr short kEntityName = -1;
inline constexpr short kOperator = -4;
inline constexpr short kControlString = 102;
inline constexpr short kXdAsciiString = 1000;
inline constexpr short kRegAppName = 1001;
inline constexpr short kXdControlString = 1002;
inline constexpr short kXdLayerName = 1003;
inline constexpr short kXdBinaryChunk = 1004;
inline constexpr short kXdHandle = 1005;
inline constexpr short kXdXCoord = 1010;
inline constexpr short kXdWorldXCoord = 1011;
inline constexpr short kXdWorldXDisp = 1012;
inline constexpr short kXdWorldXDir = 1013;
inline constexpr short kXdReal = 1040;
inline constexpr short kXdDist = 1041;
inline constexpr short kXdScale = 1042;
inline constexpr short kXdInteger16 = 1070;
inline constexpr short kXdInteger32 = 1071;
} // namespace dxf

struct ResBuf {
    struct Binary {
        int clen;
        char* buf;
    };
    union Value {
        Value() : rpoint{0, 0, 0} {}
        double rreal;
        double rpoint[3];
        short rint;
        std::int32_t rlong;
        std::int64_t rint64;
        char* rstring; // NUL-terminated, owned by the node
        ObjectId rlname;
        Binary rbinary; // owned by the node
    };
    ResBuf* rbnext = nullptr;
    short restype = RTNONE_TYPE;
    Value resval;
};

// The value kind of a DXF group code or of a plain value type (RTSTR, RTREAL, ...).
// Codes outside every known range give RTNONE_TYPE.
short valueTypeOf(int restype);

// Which member of a node's value its restype uses: RTREAL, RTANG and RTORINT use rreal; RTPOINT and
// RT3DPOINT rpoint; RTSHORT rint; RTLONG rlong; RTINT64, RTLONG_PTR and RTPICKS rint64; RTSTR and
// RTDXF0 rstring; RTENAME rlname; RTBINARY rbinary; every other type carries no value.
enum class RbStorage { None, Real, Point, Short, Long, Int64, Text, Id, Binary };
RbStorage rbStorageOf(int restype);

// A fresh node of the given type; texts start empty, numbers and points zero.
ResBuf* newRb(int restype);
// Frees a whole chain, texts and binary chunks included. Null is allowed.
void relRb(ResBuf* chain);
// Sets a node's text, freeing the previous one. Nodes whose type carries no text are left alone.
void setRbString(ResBuf* rb, std::string_view text);
// Sets a node's binary chunk, freeing the previous one (a negative length gives an empty chunk).
// Nodes whose type carries no binary chunk are left alone.
void setRbBinary(ResBuf* rb, const void* data, int length);
// A deep copy of one node (its link cleared), or of a whole chain.
ResBuf* copyRbNode(const ResBuf* rb);
ResBuf* copyRbChain(const ResBuf* chain);
// True when the two nodes carry the same type and value (texts and chunks by content).
bool rbNodesEqual(const ResBuf* a, const ResBuf* b);
// True when the two nodes keep the same value the same way, whatever their group codes.
bool rbValuesEqual(const ResBuf* a, const ResBuf* b);
bool rbChainsEqual(const ResBuf* a, const ResBuf* b);
ResBuf* lastRb(ResBuf* chain);
int rbChainLength(const ResBuf* chain);

// One item of a chain to build: a group code with its value. The value must suit the code's value
// type: texts and ids as they are; a binary chunk from the bytes of a string; points from three
// doubles; reals from a double or any integer; shorts, longs and int64s from an integer that fits
// (never from a double); no value (monostate) for the types that carry none. A code of no known
// type, or a value that does not suit, refuses the whole chain: the result is then null.
struct RbItem {
    using Value = std::variant<std::monostate, short, std::int32_t, double, std::string, ObjectId,
                               std::array<double, 3>>;
    int code;
    Value value;
};
ResBuf* buildRbChain(std::initializer_list<RbItem> items);

// Owns a chain; frees it on scope exit.
struct RbDeleter {
    void operator()(ResBuf* rb) const { relRb(rb); }
};
using ResBufPtr = std::unique_ptr<ResBuf, RbDeleter>;

// The head of a chain being built, a node of its own that holds no value: what follows it is freed
// on scope exit unless `take` hands it on, so that building the chain may throw without leaking it.
struct RbChainHead : ResBuf {
    RbChainHead() = default;
    RbChainHead(const RbChainHead&) = delete;
    RbChainHead& operator=(const RbChainHead&) = delete;
    ~RbChainHead() { relRb(rbnext); }
    ResBuf* take() { return std::exchange(rbnext, nullptr); }
};

} // namespace cad
