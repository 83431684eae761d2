/*
 * Stores a copy of a result-buffer chain as an XRECORD object: reads hand out fresh copies, and
 * writes replace the whole chain after checking every node.
 */
#include "cad/Xrecord.h"

#include "cad/FieldVisitor.h"

namespace cad {

CAD_RX_DEFINE(Xrecord, DbObject, "XRECORD")

ResBuf* Xrecord::rbChain() const {
    return copyRbChain(m_data.get());
}

Status Xrecord::setFromRbChain(const ResBuf* chain) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    // Every node is checked before anything is replaced, so a refused chain leaves the stored one
    // unchanged.
    for (const ResBuf* rb = chain; rb; rb = rb->rbnext)
        if (valueTypeOf(rb->restype) == RTNONE_TYPE)
            return Status::InvalidResBuf;
    m_data.reset(copyRbChain(chain));
    return Status::Ok;
}

void Xrecord::fields(FieldVisitor& visitor) {
    visitor.subclass("AcDbXrecord");
    // Group 280 is filed as the fixed value 1, not taken from a member.
    visitor.derived(280, 1);
    visitor.chain(m_data);
}

} // namespace cad
