#include "cad/entities/ShownEntities.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/entities/BlockReference.h"

#include <algorithm>
#include <utility>

namespace cad {

namespace {

// Where counts stop.
constexpr long long kPastMost = ShownEntities::kMost + 1;

// The sum and the product of two counts, each at most kPastMost, stopped there.
long long plus(long long a, long long b) {
    return std::min(a + b, kPastMost);
}
long long times(long long a, long long b) {
    return std::min(a * b, kPastMost);
}

// An entity's own cells, stopped where counts stop.
long long ownCells(const Entity& entity) {
    const auto* reference = rxCast<BlockReference>(&entity);
    return reference ? std::min(reference->array().cells(), kPastMost) : 1;
}

// The entities of a block that are not erased, each given to `visit`.
template <class Visit> void forEachEntity(const BlockTableRecord& block, Visit visit) {
    for (ObjectId id : block.allEntityIds())
        if (const auto* entity = id.isErased() ? nullptr : rxCast<Entity>(objectIn(id)))
            visit(id, *entity);
}

// Calls `count` with each set of blocks that show one another (a block alone where none it shows
// shows it back), each after every set whose blocks its blocks show: the strongly connected
// components of the blocks, `shows` giving the blocks each shows, found by Tarjan's walk, kept
// without recursion so that blocks nested deeply cannot run the stack out.
template <class Shows, class Count> void forEachComponent(const std::vector<Shows>& shows, Count count) {
    constexpr std::size_t kUnseen = ~std::size_t(0);
    std::vector<std::size_t> order(shows.size(), kUnseen);
    std::vector<std::size_t> lowest(shows.size());
    // The blocks entered whose set is not counted yet, and whether each block is one of them.
    std::vector<std::size_t> uncounted;
    std::vector<bool> isUncounted(shows.size(), false);
    // The walk down: each block with the place of the next block it shows.
    std::vector<std::pair<std::size_t, std::size_t>> walk;
    std::size_t seen = 0;
    const auto enter = [&](std::size_t block) {
        order[block] = lowest[block] = seen++;
        uncounted.push_back(block);
        isUncounted[block] = true;
        walk.emplace_back(block, 0);
    };
    for (std::size_t root = 0; root < shows.size(); ++root) {
        if (order[root] != kUnseen)
            continue;
        enter(root);
        while (!walk.empty()) {
            const std::size_t block = walk.back().first;
            if (std::size_t& next = walk.back().second; next < shows[block].size()) {
                const std::size_t shown = shows[block][next++].block;
                if (order[shown] == kUnseen)
                    enter(shown);
                else if (isUncounted[shown])
                    lowest[block] = std::min(lowest[block], order[shown]);
                continue;
            }
            walk.pop_back();
            if (!walk.empty())
                lowest[walk.back().first] = std::min(lowest[walk.back().first], lowest[block]);
            if (lowest[block] != order[block])
                continue;
            std::vector<std::size_t> component;
            do {
                component.push_back(uncounted.back());
                isUncounted[uncounted.back()] = false;
                uncounted.pop_back();
            } while (component.back() != block);
            count(component);
        }
    }
}

// A block another block shows, with the cells in which it does (summed over the entities that show
// it).
struct ShownBlock {
    std::size_t block;
    long long cells;
};

} // namespace

long long ShownEntities::Shown::entities() const {
    return times(own, eachCell);
}

ShownEntities::ShownEntities(const Database& db) {
    std::vector<const BlockTableRecord*> blocks;
    for (ObjectId id : db.objectIds())
        if (const auto* block = rxCast<BlockTableRecord>(objectIn(id))) {
            m_blockAt.emplace(id, blocks.size());
            blocks.push_back(block);
        }
    // Each block's entities in their cells (each counting itself), and the blocks it shows, each
    // once with all the cells that show it: a block holding many references to one block keeps one
    // entry, not one per entity.
    std::vector<long long> own(blocks.size(), 0);
    std::vector<std::vector<ShownBlock>> shows(blocks.size());
    std::vector<std::size_t> placeOf(blocks.size());
    std::vector<bool> placed(blocks.size(), false);
    std::vector<ObjectId> shown;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        forEachEntity(*blocks[b], [&](ObjectId, const Entity& entity) {
            const long long cells = ownCells(entity);
            own[b] = plus(own[b], cells);
            shown.clear();
            entity.getShownBlocks(shown);
            for (ObjectId block : shown)
                if (const auto at = m_blockAt.find(block); at != m_blockAt.end()) {
                    if (!placed[at->second]) {
                        placed[at->second] = true;
                        placeOf[at->second] = shows[b].size();
                        shows[b].push_back({at->second, 0});
                    }
                    long long& total = shows[b][placeOf[at->second]].cells;
                    total = plus(total, cells);
                }
        });
        for (const ShownBlock& entry : shows[b])
            placed[entry.block] = false;
    }

    m_inside.assign(blocks.size(), 0);
    m_setOf.assign(blocks.size(), 0);
    std::vector<bool> counted(blocks.size(), false);
    // The layouts in sets of blocks that show one another: a layout is drawn without being entered,
    // so an entity of one may show more than all the layout's entities are counted to show.
    std::vector<bool> layoutInCycle(blocks.size(), false);
    forEachComponent(shows, [&](const std::vector<std::size_t>& component) {
        // What a block's entities show outside the set (of blocks counted before), and how many
        // blocks of the set one drawing of it enters; the most of each over the set.
        long long outside = 0;
        long long entered = 0;
        for (std::size_t block : component) {
            long long out = own[block];
            long long in = 0;
            for (const ShownBlock& entry : shows[block])
                if (counted[entry.block])
                    out = plus(out, times(entry.cells, m_inside[entry.block]));
                else
                    in = plus(in, entry.cells);
            outside = std::max(outside, out);
            entered = std::max(entered, in);
        }
        // A drawing down through the set enters each of its blocks once at most (never one it is
        // inside): a path down from a block entered holds at most as many blocks as the set, each
        // step entering at most `entered` blocks of the set, each block entered drawing at most
        // `outside`. From inside one of its blocks, one block fewer is left to enter. A block alone
        // that shows no block of its set but itself draws exactly its own.
        long long fromInside = 0;
        long long level = 1;
        for (std::size_t depth = 1; depth < component.size() && fromInside < kPastMost; ++depth) {
            fromInside = plus(fromInside, level);
            level = times(level, entered);
        }
        const long long drawings = plus(1, times(entered, fromInside));
        m_withinSet.push_back(times(fromInside, outside));
        for (std::size_t block : component) {
            m_inside[block] = times(drawings, outside);
            m_setOf[block] = m_withinSet.size() - 1;
            layoutInCycle[block] = blocks[block]->isLayout() && entered > 0;
            counted[block] = true;
        }
    });

    // Only an entity of a block whose entities show more than kMost together (or of a layout that
    // shows itself) can show more alone.
    struct Overfull {
        ObjectId id;
        const Entity* entity;
        long long eachCell;
    };
    std::vector<Overfull> overfull;
    std::vector<bool> holdsOverfull(blocks.size(), false);
    for (std::size_t b = 0; b < blocks.size(); ++b)
        if (m_inside[b] > kMost || layoutInCycle[b])
            forEachEntity(*blocks[b], [&](ObjectId id, const Entity& entity) {
                if (const Shown what = shownBy(id); what.entities() > kMost) {
                    overfull.push_back({id, &entity, what.eachCell});
                    holdsOverfull[b] = true;
                }
            });
    // The innermost: one whose blocks hold none (counts stopped past the most tell no more), else,
    // where blocks show one another, the one whose cells show fewest.
    bool innermostFound = false;
    long long fewestEach = kPastMost + 1;
    for (const Overfull& candidate : overfull) {
        shown.clear();
        candidate.entity->getShownBlocks(shown);
        const bool innermost = std::ranges::none_of(shown, [&](ObjectId block) {
            const auto at = m_blockAt.find(block);
            return at != m_blockAt.end() && holdsOverfull[at->second];
        });
        if (innermost != innermostFound ? innermost : candidate.eachCell < fewestEach) {
            m_overfull = candidate.id;
            innermostFound = innermost;
            fewestEach = candidate.eachCell;
        }
    }
}

ShownEntities::Shown ShownEntities::shownBy(ObjectId entity) const {
    const auto* shower = entity.isErased() ? nullptr : rxCast<Entity>(objectIn(entity));
    if (!shower)
        return {};
    // An entity of a block (not of a layout) is drawn inside it: the blocks of its block's set it
    // shows enter the others of that set alone.
    const auto owner = m_blockAt.find(shower->ownerId());
    const auto* ownerBlock =
        owner != m_blockAt.end() ? rxCast<BlockTableRecord>(objectIn(owner->first)) : nullptr;
    const bool inside = ownerBlock && !ownerBlock->isLayout();
    Shown what{ownCells(*shower), 1};
    std::vector<ObjectId> shown;
    shower->getShownBlocks(shown);
    for (ObjectId block : shown)
        if (const auto at = m_blockAt.find(block); at != m_blockAt.end()) {
            const std::size_t set = m_setOf[at->second];
            what.eachCell =
                plus(what.eachCell,
                     inside && m_setOf[owner->second] == set ? m_withinSet[set] : m_inside[at->second]);
        }
    return what;
}

} // namespace cad
