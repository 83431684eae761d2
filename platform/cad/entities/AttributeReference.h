#pragma once
// An attribute of a block reference: a text with the tag it answers to and the invisible and
// constant flags. The block reference that owns it moves and erases it along with itself.

#include "cad/entities/AttributeFlags.h"
#include "cad/entities/Text.h"

namespace cad {

class AttributeReference : public Text {
    CAD_RX_DECLARE(AttributeReference)
public:
    AttributeReference() = default;
    AttributeReference(const geom::Point3d& position, std::string value, std::string tag,
                       double height = kDefaultHeight);

    const std::string& tag() const { return m_tag; }
    Status setTag(const std::string& tag);
    bool isInvisible() const { return (m_flags & kAttributeInvisible) != 0; }
    Status setInvisible(bool invisible);
    bool isConstant() const { return (m_flags & kAttributeConstant) != 0; }
    Status setConstant(bool constant);

    void fields(FieldVisitor& visitor) override;
    // Its value as a text, unless it is invisible.
    bool worldDraw(WorldDraw* context) const override;

private:
    // The flags first, beside the text's own small fields.
    std::int16_t m_flags = 0;
    std::string m_tag;
};

} // namespace cad
