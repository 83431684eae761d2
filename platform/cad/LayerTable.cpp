#include "cad/LayerTable.h"

#include "cad/Database.h"
#include "cad/LinetypeTable.h"
#include "cad/ObjectPtr.h"

namespace cad {

CAD_RX_DEFINE(LayerTableRecord, SymbolTableRecord, "LAYER")
CAD_RX_DEFINE(LayerTable, SymbolTable, "TABLE")

void LayerTable::completeNewRecord(SymbolTableRecord& record) const {
    auto* layer = rxCast<LayerTableRecord>(&record);
    if (layer && layer->linetypeObjectId().isNull() && database())
        layer->setLinetypeObjectId(database()->continuousLinetype());
}

Status LayerTableRecord::dwgOutFields(DwgFiler& filer) const {
    SymbolTableRecord::dwgOutFields(filer);
    filer.writeInt16(static_cast<std::int16_t>(m_colorIndex));
    filer.writeId(m_linetype, IdKind::HardPointer);
    filer.writeInt16(static_cast<std::int16_t>(m_lineWeight));
    filer.writeBool(m_off);
    filer.writeBool(m_frozen);
    filer.writeBool(m_locked);
    filer.writeBool(m_plottable);
    return filer.status();
}

Status LayerTableRecord::dwgInFields(DwgFiler& filer) {
    SymbolTableRecord::dwgInFields(filer);
    std::int16_t color = 0;
    std::int16_t weight = 0;
    filer.readInt16(color);
    filer.readId(m_linetype);
    filer.readInt16(weight);
    filer.readBool(m_off);
    filer.readBool(m_frozen);
    filer.readBool(m_locked);
    filer.readBool(m_plottable);
    m_colorIndex = color;
    m_lineWeight = weight;
    return filer.status();
}

bool LayerTableRecord::referencesHold() const {
    return SymbolTableRecord::referencesHold() && isNullOrKind(m_linetype, LinetypeTableRecord::desc());
}

ResBuf* LayerTableRecord::entityList(bool withXData) const {
    ResBuf* head = SymbolTableRecord::entityList(false);
    ResBuf* tail = lastRb(head);
    // The host keeps the flags in 70 (1 frozen, 4 locked) and an off layer as a negative colour.
    tail->resval.rint = static_cast<short>((m_frozen ? 1 : 0) | (m_locked ? 4 : 0));
    tail = tail->rbnext = newRb(dxf::kColor);
    tail->resval.rint = static_cast<short>(m_off ? -m_colorIndex : m_colorIndex);
    tail = tail->rbnext = newRb(dxf::kLinetypeName);
    setRbString(tail, symbolRecordName(m_linetype));
    tail = tail->rbnext = newRb(290);
    tail->resval.rint = m_plottable ? 1 : 0;
    tail = tail->rbnext = newRb(dxf::kLineWeight);
    tail->resval.rint = static_cast<short>(m_lineWeight);
    if (withXData)
        appendXDataSection(tail);
    return head;
}

} // namespace cad
