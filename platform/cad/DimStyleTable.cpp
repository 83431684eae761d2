/*
 * Keeps a dimension style's variables as its own copy of a result-buffer chain. setVariables
 * copies a chain in, variables and dimStyleValue copy it out, and variable points into the kept
 * chain. fields() files that chain after the symbol-table record's fields, but only for format 6
 * on.
 */
#include "cad/DimStyleTable.h"

#include "cad/Database.h"
#include "cad/FieldVisitor.h"
#include "cad/ObjectPtr.h"

namespace cad {

CAD_RX_DEFINE(DimStyleTableRecord, SymbolTableRecord, "DIMSTYLE")
CAD_RX_DEFINE(DimStyleTable, SymbolTable, "TABLE")

namespace {

// The drawing-file format that first kept a style's variables.
constexpr std::uint32_t kVariablesVersion = 6;

} // namespace

ResBuf* DimStyleTableRecord::variables() const {
    return copyRbChain(m_variables.get());
}

Status DimStyleTableRecord::setVariables(const ResBuf* chain) {
    if (Status status = checkWritable(); status != Status::Ok)
        return status;
    // The whole chain is checked before anything is replaced, so a refused chain leaves the old
    // variables in place.
    for (const ResBuf* rb = chain; rb; rb = rb->rbnext)
        if (valueTypeOf(rb->restype) == RTNONE_TYPE)
            return Status::InvalidResBuf;
    // A null chain empties the variables.
    m_variables.reset(copyRbChain(chain));
    return Status::Ok;
}

const ResBuf* DimStyleTableRecord::variable(short code) const {
    // This returns the first node with the code, so a later duplicate is never found. The pointer
    // is into the kept chain.
    for (const ResBuf* rb = m_variables.get(); rb; rb = rb->rbnext)
        if (rb->restype == code)
            return rb;
    return nullptr;
}

void DimStyleTableRecord::fields(FieldVisitor& visitor) {
    SymbolTableRecord::fields(visitor);
    fieldsSince(visitor, kVariablesVersion, [&] { visitor.chain(m_variables); });
}

ResBufPtr dimStyleValue(const Database& db, std::string_view styleName, short groupCode) {
    ObjectPtr<DimStyleTable> table(db.dimStyleTableId(), OpenMode::ForRead);
    ObjectId id;
    if (!table || table->getAt(std::string(styleName), id) != Status::Ok)
        return nullptr;
    ObjectPtr<DimStyleTableRecord> style(id, OpenMode::ForRead);
    const ResBuf* item = style ? style->variable(groupCode) : nullptr;
    // Only the one node is copied, and the caller owns the copy.
    return ResBufPtr(item ? copyRbNode(item) : nullptr);
}

} // namespace cad
