#pragma once
// An insertion of a block: the block table record, the world position of the block's origin, the
// scale factors and the rotation in the plane of the normal, shown once or as an array of cells. A
// reference owns its attributes: they are database objects of their own that move and are erased
// along with it.

#include "cad/entities/BasicEntity.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace cad {

class AttributeReference;
struct BlockGraphics;
class BlockTableRecord;
class WorldGeometry;

// The cells of an array reference (DXF groups 70, 71, 44 and 45): the block shown again in columns
// along the reference's X direction and rows along its Y direction, in the plane of its normal,
// turned with its rotation but not scaled with its scale factors. A count whose spacing is 0 puts
// its cells on one another, so it shows one. A plain reference is one column of one row.
struct ReferenceArray {
    // The most cells an array holds, columns times rows: far more than any drawing shows, and few
    // enough that drawing, measuring, picking or exploding each of them stays a short command. Two
    // 16-bit counts would give a billion cells from a file of a few lines.
    static constexpr long long kMostCells = 100'000;
    // The DXF groups of its counts.
    static constexpr short kColumnsGroup = 70;
    static constexpr short kRowsGroup = 71;

    std::int16_t columns = 1;
    std::int16_t rows = 1;
    double columnSpacing = 0;
    double rowSpacing = 0;
    bool operator==(const ReferenceArray&) const = default;
    // Its columns times rows, a count below 1 taken as 1 (as other writers give a plain reference
    // counts of 0).
    long long cells() const {
        return static_cast<long long>(columns < 1 ? 1 : columns) * (rows < 1 ? 1 : rows);
    }
    // Whether its counts give at most kMostCells cells.
    bool withinMostCells() const { return cells() <= kMostCells; }
};

class BlockReference : public BasicEntity {
    CAD_RX_DECLARE(BlockReference)
public:
    BlockReference() = default;
    BlockReference(const geom::Point3d& position, ObjectId blockTableRecord)
        : m_block(blockTableRecord), m_position(position) {}

    ObjectId blockTableRecord() const { return m_block; }
    Status setBlockTableRecord(ObjectId block);
    const geom::Point3d& position() const { return m_position; }
    Status setPosition(const geom::Point3d& position);
    const Scale3d& scaleFactors() const { return m_layout.get().scale; }
    // A zero factor is refused; negative factors mirror.
    Status setScaleFactors(const Scale3d& scale);
    double rotation() const { return m_rotation; }
    // Kept in [0, 2pi).
    Status setRotation(double rotation);
    const geom::Vector3d& normal() const { return m_layout.get().normal; }
    Status setNormal(const geom::Vector3d& normal);
    const ReferenceArray& array() const { return m_layout.get().array; }
    // Counts below 1, and counts of more than ReferenceArray::kMostCells cells, are refused;
    // spacings may be negative.
    Status setArray(const ReferenceArray& array);
    // Where each cell the reference shows lies from the first, as world vectors: row by row, each
    // row column by column, one cell for each place (the first cell, at no offset, alone for a plain
    // reference).
    std::vector<geom::Vector3d> cellOffsets() const;

    // Adds a new attribute to the reference, which must be in a database and open for write. The
    // attribute becomes an object of that database owned by the reference and is left open for
    // write; entities without a layer or line type get the database's current ones.
    Status appendAttribute(AttributeReference* attribute, ObjectId& id);
    // The attributes in the order they were appended, erased ones left out.
    std::vector<ObjectId> attributeIds() const;
    // The attributes as ATTRIB records and a SEQEND record, after the reference's own record.
    // Reading needs the reference in a database and open for write, as appendAttribute does.
    Status dxfOutFollowing(DxfFiler& filer) const override;
    Status dxfInFollowing(DxfFiler& filer) override;

    void fields(FieldVisitor& visitor) override;

    // From the block's coordinates to the world: the block's origin goes to the position, scaled,
    // turned and set in the plane of the normal. An array's other cells are this transform moved by
    // their offsets (cellOffsets).
    geom::Matrix3d blockTransform() const;
    // The extents of what the reference shows placed by `parentXform`, measured as getGeomExtents
    // measures them where it lands.
    Status geomExtentsBestFit(geom::Extents3d& extents,
                              const geom::Matrix3d& parentXform = {}) const override;
    // Copies of the block's entities placed by the reference (constant attribute definitions as
    // texts of their values; the others do not show in references), then the visible attributes as
    // texts; an array gives them for each cell in turn. NotApplicable, with nothing given, when an
    // entity cannot take the reference's transform (a circle under unequal scales).
    Status explode(std::vector<Entity*>& pieces) const override;

    Status getPlane(geom::Plane& plane, Planarity& planarity) const override;

    // The box of what the reference draws: its block's entities as they are drawn through its
    // transform (tight under any rotation, mirror or scale, nested references and texts included),
    // and its visible attributes, in every cell of an array. NotApplicable when there is nothing to measure.
    // A reference clipped by a spatial filter (SpatialFilter.h) measures, draws and fits only what the
    // boundary keeps. What references show of a block is drawn once and kept with the block until a block
    // definition of the drawing changes (BlockGraphics.h), so each further reference costs a
    // transform of its graphics.
    Status getGeomExtents(geom::Extents3d& extents) const override;
    // Its block.
    void getShownBlocks(std::vector<ObjectId>& blocks) const override { blocks.push_back(m_block); }
    // The block's entities through the reference's placement (attribute definitions only when
    // constant), then the attributes; an array's every cell shows both, the attributes moved with
    // their cell. A block met again inside itself is not drawn again.
    bool worldDraw(WorldDraw* context) const override;
    // Moves the position and turns and scales the reference; a reflection makes the X scale
    // negative. An array's spacings stretch with the transform, and turn sign where it reverses
    // their direction, so that every cell lands where the transform takes it. Its attributes take
    // the same transform, once. A transform that would shear or
    // tilt the block against its own axes is refused (NotApplicable), as is one under which an
    // attribute cannot be opened for write; either way nothing changes.
    Status transformBy(const geom::Matrix3d& xform) override;
    // The position, which is the stretch point too; dragging it moves the reference with its
    // attributes, as transformBy does.
    Status getGripPoints(std::vector<geom::Point3d>& points) const override;
    Status moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) override;
    // The position, as insertion point.
    Status getOsnapPoints(OsnapMode mode, int selectionMarker, const geom::Point3d& pickPoint,
                          const geom::Point3d& lastPoint, const geom::Matrix3d& viewXform,
                          std::vector<geom::Point3d>& snapPoints,
                          std::vector<int>& geometryIds) const override;

protected:
    Status settleFields() override;
    // Its position: DXF gives it in the object coordinates of its normal.
    DxfObjectPoints dxfObjectPoints() const override {
        static constexpr short kCodes[] = {10};
        return {kCodes, normal()};
    }
    // Erases and un-erases the attributes with the reference.
    Status subErase(bool erasing) override;

private:
    // Calls `show` with each entity of the block that the reference shows, in order: attribute
    // definitions only when constant; under a spatial filter only what its boundary keeps of each
    // (the pieces, made for the call, of those it cuts).
    void forEachShownEntity(const BlockTableRecord& block,
                            const std::function<void(const Entity&)>& show) const;
    // From the block's coordinates to the world, given the block's origin.
    geom::Matrix3d placement(const geom::Point3d& blockOrigin) const;
    // Draws the entities the reference shows of its block through the transform; nothing when the
    // block is being drawn already (a block inside itself).
    void drawShownEntities(WorldGeometry& geometry, const BlockTableRecord& block,
                           const geom::Matrix3d& xform) const;
    // The box of those entities as drawn through the transform.
    geom::Extents3d shownEntitiesExtents(const BlockTableRecord& block, const geom::Matrix3d& xform) const;
    // What references show of the block (BlockGraphics), entered by the drawing under way: the
    // graphics kept with it while they hold, else drawn, and kept where they hold for every drawing
    // of the block (or the drawing enters it first).
    static std::shared_ptr<const BlockGraphics> sharedGraphics(const BlockTableRecord& block);
    // Adds the reference, an entity of a block whose graphics are being drawn, to them: each cell
    // its block's graphics placed, its attributes drawn into `geometry`.
    void addNestedTo(BlockGraphics& graphics, WorldGeometry& geometry) const;
    // Draws the reference's attributes moved to a cell by its offset.
    void drawAttributesAt(WorldGeometry& geometry, const geom::Matrix3d& cell) const;
    // The extents of what the reference draws, placed by the parent transform.
    Status measure(geom::Extents3d& extents, const geom::Matrix3d& parentXform) const;

    // The cells shown: `columns` steps of `across` by `rows` steps of `up` (world vectors), a count
    // whose spacing is 0 taken as 1.
    struct CellGrid {
        geom::Vector3d across;
        geom::Vector3d up;
        int columns;
        int rows;
    };
    CellGrid cellGrid() const;

    // What few references change from the plain placement.
    struct Layout {
        Scale3d scale;
        geom::Vector3d normal = geom::Vector3d::kZAxis;
        ReferenceArray array;
        bool operator==(const Layout&) const = default;
    };

    ObjectId m_block;
    geom::Point3d m_position;
    double m_rotation = 0;
    RareFields<Layout> m_layout;
    std::vector<ObjectId> m_attributes;
};

} // namespace cad
