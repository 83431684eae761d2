#pragma once
// KQRbList: owns a chain of result buffers (an entity list, extended data, any tagged values) and
// offers list operations on it: adding, inserting, detaching and removing nodes, reading and writing
// the n-th value of a group code with a type check, walking sublists, copying and comparing.

#include "cad/Vocabulary.h"

#include <initializer_list>
#include <string>

class KQRbList {
public:
    KQRbList() = default;
    // The entity list of the object; empty when it does not open.
    explicit KQRbList(cad::ObjectId id);
    // One RT3DPOINT node per point, in order.
    explicit KQRbList(const cad::Point3dArray& pts);
    // Takes ownership of the chain.
    explicit KQRbList(cad::ResBuf* chain);
    // Deep copies: nodes that CopyRbNode does not copy are left out.
    KQRbList(const KQRbList& other);
    KQRbList& operator=(const KQRbList& other);
    // Releases the owned chain and takes the new one.
    KQRbList& operator=(cad::ResBuf* chain);
    virtual ~KQRbList();

    // The same as assigning a chain; the chain the list already owns changes nothing.
    void SetListData(cad::ResBuf* chain);
    // Releases the owned chain and takes the entity list of the object.
    void SetEnt(cad::ObjectId id);
    void RemoveAll();
    int GetLength() const;
    int IsEmpty() const;
    cad::ResBuf* GetLastNode() const;

    // Adding. The chains given become the list's. Append leaves the cursor on the head.
    void Append(cad::ResBuf* chain);
    // Moves every node of `other` to the end of this list; `other` is left empty.
    void Append(KQRbList& other);
    void AddHead(cad::ResBuf* chain);
    // n = 0: in front of the head; n < 0: after the last node; n > 0: right before the n-th node
    // of the code, or after the last node when there is none. The cursor goes to the first node
    // inserted.
    void Insert(cad::ResBuf* chain, int code, int n);
    // The same with copies of the other list's nodes, which stays the owner of its own.
    void Insert(const KQRbList& other, int code, int n);

    // Detaching hands the nodes to the caller, who releases them with cad::relRb; null when the
    // node is not in the list. A cursor on a detached node is cleared.
    cad::ResBuf* Detach(cad::ResBuf* node);
    cad::ResBuf* DetachHead();
    cad::ResBuf* DetachTail();
    // The run from `first` through `last`, or through the end when `last` does not follow `first`.
    cad::ResBuf* DetachList(cad::ResBuf* first, cad::ResBuf* last);
    void Remove(cad::ResBuf* node);
    void RemoveHead();
    void RemoveTail();
    // Releases the n-th node of the code; 1 when one was removed.
    int Remove(int code, int n = 1);
    // Releases the run from the startCount-th node of startCode up to, not including, the
    // endCount-th node of endCode counted from the head; to the end of the list when there is no
    // such end node. 0, and nothing removed, when the codes and counts are both equal, when there
    // is no start, or when that end node does not come after the start.
    int Remove(int startCode, int endCode, int startCount, int endCount);

    // The n-th (from 1) node whose restype is the code; the cursor is left on the result.
    cad::ResBuf* GetNode(int code, int n = 1);
    // The next node of the code after the cursor; null at the end and when the cursor is on no node.
    cad::ResBuf* GetNextNode(int code);

    // Each reads the n-th node of the code: RTNORM, or RTERROR when there is no such node or its
    // value type (DxfCodeToDataType) does not fit.
    int GetNodeValue(int code, int& v, int n = 1);    // RTSHORT or RTLONG; 0 on failure
    int GetNodeValue(int code, double& v, int n = 1); // RTREAL; 0 on failure
    int GetNodeValue(int code, double (&v)[3], int n = 1);
    int GetNodeValue(int code, geom::Point3d& v, int n = 1);
    int GetNodeValue(int code, geom::Point2d& v, int n = 1); // RTPOINT only
    int GetNodeValue(int code, cad::ObjectId& v, int n = 1); // RTENAME
    int GetNodeValue(int code, std::string& v, int n = 1);   // RTSTR; emptied first

    // Each checks the code's value type (RTERROR when it does not fit), then writes the n-th node
    // of the code or, when there is none, appends a new node of the code. RTNORM with the cursor
    // on the node written.
    int SetNodeValue(int code, int v, int n = 1); // a value beyond a 16-bit code's range: RTERROR
    int SetNodeValue(int code, double v, int n = 1);
    int SetNodeValue(int code, const geom::Point3d& v, int n = 1);
    int SetNodeValue(int code, const double* v, int n = 1);
    // x and y of an existing node; a new node gets z 0.
    int SetNodeValue(int code, const geom::Point2d& v, int n = 1);
    int SetNodeValue(int code, cad::ObjectId v, int n = 1);
    int SetNodeValue(int code, const char* text, int n = 1);

    // Sublists between list-begin (RTLB) and list-end (RTLE) markers: the innermost list that closes
    // first is found first. 1 with the first node inside and the closing RTLE, else 0.
    int GetFirstList(cad::ResBuf*& begin, cad::ResBuf*& end);
    int GetNextList(cad::ResBuf*& begin, cad::ResBuf*& end);
    int GetListNumber();

    // 1 when both lists hold, node by node, values of the same type that are equal (reals and
    // points within 1e-6).
    int operator==(const KQRbList& other) const;

    // The value type of a group code, in the host's type numbers.
    static int DxfCodeToDataType(int code);
    // A copy of one node (link cleared), or null for a node of no copyable type.
    static cad::ResBuf* CopyRbNode(const cad::ResBuf* node);
    static cad::ResBuf* CopyRbList(const cad::ResBuf* chain);
    static void SetRbString(cad::ResBuf* node, const char* text);

protected:
    cad::ResBuf* m_head = nullptr;
    cad::ResBuf* m_tail = nullptr;
    cad::ResBuf* m_cursor = nullptr;

private:
    static cad::ResBuf* GetLastNode(const cad::ResBuf* chain);
    static int SameadsPt3d(const double* a, const double* b, double tol);
    static int SameadsPt2d(const double* a, const double* b, double tol);
    // The node before `node`, or null when it is the head or not in the list (then `found` is false).
    cad::ResBuf* previousOf(const cad::ResBuf* node, bool& found) const;
    // Links a chain in after `before` (at the head when null) and fixes the tail.
    void linkAfter(cad::ResBuf* before, cad::ResBuf* chain);
    // The n-th node of the code when its value type is one of `types` and its value is kept as one
    // of `storages`, else null.
    cad::ResBuf* valueNode(int code, int n, std::initializer_list<int> types,
                           std::initializer_list<cad::RbStorage> storages);
    // The node SetNodeValue writes: null when the code's value type is not one of `types` or its
    // value is not kept as one of `storages`; else the n-th node of the code, or a new one appended.
    cad::ResBuf* nodeToWrite(int code, int n, std::initializer_list<int> types,
                             std::initializer_list<cad::RbStorage> storages);
    // The sublist walk of GetFirstList and GetNextList, from the given node.
    int walkToList(cad::ResBuf* from, cad::ResBuf*& begin, cad::ResBuf*& end);
};
