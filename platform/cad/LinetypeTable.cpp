/*
 * Registers the line-type classes, sums a record's pattern and names its fields for filing.
 */
#include "cad/LinetypeTable.h"

#include "cad/FieldVisitor.h"

#include <cmath>

namespace cad {

CAD_RX_DEFINE(LinetypeTableRecord, SymbolTableRecord, "LTYPE")
CAD_RX_DEFINE(LinetypeTable, SymbolTable, "TABLE")

double LinetypeTableRecord::patternLength() const {
    double length = 0;
    // Gaps are negative, so each counts by its size; dots add nothing: {0.5, -0.25, 0} gives 0.75.
    for (double dash : m_dashes)
        length += std::fabs(dash);
    return length;
}

void LinetypeTableRecord::fields(FieldVisitor& visitor) {
    SymbolTableRecord::fields(visitor);
    visitor.text(3, m_comments);
    visitor.derived(72, 'A');
    visitor.derived(73, static_cast<int>(m_dashes.size()));
    fieldGroup(visitor, m_dashes, [&visitor](double& dash) { visitor.real(49, dash); });
}

} // namespace cad
