#pragma once
// Layers: colour (an index, and a true colour where one is set), line type, line weight and the off,
// frozen, locked and plot flags.

#include "cad/SymbolTable.h"

#include <cstdint>
#include <optional>

namespace cad {

class LayerTableRecord : public SymbolTableRecord {
    CAD_RX_DECLARE(LayerTableRecord)
public:
    int colorIndex() const { return m_colorIndex; }
    // The index becomes the layer's colour: a true colour it had is dropped, as it would show instead.
    Status setColorIndex(int index);
    ObjectId linetypeObjectId() const { return m_linetype; }
    Status setLinetypeObjectId(ObjectId id) { return assign(m_linetype, id); }
    int lineWeight() const { return m_lineWeight; }
    Status setLineWeight(int weight) { return assign(m_lineWeight, weight); }
    bool isOff() const { return m_off; }
    Status setIsOff(bool off) { return assign(m_off, off); }
    bool isFrozen() const { return m_frozen; }
    // The database's current layer stays thawed: freezing it is refused (InvalidInput), as the host
    // refuses it, and nothing changes.
    Status setIsFrozen(bool frozen);
    bool isLocked() const { return m_locked; }
    Status setIsLocked(bool locked) { return assign(m_locked, locked); }
    bool isPlottable() const { return m_plottable; }
    Status setIsPlottable(bool plottable) { return assign(m_plottable, plottable); }
    // A true colour beside the colour index (DXF group 420: 0x00RRGGBB), absent unless set.
    const std::optional<std::int32_t>& trueColor() const { return m_trueColor; }
    Status setTrueColor(std::optional<std::int32_t> color) { return assign(m_trueColor, color); }

    // The host's list keeps the flags in 70 (1 frozen, 4 locked) and an off layer as a negative
    // colour; a true colour comes last, and only where the layer has one.
    void fields(FieldVisitor& visitor) override;

protected:
    const char* recordSubclass() const override { return "AcDbLayerTableRecord"; }

private:
    int m_colorIndex = 7;
    ObjectId m_linetype;
    int m_lineWeight = -3; // default weight
    bool m_off = false;
    bool m_frozen = false;
    bool m_locked = false;
    bool m_plottable = true;
    std::optional<std::int32_t> m_trueColor;
};

class LayerTable : public SymbolTable {
    CAD_RX_DECLARE(LayerTable)
public:
    const RxClass* recordClass() const override { return LayerTableRecord::desc(); }

protected:
    // A layer added without a line type draws with "Continuous".
    void completeNewRecord(SymbolTableRecord& record) const override;
};

} // namespace cad
