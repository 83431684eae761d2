// Cloning through the objects' own filing. Every object is written once into bytes, recording
// the ids it refers to; objects it owns are cloned in turn. When every clone exists, each clone
// reads its bytes once, its ids translated through the id map.

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/ObjectSlot.h"
#include "cad/RoomForOne.h"
#include "cad/SymbolTable.h"
#include "os/CleanupFailure.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace cad {

namespace {

// Reads ids back through the id map; what the map lacks stays itself within one drawing and
// becomes null across drawings.
class MappedIds : public SlotIds {
public:
    MappedIds(const IdMapping& map, bool sameDatabase) : m_map(map), m_same(sameDatabase) {}
    ObjectId numberToId(std::uint64_t number) override {
        ObjectId id = SlotIds::numberToId(number);
        IdPair pair;
        if (m_map.compute(id, pair))
            return pair.value;
        return m_same ? id : ObjectId();
    }

private:
    const IdMapping& m_map;
    bool m_same;
};

bool isOwnership(IdKind kind) {
    return kind == IdKind::HardOwnership || kind == IdKind::SoftOwnership;
}

DbObject* objectOf(ObjectId id) {
    return id.slot() ? id.slot()->object.get() : nullptr;
}

} // namespace

class Cloner {
public:
    Cloner(IdMapping& map, Database* dest, DuplicateRecordCloning drc)
        : m_map(map), m_dest(dest), m_drc(drc) {}

    Status run(const std::vector<ObjectId>& ids, ObjectId owner) {
        if (ids.empty())
            return Status::Ok;
        Database* orig = ids.front().database();
        if (!orig || !m_dest || owner.database() != m_dest)
            return Status::InvalidInput;
        m_same = orig == m_dest;
        m_map.setDatabases(orig, m_dest);
        if (!m_same)
            mapTables(*orig);
        for (ObjectId id : ids) {
            if (id.database() != orig)
                return Status::WrongDatabase;
            // A primary object's owner becomes the destination owner.
            const DbObject* source = objectOf(id);
            IdPair pair;
            if (source && !m_map.compute(source->ownerId(), pair))
                m_map.assign({source->ownerId(), owner, false, false});
            m_queue.push_back({id, true});
        }
        try {
            while (!m_queue.empty()) {
                auto [id, primary] = m_queue.front();
                m_queue.pop_front();
                if (Status status = cloneOne(id, primary); status != Status::Ok)
                    return abandon(status);
            }
            Status status = finish();
            return status == Status::Ok ? status : abandon(status);
        } catch (...) {
            // Memory ran out part way: no half-made clone stays behind either.
            abandon(Status::Ok);
            throw;
        }
    }

private:
    struct Pending {
        DbObject* clone;
        std::vector<std::uint8_t> bytes;
    };

    // Across drawings, the tables and the named-object dictionary of the source stand for those of
    // the destination.
    void mapTables(Database& orig) {
        const Database::Header& from = orig.m_header;
        const Database::Header& to = m_dest->m_header;
        const std::pair<ObjectId, ObjectId> tables[] = {{from.blockTable, to.blockTable},
                                                        {from.layerTable, to.layerTable},
                                                        {from.textStyleTable, to.textStyleTable},
                                                        {from.linetypeTable, to.linetypeTable},
                                                        {from.regAppTable, to.regAppTable},
                                                        {from.viewTable, to.viewTable},
                                                        {from.ucsTable, to.ucsTable},
                                                        {from.viewportTable, to.viewportTable},
                                                        {from.dimStyleTable, to.dimStyleTable},
                                                        {from.namedObjects, to.namedObjects}};
        for (const auto& [key, value] : tables)
            m_map.assign({key, value, false, false});
    }

    Status cloneOne(ObjectId id, bool primary) {
        IdPair known;
        if (m_map.compute(id, known) && known.isCloned)
            return Status::Ok;
        const DbObject* source = objectOf(id);
        if (!source || source->isErased())
            return Status::Ok;
        DbObject* clone = nullptr;
        {
            const ObjectArena::Scope inArena(m_dest->m_arena);
            clone = source->newCloneTarget();
        }
        if (!clone)
            return Status::NotApplicable;
        RecordingIds ids;
        MemoryFiler out(filerType(), ids);
        source->dwgOutFields(out);
        if (out.status() != Status::Ok) {
            delete clone;
            return out.status();
        }
        ObjectId cloneId;
        // Room to note it first: a clone the destination holds is always one a failure abandons.
        makeRoomForOne(m_pending);
        if (Status status = m_dest->addObject(clone, cloneId); status != Status::Ok) {
            delete clone;
            return status;
        }
        m_pending.push_back({clone, {}});
        m_map.assign({id, cloneId, true, primary});
        m_pending.back().bytes = out.bytes();
        for (const auto& [referred, kind] : ids.referred) {
            if (isOwnership(kind)) {
                m_queue.push_back({referred, false});
            } else if (!m_same) {
                bringRecord(referred);
            }
        }
        // Records it names by their name come along as those it refers to.
        std::vector<ObjectId> named;
        if (const auto* entity = rxCast<Entity>(source); entity && !m_same)
            entity->getNamedRecords(named);
        for (const ObjectId record : named)
            bringRecord(record);
        return Status::Ok;
    }

    // A named record of the source that a clone refers to: the destination's record of that name
    // when it has one (and duplicates are ignored), else a clone of the record.
    void bringRecord(ObjectId id) {
        IdPair known;
        if (m_map.compute(id, known))
            return;
        const auto* record = rxCast<SymbolTableRecord>(objectOf(id));
        if (!record)
            return;
        // An anonymous block is the one clone's own: it never stands for a block of the
        // destination that happens to carry the same number.
        if (const auto* block = rxCast<BlockTableRecord>(record); block && block->isAnonymous()) {
            m_queue.push_back({id, false});
            return;
        }
        IdPair table;
        if (!m_map.compute(record->ownerId(), table))
            return;
        ObjectId existing;
        const auto* destTable = rxCast<SymbolTable>(objectOf(table.value));
        if (destTable && destTable->getAt(record->getName(), existing) == Status::Ok &&
            m_drc == DuplicateRecordCloning::Ignore) {
            m_map.assign({id, existing, false, false});
            return;
        }
        m_queue.push_back({id, false});
    }

    Status finish() {
        for (Pending& pending : m_pending) {
            MappedIds ids(m_map, m_same);
            MemoryFiler in(filerType(), ids, std::move(pending.bytes));
            Status status = pending.clone->dwgInFields(in);
            if (status != Status::Ok)
                return status;
            if (!m_same)
                bringApplications(*pending.clone);
        }
        // A clone keeps only the reactors cloned with it: an entity copied without its group is
        // in no group.
        std::vector<ObjectId> clones;
        for (const Pending& pending : m_pending)
            clones.push_back(pending.clone->objectId());
        std::ranges::sort(clones);
        for (Pending& pending : m_pending)
            pending.clone->keepReactorsAmong(clones);
        for (Pending& pending : m_pending)
            enlist(*pending.clone);
        // Closing tells the reactors, which may run short: every clone is closed all the same.
        for (Pending& pending : m_pending)
            os::cleanUp([&pending] { pending.clone->close(); });
        m_pending.clear();
        return Status::Ok;
    }

    // A clone that failed leaves no half-made objects behind: they are erased, taken out of the
    // containers they joined and closed.
    Status abandon(Status status) {
        for (Pending& pending : m_pending) {
            os::cleanUp([&pending] { pending.clone->erase(); });
            os::cleanUp([&pending] { pending.clone->close(); });
        }
        m_pending.clear();
        return status;
    }

    // A clone whose owner is a block or a table joins that container's list.
    void enlist(DbObject& clone) {
        DbObject* container = objectOf(clone.ownerId());
        if (auto* block = rxCast<BlockTableRecord>(container); block && rxCast<Entity>(&clone)) {
            if (std::find(block->m_entities.begin(), block->m_entities.end(), clone.objectId()) ==
                block->m_entities.end())
                block->m_entities.push_back(clone.objectId());
        } else if (auto* table = rxCast<SymbolTable>(container)) {
            auto* record = rxCast<SymbolTableRecord>(&clone);
            ObjectId existing;
            // An anonymous block brought from another drawing, or copied within one (a dimension's
            // block, which its copy takes along), gets the next free number of its letter there.
            if (auto* block = rxCast<BlockTableRecord>(record);
                block && block->isAnonymous() &&
                (!m_same ||
                 (table->getAt(block->getName(), existing) == Status::Ok && existing != clone.objectId())))
                block->setName(table->nameForNewRecord(block->getName().substr(0, 2)));
            if (record && table->getAt(record->getName(), existing) == Status::Ok &&
                existing != clone.objectId())
                replaceRecord(*table, existing, clone.objectId());
            else if (std::find(table->m_records.begin(), table->m_records.end(), clone.objectId()) ==
                     table->m_records.end())
                table->m_records.push_back(clone.objectId());
            if (record)
                table->noteRecord(*record, !record->isErased());
        }
    }

    // The applications whose extended data a clone carries are registered in the destination,
    // merged by name with those it has.
    void bringApplications(const DbObject& clone) {
        const std::vector<std::string> applications = clone.xDataApplications();
        if (applications.empty())
            return;
        ObjectPtr<SymbolTable> table(m_dest->regAppTableId(), OpenMode::ForWrite);
        if (!table)
            return;
        for (const std::string& name : applications) {
            if (table->has(name))
                continue;
            auto* record = new RegAppTableRecord;
            if (record->setName(name) != Status::Ok || table->add(record) != Status::Ok) {
                delete record;
                continue;
            }
            record->close();
        }
    }

    // A record cloned over one of the same name takes its place (duplicates replaced).
    static void replaceRecord(SymbolTable& table, ObjectId old, ObjectId clone) {
        std::replace(table.m_records.begin(), table.m_records.end(), old, clone);
        if (DbObject* replaced = objectOf(old)) {
            replaced->m_erased = true;
            if (const auto* record = rxCast<SymbolTableRecord>(replaced))
                table.noteRecord(*record, false);
        }
    }

    FilerType filerType() const { return m_same ? FilerType::DeepClone : FilerType::WblockClone; }

    IdMapping& m_map;
    Database* m_dest;
    DuplicateRecordCloning m_drc;
    bool m_same = true;
    std::deque<std::pair<ObjectId, bool>> m_queue;
    std::vector<Pending> m_pending;
};

Status Database::deepCloneObjects(const std::vector<ObjectId>& ids, ObjectId owner, IdMapping& map) {
    if (!ids.empty() && ids.front().database() != owner.database())
        return Status::WrongDatabase;
    return Cloner(map, owner.database(), DuplicateRecordCloning::Ignore).run(ids, owner);
}

Status Database::wblockCloneObjects(const std::vector<ObjectId>& ids, ObjectId owner, IdMapping& map,
                                    DuplicateRecordCloning drc) {
    return Cloner(map, owner.database(), drc).run(ids, owner);
}

namespace {

// The block of that name made ready to receive a definition: an existing one is emptied (its
// entities erased), else a new one is added.
Status blockToDefine(Database& db, const std::string& name, ObjectId& blockId) {
    ObjectPtr<BlockTable> blocks(db.blockTableId(), OpenMode::ForWrite);
    if (!blocks)
        return blocks.openStatus();
    if (blocks->getAt(name, blockId) == Status::Ok) {
        ObjectPtr<BlockTableRecord> block(blockId, OpenMode::ForRead);
        std::vector<ObjectId> old = block ? block->entityIds() : std::vector<ObjectId>();
        block.close();
        for (ObjectId id : old) {
            ObjectPtr<DbObject> entity(id, OpenMode::ForWrite);
            if (entity)
                entity->erase();
        }
        return Status::Ok;
    }
    auto* block = new BlockTableRecord;
    Status status = block->setName(name);
    if (status == Status::Ok)
        status = blocks->add(block, blockId);
    if (status != Status::Ok) {
        delete block;
        return status;
    }
    return block->close();
}

std::vector<ObjectId> entitiesOf(ObjectId blockId) {
    ObjectPtr<BlockTableRecord> block(blockId, OpenMode::ForRead);
    return block ? block->entityIds() : std::vector<ObjectId>();
}

} // namespace

Status Database::insert(ObjectId& blockId, const std::string& blockName, Database* source) {
    blockId = ObjectId();
    if (!source || source == this)
        return Status::InvalidInput;
    if (Status status = blockToDefine(*this, blockName, blockId); status != Status::Ok)
        return status;
    if (ObjectPtr<BlockTableRecord> block(blockId, OpenMode::ForWrite); block)
        block->setOrigin(source->insbase());
    IdMapping map(DeepCloneType::Insert);
    return wblockCloneObjects(entitiesOf(source->modelSpaceId()), blockId, map);
}

Status Database::insert(ObjectId& blockId, const std::string& sourceBlockName,
                        const std::string& destBlockName, Database* source) {
    blockId = ObjectId();
    if (!source || source == this)
        return Status::InvalidInput;
    ObjectId sourceBlock;
    {
        ObjectPtr<BlockTable> blocks(source->blockTableId(), OpenMode::ForRead);
        if (!blocks)
            return blocks.openStatus();
        if (Status status = blocks->getAt(sourceBlockName, sourceBlock); status != Status::Ok)
            return status;
    }
    if (Status status = blockToDefine(*this, destBlockName, blockId); status != Status::Ok)
        return status;
    {
        ObjectPtr<BlockTableRecord> from(sourceBlock, OpenMode::ForRead);
        ObjectPtr<BlockTableRecord> to(blockId, OpenMode::ForWrite);
        if (from && to)
            to->setOrigin(from->origin());
    }
    IdMapping map(DeepCloneType::Insert);
    return wblockCloneObjects(entitiesOf(sourceBlock), blockId, map);
}

Status Database::wblock(Database*& out, ObjectId blockId) {
    out = nullptr;
    if (blockId.database() != this || !rxCast<BlockTableRecord>(objectOf(blockId)))
        return Status::InvalidInput;
    auto* drawing = new Database(true);
    if (ObjectPtr<BlockTableRecord> block(blockId, OpenMode::ForRead); block)
        drawing->setInsbase(block->origin());
    IdMapping map(DeepCloneType::Wblock);
    Status status = wblockCloneObjects(entitiesOf(blockId), drawing->modelSpaceId(), map);
    if (status != Status::Ok) {
        delete drawing;
        return status;
    }
    out = drawing;
    return Status::Ok;
}

} // namespace cad
