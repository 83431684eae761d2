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
    filer.writeString(m_font.typeface);
    filer.writeBool(m_font.bold);
    filer.writeBool(m_font.italic);
    filer.writeInt16(static_cast<std::int16_t>(m_font.charSet));
    filer.writeInt16(static_cast<std::int16_t>(m_font.pitchAndFamily));
    filer.writeBool(m_shapeFile);
    filer.writeBool(m_vertical);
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
    std::int16_t charSet = 0;
    std::int16_t pitchAndFamily = 0;
    filer.readString(m_font.typeface);
    filer.readBool(m_font.bold);
    filer.readBool(m_font.italic);
    filer.readInt16(charSet);
    filer.readInt16(pitchAndFamily);
    filer.readBool(m_shapeFile);
    filer.readBool(m_vertical);
    m_font.charSet = charSet;
    m_font.pitchAndFamily = pitchAndFamily;
    return filer.status();
}

} // namespace cad
