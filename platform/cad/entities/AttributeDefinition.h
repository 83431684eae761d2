#pragma once
// An attribute definition in a block: the tag, the prompt asked when the block is inserted and the
// default value (the text string), with the invisible, constant, verifiable and preset flags.

#include "cad/entities/AttributeFlags.h"
#include "cad/entities/Text.h"

namespace cad {

class AttributeDefinition : public Text {
    CAD_RX_DECLARE(AttributeDefinition)
public:
    AttributeDefinition() = default;
    AttributeDefinition(const geom::Point3d& position, std::string defaultValue, std::string tag,
                        std::string prompt, double height = kDefaultHeight);

    const std::string& tag() const { return m_tag; }
    Status setTag(const std::string& tag);
    const std::string& prompt() const { return m_prompt; }
    Status setPrompt(const std::string& prompt);
    bool isInvisible() const { return (m_flags & kAttributeInvisible) != 0; }
    Status setInvisible(bool invisible);
    bool isConstant() const { return (m_flags & kAttributeConstant) != 0; }
    Status setConstant(bool constant);
    bool isVerifiable() const { return (m_flags & kAttributeVerifiable) != 0; }
    Status setVerifiable(bool verifiable);
    bool isPreset() const { return (m_flags & kAttributePreset) != 0; }
    Status setPreset(bool preset);

    void fields(FieldVisitor& visitor) override;
    // Drawn on its own (its block being edited) it shows its tag. In a reference's block only a
    // constant definition shows, with its value; block references leave the others out.
    bool worldDraw(WorldDraw* context) const override;

private:
    std::string m_tag;
    std::string m_prompt;
    std::int16_t m_flags = 0;
};

} // namespace cad
