#pragma once
// A single line of text. Left-aligned on the base line it stands at its position; any other
// alignment places it by its alignment point (aligned and fit texts run from the position to the
// alignment point). Points are world points; the rotation is measured in the plane of the normal.

#include "cad/entities/BasicEntity.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace cad {

enum class TextHorzMode : std::int16_t { Left, Center, Right, Aligned, Middle, Fit };
enum class TextVertMode : std::int16_t { Base, Bottom, Middle, Top };

// The bits of a text's generation flags (DXF group 71); a text holds no others.
inline constexpr std::int16_t kTextBackwards = 2;
inline constexpr std::int16_t kTextUpsideDown = 4;

class Text : public BasicEntity {
    CAD_RX_DECLARE(Text)
public:
    // The height of a text nobody sized: the metric drawing's default text size.
    static constexpr double kDefaultHeight = 2.5;

    Text() = default;
    Text(const geom::Point3d& position, std::string text, double height = kDefaultHeight,
         double rotation = 0);

    const geom::Point3d& position() const { return m_position; }
    Status setPosition(const geom::Point3d& position);
    const geom::Point3d& alignmentPoint() const { return m_form.get().alignment; }
    Status setAlignmentPoint(const geom::Point3d& point);
    double height() const { return m_height; }
    // A negative height is refused.
    Status setHeight(double height);
    double rotation() const { return m_rotation; }
    // Kept in [0, 2pi).
    Status setRotation(double rotation);
    double widthFactor() const { return m_form.get().widthFactor; }
    // A factor that is not positive is refused.
    Status setWidthFactor(double factor);
    double oblique() const { return m_form.get().oblique; }
    // The slant of the characters from upright, kept in (-pi, pi] (an angle is taken modulo a full
    // turn); beyond 85 degrees either way it is refused.
    Status setOblique(double angle);
    const std::string& textString() const { return m_text; }
    Status setTextString(const std::string& text);
    // The text style record; null until one is set.
    ObjectId textStyle() const { return m_style; }
    Status setTextStyle(ObjectId style);
    TextHorzMode horizontalMode() const { return static_cast<TextHorzMode>(m_horizontalMode); }
    Status setHorizontalMode(TextHorzMode mode);
    TextVertMode verticalMode() const { return static_cast<TextVertMode>(m_verticalMode); }
    Status setVerticalMode(TextVertMode mode);
    // True for the plain alignment, where the position alone places the text.
    bool isDefaultAlignment() const;
    // Places the position where the alignment point puts the text's base line start under the text
    // model, as the host does when such a text is closed; the plain alignment, aligned and fit
    // texts keep their position.
    Status adjustAlignment();
    double thickness() const { return m_form.get().thickness; }
    Status setThickness(double thickness);
    const geom::Vector3d& normal() const { return m_form.get().normal; }
    Status setNormal(const geom::Vector3d& normal);
    // How the characters are generated (DXF group 71): written backwards, mirrored about the
    // vertical through the point that places the text (the middle of an aligned or fit text's base
    // line), and upside down, mirrored about its base line through that point.
    bool isBackwards() const { return (m_form.get().generation & kTextBackwards) != 0; }
    Status setBackwards(bool backwards);
    bool isUpsideDown() const { return (m_form.get().generation & kTextUpsideDown) != 0; }
    Status setUpsideDown(bool upsideDown);

    void fields(FieldVisitor& visitor) override;

    Status getPlane(geom::Plane& plane, Planarity& planarity) const override;

    // The box of the platform's text model (see textExtentsModel) around the characters the text
    // shows (its "%%" codes replaced, SpecialCharacters.h), placed by the alignment.
    Status getGeomExtents(geom::Extents3d& extents) const override;
    // The characters the text string shows on its base line, placed as getGeomExtents places its
    // box; aligned and fit texts are stretched to run from the position to the alignment point.
    bool worldDraw(WorldDraw* context) const override;
    // Moves both points, turns the rotation and scales the height with the text's up direction
    // (the width factor takes any difference along the base line). A reflection is not undone (the
    // mirrored text reads backwards) unless mirrored texts keep reading forwards
    // (ReadableMirroring.h): then the text reads forwards over its mirror image, and one placed by
    // a side of its box is placed by the opposite side at the mirror image of its point (left and
    // right, top and bottom change places where the text was turned back over).
    Status transformBy(const geom::Matrix3d& xform) override;
    // The point that places the text (its insertion point, see getOsnapPoints), whose drag moves
    // the whole text; an aligned or fit text has two, the ends of its base line (the position and
    // the alignment point), each dragged on its own in the text's plane.
    Status getGripPoints(std::vector<geom::Point3d>& points) const override;
    Status moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) override;
    // The insertion point: the position of a text on the plain alignment and of aligned and fit
    // texts, else the alignment point.
    Status getOsnapPoints(OsnapMode mode, int selectionMarker, const geom::Point3d& pickPoint,
                          const geom::Point3d& lastPoint, const geom::Matrix3d& viewXform,
                          std::vector<geom::Point3d>& snapPoints,
                          std::vector<int>& geometryIds) const override;

protected:
    Status settleFields() override;
    // Its position and alignment point: DXF gives them in the object coordinates of its normal.
    DxfObjectPoints dxfObjectPoints() const override {
        static constexpr short kCodes[] = {10, 11};
        return {kCodes, normal()};
    }
    // The "AcDbText" fields that texts and attributes share; the vertical mode follows them under a
    // code of each kind's own (verticalModeField).
    void textFields(FieldVisitor& visitor);
    void verticalModeField(FieldVisitor& visitor, short code);

protected:
    // A text without a style of this drawing takes the drawing's current one.
    void subSetDatabaseDefaults(const Database* db) override;
    // Draws another string (an attribute definition's tag) with this text's placement rules.
    void drawString(WorldDraw* context, std::string_view text) const;

private:
    // Where a string's box stands: the point and base-line angle it is measured from, and its
    // corners in that frame; and the characters the string shows (SpecialCharacters.h), which the
    // box holds.
    struct Placement {
        geom::Point3d origin;
        double rotation = 0;
        geom::Point2d min;
        geom::Point2d max;
        std::string shown;
        // Where the characters start: the box's corner on the text's base line at its start, which
        // a text written backwards has at the right and one upside down at the top.
        geom::Point3d baseLineStart(const geom::Vector3d& normal, bool backwards, bool upsideDown) const;
    };
    Placement placement(std::string_view written) const;
    // The point that places the text: the alignment point unless the position does (the plain
    // alignment, aligned and fit texts).
    bool placedByPosition() const;
    // Whether the text runs between its position and its alignment point (aligned and fit texts).
    bool spansBothPoints() const;

    // What few texts change: the alignment point (of texts not on the plain alignment), the
    // character form, the thickness, the plane and the generation flags.
    struct Form {
        geom::Point3d alignment;
        double widthFactor = 1;
        double oblique = 0;
        double thickness = 0;
        geom::Vector3d normal = geom::Vector3d::kZAxis;
        std::int16_t generation = 0;
        bool operator==(const Form&) const = default;
    };

    geom::Point3d m_position;
    double m_height = kDefaultHeight;
    double m_rotation = 0;
    std::string m_text;
    ObjectId m_style;
    RareFields<Form> m_form;
    // Last, so that a kind's small fields can follow them.
    std::int16_t m_horizontalMode = 0;
    std::int16_t m_verticalMode = 0;
};

} // namespace cad
