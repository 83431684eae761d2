#pragma once
// Multi-line text: contents with paragraph breaks ("\P" or a line feed) placed at a world location
// by one of nine attachment points, wrapped to a width when one is set.

#include "cad/RareFields.h"
#include "cad/entities/BasicEntity.h"
#include "cad/entities/MTextColumns.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

struct TextBox;

enum class MTextAttachment : std::int16_t {
    TopLeft = 1,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

class MText : public BasicEntity {
    CAD_RX_DECLARE(MText)
public:
    // The text height of an mtext nobody sized: the metric drawing's default text size.
    static constexpr double kDefaultHeight = 2.5;
    // Line spacing factors outside this range are refused.
    static constexpr double kMinLineSpacing = 0.25;
    static constexpr double kMaxLineSpacing = 4.0;

    const geom::Point3d& location() const { return m_location; }
    Status setLocation(const geom::Point3d& location);
    const std::string& contents() const { return m_contents; }
    Status setContents(const std::string& contents);
    double textHeight() const { return m_height; }
    // A negative height is refused.
    Status setTextHeight(double height);
    // The wrapping width; 0 means no wrapping.
    double width() const { return m_width; }
    // A negative width is refused.
    Status setWidth(double width);
    double rotation() const { return m_rotation; }
    // Kept in [0, 2pi).
    Status setRotation(double rotation);
    MTextAttachment attachment() const { return static_cast<MTextAttachment>(m_attachment); }
    Status setAttachment(MTextAttachment attachment);
    // The text style record; null until one is set.
    ObjectId textStyle() const { return m_style; }
    Status setTextStyle(ObjectId style);
    const geom::Vector3d& normal() const { return m_normal; }
    Status setNormal(const geom::Vector3d& normal);
    double lineSpacingFactor() const { return m_lineSpacing; }
    Status setLineSpacingFactor(double factor);
    // The columns another program's file split the text into; type None (the default) for a text
    // in one column.
    const MTextColumns& columns() const { return m_columns.get(); }

    void fields(FieldVisitor& visitor) override;
    // The declared fields, then the columns (drawing-file format 7 on; see MTextColumns.h).
    Status dwgOutFields(DwgFiler& filer) const override;
    Status dwgInFields(DwgFiler& filer) override;

    Status getPlane(geom::Plane& plane, Planarity& planarity) const override;

    // A box as wide as the width when one is set, else as the widest paragraph under the platform's
    // text model (textExtentsModel); one line per paragraph, lines 5/3 of the height apart times the
    // line spacing factor; placed by the attachment point. Formatting codes count as characters,
    // "%%" codes as the characters they stand for.
    Status getGeomExtents(geom::Extents3d& extents) const override;
    // That box where it stands, its anchor the location (ReadableMirroring.h).
    TextBox textBox() const;
    // Each paragraph as one line of text in that box, aligned left, centred or right by the
    // attachment; formatting codes are drawn as characters, "%%" codes as the characters they
    // stand for, and lines are not wrapped.
    bool worldDraw(WorldDraw* context) const override;
    // Moves the location, turns the rotation, scales the height with the text's up direction and
    // the width with its base line, and the columns' heights and widths with them (those an older
    // file's extended data gives too: MTextLinkedColumns.h). A reflection is not undone (the
    // mirrored text reads backwards) unless mirrored texts keep reading forwards (ReadableMirroring.h).
    Status transformBy(const geom::Matrix3d& xform) override;
    // A single-line text for every fragment (see MTextFragments.h), with the mtext's properties.
    Status explode(std::vector<Entity*>& pieces) const override;
    // The location; dragging it moves the text.
    Status getGripPoints(std::vector<geom::Point3d>& points) const override;
    Status moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) override;
    // The location, as insertion point.
    Status getOsnapPoints(OsnapMode mode, int selectionMarker, const geom::Point3d& pickPoint,
                          const geom::Point3d& lastPoint, const geom::Matrix3d& viewXform,
                          std::vector<geom::Point3d>& snapPoints,
                          std::vector<int>& geometryIds) const override;
    // Contents longer than a DXF item holds go before the last part (group 1) as chunks (group 3);
    // columns go out as the embedded object after the text's own items, as they came.
    Status dxfOutFields(DxfFiler& filer) const override;
    Status dxfInFields(DxfFiler& filer) override;

protected:
    Status settleFields() override;
    // A text without a style of this drawing takes the drawing's current one.
    void subSetDatabaseDefaults(const Database* db) override;

private:
    // The paragraphs and the box they fill, in the text's own frame around the location.
    struct Layout {
        // What each paragraph shows: its "%%" codes replaced (SpecialCharacters.h).
        std::vector<std::string> paragraphs;
        double left = 0;
        double bottom = 0;
        double width = 0;
        double height = 0;
    };
    Layout layout() const;
    // Whether the text has columns, and their fields when it has: binary filing only, since the
    // entity list and the text's own DXF items give the same codes other meanings.
    void columnsFields(FieldVisitor& visitor);

    geom::Point3d m_location;
    std::string m_contents;
    double m_height = kDefaultHeight;
    double m_width = 0;
    double m_rotation = 0;
    std::int16_t m_attachment = static_cast<std::int16_t>(MTextAttachment::TopLeft);
    ObjectId m_style;
    geom::Vector3d m_normal = geom::Vector3d::kZAxis;
    double m_lineSpacing = 1;
    RareFields<MTextColumns> m_columns;
};

} // namespace cad
