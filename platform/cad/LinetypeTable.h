#pragma once
// Line types: a description and a dash pattern (positive dashes, negative gaps, 0 dots).

#include "cad/SymbolTable.h"

#include <vector>

namespace cad {

class LinetypeTableRecord : public SymbolTableRecord {
    CAD_RX_DECLARE(LinetypeTableRecord)
public:
    const std::string& comments() const { return m_comments; }
    Status setComments(const std::string& text) { return assign(m_comments, text); }
    const std::vector<double>& dashes() const { return m_dashes; }
    Status setDashes(const std::vector<double>& dashes) { return assign(m_dashes, dashes); }
    double patternLength() const;

    // The description, then the dashes as a repeating group.
    void fields(FieldVisitor& visitor) override;
    // In a DXF file the pattern's length (40) follows the number of dashes, and each dash says it is a
    // plain one (74 = 0): readers take the pattern from them.
    Status dxfOutFields(DxfFiler& filer) const override;

protected:
    const char* recordSubclass() const override { return "AcDbLinetypeTableRecord"; }

private:
    std::string m_comments;
    std::vector<double> m_dashes;
};

class LinetypeTable : public SymbolTable {
    CAD_RX_DECLARE(LinetypeTable)
public:
    const RxClass* recordClass() const override { return LinetypeTableRecord::desc(); }
};

} // namespace cad
