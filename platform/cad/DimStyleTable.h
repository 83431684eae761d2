#pragma once
// Dimension styles: the values of the dimension variables, kept as the items a DXF file gives them
// (each variable under its group code; the text style, arrow blocks and line types it names as
// references), so that another program's styles go out as they came and the code that draws a
// dimension or a leader can ask them.

#include "cad/SymbolTable.h"

#include <string_view>

namespace cad {

class DimStyleTableRecord : public SymbolTableRecord {
    CAD_RX_DECLARE(DimStyleTableRecord)
public:
    // A copy of the variables' items in their order; the caller frees it.
    ResBuf* variables() const;
    // Keeps a copy of the chain; a chain with a node of no value type is refused (InvalidResBuf).
    Status setVariables(const ResBuf* chain);
    // The item of the variable of that group code; null when the style does not set it.
    const ResBuf* variable(short code) const;

    // The variables' items after the name and flags, as a chain (drawing-file format 6 on).
    void fields(FieldVisitor& visitor) override;

protected:
    const char* recordSubclass() const override { return "AcDbDimStyleTableRecord"; }

private:
    ResBufPtr m_variables;
};

class DimStyleTable : public SymbolTable {
    CAD_RX_DECLARE(DimStyleTable)
public:
    const RxClass* recordClass() const override { return DimStyleTableRecord::desc(); }
};

// The item a dimension style of the drawing sets for the variable of that group code (a copy);
// null when the drawing has no style of that name or the style does not set it.
ResBufPtr dimStyleValue(const Database& db, std::string_view styleName, short groupCode);

} // namespace cad
