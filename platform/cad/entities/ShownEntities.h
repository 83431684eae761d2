#pragma once
// How many entities an entity of a drawing shows through the blocks nested in one another, the
// measure of what drawing, measuring or picking it costs: each cell of a reference counts itself and
// everything its block's entities show, down every level of nesting, plain references and arrays
// alike (a block holding ten references that each show N shows 10 N; an entity that shows no block
// shows itself alone). Blocks that (wrongly) show one another in a cycle, which a drawing enters
// once each on its way down, never one it is inside, are given a finite upper bound: no path down
// through them is longer than their number, nor enters more of them at each step than any of them
// shows. Counts stop at one past kMost, so none overflows.

#include "cad/ObjectId.h"

#include <unordered_map>
#include <vector>

namespace cad {

class Database;

class ShownEntities {
public:
    // The most entities one entity may show. A site of 10 buildings of 30 floors, each floor a
    // thousand equipment symbols of a dozen entities and some hundreds of lines of its own, shows
    // about 4 million. Drawing or measuring costs some microseconds and a few hundred bytes for each
    // entity shown, so that five million still open in seconds; two bytes of array counts, or a few
    // hundred bytes of blocks each holding ten references to the next, would otherwise show billions
    // from a file of a few lines.
    static constexpr long long kMost = 5'000'000;

    // What an entity shows: its own cells (a reference's columns times rows, one for another kind)
    // and what each cell shows (itself and what the entities of the blocks it shows show).
    struct Shown {
        long long own = 1;
        long long eachCell = 1;
        // Both together.
        long long entities() const;
    };

    // Walks every block of the drawing once, keeping a count for each block alone.
    explicit ShownEntities(const Database& db);

    // What the entity (one of a block of the drawing) shows; itself alone for any other.
    Shown shownBy(ObjectId entity) const;
    // An entity that shows more than kMost entities, the one whose cells show fewest (where blocks
    // nest, the innermost that goes past); null when none does.
    ObjectId overfull() const { return m_overfull; }

private:
    std::unordered_map<ObjectId, std::size_t> m_blockAt;
    // What the entities of each block show together, drawn from outside it.
    std::vector<long long> m_inside;
    // The set of blocks showing one another that each block is of (a block alone where none it
    // shows shows it back), and what a block of each set shows drawn from inside another of it.
    std::vector<std::size_t> m_setOf;
    std::vector<long long> m_withinSet;
    ObjectId m_overfull;
};

} // namespace cad
