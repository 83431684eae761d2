/*
 * Implements attribute references as texts that carry a tag and a flags word; the setters change
 * its invisible and constant bits one at a time.
 */
#include "cad/entities/AttributeReference.h"

#include <utility>

namespace cad {

CAD_RX_DEFINE(AttributeReference, Text, "ATTRIB")

AttributeReference::AttributeReference(const geom::Point3d& position, std::string value, std::string tag,
                                       double height)
    : Text(position, std::move(value), height), m_tag(std::move(tag)) {}

Status AttributeReference::setTag(const std::string& tag) {
    return assign(m_tag, tag);
}

Status AttributeReference::setInvisible(bool invisible) {
    return assignFlag(m_flags, kAttributeInvisible, invisible);
}

Status AttributeReference::setConstant(bool constant) {
    return assignFlag(m_flags, kAttributeConstant, constant);
}

void AttributeReference::fields(FieldVisitor& visitor) {
    textFields(visitor);
    visitor.subclass("AcDbAttribute");
    visitor.text(dxf::kAttributeTag, m_tag);
    visitor.int16(dxf::kInt16, m_flags);
    verticalModeField(visitor, 74);
}

bool AttributeReference::worldDraw(WorldDraw* context) const {
    // An invisible attribute returns true without drawing; a visible one returns whatever
    // Text::worldDraw returns.
    return isInvisible() || Text::worldDraw(context);
}

} // namespace cad
