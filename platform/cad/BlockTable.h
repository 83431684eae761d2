#pragma once
// Blocks: model space, paper space, named blocks and anonymous blocks ("*U" gets a unique number
// when it is added), each holding its entities in order.

#include "cad/FaultCountdown.h"
#include "cad/SymbolTable.h"
#include "cad/TakenNumbers.h"
#include "geom/Point3d.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cad {

class Entity;
struct BlockGraphics;

inline constexpr const char* kModelSpace = "*Model_Space";
inline constexpr const char* kPaperSpace = "*Paper_Space";

class BlockTableRecord : public SymbolTableRecord {
    CAD_RX_DECLARE(BlockTableRecord)
public:
    // Adds a new entity to the block and to the block's database; the block must be open for
    // write and the entity is left open for write. Entities without a layer or line type get the
    // database's current ones.
    Status appendEntity(Entity* entity, ObjectId& id);
    Status appendEntity(Entity* entity);
    // For tests: the append (appendEntity) that fails next, to any block of any database, as an
    // append to a block not open for write does (NotOpenForWrite): nothing changes and the caller
    // keeps the entity.
    static FaultCountdown& appendFault();
    // Appends an entity under an id that was referred to before the entity came (a file's forward
    // reference; see Database::addObjectAt).
    Status appendEntityAt(Entity* entity, ObjectId id);
    // The entity ids in drawing order, erased ones left out unless asked for.
    std::vector<ObjectId> entityIds(bool includeErased = false) const;
    // Every entity id, erased ones too, in drawing order, without a copy.
    const std::vector<ObjectId>& allEntityIds() const { return m_entities; }

    const geom::Point3d& origin() const { return m_origin; }
    Status setOrigin(const geom::Point3d& origin) { return assign(m_origin, origin); }
    const std::string& comments() const { return m_comments; }
    Status setComments(const std::string& text) { return assign(m_comments, text); }
    bool isAnonymous() const;
    bool isLayout() const;
    // Whether it holds attribute definitions that are not constant: those a reference asks for on
    // inserting the block (a constant one asks for nothing).
    bool hasAttributeDefinitions() const;
    // The preview icon kept with the block (a device-independent bitmap's bytes; empty when none).
    const std::vector<std::uint8_t>& previewIcon() const { return m_previewIcon; }
    bool hasPreviewIcon() const { return !m_previewIcon.empty(); }
    Status setPreviewIcon(const std::vector<std::uint8_t>& icon) { return assign(m_previewIcon, icon); }

    // An external reference: a block standing for another drawing, which its path names (the file
    // as it was given, DXF group 1), with the bits of its flags (DXF group 70) that say so: 4 an
    // external reference, 8 one attached as an overlay, 16 one that depends on another drawing.
    // The drawing it names is not loaded: the block holds what it was given (nothing, as a file
    // gives it) and its references stay where they are. Bits other than these are refused
    // (InvalidInput).
    static constexpr std::int16_t kExternalReference = 4;
    static constexpr std::int16_t kOverlay = 8;
    static constexpr std::int16_t kExternallyDependent = 16;
    static constexpr std::int16_t kExternalFlags = kExternalReference | kOverlay | kExternallyDependent;
    std::int16_t externalFlags() const { return m_externalFlags; }
    bool isExternalReference() const { return (m_externalFlags & kExternalReference) != 0; }
    bool isOverlay() const { return (m_externalFlags & kOverlay) != 0; }
    const std::string& externalPath() const { return m_externalPath; }
    Status setExternalReference(std::int16_t flags, const std::string& path) {
        const Status status = assign(m_externalFlags, flags, (flags & ~kExternalFlags) == 0);
        return status == Status::Ok ? assign(m_externalPath, path) : status;
    }

    // The origin, comments and preview icon, the entities the block owns, then what makes it an
    // external reference (from format 7 on; its path listed only where it has one).
    void fields(FieldVisitor& visitor) override;

    // What references show of the block's entities, kept with the block by the references that
    // measure it (BlockGraphics.h); null until one does. Not filed: it is measured again.
    const std::shared_ptr<const BlockGraphics>& keptGraphics() const { return m_keptGraphics; }
    void keepGraphics(std::shared_ptr<const BlockGraphics> graphics) const {
        m_keptGraphics = std::move(graphics);
    }

protected:
    const char* recordSubclass() const override { return "AcDbBlockTableRecord"; }

private:
    friend class Database;
    friend class Cloner;
    // What an entity must be to be appended; it takes the database's defaults.
    Status prepareAppend(Entity* entity);
    geom::Point3d m_origin;
    std::string m_comments;
    std::vector<ObjectId> m_entities;
    std::vector<std::uint8_t> m_previewIcon;
    std::int16_t m_externalFlags = 0;
    std::string m_externalPath;
    mutable std::shared_ptr<const BlockGraphics> m_keptGraphics;
};

class BlockTable : public SymbolTable {
    CAD_RX_DECLARE(BlockTable)
public:
    const RxClass* recordClass() const override { return BlockTableRecord::desc(); }

    // Filing the table's state in (a file, an undo) replaces its records: what their names take is
    // gathered again when next asked for.
    Status dwgInFields(DwgFiler& filer) override;
    Status dxfInFields(DxfFiler& filer) override;

protected:
    // "*U" gets the smallest number no live "*U<n>" record takes.
    std::string nameForNewRecord(const std::string& name) const override;
    bool nameTaken(const std::string& name) const override;
    void noteRecord(const SymbolTableRecord& record, bool live) const noexcept override;

private:
    // The numbers the live records' names "*U<n>" take, and the number each such record takes,
    // gathered from the records at the first new name and kept up to date from then on.
    struct AnonymousNumbers {
        TakenNumbers taken;
        std::unordered_map<ObjectId, std::uint64_t> byRecord;
    };
    AnonymousNumbers& anonymousNumbers() const;
    void noteNumber(ObjectId id, std::optional<std::uint64_t> number) const;
    mutable std::optional<AnonymousNumbers> m_numbers;
};

} // namespace cad
