#pragma once
// Placeholders: objects whose class is not registered in this process, or whose reader asked to be
// kept as they are. They keep their class and DXF names, extents, entity list and the items of
// their own fields, can be selected and read, and are written back unchanged. Their DXF filing
// (dxfOutFields, dxfInFields) is in dxf/ObjectDxfFiling.cpp beside every other class's.

#include "cad/Entity.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cad {

// What a drawing file's record says of an object beyond its fields.
struct KeptRecord {
    std::string className;
    std::string dxfName;
    bool hasExtents = false;
    geom::Extents3d extents;
    ResBufPtr entityList;
    // The object's fields after the common part the platform reads itself, as the items they are:
    // their ids follow the placeholder into files, undo states and clones as a loaded class's do.
    // Fields whose items cannot be read one by one are kept as the bytes they came as, with no ids.
    KeptItems ownFields;

    // A copy without the own fields, which a clone reads itself.
    KeptRecord describe() const;
    // The entity list's items after its head, the items that name the object itself (its id, type,
    // handle, owner and extension dictionary), which a clone, another drawing or a file's record
    // gives anew.
    const ResBuf* body() const;
};

class PlaceholderEntity : public Entity {
    CAD_RX_DECLARE(PlaceholderEntity)
public:
    void keep(KeptRecord record) { m_kept = std::move(record); }
    DbObject* newCloneTarget() const override;
    const KeptRecord& kept() const { return m_kept; }
    std::string className() const override { return m_kept.className; }
    std::string dxfName() const override { return m_kept.dxfName; }
    // The box of what it draws when its kind's graphics are known here (see PlaceholderGeometry.h),
    // else its kept extents.
    Status getGeomExtents(geom::Extents3d& extents) const override;
    // A kind whose graphics are known here draws them from its kept items; any other draws its kept
    // extents as a box in plan, and nothing when it kept none.
    bool worldDraw(WorldDraw* context) const override;
    // A standard DXF record (its class name is its DXF name or the one other programs declare for
    // it, see isOtherProgramsRecord; its fields all in its kept list) of a kind whose groups'
    // meanings are known here (see PlaceholderTransform.h) transforms its kept items, and then
    // draws and measures where they lie. Any other, a module's object among them, and a transform
    // its items cannot carry: NotApplicable, nothing changed.
    Status transformBy(const geom::Matrix3d& xform) override;
    // The dimension style a kept leader or tolerance names (see KeptRecordNames.h).
    void getNamedRecords(std::vector<ObjectId>& records) const override;
    ResBuf* entityList(bool withXData = false) const override;
    // The DXF name it keeps (0), then the items of the kept entity list.
    void dumpItems(ResBuf*& tail) const override;
    Status dwgOutFields(DwgFiler& filer) const override;
    Status dwgInFields(DwgFiler& filer) override;
    // Writes the kept entity list's items back; reading keeps the items as its entity list.
    Status dxfOutFields(DxfFiler& filer) const override;
    Status dxfInFields(DxfFiler& filer) override;

private:
    KeptRecord m_kept;
};

class PlaceholderObject : public DbObject {
    CAD_RX_DECLARE(PlaceholderObject)
public:
    void keep(KeptRecord record) { m_kept = std::move(record); }
    DbObject* newCloneTarget() const override;
    const KeptRecord& kept() const { return m_kept; }
    std::string className() const override { return m_kept.className; }
    std::string dxfName() const override { return m_kept.dxfName; }
    ResBuf* entityList(bool withXData = false) const override;
    // The DXF name it keeps (0), then the items of the kept entity list.
    void dumpItems(ResBuf*& tail) const override;
    Status dwgOutFields(DwgFiler& filer) const override;
    Status dwgInFields(DwgFiler& filer) override;
    // As the entity's: the kept entity list's items written back, a record's items kept as the list.
    // One kept without a list (an object of a missing module's class, or one read from a drawing
    // file an older save wrote without it) has its DXF head alone.
    Status dxfOutFields(DxfFiler& filer) const override;
    Status dxfInFields(DxfFiler& filer) override;

private:
    KeptRecord m_kept;
};

// What keepAsPlaceholder does with an object that is open.
enum class WhenOpen {
    // Leaves it as it is: WasOpenForWrite or WasOpenForRead.
    Refuse,
    // Takes it out of its database all the same, as its class's code goes: the placeholder takes
    // its id, holding its current state, and the object stays with its opener, out of any database,
    // so that closing it does nothing more (NotInDatabase). It is never deleted: its destructor is
    // the code that goes.
    Detach,
};

// Puts a placeholder in the place of the object of that id, holding the object's current bytes
// (as its drawing file would), its extents and entity list: done while its class's code is still
// loaded, so that none of it runs again. A failure of the object's own filing leaves it as it is.
// Erased objects stay erased.
Status keepAsPlaceholder(ObjectId id, WhenOpen whenOpen = WhenOpen::Refuse);

// Rewrites a state the undo history recorded of the object (its undo filing) as the state of the
// placeholder that takes the object's place as its class's code goes: while that code is still
// loaded, the object holds the recorded state for a moment and is kept as a placeholder's bytes,
// extents and entity list, then takes its own state back. Undoing then files the state into the
// placeholder and never reaches the class.
Status keepUndoStateAsPlaceholder(DbObject& object, std::vector<std::uint8_t>& state);

} // namespace cad
