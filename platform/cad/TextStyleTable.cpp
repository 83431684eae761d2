/*
 * Registers the text style record and table classes and lists a style's fields for filing, after
 * the base record's own fields.
 */
#include "cad/TextStyleTable.h"

#include "cad/FieldVisitor.h"

namespace cad {

CAD_RX_DEFINE(TextStyleTableRecord, SymbolTableRecord, "STYLE")
CAD_RX_DEFINE(TextStyleTable, SymbolTable, "TABLE")

void TextStyleTableRecord::fields(FieldVisitor& visitor) {
    SymbolTableRecord::fields(visitor);
    // Both flags are bits 1 and 4 of the same 16-bit group.
    visitor.flagBit(dxf::kInt16, 1, m_shapeFile);
    visitor.flagBit(dxf::kInt16, 4, m_vertical);
    visitor.real(40, m_textSize);
    visitor.real(41, m_xScale);
    visitor.real(50, m_obliquingAngle);
    visitor.text(3, m_fileName);
    visitor.text(4, m_bigFontFileName);
    visitor.text(1, m_font.typeface);
    visitor.flag(290, m_font.bold);
    visitor.flag(291, m_font.italic);
    // The character set and pitch-and-family are held as ints but filed as 16-bit groups.
    int16Field(visitor, 280, m_font.charSet);
    int16Field(visitor, 281, m_font.pitchAndFamily);
    // The size last used is optional (group 42); 2.5 matches the member's default.
    optionalField(visitor, 42, m_priorSize, 2.5, &FieldVisitor::real);
}

} // namespace cad
