#pragma once
// How many cells the entities of a drawing show through the blocks nested in one another: a
// reference shows its own cells (columns times rows) times the most cells any entity of its block
// shows, and so on down the nested blocks (an entity that shows no block shows one), so that an
// array of references to a block holding an array is bounded as one array is
// (ReferenceArray::kMostCells). Blocks that (wrongly) show one another in a cycle, which a drawing
// enters once each on its way down, never one it is inside, count at most the product of the most
// each of them shows. Counts stop at one past kMostCells.

#include "cad/ObjectId.h"

#include <unordered_map>

namespace cad {

class Database;

class NestedCells {
public:
    // What an entity shows: its own cells (a reference's columns times rows, one for another kind)
    // and the most cells an entity of any block it shows shows (one for none).
    struct Shown {
        long long own = 1;
        long long inBlocks = 1;
        // The cells it shows, both together.
        long long cells() const;
    };

    // Walks every block of the drawing once.
    explicit NestedCells(const Database& db);

    // What the entity (one of a block of the drawing) shows; one cell for any other.
    Shown shownBy(ObjectId entity) const;
    // An entity that shows more than ReferenceArray::kMostCells cells, the one whose blocks show
    // fewest (where arrays nest, the innermost that goes past); null when none does.
    ObjectId overfull() const { return m_overfull; }

private:
    std::unordered_map<ObjectId, Shown> m_shown;
    ObjectId m_overfull;
};

} // namespace cad
