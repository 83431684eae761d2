/*
 * Implements attribute definitions as texts whose text string is the default value. Each adds a
 * tag, a prompt and a flags word, and each flag setter changes one bit of it through assignFlag.
 */
#include "cad/entities/AttributeDefinition.h"

#include "cad/graphics/WorldDraw.h"

#include <utility>

namespace cad {

CAD_RX_DEFINE(AttributeDefinition, Text, "ATTDEF")

AttributeDefinition::AttributeDefinition(const geom::Point3d& position, std::string defaultValue,
                                         std::string tag, std::string prompt, double height)
    : Text(position, std::move(defaultValue), height), m_tag(std::move(tag)), m_prompt(std::move(prompt)) {}

Status AttributeDefinition::setTag(const std::string& tag) {
    return assign(m_tag, tag);
}

Status AttributeDefinition::setPrompt(const std::string& prompt) {
    return assign(m_prompt, prompt);
}

Status AttributeDefinition::setInvisible(bool invisible) {
    return assignFlag(m_flags, kAttributeInvisible, invisible);
}

Status AttributeDefinition::setConstant(bool constant) {
    return assignFlag(m_flags, kAttributeConstant, constant);
}

Status AttributeDefinition::setVerifiable(bool verifiable) {
    return assignFlag(m_flags, kAttributeVerifiable, verifiable);
}

Status AttributeDefinition::setPreset(bool preset) {
    return assignFlag(m_flags, kAttributePreset, preset);
}

void AttributeDefinition::fields(FieldVisitor& visitor) {
    textFields(visitor);
    visitor.subclass("AcDbAttributeDefinition");
    // The prompt goes under group 3, after the text's own fields, followed by the tag, the flags
    // and the vertical mode under group 74.
    visitor.text(3, m_prompt);
    visitor.text(dxf::kAttributeTag, m_tag);
    visitor.int16(dxf::kInt16, m_flags);
    verticalModeField(visitor, 74);
}

bool AttributeDefinition::worldDraw(WorldDraw* context) const {
    // Depth 0 means drawn directly, and then the tag shows. When nested, only a constant
    // definition draws its value; the others draw nothing yet still return true.
    if (context->nestingDepth() == 0)
        drawString(context, m_tag);
    else if (isConstant())
        drawString(context, textString());
    return true;
}

} // namespace cad
