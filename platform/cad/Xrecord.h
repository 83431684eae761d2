#pragma once
// Xrecords: a result-buffer chain stored as an object, usually under a dictionary.

#include "cad/DbObject.h"

namespace cad {

class Xrecord : public DbObject {
    CAD_RX_DECLARE(Xrecord)
public:
    // A new copy of the stored chain; the caller frees it.
    ResBuf* rbChain() const;
    // Stores a copy of the chain; a chain with a node of unknown type is refused.
    Status setFromRbChain(const ResBuf* chain);

    Status dwgOutFields(DwgFiler& filer) const override;
    Status dwgInFields(DwgFiler& filer) override;
    ResBuf* entityList(bool withXData = false) const override;

private:
    ResBufPtr m_data;
};

} // namespace cad
