#include "hostapp/editor/SpatialIndex.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/DatabaseReactor.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "geom/Tolerance.h"
#include "shared/HostServices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace cad {

namespace {

struct Box {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;

    bool meets(const Box& other) const {
        return minX <= other.maxX && maxX >= other.minX && minY <= other.maxY && maxY >= other.minY;
    }
    Box& add(const Box& other) {
        minX = std::min(minX, other.minX);
        minY = std::min(minY, other.minY);
        maxX = std::max(maxX, other.maxX);
        maxY = std::max(maxY, other.maxY);
        return *this;
    }
    bool isFinite() const {
        return std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) && std::isfinite(maxY);
    }
    bool operator==(const Box&) const = default;
};

// A packed R-tree, built at once from boxes sorted into tiles (sort-tile-recursive): each node
// holds up to kFanout children, the leaves' children are items.
class PackedTree {
public:
    struct Item {
        Box box;
        std::uint32_t value;
    };

    void build(std::vector<Item> items) {
        m_levels.clear();
        const std::size_t count = items.size();
        const std::size_t leaves = (count + kFanout - 1) / kFanout;
        const std::size_t slices =
            std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(std::sqrt(leaves))));
        const std::size_t sliceSize = ((count + slices - 1) / slices + kFanout - 1) / kFanout * kFanout;
        auto centre = [](const Box& box, bool y) { return y ? box.minY + box.maxY : box.minX + box.maxX; };
        std::sort(items.begin(), items.end(),
                  [&](const Item& a, const Item& b) { return centre(a.box, false) < centre(b.box, false); });
        for (std::size_t start = 0; start < count; start += sliceSize) {
            const auto end = items.begin() + static_cast<std::ptrdiff_t>(std::min(count, start + sliceSize));
            std::sort(
                items.begin() + static_cast<std::ptrdiff_t>(start), end,
                [&](const Item& a, const Item& b) { return centre(a.box, true) < centre(b.box, true); });
        }
        m_items = std::move(items);
        std::vector<Box> level;
        for (std::size_t start = 0; start < count; start += kFanout) {
            Box box = m_items[start].box;
            for (std::size_t i = start + 1; i < std::min(count, start + kFanout); ++i)
                box.add(m_items[i].box);
            level.push_back(box);
        }
        while (!level.empty()) {
            m_levels.push_back(level);
            if (level.size() <= kFanout)
                break;
            std::vector<Box> parents;
            for (std::size_t start = 0; start < level.size(); start += kFanout) {
                Box box = level[start];
                for (std::size_t i = start + 1; i < std::min(level.size(), start + kFanout); ++i)
                    box.add(level[i]);
                parents.push_back(box);
            }
            level = std::move(parents);
        }
    }

    // Calls `found` with the value of every item whose box meets the box.
    template <class Found> void query(const Box& box, Found&& found) const {
        if (m_levels.empty())
            return;
        const std::size_t top = m_levels.size() - 1;
        for (std::size_t node = 0; node < m_levels[top].size(); ++node)
            visit(top, node, box, found);
    }

private:
    static constexpr std::size_t kFanout = 16;

    template <class Found>
    void visit(std::size_t level, std::size_t node, const Box& box, Found& found) const {
        if (!m_levels[level][node].meets(box))
            return;
        const std::size_t first = node * kFanout;
        if (level == 0) {
            for (std::size_t i = first; i < std::min(m_items.size(), first + kFanout); ++i)
                if (m_items[i].box.meets(box))
                    found(m_items[i].value);
            return;
        }
        for (std::size_t child = first; child < std::min(m_levels[level - 1].size(), first + kFanout);
             ++child)
            visit(level - 1, child, box, found);
    }

    std::vector<Item> m_items;
    std::vector<std::vector<Box>> m_levels; // [0]: the leaves
};

// The index of one block: an entry per place in the block's list of entities (erased ones too, so
// places never move), the tree as last built, and the entries measured since, kept loose.
class BlockIndex {
public:
    // Hears that the entity changed; it is measured again before the next question.
    void markChanged(ObjectId id) {
        const auto found = m_places.find(id);
        if (found != m_places.end())
            markChanged(found->second);
    }

    // Marks the entities showing any of the blocks as changed.
    void markShowersChanged(const std::unordered_set<ObjectId>& blocks) {
        for (std::uint32_t place = 0; place < m_entries.size(); ++place)
            if (m_entries[place].shows(blocks))
                markChanged(place);
    }

    // Brings the index up to the block's list and measures what changed.
    void refresh(const BlockTableRecord& block) {
        const std::vector<ObjectId>& ids = block.allEntityIds();
        // The list only grows; anything else (a drawing read into the database) starts anew.
        if (ids.size() < m_entries.size() ||
            (!m_entries.empty() && ids[m_entries.size() - 1] != m_entries.back().id))
            *this = BlockIndex();
        if (m_entries.empty())
            m_places.reserve(ids.size());
        // Room is made first, so that an entry, once made, is always listed to be measured: an
        // entry that allocating stopped short of listing would be left out of every answer.
        makeRoom(m_entries, ids.size());
        makeRoom(m_changed, m_changed.size() + (ids.size() - m_entries.size()));
        for (std::size_t place = m_entries.size(); place < ids.size(); ++place) {
            m_places[ids[place]] = static_cast<std::uint32_t>(place);
            m_entries.emplace_back().id = ids[place];
            markChanged(static_cast<std::uint32_t>(place));
        }
        // Those measured leave the list at the end; a measure that throws (memory running out)
        // leaves it and those after it listed, to be measured at the next question. What a
        // measure lists again (an entity open for write) waits for the next question too.
        const std::size_t listed = m_changed.size();
        std::size_t measured = 0;
        try {
            for (; measured < listed; ++measured)
                measure(m_changed[measured]);
        } catch (...) {
            m_changed.erase(m_changed.begin(), m_changed.begin() + static_cast<std::ptrdiff_t>(measured));
            throw;
        }
        m_changed.erase(m_changed.begin(), m_changed.begin() + static_cast<std::ptrdiff_t>(listed));
        if (m_loose.size() > m_endlessAtRebuild + kLooseBeforeRebuild + m_entries.size() / 32)
            rebuild();
    }

    std::vector<IndexedEntity> meeting(const Box& box) const {
        std::vector<std::uint32_t> places;
        m_tree.query(box, [&](std::uint32_t place) {
            if (m_entries[place].state == State::Measured && m_entries[place].inTree)
                places.push_back(place);
        });
        for (std::uint32_t place : m_loose)
            if (m_entries[place].state == State::Measured && m_entries[place].box.meets(box))
                places.push_back(place);
        std::sort(places.begin(), places.end());
        std::vector<IndexedEntity> found;
        found.reserve(places.size());
        for (std::uint32_t place : places) {
            const Entry& entry = m_entries[place];
            if (!entry.id.isErased())
                found.push_back(
                    {entry.id, {entry.box.minX, entry.box.minY}, {entry.box.maxX, entry.box.maxY}});
        }
        return found;
    }

    template <class Visit> void forEachMeasured(Visit&& visit) const {
        for (const Entry& entry : m_entries)
            if (entry.state == State::Measured && !entry.id.isErased())
                visit(entry.id, geom::Extents3d{{entry.box.minX, entry.box.minY, entry.minZ},
                                                {entry.box.maxX, entry.box.maxY, entry.maxZ}});
    }

private:
    // How many entries may be measured outside the tree before it is built again (besides a
    // 32nd of the block), so that building stays a small share of the work.
    static constexpr std::size_t kLooseBeforeRebuild = 256;

    enum class State : std::uint8_t { NoBox, Measured, Changed };

    struct Entry {
        ObjectId id;
        Box box;
        // The heights of the extents, which the plan box leaves out.
        double minZ = 0, maxZ = 0;
        // The blocks the entity shows, whose changes change its extents: a reference its one block
        // (kept here, so that a drawing of many references holds no list per reference), an
        // entity showing several the others after it.
        ObjectId shownBlock;
        std::vector<ObjectId> moreShownBlocks;
        bool shows(const std::unordered_set<ObjectId>& blocks) const {
            return (!shownBlock.isNull() && blocks.contains(shownBlock)) ||
                   std::ranges::any_of(moreShownBlocks,
                                       [&](ObjectId block) { return blocks.contains(block); });
        }
        State state = State::NoBox;
        bool inTree = false;  // the tree holds this entry with its box
        bool inLoose = false; // listed in m_loose
    };

    // Room for `size` items, growing the capacity at least twofold so that a list growing by one
    // entity at a time is not copied each time.
    template <class Item> static void makeRoom(std::vector<Item>& items, std::size_t size) {
        if (items.capacity() < size)
            items.reserve(std::max(size, 2 * items.capacity()));
    }

    // Listed first: an entry marked and not listed (the list could not grow) would never be
    // measured again.
    void markChanged(std::uint32_t place) {
        if (m_entries[place].state == State::Changed)
            return;
        m_changed.push_back(place);
        m_entries[place].state = State::Changed;
    }

    void measure(std::uint32_t place) {
        Entry& entry = m_entries[place];
        if (!entry.id.isValid() || entry.id.isErased()) {
            entry.state = State::NoBox;
            return;
        }
        ObjectPtr<Entity> entity(entry.id, OpenMode::ForRead);
        if (!entity) {
            // Open for write (its close reports it again) or busy: asked again next time.
            m_changed.push_back(place);
            return;
        }
        m_shown.clear();
        entity->getShownBlocks(m_shown);
        entry.shownBlock = m_shown.empty() ? ObjectId() : m_shown.front();
        entry.moreShownBlocks.assign(m_shown.begin() + (m_shown.empty() ? 0 : 1), m_shown.end());
        geom::Extents3d extents;
        if (entity->getGeomExtents(extents) != Status::Ok || !extents.isValid()) {
            entry.state = State::NoBox;
            return;
        }
        const Box box{extents.minPoint.x, extents.minPoint.y, extents.maxPoint.x, extents.maxPoint.y};
        entry.state = State::Measured;
        entry.minZ = extents.minPoint.z;
        entry.maxZ = extents.maxPoint.z;
        if (entry.inTree && box == entry.box)
            return;
        entry.box = box;
        entry.inTree = false;
        if (!entry.inLoose) {
            entry.inLoose = true;
            m_loose.push_back(place);
        }
    }

    // Boxes reaching to infinity (rays, construction lines) stay loose: the tree sorts its boxes by
    // their centres, which they have none of, and they meet nearly every question anyway.
    void rebuild() {
        std::vector<PackedTree::Item> items;
        items.reserve(m_entries.size());
        m_loose.clear();
        for (std::uint32_t place = 0; place < m_entries.size(); ++place) {
            Entry& entry = m_entries[place];
            const bool measured = entry.state == State::Measured;
            entry.inTree = measured && entry.box.isFinite();
            entry.inLoose = measured && !entry.inTree;
            if (entry.inTree)
                items.push_back({entry.box, place});
            if (entry.inLoose)
                m_loose.push_back(place);
        }
        m_endlessAtRebuild = m_loose.size();
        m_tree.build(std::move(items));
    }

    std::vector<Entry> m_entries;
    std::unordered_map<ObjectId, std::uint32_t> m_places;
    std::vector<std::uint32_t> m_changed;
    // The blocks an entity being measured shows, gathered here before its entry keeps them.
    std::vector<ObjectId> m_shown;
    std::vector<std::uint32_t> m_loose;
    // How many entries the last rebuild left loose for their endless boxes.
    std::size_t m_endlessAtRebuild = 0;
    PackedTree m_tree;
};

class DrawingIndex;

std::unordered_map<const Database*, std::unique_ptr<DrawingIndex>>& drawingIndexes() {
    // Never destroyed: drawings that outlive the statics still find it when they go.
    static auto* indexes = new std::unordered_map<const Database*, std::unique_ptr<DrawingIndex>>;
    return *indexes;
}

// The indexes of one drawing's blocks, told of every change by the drawing's events.
class DrawingIndex : public DatabaseReactor {
public:
    explicit DrawingIndex(Database& db) : m_db(db) { db.addReactor(this); }
    ~DrawingIndex() override { m_db.removeReactor(this); }
    DrawingIndex(const DrawingIndex&) = delete;
    DrawingIndex& operator=(const DrawingIndex&) = delete;

    std::vector<IndexedEntity> meeting(const BlockTableRecord& block, const Box& box) {
        return refreshed(block).meeting(box);
    }

    // The block's index, brought up to date: built whole, packed at once, the first time.
    BlockIndex& refreshed(const BlockTableRecord& block) {
        std::unique_ptr<BlockIndex>& index = m_blocks[block.objectId()];
        if (!index)
            index = std::make_unique<BlockIndex>();
        markReferencesToChangedBlocks();
        index->refresh(block);
        return *index;
    }

    void objectAppended(const Database*, const DbObject* object) override { heard(object); }
    void objectUnAppended(const Database*, const DbObject* object) override { heard(object); }
    void objectReAppended(const Database*, const DbObject* object) override { heard(object); }
    void objectModified(const Database*, const DbObject* object) override { heard(object); }
    void objectErased(const Database*, const DbObject* object, bool) override { heard(object); }
    void databaseToBeDestroyed(const Database* db) override {
        drawingIndexes().erase(db); // destroys this index: nothing may follow
    }

private:
    static const BlockTableRecord* definitionIn(const DbObject* object) {
        const auto* block = rxCast<BlockTableRecord>(object);
        return block && !block->isLayout() ? block : nullptr;
    }

    // An entity changed: its own block's index hears of it; a change inside a block definition
    // changes the references to it; an attribute's change is its reference's.
    void heard(const DbObject* object) {
        for (int depth = 0; object && depth < kMaxOwnerDepth; ++depth) {
            if (const BlockTableRecord* block = definitionIn(object)) {
                m_changedBlocks.insert(block->objectId());
                return;
            }
            if (!rxCast<Entity>(object))
                return;
            const ObjectId owner = object->ownerId();
            if (const auto found = m_blocks.find(owner); found != m_blocks.end())
                found->second->markChanged(object->objectId());
            object = objectIn(owner);
        }
    }

    // The blocks that changed and every block holding an entity that shows one of them, however
    // deep; the entities showing any of them in the indexed blocks are measured again.
    void markReferencesToChangedBlocks() {
        if (m_changedBlocks.empty())
            return;
        // Copied, and forgotten only once every entity showing them is marked: a throw (memory
        // running out) leaves them to be looked at again at the next question.
        std::unordered_set<ObjectId> changed = m_changedBlocks;
        std::vector<const BlockTableRecord*> definitions;
        // Looked at without opening: a command may hold the table open for write meanwhile.
        if (const auto* table = rxCast<SymbolTable>(objectIn(m_db.blockTableId())))
            for (ObjectId id : table->recordIds())
                if (const BlockTableRecord* block = definitionIn(objectIn(id)))
                    definitions.push_back(block);
        std::vector<ObjectId> shown;
        const auto showsAChangedBlock = [&](ObjectId id) {
            const auto* entity = rxCast<Entity>(objectIn(id));
            if (!entity)
                return false;
            shown.clear();
            entity->getShownBlocks(shown);
            return std::ranges::any_of(shown, [&](ObjectId block) { return changed.contains(block); });
        };
        for (bool grew = true; grew;) {
            grew = false;
            for (const BlockTableRecord* block : definitions) {
                if (!changed.contains(block->objectId()) &&
                    std::ranges::any_of(block->allEntityIds(), showsAChangedBlock)) {
                    changed.insert(block->objectId());
                    grew = true;
                }
            }
        }
        for (auto& [id, index] : m_blocks)
            index->markShowersChanged(changed);
        m_changedBlocks.clear();
    }

    // How far up an owner chain a change is followed (an attribute's owner is its reference).
    static constexpr int kMaxOwnerDepth = 8;

    Database& m_db;
    std::unordered_map<ObjectId, std::unique_ptr<BlockIndex>> m_blocks;
    std::unordered_set<ObjectId> m_changedBlocks;
};

DrawingIndex& drawingIndexOf(Database& db) {
    std::unique_ptr<DrawingIndex>& index = drawingIndexes()[&db];
    if (!index)
        index = std::make_unique<DrawingIndex>(db);
    return *index;
}

} // namespace

std::vector<IndexedEntity> entitiesMeetingBox(ObjectId blockId, const geom::Point2d& min,
                                              const geom::Point2d& max) {
    ObjectPtr<BlockTableRecord> block(blockId, OpenMode::ForRead);
    if (!block || !block->database())
        return {};
    return drawingIndexOf(*block->database()).meeting(*block, Box{min.x, min.y, max.x, max.y});
}

void forEachMeasuredEntity(ObjectId blockId,
                           const std::function<void(ObjectId id, const geom::Extents3d& extents)>& visit) {
    ObjectPtr<BlockTableRecord> block(blockId, OpenMode::ForRead);
    if (!block || !block->database())
        return;
    drawingIndexOf(*block->database()).refreshed(*block).forEachMeasured(visit);
}

std::vector<IndexedEntity> entitiesNearBox(ObjectId block, const geom::Point2d& min, const geom::Point2d& max,
                                           double reach) {
    const double scale = std::max({std::abs(min.x), std::abs(min.y), std::abs(max.x), std::abs(max.y), 1.0});
    const double margin = reach + 2 * geom::Tolerance::global().equalPoint + 1e-9 * scale;
    const geom::Vector2d widen{margin, margin};
    return entitiesMeetingBox(block, min - widen, max + widen);
}

namespace {

// A drawing read from a file has its layouts indexed as it loads, so that its first window or
// crossing is as fast as the next.
void indexReadDrawing(Database& db) {
    const auto* table = rxCast<SymbolTable>(objectIn(db.blockTableId()));
    if (!table)
        return;
    for (ObjectId id : table->recordIds())
        if (ObjectPtr<BlockTableRecord> block(id, OpenMode::ForRead); block && block->isLayout())
            drawingIndexOf(db).refreshed(*block);
}

[[maybe_unused]] const bool kIndexesReadDrawings = (Database::setReadHook(&indexReadDrawing), true);

// Each drawing's index is made again at the first question after it.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "spatial indexes",
    .order = 33,
    .reset = [] { drawingIndexes().clear(); },
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace cad
