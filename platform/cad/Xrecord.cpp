#include "cad/Xrecord.h"

#include "cad/RbChainFiling.h"

namespace cad {

CAD_RX_DEFINE(Xrecord, DbObject, "XRECORD")

ResBuf* Xrecord::rbChain() const { return copyRbChain(m_data.get()); }

Status Xrecord::setFromRbChain(const ResBuf* chain) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    for (const ResBuf* rb = chain; rb; rb = rb->rbnext)
        if (valueTypeOf(rb->restype) == RTNONE_TYPE)
            return Status::InvalidResBuf;
    m_data.reset(copyRbChain(chain));
    return Status::Ok;
}

Status Xrecord::dwgOutFields(DwgFiler& filer) const {
    DbObject::dwgOutFields(filer);
    writeRbChain(filer, m_data.get());
    return filer.status();
}

Status Xrecord::dwgInFields(DwgFiler& filer) {
    DbObject::dwgInFields(filer);
    ResBuf* data = readRbChain(filer);
    if (filer.status() == Status::Ok)
        m_data.reset(data);
    return filer.status();
}

ResBuf* Xrecord::entityList(bool withXData) const {
    ResBuf* head = DbObject::entityList(false);
    ResBuf* tail = lastRb(head);
    tail = tail->rbnext = newRb(dxf::kSubclass);
    setRbString(tail, "AcDbXrecord");
    tail = tail->rbnext = newRb(280);
    tail->resval.rint = 1;
    if (m_data) {
        tail->rbnext = copyRbChain(m_data.get());
        tail = lastRb(tail);
    }
    if (withXData)
        appendXDataSection(tail);
    return head;
}

} // namespace cad
