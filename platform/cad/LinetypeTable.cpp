#include "cad/LinetypeTable.h"

#include <cmath>

namespace cad {

CAD_RX_DEFINE(LinetypeTableRecord, SymbolTableRecord, "LTYPE")
CAD_RX_DEFINE(LinetypeTable, SymbolTable, "TABLE")

double LinetypeTableRecord::patternLength() const {
    double length = 0;
    for (double dash : m_dashes)
        length += std::fabs(dash);
    return length;
}

Status LinetypeTableRecord::dwgOutFields(DwgFiler& filer) const {
    SymbolTableRecord::dwgOutFields(filer);
    filer.writeString(m_comments);
    filer.writeUInt32(static_cast<std::uint32_t>(m_dashes.size()));
    for (double dash : m_dashes)
        filer.writeDouble(dash);
    return filer.status();
}

Status LinetypeTableRecord::dwgInFields(DwgFiler& filer) {
    SymbolTableRecord::dwgInFields(filer);
    filer.readString(m_comments);
    std::uint32_t count = 0;
    filer.readUInt32(count);
    m_dashes.clear();
    for (std::uint32_t i = 0; i < count && filer.status() == Status::Ok; ++i) {
        double dash = 0;
        if (filer.readDouble(dash) == Status::Ok)
            m_dashes.push_back(dash);
    }
    return filer.status();
}

} // namespace cad
