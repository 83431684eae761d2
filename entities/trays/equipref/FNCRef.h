#pragma once
// The equipment reference: a placed block of the block library that shows its definition like a
// block reference and knows its link points, where cables, trays and connection lines attach. When
// it moves, the polylines whose ends sit on its link points follow. It always lies in the world XY
// orientation. Two process-wide switches control that dragging of line ends.

#include "entities/PardelFamily.h"

#include "toolkit/RecordItems.h"

#include "cad/Entity.h"
#include "cad/Filer.h"
#include "cad/Vocabulary.h"
#include "geom/Matrix3d.h"
#include "geom/Point3d.h"
#include "geom/Vector3d.h"

#include <memory>
#include <vector>

namespace cad {
class BlockReference;
}

class FNCRef : public cad::Entity {
    CAD_RX_DECLARE(FNCRef)
    static constexpr const char* kDxfName = "KQNINSERT";
    // The family's traits, in the list of families Pardel starts, unloads and swaps.
    static const pardel::Family family;

public:
    static constexpr std::uint16_t kFormat = 1000;

    FNCRef() = default;
    ~FNCRef() override = default;

    // The object when it is an equipment reference, else null.
    static FNCRef* cast(cad::RxObject* object);
    static const FNCRef* cast(const cad::RxObject* object);

    cad::ObjectId blockTableRecord() const { return m_block; }
    const geom::Point3d& position() const { return m_position; }
    const cad::Scale3d& scaleFactors() const { return m_scale; }
    double rotation() const { return m_rotation; }
    virtual cad::Status setBlockTableRecord(cad::ObjectId block);
    virtual cad::Status setPosition(const geom::Point3d& position);
    virtual cad::Status setScaleFactors(const cad::Scale3d& scale);
    virtual cad::Status setRotation(double rotation);
    // Takes the block, position, scale and rotation a reference given the matrix would have.
    virtual cad::Status setBlockTransform(const geom::Matrix3d& xform);

    // Link points in the block definition's own coordinates.
    const cad::Point3dArray& getLinkPoint() const { return m_linkPoints; }
    cad::Status setLinkPoint(const cad::Point3dArray& points);
    // A block reference of the same block and placement, in no database; the caller owns it.
    cad::BlockReference* GetRef() const;
    geom::Matrix3d blockTransform() const;
    // Appends the link points in world coordinates, in stored order.
    void GetWcsLinePoint(cad::Point3dArray& points) const;

    // Drags the ends of the polylines lying on the link points (world coordinates before the
    // change): each by its own offset when `offsets` has one at its index, else by `offset`.
    virtual void moveline(cad::Point3dArray points, geom::Vector3d offset,
                          std::vector<geom::Vector3d> offsets = {});

    cad::Status dwgOutFields(cad::DwgFiler& filer) const override;
    cad::Status dwgInFields(cad::DwgFiler& filer) override;
    // DXF carries the base fields and the block's name (group 2) out, and reads the base fields only.
    cad::Status dxfOutFields(cad::DxfFiler& filer) const override;
    cad::Status dxfInFields(cad::DxfFiler& filer) override;
    // The entity's items, then the placement and the link points.
    void dumpItems(cad::ResBuf*& tail) const override;
    // The entity's list carries the block's name (group 2) as its DXF output does, so that filters
    // by block name find equipment references as they find block references.
    cad::ResBuf* entityList(bool withXData = false) const override;

    bool worldDraw(cad::WorldDraw* context) const override;
    // NotApplicable for a null or erased block.
    cad::Status getGeomExtents(geom::Extents3d& extents) const override;
    // Its block, whose definition gives its shape.
    void getShownBlocks(std::vector<cad::ObjectId>& blocks) const override { blocks.push_back(m_block); }
    cad::Status getOsnapPoints(cad::OsnapMode mode, int selectionMarker, const geom::Point3d& pickPoint,
                               const geom::Point3d& lastPoint, const geom::Matrix3d& viewXform,
                               std::vector<geom::Point3d>& snapPoints,
                               std::vector<int>& geometryIds) const override;
    // The position, then the link points in world coordinates.
    cad::Status getGripPoints(std::vector<geom::Point3d>& points) const override;
    // Any grip moves the whole entity (dragging linked line ends when the link-line switch is on).
    cad::Status moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) override;
    void list() const override;
    cad::Status transformBy(const geom::Matrix3d& xform) override;
    // A full copy transformed by the matrix; no line is dragged.
    cad::Status getTransformedCopy(const geom::Matrix3d& xform, cad::Entity*& copy) const override;
    // A block reference of the same block at the same placement, with the entity's properties.
    cad::Status explode(std::vector<cad::Entity*>& pieces) const override;

    // Declares the placement filed after the link points, in its stored order.
    void items(trelmo::RecordItems& items);

private:
    // Whether the block table record opens and is not erased.
    bool blockUsable() const;
    void takeFrom(const cad::BlockReference& ref);
    void copyFieldsTo(FNCRef& other) const;

    cad::ObjectId m_block;
    geom::Point3d m_position;
    cad::Scale3d m_scale;
    double m_rotation = 0;
    cad::Point3dArray m_linkPoints;
};

// The lines (lightweight polylines and connection lines) crossing a small window about the world
// point, appended to `ids`.
void SelectLinkedLines(const geom::Point3d& point, cad::ObjectIdArray& ids);

// The link-line switch: the first call replaces it by "REFLINGX" of "SREFDATA" (default "1").
bool FNent_GetGL();
void FNent_SetGL(bool on);
// The automatic switch: copies and the clipboard turn it off for their duration.
bool fent_getauto();
void fent_setauto(bool on);
// Drags the line ends lying on the world points by the offset, keeping the neighbouring segment
// axis-parallel where it was. The switches do not apply.
void FCRefmoveline(const cad::Point3dArray& points, const geom::Vector3d& offset);
