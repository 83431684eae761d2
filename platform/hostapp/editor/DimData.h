#pragma once
// Dimension data of a jig: a dimension entity the drag shows beside the dragged entity (a running
// length, an angle), with flags that say whether the user can type a value into it, whether it has
// the focus, whether it is hidden. The data owns its dimension entity; the jig owns its data.

#include "cad/Entity.h"
#include "cad/ObjectId.h"

#include <memory>
#include <vector>

namespace cad {

class DimData {
public:
    enum Flag : unsigned {
        Editable = 0x1,  // a value can be typed into it
        Invisible = 0x2, // not shown
        Focal = 0x4,     // has the focus: a typed value goes to it
        HideIfValueIsZero = 0x8,
        EmptyData = 0x10,
        ResultantLength = 0x20,
        DeltaLength = 0x40,
        ResultantAngle = 0x80,
        DeltaAngle = 0x100,
        Radius = 0x200,
        CustomValue = 0x400,
        Constrain = 0x800,
    };

    DimData() = default;
    explicit DimData(std::unique_ptr<Entity> dimension, unsigned flags = 0)
        : m_dimension(std::move(dimension)), m_flags(flags) {}

    Entity* dimension() const { return m_dimension.get(); }
    void setDimension(std::unique_ptr<Entity> dimension) { m_dimension = std::move(dimension); }
    ObjectId ownerId() const { return m_ownerId; }
    void setOwnerId(ObjectId owner) { m_ownerId = owner; }

    unsigned bitFlags() const { return m_flags; }
    void setBitFlags(unsigned flags) { m_flags = flags; }
    bool isDimEditable() const { return (m_flags & Editable) != 0; }
    void setDimEditable(bool on) { setFlag(Editable, on); }
    bool isDimInvisible() const { return (m_flags & Invisible) != 0; }
    void setDimInvisible(bool on) { setFlag(Invisible, on); }
    bool isDimFocal() const { return (m_flags & Focal) != 0; }
    void setDimFocal(bool on) { setFlag(Focal, on); }
    bool isDimHideIfValueIsZero() const { return (m_flags & HideIfValueIsZero) != 0; }
    void setDimHideIfValueIsZero(bool on) { setFlag(HideIfValueIsZero, on); }

    // Whatever the jig keeps with the data.
    void* appData() const { return m_appData; }
    void setAppData(void* data) { m_appData = data; }

private:
    void setFlag(Flag flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~unsigned{flag}); }

    std::unique_ptr<Entity> m_dimension;
    unsigned m_flags = 0;
    ObjectId m_ownerId;
    void* m_appData = nullptr;
};

using DimDataArray = std::vector<DimData*>;

} // namespace cad
