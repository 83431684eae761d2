/*
 * Helpers shared by the swap, the restore and the rebuild: whole-drawing selection, putting
 * entities into a space, carrying look and configuration records, and erasing anonymous blocks and
 * orphaned configuration dictionaries. Anonymous-block erasure goes through a file-global pointer
 * to the innermost live AnonymousBlockSweep. While one exists, eraseUnusedAnonymousBlock only
 * queues the block, and the sweep's destructor erases the queued ones after scanning each
 * drawing's references once.
 */
#include "entities/lines/swap/SwapSupport.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/Dictionary.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/ResBuf.h"
#include "cad/Xrecord.h"
#include "cad/entities/BlockReference.h"
#include "os/AsciiCase.h"
#include "os/CleanupFailure.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CXData.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQT.h"

#include <map>
#include <set>

namespace pardel {

cad::ObjectIdArray selectWholeDrawing(const std::string& types, const std::string& app) {
    cad::ObjectIdArray ids;
    // ids starts empty, so a selection that finds nothing returns an empty array.
    FSsget().Getxss(types, app, ids);
    return ids;
}

namespace {

constexpr const char* kConfigurationRecord = "APP_KQDATA";

// The sweep that holds back the erasure of anonymous blocks, the innermost when several live.
AnonymousBlockSweep* s_sweep = nullptr;

// The blocks that live block references of the drawing use, in any block (spaces and definitions).
std::set<cad::ObjectId> usedBlocks(cad::Database* db) {
    std::set<cad::ObjectId> used;
    cad::ObjectPtr<cad::BlockTable> table(db->blockTableId(), cad::OpenMode::ForRead);
    if (!table)
        return used;
    // Every record is scanned, not only the two spaces, so a block used only inside another
    // definition still counts as used.
    for (cad::ObjectId space : table->recordIds()) {
        cad::ObjectPtr<cad::BlockTableRecord> owner(space, cad::OpenMode::ForRead);
        if (!owner)
            continue;
        for (cad::ObjectId id : owner->entityIds())
            if (cad::ObjectPtr<cad::BlockReference> reference(id, cad::OpenMode::ForRead); reference)
                used.insert(reference->blockTableRecord());
    }
    return used;
}

// Erases those of the blocks that are anonymous and that no live reference of their drawing uses.
void eraseUnusedAnonymousBlocks(const std::vector<cad::ObjectId>& blocks) {
    std::map<cad::Database*, std::set<cad::ObjectId>> used;
    for (cad::ObjectId block : blocks) {
        cad::Database* db = block.database();
        if (!db)
            continue;
        {
            // The record is opened only inside these braces, so it is closed again before DelObj
            // may erase it.
            cad::ObjectPtr<cad::BlockTableRecord> record(block, cad::OpenMode::ForRead);
            if (!record || !record->isAnonymous())
                continue;
        }
        auto found = used.find(db);
        if (found == used.end())
            found = used.emplace(db, usedBlocks(db)).first;
        // Named blocks were skipped above; an anonymous block that some reference still uses is
        // kept.
        if (!found->second.contains(block))
            KQT::DelObj(block);
    }
}

} // namespace

// With no sweep alive, each call scans the whole drawing.
void eraseUnusedAnonymousBlock(cad::ObjectId block) {
    if (s_sweep)
        s_sweep->m_blocks.push_back(block);
    else
        eraseUnusedAnonymousBlocks({block});
}

// The sweep makes itself the innermost and remembers the previous one. Sweeps must therefore end
// in the reverse order of their making, as nested scopes do.
AnonymousBlockSweep::AnonymousBlockSweep() : m_outer(s_sweep) {
    s_sweep = this;
}

AnonymousBlockSweep::~AnonymousBlockSweep() {
    s_sweep = m_outer;
    // The outer sweep is put back before erasing, so nothing called during the erase is queued
    // into this ending sweep.
    os::cleanUp([this] { eraseUnusedAnonymousBlocks(m_blocks); });
}

cad::ObjectId appendTo(cad::ObjectId space, cad::Entity* entity, const std::string& layer) {
    // On success the entity is still open here: the layer is set while it is open, then it is
    // closed. On failure it is deleted, so the caller must never delete it again.
    const cad::ObjectId id = CKQBlk::AddToBlock(entity, space, 0);
    if (id.isNull()) {
        delete entity;
        return {};
    }
    entity->setLayer(layer);
    entity->close();
    return id;
}

void copyLook(const cad::Entity& from, cad::Entity& to) {
    to.setColorIndex(from.colorIndex());
    to.setLinetype(from.linetypeId());
    to.setLinetypeScale(from.linetypeScale());
}

void copyConfigurationRecord(cad::ObjectId from, cad::ObjectId to) {
    // ResBufPtr frees the chain that was read; an object without the record copies nothing.
    cad::ResBufPtr record(KQT::ReadXRecord(from, kConfigurationRecord));
    if (record)
        KQT::WriteXRecord(record.get(), to, kConfigurationRecord);
}

namespace {

// A dictionary no object owns (the named-object dictionary aside) whose one entry is a record
// "APP_KQDATA".
bool isOrphanedConfigurationRecord(cad::Database& db, cad::ObjectId id) {
    cad::ObjectPtr<cad::Dictionary> dictionary(id, cad::OpenMode::ForRead);
    // The named-object dictionary is ruled out by itself because it too has no owner and would
    // pass the owner test.
    if (!dictionary || id == db.namedObjectsDictionaryId() || !dictionary->ownerId().isNull())
        return false;
    const auto entries = dictionary->entries();
    // The name is compared ignoring case, and the entry must open as an Xrecord; a dictionary with
    // any other or extra entry stays.
    return entries.size() == 1 && os::equalsIgnoringCase(entries.front().first, kConfigurationRecord) &&
           cad::ObjectPtr<cad::Xrecord>(entries.front().second, cad::OpenMode::ForRead);
}

} // namespace

void eraseOrphanedConfigurationRecords(cad::Database& db) {
    // Every object of the database is tested, so this costs one pass over the whole drawing.
    for (cad::ObjectId id : db.objectIds())
        if (isOrphanedConfigurationRecord(db, id))
            KQT::DelObj(id);
}

} // namespace pardel
