#pragma once
// The leader: a line from an arrow point to an elbow, an arrow head at the arrow point, a shoulder
// from the elbow away from the arrow, and lines of text standing on the shoulder, optionally boxed.
// It is a single-line text entity of the host of which only the text style and width factor are
// used; it draws itself from temporary entities, so the same pieces serve as plain graphics when a
// drawing is saved. Its record follows the entity's common data; DXF carries the common data only.

#include "entities/PardelFamily.h"
#include "entities/lines/leaders/LeaderData.h"

#include "cad/entities/Polyline.h"
#include "cad/entities/Text.h"

#include <string>
#include <vector>

class KQTSaveData;

namespace cad {
class BlockReference;
}

class FNCLeader : public cad::Text {
    CAD_RX_DECLARE(FNCLeader)
    static constexpr const char* kDxfName = "FNCLEADER";
    // The family's traits, in the list of families Pardel starts, unloads and swaps.
    static const pardel::Family family;

public:
    // Line position, frame mode and text height from the settings, in that order; the rest zero or
    // empty.
    FNCLeader();
    // Every setting of section "FCLeader" (by their rank in LeaderData), the points, and the
    // settings' text style applied.
    FNCLeader(const geom::Point3d& first, const geom::Point3d& second);
    // Copies every field: the leader's own, the text style and width factor, and the entity's
    // layer, colour, line type and scale.
    FNCLeader(const FNCLeader& other);
    FNCLeader& operator=(const FNCLeader& other);
    ~FNCLeader() override = default;

    static FNCLeader* cast(cad::RxObject* object);
    static const FNCLeader* cast(const cad::RxObject* object);

    LeaderData& data() { return m_data; }
    const LeaderData& data() const { return m_data; }
    // The text width of the last layout.
    double textWidth() const { return m_textWidth; }

    // The name of the style the leader's texts take (styleInUse); empty without one.
    std::string textStyleStr() const;
    // The style of that name in the leader's drawing (else the working one), with its width
    // factor; a name no style has is ignored.
    void setTextStylestr(const std::string& name);

    // The texts then the line pieces, appended; the caller owns them. Block references: none.
    void GetEnts(std::vector<cad::BlockReference*>& blocks, std::vector<cad::Polyline*>& polylines,
                 std::vector<cad::Text*>& texts) const;
    // The texts, measuring the text width the line pieces use: it runs before GetPLine.
    void GetText(std::vector<cad::Text*>& texts) const;
    void GetPLine(std::vector<cad::Polyline*>& polylines) const;
    // One triangle or arrow head of opening angle `angle` (degrees) into `head`; with `base` the
    // leader line stops at the head's base, with `solid` a triangle is filled.
    void getlinellll(double angle, bool base, bool solid, cad::Polyline& head, cad::Polyline& line) const;

    // Makes the host regenerate the leader through an identity transformation.
    void redrawent();

    void getsavestr(KQTSaveData& data) const;
    // Takes the items, applies the text style and moves the leader so its arrow point lands on
    // `point`. A damaged list is refused: false, the leader unchanged.
    bool setsavestr(KQTSaveData& data, const geom::Point3d& point);

    // Only the entity's common data is declared: the text base's own fields are neither filed nor
    // listed.
    void fields(cad::FieldVisitor& visitor) override;
    cad::Status dwgOutFields(cad::DwgFiler& filer) const override;
    cad::Status dwgInFields(cad::DwgFiler& filer) override;
    // The entity's common items, then the leader's lines and items.
    void dumpItems(cad::ResBuf*& tail) const override;
    bool isPlanar() const override { return true; }
    bool worldDraw(cad::WorldDraw* context) const override;
    cad::Status getOsnapPoints(cad::OsnapMode mode, int selectionMarker, const geom::Point3d& pickPoint,
                               const geom::Point3d& lastPoint, const geom::Matrix3d& viewXform,
                               std::vector<geom::Point3d>& snapPoints,
                               std::vector<int>& geometryIds) const override;
    // The arrow point, then the elbow.
    cad::Status getGripPoints(std::vector<geom::Point3d>& points) const override;
    // Index 0 moves the arrow point, any other the elbow.
    cad::Status moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) override;
    // The entity's common lines, then the text style.
    void list() const override;
    // The box of what the leader draws: its lines, head, shoulder, frames and texts.
    cad::Status getGeomExtents(geom::Extents3d& extents) const override;
    // The two points only; heights, sizes and distances keep their values.
    cad::Status transformBy(const geom::Matrix3d& xform) override;
    // A full copy with its points transformed.
    cad::Status getTransformedCopy(const geom::Matrix3d& xform, cad::Entity*& copy) const override;
    // A leader explodes into nothing: EXPLODE leaves it.
    cad::Status explode(std::vector<cad::Entity*>& pieces) const override;
    void saveAs(cad::WorldDraw* context, cad::SaveType type) const override;

protected:
    cad::Status settleFields() override { return cad::Status::Ok; }

private:
    struct NoSettings {};
    explicit FNCLeader(NoSettings) {}
    void copyFrom(const FNCLeader& other);
    // The style the texts take, with its width factor. The name field decides: it is what the
    // drawing record and the save data carry, while the base's style is neither filed nor cloned.
    // So the style of that name in the leader's drawing (the working one while it is in none),
    // else the base's style of that drawing, else the drawing's current style.
    struct StyleInUse {
        cad::ObjectId id;
        double widthFactor = 1;
    };
    StyleInUse styleInUse() const;
    // The leader's colour, layer, line type and scale given to a piece.
    void giveProperties(cad::Entity& piece) const;

    LeaderData m_data;
    mutable double m_textWidth = 0;
};
