/*
 * Keeps one owned, singly linked chain of result buffers, tracked by a head, a tail and a cursor
 * that look-ups leave on the node they find. Adds and inserts go through linkAfter, detaches and
 * removals through DetachList, which keep the tail on the last node and clear a cursor whose node
 * leaves. Typed reads and writes find their node with GetNode, then check both the code's value
 * type from DxfCodeToDataType and how the platform stores it before touching a value member.
 */
#include "toolkit/KQRbList.h"

#include "cad/entities/EntityListAccess.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using cad::RbStorage;
using cad::ResBuf;

namespace {

// Reals closer than this, or points no farther apart, compare equal in operator==.
constexpr double kSameValue = 1e-6;
// The platform's type for codes of a raw byte chunk, as the host numbers it.
constexpr int kBinaryChunk = 1004;

bool isOneOf(int value, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool isOneOf(RbStorage value, std::initializer_list<RbStorage> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

RbStorage storageOf(const ResBuf* rb) {
    return cad::rbStorageOf(rb->restype);
}

} // namespace

KQRbList::KQRbList(cad::ObjectId id) {
    SetEnt(id);
}

// Each node goes after the current tail, and the first one, with no tail yet, becomes the head, so
// the points keep their order.
KQRbList::KQRbList(const cad::Point3dArray& pts) {
    for (const geom::Point3d& pt : pts) {
        ResBuf* node = cad::newRb(cad::RT3DPOINT);
        node->resval.rpoint[0] = pt.x;
        node->resval.rpoint[1] = pt.y;
        node->resval.rpoint[2] = pt.z;
        linkAfter(m_tail, node);
    }
}

KQRbList::KQRbList(ResBuf* chain) {
    SetListData(chain);
}

KQRbList::KQRbList(const KQRbList& other) {
    SetListData(CopyRbList(other.m_head));
}

KQRbList& KQRbList::operator=(const KQRbList& other) {
    if (m_head != other.m_head)
        SetListData(CopyRbList(other.m_head));
    return *this;
}

KQRbList& KQRbList::operator=(ResBuf* chain) {
    SetListData(chain);
    return *this;
}

KQRbList::~KQRbList() {
    cad::relRb(m_head);
}

// Taking the chain the list already owns would release it first and then own freed nodes.
void KQRbList::SetListData(ResBuf* chain) {
    if (chain && chain == m_head)
        return;
    RemoveAll();
    m_head = chain;
    m_tail = GetLastNode(chain);
}

void KQRbList::SetEnt(cad::ObjectId id) {
    SetListData(cad::entityListOf(id));
}

void KQRbList::RemoveAll() {
    cad::relRb(m_head);
    m_head = m_tail = m_cursor = nullptr;
}

int KQRbList::GetLength() const {
    return cad::rbChainLength(m_head);
}

int KQRbList::IsEmpty() const {
    return m_head == nullptr ? 1 : 0;
}

ResBuf* KQRbList::GetLastNode() const {
    return GetLastNode(m_head);
}

ResBuf* KQRbList::GetLastNode(const ResBuf* chain) {
    return cad::lastRb(const_cast<ResBuf*>(chain));
}

// Walks from the head with a trailing pointer, so each call is linear. For the head itself it
// gives null with `found` true, which lets callers tell the head from a node that is not in the
// list.
ResBuf* KQRbList::previousOf(const ResBuf* node, bool& found) const {
    ResBuf* previous = nullptr;
    for (ResBuf* rb = m_head; rb; previous = rb, rb = rb->rbnext)
        if (rb == node) {
            found = true;
            return previous;
        }
    found = false;
    return nullptr;
}

// `link` is m_head itself when `before` is null, so the same two assignments insert at the head.
// The tail moves only when the chain's last node now ends the list: for A→B, linking X→Y after B
// gives A→B→X→Y with tail Y; after A it gives A→X→Y→B with tail still B. The chain must be
// non-null.
void KQRbList::linkAfter(ResBuf* before, ResBuf* chain) {
    ResBuf* last = GetLastNode(chain);
    ResBuf*& link = before ? before->rbnext : m_head;
    last->rbnext = link;
    link = chain;
    if (!last->rbnext)
        m_tail = last;
}

void KQRbList::Append(ResBuf* chain) {
    if (!chain)
        return;
    linkAfter(m_tail, chain);
    m_cursor = m_head;
}

void KQRbList::Append(KQRbList& other) {
    if (&other == this || !other.m_head)
        return;
    Append(other.m_head);
    // Clearing the other list hands its nodes over; otherwise both destructors would release them.
    other.m_head = other.m_tail = other.m_cursor = nullptr;
}

void KQRbList::AddHead(ResBuf* chain) {
    if (chain)
        linkAfter(nullptr, chain);
}

void KQRbList::Insert(ResBuf* chain, int code, int n) {
    if (!chain)
        return;
    // The tail as default covers n < 0 and an n-th node that does not exist.
    ResBuf* before = m_tail;
    if (n == 0) {
        before = nullptr;
    } else if (n > 0) {
        if (ResBuf* target = GetNode(code, n)) {
            bool found = false;
            // For codes 10, 20, 10, Insert(chain, 10, 2) links the chain after the 20, giving 10,
            // 20, chain, 10; a target at the head gives null and so an insertion at the head.
            before = previousOf(target, found);
        }
    }
    linkAfter(before, chain);
    m_cursor = chain;
}

// The other list keeps its nodes: this one gets copies, so no node has two owners.
void KQRbList::Insert(const KQRbList& other, int code, int n) {
    Insert(CopyRbList(other.m_head), code, n);
}

ResBuf* KQRbList::Detach(ResBuf* node) {
    return DetachList(node, node);
}

ResBuf* KQRbList::DetachHead() {
    return Detach(m_head);
}

ResBuf* KQRbList::DetachTail() {
    return Detach(m_tail);
}

ResBuf* KQRbList::DetachList(ResBuf* first, ResBuf* last) {
    bool found = false;
    // A null `first`, or one not in the list, leaves `found` false and nothing is detached.
    ResBuf* previous = first ? previousOf(first, found) : nullptr;
    if (!found)
        return nullptr;
    ResBuf* runEnd = first;
    bool cursorInRun = m_cursor == first;
    // Stops at `last` or at the list's end, so a `last` not after `first` detaches through the
    // tail; the cursor is checked on every node passed.
    while (runEnd != last && runEnd->rbnext) {
        runEnd = runEnd->rbnext;
        cursorInRun = cursorInRun || m_cursor == runEnd;
    }
    (previous ? previous->rbnext : m_head) = runEnd->rbnext;
    if (runEnd == m_tail)
        m_tail = previous;
    runEnd->rbnext = nullptr;
    if (cursorInRun)
        m_cursor = nullptr;
    return first;
}

void KQRbList::Remove(ResBuf* node) {
    cad::relRb(Detach(node));
}

void KQRbList::RemoveHead() {
    Remove(m_head);
}

void KQRbList::RemoveTail() {
    Remove(m_tail);
}

int KQRbList::Remove(int code, int n) {
    ResBuf* node = GetNode(code, n);
    if (!node)
        return 0;
    Remove(node);
    return 1;
}

int KQRbList::Remove(int startCode, int endCode, int startCount, int endCount) {
    // Equal codes and counts name the same node as start and end, which would leave an empty run.
    if (startCode == endCode && startCount == endCount)
        return 0;
    ResBuf* start = GetNode(startCode, startCount);
    if (!start)
        return 0;
    ResBuf* end = GetNode(endCode, endCount);
    ResBuf* last = m_tail;
    // The run ends on the node just before the end node: for codes 0, 10, 20, 30, Remove(10, 30,
    // 1, 1) releases 10 and 20 and keeps 0, 30. An end node before the start is never met, so
    // nothing is removed.
    if (end) {
        last = start;
        while (last->rbnext && last->rbnext != end)
            last = last->rbnext;
        if (last->rbnext != end)
            return 0;
    }
    cad::relRb(DetachList(start, last));
    return 1;
}

// The cursor is cleared first, so a miss leaves it null. Counting decrements n at each match: for
// codes 10, 8, 10, GetNode(10, 2) gives the third node; n below 1 matches nothing.
ResBuf* KQRbList::GetNode(int code, int n) {
    m_cursor = nullptr;
    if (n < 1)
        return nullptr;
    for (ResBuf* rb = m_head; rb; rb = rb->rbnext)
        if (rb->restype == code && --n == 0)
            return m_cursor = rb;
    return nullptr;
}

// Searches from the node after the cursor, so after GetNode(code) repeated calls step through the
// later nodes of that code; a miss clears the cursor and ends the walk.
ResBuf* KQRbList::GetNextNode(int code) {
    if (!m_cursor)
        return nullptr;
    ResBuf* rb = m_cursor->rbnext;
    while (rb && rb->restype != code)
        rb = rb->rbnext;
    return m_cursor = rb;
}

// The host's type of a code decides whether a node fits; where the platform keeps the value
// differently (binary chunks under codes the host types as names, for one), the node does not fit
// rather than being read as the wrong member.
ResBuf* KQRbList::valueNode(int code, int n, std::initializer_list<int> types,
                            std::initializer_list<RbStorage> storages) {
    // GetNode leaves the cursor on the node even when its type does not fit.
    ResBuf* rb = GetNode(code, n);
    if (rb && isOneOf(DxfCodeToDataType(rb->restype), types) && isOneOf(storageOf(rb), storages))
        return rb;
    return nullptr;
}

int KQRbList::GetNodeValue(int code, int& v, int n) {
    v = 0;
    const ResBuf* rb = valueNode(code, n, {cad::RTSHORT, cad::RTLONG}, {RbStorage::Short, RbStorage::Long});
    if (!rb)
        return cad::RTERROR;
    // A short value is widened to int; the storage, not the code's type, picks the member.
    v = storageOf(rb) == RbStorage::Short ? rb->resval.rint : rb->resval.rlong;
    return cad::RTNORM;
}

int KQRbList::GetNodeValue(int code, double& v, int n) {
    v = 0;
    const ResBuf* rb = valueNode(code, n, {cad::RTREAL}, {RbStorage::Real});
    if (!rb)
        return cad::RTERROR;
    v = rb->resval.rreal;
    return cad::RTNORM;
}

int KQRbList::GetNodeValue(int code, double (&v)[3], int n) {
    const ResBuf* rb = valueNode(code, n, {cad::RTPOINT, cad::RT3DPOINT}, {RbStorage::Point});
    if (!rb)
        return cad::RTERROR;
    std::copy(rb->resval.rpoint, rb->resval.rpoint + 3, v);
    return cad::RTNORM;
}

int KQRbList::GetNodeValue(int code, geom::Point3d& v, int n) {
    // Seeded from v, so a failed read writes the old coordinates back and v is unchanged.
    double xyz[3] = {v.x, v.y, v.z};
    const int result = GetNodeValue(code, xyz, n);
    v = {xyz[0], xyz[1], xyz[2]};
    return result;
}

int KQRbList::GetNodeValue(int code, geom::Point2d& v, int n) {
    // Only codes the table types as RTPOINT fit here; z is dropped.
    const ResBuf* rb = valueNode(code, n, {cad::RTPOINT}, {RbStorage::Point});
    if (!rb)
        return cad::RTERROR;
    v = {rb->resval.rpoint[0], rb->resval.rpoint[1]};
    return cad::RTNORM;
}

int KQRbList::GetNodeValue(int code, cad::ObjectId& v, int n) {
    const ResBuf* rb = valueNode(code, n, {cad::RTENAME, cad::RTPICKS}, {RbStorage::Id});
    if (!rb)
        return cad::RTERROR;
    v = rb->resval.rlname;
    return cad::RTNORM;
}

int KQRbList::GetNodeValue(int code, std::string& v, int n) {
    v.clear();
    const ResBuf* rb = valueNode(code, n, {cad::RTSTR}, {RbStorage::Text});
    if (!rb)
        return cad::RTERROR;
    v = rb->resval.rstring ? rb->resval.rstring : "";
    return cad::RTNORM;
}

ResBuf* KQRbList::nodeToWrite(int code, int n, std::initializer_list<int> types,
                              std::initializer_list<RbStorage> storages) {
    // The code itself is checked, before any search, so no node is created for a code that cannot
    // hold the value.
    if (!isOneOf(DxfCodeToDataType(code), types) || !isOneOf(cad::rbStorageOf(code), storages))
        return nullptr;
    ResBuf* rb = GetNode(code, n);
    // When there is no n-th node a new one is appended, whatever n is: with one node of the code,
    // n = 3 adds a second, not a third.
    if (!rb) {
        rb = cad::newRb(code);
        Append(rb);
    }
    // Append left the cursor on the head, so it is moved back to the node written.
    m_cursor = rb;
    return rb;
}

int KQRbList::SetNodeValue(int code, int v, int n) {
    // A 16-bit code cannot hold the value: cutting it down would store another number.
    if (cad::rbStorageOf(code) == RbStorage::Short &&
        (v < std::numeric_limits<short>::min() || v > std::numeric_limits<short>::max()))
        return cad::RTERROR;
    ResBuf* rb = nodeToWrite(code, n, {cad::RTSHORT, cad::RTLONG}, {RbStorage::Short, RbStorage::Long});
    if (!rb)
        return cad::RTERROR;
    if (storageOf(rb) == RbStorage::Short)
        rb->resval.rint = static_cast<short>(v);
    else
        rb->resval.rlong = v;
    return cad::RTNORM;
}

int KQRbList::SetNodeValue(int code, double v, int n) {
    ResBuf* rb = nodeToWrite(code, n, {cad::RTREAL}, {RbStorage::Real});
    if (!rb)
        return cad::RTERROR;
    rb->resval.rreal = v;
    return cad::RTNORM;
}

int KQRbList::SetNodeValue(int code, const geom::Point3d& v, int n) {
    const double xyz[3] = {v.x, v.y, v.z};
    return SetNodeValue(code, xyz, n);
}

int KQRbList::SetNodeValue(int code, const double* v, int n) {
    if (!v)
        return cad::RTERROR;
    ResBuf* rb = nodeToWrite(code, n, {cad::RTPOINT, cad::RT3DPOINT}, {RbStorage::Point});
    if (!rb)
        return cad::RTERROR;
    std::copy(v, v + 3, rb->resval.rpoint);
    return cad::RTNORM;
}

int KQRbList::SetNodeValue(int code, const geom::Point2d& v, int n) {
    ResBuf* rb = nodeToWrite(code, n, {cad::RTPOINT, cad::RT3DPOINT}, {RbStorage::Point});
    if (!rb)
        return cad::RTERROR;
    rb->resval.rpoint[0] = v.x;
    rb->resval.rpoint[1] = v.y;
    return cad::RTNORM;
}

int KQRbList::SetNodeValue(int code, cad::ObjectId v, int n) {
    ResBuf* rb = nodeToWrite(code, n, {cad::RTENAME, cad::RTPICKS}, {RbStorage::Id});
    if (!rb)
        return cad::RTERROR;
    rb->resval.rlname = v;
    return cad::RTNORM;
}

int KQRbList::SetNodeValue(int code, const char* text, int n) {
    if (!text)
        return cad::RTERROR;
    ResBuf* rb = nodeToWrite(code, n, {cad::RTSTR}, {RbStorage::Text});
    if (!rb)
        return cad::RTERROR;
    SetRbString(rb, text);
    return cad::RTNORM;
}

// Each RTLB sets begin to the node after it, so a nested RTLB replaces the outer begin and the
// first RTLE after an open begin closes the innermost list. The cursor follows every node visited
// and ends on that RTLE, where GetNextList resumes. For LB a LB b LE c LE, the first call gives
// begin b and the first LE; the next starts on that LE, meets no further RTLB and gives 0.
int KQRbList::walkToList(ResBuf* from, ResBuf*& begin, ResBuf*& end) {
    begin = end = nullptr;
    for (ResBuf* rb = from; rb; rb = rb->rbnext) {
        m_cursor = rb;
        if (rb->restype == cad::RTLB) {
            begin = rb->rbnext;
        } else if (rb->restype == cad::RTLE && begin) {
            end = rb;
            return 1;
        } else {
            end = rb->rbnext;
        }
    }
    return 0;
}

int KQRbList::GetFirstList(ResBuf*& begin, ResBuf*& end) {
    return walkToList(m_head, begin, end);
}

int KQRbList::GetNextList(ResBuf*& begin, ResBuf*& end) {
    return walkToList(m_cursor, begin, end);
}

int KQRbList::GetListNumber() {
    ResBuf* begin = nullptr;
    ResBuf* end = nullptr;
    int count = 0;
    for (int found = GetFirstList(begin, end); found; found = GetNextList(begin, end))
        ++count;
    return count;
}

int KQRbList::operator==(const KQRbList& other) const {
    if (m_head == other.m_head)
        return 1;
    const ResBuf* a = m_head;
    const ResBuf* b = other.m_head;
    for (; a && b; a = a->rbnext, b = b->rbnext) {
        const int type = DxfCodeToDataType(a->restype);
        if (type != DxfCodeToDataType(b->restype))
            return 0;
        const bool valueType =
            isOneOf(type, {cad::RTREAL, cad::RTPOINT, cad::RT3DPOINT, cad::RTSHORT, cad::RTLONG, cad::RTENAME,
                           cad::RTPICKS, cad::RTSTR, kBinaryChunk});
        // Types outside this set are compared by type alone; their values are not read.
        if (!valueType)
            continue;
        if (storageOf(a) != storageOf(b))
            return 0;
        const double* p = a->resval.rpoint;
        const double* q = b->resval.rpoint;
        bool same = false;
        if (type == cad::RTREAL && storageOf(a) == RbStorage::Real)
            same = std::abs(a->resval.rreal - b->resval.rreal) < kSameValue;
        else if (type == cad::RTPOINT && storageOf(a) == RbStorage::Point)
            same = SameadsPt2d(p, q, kSameValue);
        else if (type == cad::RT3DPOINT && storageOf(a) == RbStorage::Point)
            same = SameadsPt3d(p, q, kSameValue);
        else
            same = cad::rbValuesEqual(a, b);
        if (!same)
            return 0;
    }
    return !a && !b ? 1 : 0;
}

// Euclidean distance at most tol: (0,0,0) and (0,0,1e-6) are the same at tol 1e-6.
int KQRbList::SameadsPt3d(const double* a, const double* b, double tol) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]) <= tol ? 1 : 0;
}

int KQRbList::SameadsPt2d(const double* a, const double* b, double tol) {
    return std::hypot(a[0] - b[0], a[1] - b[1]) <= tol ? 1 : 0;
}

int KQRbList::DxfCodeToDataType(int code) {
    struct Range {
        int first;
        int last;
        int type;
    };
    // Inclusive ranges, first match wins: code 62 gives RTSHORT and 1071 gives RTLONG, while 80
    // and 1014 fall between ranges.
    static constexpr Range kRanges[] = {
        {0, 9, cad::RTSTR},         {10, 37, cad::RT3DPOINT},     {38, 59, cad::RTREAL},
        {60, 79, cad::RTSHORT},     {90, 99, cad::RTLONG},        {100, 102, cad::RTSTR},
        {105, 105, cad::RTSTR},     {110, 112, cad::RTSTR},       {113, 149, cad::RTREAL},
        {170, 179, cad::RTSHORT},   {210, 219, cad::RT3DPOINT},   {220, 239, cad::RTREAL},
        {270, 299, cad::RTSHORT},   {300, 309, cad::RTSTR},       {310, 369, cad::RTENAME},
        {370, 389, cad::RTSHORT},   {390, 399, cad::RTENAME},     {400, 409, cad::RTSHORT},
        {410, 419, cad::RTSTR},     {420, 429, cad::RTSHORT},     {430, 439, cad::RTSTR},
        {440, 449, cad::RTSHORT},   {450, 459, cad::RTLONG},      {460, 469, cad::RTREAL},
        {470, 479, cad::RTSTR},     {999, 1003, cad::RTSTR},      {1004, 1004, kBinaryChunk},
        {1005, 1009, cad::RTSTR},   {1010, 1013, cad::RT3DPOINT}, {1038, 1059, cad::RTREAL},
        {1060, 1070, cad::RTSHORT}, {1071, 1071, cad::RTLONG},
    };
    for (const Range& range : kRanges)
        if (code >= range.first && code <= range.last)
            return range.type;
    // Past the table, -1, -2 and the RTENAME number read as entity names; the RTREAL, RTSHORT and
    // RTLONG numbers and any other code of 0..4999, such as 80, have no type; any other code is
    // returned unchanged.
    if (isOneOf(code, {-1, -2, cad::RTENAME}))
        return cad::RTENAME;
    if (isOneOf(code, {cad::RTREAL, cad::RTSHORT, cad::RTLONG}))
        return cad::RTNONE_TYPE;
    if (code >= 0 && code <= 4999)
        return cad::RTNONE_TYPE;
    return code;
}

ResBuf* KQRbList::CopyRbNode(const ResBuf* node) {
    if (!node)
        return nullptr;
    const int type = DxfCodeToDataType(node->restype);
    // Only nodes of a negative type or a listed one are copied; the rest give null, which
    // CopyRbList skips.
    const bool copyable = type < 0 || isOneOf(type, {cad::RTSTR, cad::RTREAL, cad::RTSHORT, cad::RTLONG,
                                                     cad::RTPOINT, cad::RT3DPOINT, cad::RTENAME, cad::RTPICKS,
                                                     kBinaryChunk, cad::RTLB, cad::RTLE});
    return copyable ? cad::copyRbNode(node) : nullptr;
}

ResBuf* KQRbList::CopyRbList(const ResBuf* chain) {
    ResBuf* head = nullptr;
    ResBuf* tail = nullptr;
    // Refused nodes are skipped, so the copy can be shorter than the source; a null or fully
    // refused chain gives null.
    for (const ResBuf* rb = chain; rb; rb = rb->rbnext)
        if (ResBuf* copy = CopyRbNode(rb)) {
            (tail ? tail->rbnext : head) = copy;
            tail = copy;
        }
    return head;
}

void KQRbList::SetRbString(ResBuf* node, const char* text) {
    cad::setRbString(node, text ? text : "");
}
