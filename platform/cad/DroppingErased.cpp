// Erased objects that nothing can give back leave the database for good, with everything they own:
// a drawing that makes and erases many objects (a save that swaps entities for blocks and back)
// does not carry them from then on.

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/Entity.h"
#include "cad/Filer.h"
#include "cad/ObjectSlot.h"
#include "cad/SymbolTable.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace cad {

namespace {

// Closed, and followed by no other object (a group names its members).
bool mayLeave(const DbObject& object) {
    return !object.isReadEnabled() && object.persistentReactors().empty();
}

// The owner whose list names the object: a block for an entity, a table for a record.
DbObject* listingOwner(const DbObject& object) {
    DbObject* owner = object.ownerId().slot() ? object.ownerId().slot()->object.get() : nullptr;
    if ((rxCast<BlockTableRecord>(owner) && rxCast<Entity>(&object)) || rxCast<SymbolTable>(owner))
        return owner;
    return nullptr;
}

// Files nothing but the ids an object owns: finding what an object owns, without the bytes.
class OwnedIdsFiler : public DwgFiler {
public:
    std::vector<ObjectId> owned;

    FilerType filerType() const override { return FilerType::DeepClone; }
    void writeInt16(std::int16_t) override {}
    void writeUInt16(std::uint16_t) override {}
    void writeInt32(std::int32_t) override {}
    void writeUInt32(std::uint32_t) override {}
    void writeBool(bool) override {}
    void writeBoolean(bool) override {}
    void writeDouble(double) override {}
    void writeString(std::string_view) override {}
    void writePoint2d(const geom::Point2d&) override {}
    void writePoint3d(const geom::Point3d&) override {}
    void writeVector3d(const geom::Vector3d&) override {}
    void writeScale3d(const Scale3d&) override {}
    void writeBytes(const void*, std::uint32_t) override {}
    void writeId(ObjectId id, IdKind kind) override {
        if (!id.isNull() && (kind == IdKind::HardOwnership || kind == IdKind::SoftOwnership))
            owned.push_back(id);
    }

    Status readInt16(std::int16_t&) override { return refused(); }
    Status readUInt16(std::uint16_t&) override { return refused(); }
    Status readInt32(std::int32_t&) override { return refused(); }
    Status readUInt32(std::uint32_t&) override { return refused(); }
    Status readBool(bool&) override { return refused(); }
    Status readBoolean(bool&) override { return refused(); }
    Status readDouble(double&) override { return refused(); }
    Status readString(std::string&) override { return refused(); }
    Status readPoint2d(geom::Point2d&) override { return refused(); }
    Status readPoint3d(geom::Point3d&) override { return refused(); }
    Status readVector3d(geom::Vector3d&) override { return refused(); }
    Status readScale3d(Scale3d&) override { return refused(); }
    Status readBytes(std::vector<std::uint8_t>&) override { return refused(); }
    Status readId(ObjectId&) override { return refused(); }

private:
    Status refused() {
        setError(Status::NotApplicable);
        return status();
    }
};

// The object and everything it owns, found by filing each out as cloning does; empty when one of
// them may not leave.
std::vector<ObjectId> withOwned(ObjectId id) {
    std::vector<ObjectId> unit{id};
    for (std::size_t i = 0; i < unit.size(); ++i) {
        const DbObject* object = objectIn(unit[i]);
        if (!object || !mayLeave(*object))
            return {};
        OwnedIdsFiler out;
        object->dwgOutFields(out);
        for (ObjectId owned : out.owned)
            if (std::ranges::find(unit, owned) == unit.end())
                unit.push_back(owned);
    }
    return unit;
}

template <class T> void sortUnique(std::vector<T>& values) {
    std::ranges::sort(values);
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

} // namespace

std::size_t Database::dropErased(const std::vector<ObjectId>& ids) {
    // Each erased object given, listed by its owner, with what it owns: an object met twice (given
    // twice, or owned by another one given) goes with the first.
    std::vector<std::vector<ObjectId>> units;
    std::unordered_set<ObjectId> met;
    for (ObjectId id : ids) {
        const DbObject* object = objectIn(id);
        if (id.database() != this || !object || !object->isErased() || !listingOwner(*object))
            continue;
        std::vector<ObjectId> unit = withOwned(id);
        if (unit.empty() || std::ranges::any_of(unit, [&](ObjectId member) { return met.contains(member); }))
            continue;
        met.insert(unit.begin(), unit.end());
        units.push_back(std::move(unit));
    }
    // What the undo history holds a state of may come back: its whole unit stays.
    std::vector<ObjectId> candidates(met.begin(), met.end());
    sortUnique(candidates);
    const std::vector<ObjectId> recorded = m_undoLog.withRecordedStates(candidates);
    std::erase_if(units, [&](const std::vector<ObjectId>& unit) {
        return std::ranges::any_of(
            unit, [&](ObjectId member) { return std::ranges::binary_search(recorded, member); });
    });

    std::vector<ObjectId> dropped;
    std::unordered_map<DbObject*, std::vector<ObjectId>> byOwner;
    for (const std::vector<ObjectId>& unit : units) {
        byOwner[listingOwner(*objectIn(unit.front()))].push_back(unit.front());
        dropped.insert(dropped.end(), unit.begin(), unit.end());
    }
    for (auto& entry : byOwner) {
        DbObject* owner = entry.first;
        std::vector<ObjectId>& heads = entry.second;
        sortUnique(heads);
        auto listed = [&](ObjectId id) { return std::ranges::binary_search(heads, id); };
        if (auto* block = rxCast<BlockTableRecord>(owner))
            std::erase_if(block->m_entities, listed);
        else
            std::erase_if(static_cast<SymbolTable*>(owner)->m_records, listed);
    }
    sortUnique(dropped);
    m_undoLog.forget(dropped);
    for (ObjectId id : dropped)
        id.slot()->object.reset();
    return dropped.size();
}

} // namespace cad
