#include "cad/entities/NestedCells.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/entities/BlockReference.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace cad {

namespace {

// Where counts stop.
constexpr long long kPastMost = ReferenceArray::kMostCells + 1;

// The product of two counts, each at most kPastMost, stopped there.
long long times(long long a, long long b) {
    return std::min(a * b, kPastMost);
}

// Calls `count` with each set of blocks that show one another (a block alone where none it shows
// shows it back), each after every set whose blocks its blocks show: the strongly connected
// components of the blocks, `shows` giving the blocks each shows, found by Tarjan's walk, kept
// without recursion so that blocks nested deeply cannot run the stack out.
template <class Count>
void forEachComponent(const std::vector<std::vector<std::size_t>>& shows, Count count) {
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
                const std::size_t shown = shows[block][next++];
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

} // namespace

long long NestedCells::Shown::cells() const {
    return times(own, inBlocks);
}

NestedCells::NestedCells(const Database& db) {
    std::vector<const BlockTableRecord*> blocks;
    std::unordered_map<ObjectId, std::size_t> blockAt;
    for (ObjectId id : db.objectIds())
        if (const auto* block = rxCast<BlockTableRecord>(objectIn(id))) {
            blockAt.emplace(id, blocks.size());
            blocks.push_back(block);
        }
    // Each block's entities (erased ones left out) with the blocks each shows, and all the blocks
    // each block shows.
    struct Showing {
        ObjectId entity;
        std::vector<std::size_t> blocks;
    };
    std::vector<std::vector<Showing>> entities(blocks.size());
    std::vector<std::vector<std::size_t>> shows(blocks.size());
    for (std::size_t b = 0; b < blocks.size(); ++b)
        for (ObjectId id : blocks[b]->allEntityIds()) {
            const auto* entity = id.isErased() ? nullptr : rxCast<Entity>(objectIn(id));
            if (!entity)
                continue;
            const auto* reference = rxCast<BlockReference>(entity);
            m_shown[id].own = reference ? reference->array().cells() : 1;
            std::vector<ObjectId> shown;
            entity->getShownBlocks(shown);
            Showing& showing = entities[b].emplace_back(Showing{id, {}});
            for (ObjectId block : shown)
                if (const auto at = blockAt.find(block); at != blockAt.end()) {
                    showing.blocks.push_back(at->second);
                    shows[b].push_back(at->second);
                }
        }

    // The most cells an entity of each block shows.
    std::vector<long long> most(blocks.size(), 1);
    std::vector<bool> counted(blocks.size(), false);
    forEachComponent(shows, [&](const std::vector<std::size_t>& component) {
        // What each block's entities show of the blocks counted before (those of other sets).
        std::vector<long long> outside(component.size(), 1);
        for (std::size_t i = 0; i < component.size(); ++i)
            for (const Showing& showing : entities[component[i]]) {
                Shown& shown = m_shown[showing.entity];
                for (std::size_t block : showing.blocks)
                    if (counted[block])
                        shown.inBlocks = std::max(shown.inBlocks, most[block]);
                outside[i] = std::max(outside[i], shown.cells());
            }
        // A drawing down through the set enters each of its blocks once at most (never one it is
        // inside), through one entity of each: at most the product of what they show outside it.
        // An entity of the set's blocks shows what the others do; one of a layout, drawn without
        // its layout being entered, the whole set.
        std::vector<long long> before(component.size() + 1, 1);
        std::vector<long long> after(component.size() + 1, 1);
        for (std::size_t i = 0; i < component.size(); ++i)
            before[i + 1] = times(before[i], outside[i]);
        for (std::size_t i = component.size(); i-- > 0;)
            after[i] = times(after[i + 1], outside[i]);
        for (std::size_t i = 0; i < component.size(); ++i) {
            const long long others =
                blocks[component[i]]->isLayout() ? before.back() : times(before[i], after[i + 1]);
            for (const Showing& showing : entities[component[i]])
                for (std::size_t block : showing.blocks)
                    if (!counted[block]) {
                        Shown& shown = m_shown[showing.entity];
                        shown.inBlocks = std::max(shown.inBlocks, others);
                    }
        }
        for (std::size_t block : component) {
            most[block] = before.back();
            counted[block] = true;
        }
    });

    long long fewestInBlocks = kPastMost + 1;
    for (const std::vector<Showing>& inBlock : entities)
        for (const Showing& showing : inBlock)
            if (const Shown& shown = m_shown[showing.entity];
                shown.cells() > ReferenceArray::kMostCells && shown.inBlocks < fewestInBlocks) {
                m_overfull = showing.entity;
                fewestInBlocks = shown.inBlocks;
            }
}

NestedCells::Shown NestedCells::shownBy(ObjectId entity) const {
    const auto shown = m_shown.find(entity);
    return shown != m_shown.end() ? shown->second : Shown{};
}

} // namespace cad
