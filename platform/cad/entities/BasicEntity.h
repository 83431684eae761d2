#pragma once
// The base of the platform's basic entity kinds. Each kind declares its stored fields once, in
// fields(); binary filing and the entity list walk it as for every object (DbObject), and changing
// an entity from a list is derived from it here.

#include "cad/Entity.h"
#include "cad/FieldVisitor.h"

#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

namespace cad {

class BasicEntity : public Entity {
    CAD_RX_DECLARE(BasicEntity)
public:
    // Declares the kind's own stored fields (not those of Entity) in the order of its entity list.
    void fields(FieldVisitor& visitor) override = 0;

    // Sets the kind's fields from the items of an entity list (see FieldListReader), then puts
    // them through the kind's own rules. When a value is refused the fields may be partly changed:
    // the caller restores them.
    Status setFieldsFromList(const ResBuf* list);
    // Reads the fields as Entity does, takes the points DXF gives in object coordinates to the world
    // (dxfObjectPoints), then puts the fields through the kind's rules (settleFields).
    Status dxfInFields(DxfFiler& filer) override;
    // Writes the fields as Entity does, the points DXF gives in object coordinates taken there.
    Status dxfOutFields(DxfFiler& filer) const override;

protected:
    // Puts the fields a list has set through the rules of their setters: what the kind cannot hold
    // is refused (InvalidInput), the rest is brought into the setters' form (angles in [0, 2pi),
    // unit normals). Kinds with such rules override it.
    virtual Status settleFields() { return Status::Ok; }
    // The group codes of the points the kind keeps in world coordinates that DXF gives in the object
    // coordinates of its normal (group 210; see NormalPlane.h), and that normal. None by default.
    struct DxfObjectPoints {
        std::span<const short> codes;
        geom::Vector3d normal = geom::Vector3d::kZAxis;
    };
    virtual DxfObjectPoints dxfObjectPoints() const { return {}; }
    // The first status that is not Ok, else Ok.
    static Status firstFailure(std::initializer_list<Status> statuses);

    // Sets or clears one bit of a flags field.
    Status assignFlag(std::int16_t& flags, std::int16_t bit, bool on);
    // Assigns a normal at unit length; a zero vector is refused.
    Status assignNormal(geom::Vector3d& field, const geom::Vector3d& normal);

    // What every grip move checks first: the entity open for write, and each index one of its
    // `count` grips (InvalidIndex, nothing moved, when not).
    Status checkGripMove(const std::vector<int>& indices, std::size_t count) const;
    // Whether grip `grip` is among those listed to move.
    static bool listsGrip(const std::vector<int>& indices, int grip);
};

} // namespace cad
