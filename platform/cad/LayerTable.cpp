#include "cad/LayerTable.h"

#include "cad/Database.h"
#include "cad/EntityAppearance.h"
#include "cad/FieldVisitor.h"
#include "cad/LinetypeTable.h"
#include "cad/ObjectPtr.h"

#include <cstdlib>

namespace cad {

CAD_RX_DEFINE(LayerTableRecord, SymbolTableRecord, "LAYER")
CAD_RX_DEFINE(LayerTable, SymbolTable, "TABLE")

void LayerTable::completeNewRecord(SymbolTableRecord& record) const {
    auto* layer = rxCast<LayerTableRecord>(&record);
    if (layer && layer->linetypeObjectId().isNull() && database())
        layer->setLinetypeObjectId(database()->continuousLinetype());
}

Status LayerTableRecord::setColorIndex(int index) {
    if (Status status = assign(m_colorIndex, index); status != Status::Ok)
        return status;
    return assign(m_trueColor, std::optional<std::int32_t>{});
}

Status LayerTableRecord::setIsFrozen(bool frozen) {
    const bool current = database() && !objectId().isNull() && database()->clayer() == objectId();
    return assign(m_frozen, frozen, !(frozen && current));
}

void LayerTableRecord::fields(FieldVisitor& visitor) {
    SymbolTableRecord::fields(visitor);
    int16Field(visitor, dxf::kColor, m_colorIndex);
    visitor.flagBit(dxf::kColor, 0, m_off);
    visitor.flagBit(dxf::kInt16, 1, m_frozen);
    visitor.flagBit(dxf::kInt16, 4, m_locked);
    visitor.recordName(dxf::kLinetypeName, m_linetype, &Database::linetypeTableId);
    int16Field(visitor, dxf::kLineWeight, m_lineWeight);
    optionalField(visitor, 290, m_plottable, true, &FieldVisitor::flag);
    // Declared only where the layer has one, so that a record or list without it (older files
    // included) reads as none.
    if (visitor.setsFields() ? !visitor.absent(dxf::kTrueColor) : m_trueColor.has_value()) {
        std::int32_t color = m_trueColor.value_or(0);
        visitor.int32(dxf::kTrueColor, color);
        if (visitor.setsFields())
            m_trueColor = color;
    } else if (visitor.setsFields())
        m_trueColor.reset();
    // A list gives an off layer's colour negative; the layer keeps it positive with the flag.
    if (visitor.setsFields())
        m_colorIndex = std::abs(m_colorIndex);
}

} // namespace cad
