#include "cad/TextStyleTable.h"

namespace cad {

CAD_RX_DEFINE(TextStyleTableRecord, SymbolTableRecord, "STYLE")
CAD_RX_DEFINE(TextStyleTable, SymbolTable, "TABLE")

Status TextStyleTableRecord::dwgOutFields(DwgFiler& filer) const {
    SymbolTableRecord::dwgOutFields(filer);
    filer.writeString(m_fileName);
    filer.writeString(m_bigFontFileName);
    filer.writeDouble(m_textSize);
    filer.writeDouble(m_xScale);
    filer.writeDouble(m_obliquingAngle);
    filer.writeDouble(m_priorSize);
    return filer.status();
}

Status TextStyleTableRecord::dwgInFields(DwgFiler& filer) {
    SymbolTableRecord::dwgInFields(filer);
    filer.readString(m_fileName);
    filer.readString(m_bigFontFileName);
    filer.readDouble(m_textSize);
    filer.readDouble(m_xScale);
    filer.readDouble(m_obliquingAngle);
    filer.readDouble(m_priorSize);
    return filer.status();
}

} // namespace cad
