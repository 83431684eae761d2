#pragma once
// Another program's entity whose graphics are an anonymous block of its own: a dimension of any
// type (DIMENSION, ARC_DIMENSION: its block "*Dn") or a table (ACAD_TABLE: its block "*Tn"). It
// keeps the items of its record as the file gave them (angles in radians) and the block they name
// (group 2). It draws, measures and is picked by what its block draws where the kind places it; a
// transform carries its items (by what each group means, see PlaceholderTransform.h) and its block's
// content together; a copy or clone gets a block of its own, so that changing one never changes
// another's graphics. DXFOUT writes its items back with its block's present name.

#include "cad/Entity.h"

#include <string>

namespace cad {

class BlockDrawnEntity : public Entity {
    CAD_RX_DECLARE(BlockDrawnEntity)
public:
    BlockDrawnEntity() = default;
    explicit BlockDrawnEntity(std::string dxfName) : m_dxfName(std::move(dxfName)) {}

    // Whether records of that DXF name are kept as block-drawn entities.
    static bool drawsKind(const std::string& dxfName);
    // Gives each block-drawn entity of a drawing just read whose block is not its own (a named
    // block, there for block references, or one another entity shows too: other programs' files
    // have both) a copy of it under a new number of its kind's letter, so that transforming one
    // never moves another's graphics.
    static void giveOwnBlocks(Database& db);

    std::string dxfName() const override { return m_dxfName; }
    // The block that holds its graphics (null when the file named none it holds).
    ObjectId graphicsBlock() const { return m_block; }
    // The record's own items after the common entity part, angles in radians.
    const ResBuf* items() const { return m_items.get(); }

    Status getGeomExtents(geom::Extents3d& extents) const override;
    // What its block draws placed by the kind and then by the parent transform: no copy is made.
    Status geomExtentsBestFit(geom::Extents3d& extents, const geom::Matrix3d& parentXform) const override;
    bool worldDraw(WorldDraw* context) const override;
    // Its items as their kind's group meanings take the transform, and its block's content so that
    // the graphics stand where the transform puts them. NotApplicable, nothing changed, where the
    // items cannot take it (a scale stretching more one way than another).
    Status transformBy(const geom::Matrix3d& xform) override;
    // The copy shows a copy of the block (made in this drawing), transformed with it.
    Status getTransformedCopy(const geom::Matrix3d& xform, Entity*& copy) const override;
    void getShownBlocks(std::vector<ObjectId>& blocks) const override;
    // The dimension style a dimension names (see KeptRecordNames.h).
    void getNamedRecords(std::vector<ObjectId>& records) const override;

    ResBuf* entityList(bool withXData = false) const override;
    void dumpItems(ResBuf*& tail) const override;
    // The block goes into clones as an object of the clone's own: deep and wblock clones copy it.
    Status dwgOutFields(DwgFiler& filer) const override;
    Status dwgInFields(DwgFiler& filer) override;
    Status dxfOutFields(DxfFiler& filer) const override;
    Status dxfInFields(DxfFiler& filer) override;

private:
    // Shows a copy of its block (made in the block's drawing) in its place; false when none can be
    // made.
    bool takeCopyOfBlock();
    // The items with the block's present name in group 2 (a copy, the caller's).
    ResBuf* namedItems() const;
    // Where the kind places its block's content, from its items.
    geom::Matrix3d placement(const ResBuf* items) const;

    // A record read as one by the platform's own dimension kind is a DIMENSION.
    std::string m_dxfName = "DIMENSION";
    ObjectId m_block;
    ResBufPtr m_items;
};

} // namespace cad
