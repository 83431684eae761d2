// Exploding polylines and block references into the entities they are drawn with.

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Arc.h"
#include "cad/entities/AttributeDefinition.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/CurvePieces.h"
#include "cad/entities/Line.h"
#include "cad/entities/NormalPlane.h"
#include "cad/entities/Polyline.h"

#include <memory>

namespace cad {

namespace {

// A single-line text that looks like the given one (an attribute or an attribute definition).
std::unique_ptr<Text> plainTextOf(const Text& source) {
    // Only the members listed here carry over: position, alignment point, height, rotation, width
    // factor, oblique, string, style, both justification modes, thickness, normal and the two
    // mirror flags, then the shared entity properties. A Text field that is not copied here is
    // lost in every explode.
    auto text = std::make_unique<Text>();
    text->setPosition(source.position());
    text->setAlignmentPoint(source.alignmentPoint());
    text->setHeight(source.height());
    text->setRotation(source.rotation());
    text->setWidthFactor(source.widthFactor());
    text->setOblique(source.oblique());
    text->setTextString(source.textString());
    text->setTextStyle(source.textStyle());
    text->setHorizontalMode(source.horizontalMode());
    text->setVerticalMode(source.verticalMode());
    text->setThickness(source.thickness());
    text->setNormal(source.normal());
    text->setBackwards(source.isBackwards());
    text->setUpsideDown(source.isUpsideDown());
    text->setPropertiesFrom(source);
    return text;
}

// The copy of a block's entity that a reference placed by `xform` shows; null with NotApplicable
// when the entity cannot take the transform, null with Ok when it does not show in references.
std::unique_ptr<Entity> placedCopy(const Entity& entity, const geom::Matrix3d& xform, Status& status) {
    // Ok is set first so that a non-constant definition returns null with Ok, which the caller
    // reads as nothing to add rather than as a failure.
    status = Status::Ok;
    if (const auto* definition = rxCast<AttributeDefinition>(&entity)) {
        // A non-constant definition gives no piece; the reference's own attribute references are
        // turned into text by BlockReference::explode.
        if (!definition->isConstant())
            return nullptr;
        std::unique_ptr<Entity> text = plainTextOf(*definition);
        // The text is built in block coordinates and then moved by the same transform as every
        // other copy; if the transform fails, the text is dropped and that status is returned.
        status = text->transformBy(xform);
        return status == Status::Ok ? std::move(text) : nullptr;
    }
    Entity* copy = nullptr;
    status = entity.getTransformedCopy(xform, copy);
    // The copy from getTransformedCopy is wrapped at once, so it is owned whatever status came
    // back.
    return std::unique_ptr<Entity>(copy);
}

} // namespace

// Each piece of the shape becomes a Line or an Arc that carries the shape's normal and thickness
// and the polyline's properties.
Status Polyline::explode(std::vector<Entity*>& pieces) const {
    std::vector<CurvePiece> curves;
    m_shape.pieces(curves);
    for (const CurvePiece& curve : curves) {
        std::unique_ptr<Entity> piece;
        if (curve.kind == CurvePiece::Kind::Segment) {
            auto line = std::make_unique<Line>(curve.start, curve.end);
            line->setNormal(m_shape.normal);
            line->setThickness(m_shape.thickness);
            piece = std::move(line);
        } else {
            // The start angle is measured in the plane of the normal, and the end is start plus
            // sweep: a start of 90° with a sweep of 90° gives an arc from 90° to 180°.
            const double start = planeAngle(m_shape.normal, curve.startDirection);
            auto arc = std::make_unique<Arc>(curve.center, curve.radius, start, start + curve.sweep);
            arc->setNormal(m_shape.normal);
            arc->setThickness(m_shape.thickness);
            piece = std::move(arc);
        }
        piece->setPropertiesFrom(*this);
        // The pointer is released only after push_back has stored it, so if push_back throws, the
        // unique_ptr still frees the piece.
        pieces.push_back(piece.get());
        piece.release();
    }
    return Status::Ok;
}

Status BlockReference::explode(std::vector<Entity*>& pieces) const {
    ObjectPtr<BlockTableRecord> block(m_block, OpenMode::ForRead);
    if (!block)
        return block.openStatus();
    const geom::Matrix3d xform = placement(block->origin());
    // Copies gather here, and `pieces` is touched only after all of them succeed; an early return
    // leaves the caller's vector unchanged and frees every copy already made.
    std::vector<std::unique_ptr<Entity>> made;
    // Each cell offset yields a full set of the block's entities and attributes. The offset is
    // combined with the placement as cell * xform.
    for (const geom::Vector3d& offset : cellOffsets()) {
        const geom::Matrix3d cell = geom::Matrix3d::translation(offset);
        for (ObjectId id : block->entityIds()) {
            ObjectPtr<Entity> entity(id, OpenMode::ForRead);
            if (!entity)
                return entity.openStatus();
            Status status = Status::Ok;
            std::unique_ptr<Entity> copy = placedCopy(*entity, cell * xform, status);
            // Any failure from placedCopy is reported as NotApplicable, whatever its own status
            // was.
            if (status != Status::Ok)
                return Status::NotApplicable;
            if (copy)
                made.push_back(std::move(copy));
        }
        for (ObjectId id : attributeIds()) {
            ObjectPtr<AttributeReference> attribute(id, OpenMode::ForRead);
            if (!attribute)
                return attribute.openStatus();
            if (attribute->isInvisible())
                continue;
            made.push_back(plainTextOf(*attribute));
            // Attribute references get only the cell offset, not the block placement.
            if (const Status status = made.back()->transformBy(cell); status != Status::Ok)
                return status;
        }
    }
    // Reserving first means push_back cannot reallocate in the loop below, so no piece is released
    // and then lost to a throw.
    pieces.reserve(pieces.size() + made.size());
    for (std::unique_ptr<Entity>& piece : made)
        pieces.push_back(piece.release());
    return Status::Ok;
}

} // namespace cad
