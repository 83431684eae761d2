/*
 * Converts 1005 extended-data items between handle text and ids in place, rewriting each node's
 * type and value and walking the whole chain each time.
 */
#include "cad/XDataHandles.h"

#include "cad/Database.h"

namespace cad {

void keepXDataHandlesAsReferences(ResBuf* chain, Database& db, bool nullWhereNothing) {
    for (ResBuf* rb = chain; rb; rb = rb->rbnext) {
        if (rb->restype != dxf::kXdHandle)
            continue;
        // A node with no string is read as empty text.
        const Handle handle = Handle::fromText(rb->resval.rstring ? rb->resval.rstring : "");
        ObjectId id;
        // With nullWhereNothing, an unparsable or unknown handle still converts, with id left
        // null.
        if ((handle.isNull() || db.getObjectId(id, handle, false) != Status::Ok) && !nullWhereNothing)
            continue;
        // The string is freed before the value is overwritten by the id.
        delete[] rb->resval.rstring;
        rb->restype = kXDataReference;
        rb->resval.rlname = id;
    }
}

bool hasXDataHandleText(const ResBuf* chain) {
    for (const ResBuf* rb = chain; rb; rb = rb->rbnext)
        if (rb->restype == dxf::kXdHandle)
            return true;
    return false;
}

void giveXDataHandlesAsText(ResBuf* chain) {
    for (ResBuf* rb = chain; rb; rb = rb->rbnext) {
        if (rb->restype != kXDataReference)
            continue;
        const ObjectId id = rb->resval.rlname;
        rb->restype = dxf::kXdHandle;
        // Cleared before setRbString fills it, since the field held id bits, not a string.
        rb->resval.rstring = nullptr;
        setRbString(rb, id.isValid() ? id.handle().text() : "0");
    }
}

} // namespace cad
