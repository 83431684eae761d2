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

    // The stored chain, listed item by item after the cloning flag (280).
    void fields(FieldVisitor& visitor) override;

private:
    ResBufPtr m_data;
};

} // namespace cad
