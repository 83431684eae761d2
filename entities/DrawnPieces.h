#pragma once
// The temporary entities an entity of the module draws itself with (block references, polylines,
// texts built from its data), built once and drawn again while nothing they come from changed. A
// display is rebuilt on every draw otherwise, and a drawing of thousands of trays is drawn many
// times over (each regeneration, each extents query that draws). What they come from: the entity
// itself, which forgets its pieces whenever a write open of it ends (every setter, transformation,
// grip edit and undo goes through one), and what it looks up in its drawing, which the entity gives
// as a key compared on every draw.

#include "cad/entities/BlockReference.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Text.h"

#include <memory>
#include <optional>
#include <vector>

namespace pardel {

struct Pieces {
    std::vector<std::unique_ptr<cad::BlockReference>> blocks;
    std::vector<std::unique_ptr<cad::Polyline>> polylines;
    std::vector<std::unique_ptr<cad::Text>> texts;
};

template <class Key> class DrawnPieces {
public:
    // The entity changed: its next draw builds its pieces again.
    void forget() {
        m_pieces.reset();
        m_key.reset();
    }

    // The pieces for the key: the kept ones when they were built for an equal key, else new ones
    // from `build`, which fills three lists of new entities as GetEnts does. They are kept only when
    // `keep` is true: an entity open for write may still change without a close telling it.
    template <class Build> std::shared_ptr<const Pieces> get(const Key& key, bool keep, Build build) {
        if (m_pieces && keep && m_key == key)
            return m_pieces;
        forget();
        std::vector<cad::BlockReference*> blocks;
        std::vector<cad::Polyline*> polylines;
        std::vector<cad::Text*> texts;
        build(blocks, polylines, texts);
        auto pieces = std::make_shared<Pieces>();
        for (cad::BlockReference* block : blocks)
            pieces->blocks.emplace_back(block);
        for (cad::Polyline* polyline : polylines)
            pieces->polylines.emplace_back(polyline);
        for (cad::Text* text : texts)
            pieces->texts.emplace_back(text);
        if (keep) {
            m_pieces = pieces;
            m_key = key;
        }
        return pieces;
    }

private:
    std::shared_ptr<const Pieces> m_pieces;
    std::optional<Key> m_key;
};

} // namespace pardel
