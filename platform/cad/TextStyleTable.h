#pragma once
// Text styles: font file, big-font file, fixed height, width factor and oblique angle, the font
// description of a TrueType font, and the shape-file and vertical flags.

#include "cad/SymbolTable.h"

namespace cad {

// A font as a typeface name with its weight, slant, character set and pitch-and-family byte.
struct FontDescription {
    std::string typeface;
    bool bold = false;
    bool italic = false;
    int charSet = 0;
    int pitchAndFamily = 0;
    bool operator==(const FontDescription&) const = default;
};

class TextStyleTableRecord : public SymbolTableRecord {
    CAD_RX_DECLARE(TextStyleTableRecord)
public:
    const std::string& fileName() const { return m_fileName; }
    Status setFileName(const std::string& name) { return assign(m_fileName, name); }
    const std::string& bigFontFileName() const { return m_bigFontFileName; }
    Status setBigFontFileName(const std::string& name) { return assign(m_bigFontFileName, name); }
    double textSize() const { return m_textSize; }
    Status setTextSize(double size) { return assign(m_textSize, size); }
    double xScale() const { return m_xScale; }
    Status setXScale(double scale) { return assign(m_xScale, scale); }
    double obliquingAngle() const { return m_obliquingAngle; }
    Status setObliquingAngle(double angle) { return assign(m_obliquingAngle, angle); }
    const FontDescription& font() const { return m_font; }
    Status setFont(const std::string& typeface, bool bold, bool italic, int charSet, int pitchAndFamily) {
        return assign(m_font, FontDescription{typeface, bold, italic, charSet, pitchAndFamily});
    }
    bool isShapeFile() const { return m_shapeFile; }
    Status setIsShapeFile(bool shapeFile) { return assign(m_shapeFile, shapeFile); }
    bool isVertical() const { return m_vertical; }
    Status setIsVertical(bool vertical) { return assign(m_vertical, vertical); }
    double priorSize() const { return m_priorSize; }
    Status setPriorSize(double size) { return assign(m_priorSize, size); }

    // The shape-file and vertical flags are bits of 70 (1, 4); the size last used is optional.
    void fields(FieldVisitor& visitor) override;

protected:
    const char* recordSubclass() const override { return "AcDbTextStyleTableRecord"; }

private:
    std::string m_fileName = "txt";
    std::string m_bigFontFileName;
    double m_textSize = 0;
    double m_xScale = 1;
    double m_obliquingAngle = 0;
    double m_priorSize = 2.5;
    FontDescription m_font;
    bool m_shapeFile = false;
    bool m_vertical = false;
};

class TextStyleTable : public SymbolTable {
    CAD_RX_DECLARE(TextStyleTable)
public:
    const RxClass* recordClass() const override { return TextStyleTableRecord::desc(); }
};

} // namespace cad
