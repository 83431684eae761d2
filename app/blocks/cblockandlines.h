#pragma once
// The wall finder of one placed block: the nearest wall around the block's box among the lines,
// polylines, arcs and circles of the drawing and the faces of other programs' wall entities
// ("TCH_WALL"), the system's own entities left out (any extended data of an application whose
// name begins with "KQ"). A wall entity gives its two faces as temporary lines in model space;
// the finder deletes every one but the face it reports.

#include "entities/trays/equipref/FCRefInfo.h"

#include "cad/Vocabulary.h"

class cblockandlines {
public:
    explicit cblockandlines(const FCRefInfo& block) : m_block(block) {}

    // Fills the nearest wall (null when there is none within eleven times the block's box);
    // `temporary` tells whether it is a temporary face, which the caller deletes after use.
    void FindWall(bool& temporary);

    const cad::ObjectId& wall() const { return m_wall; }

private:
    // The entities a crossing window about the box, grown step by step, first finds.
    cad::ObjectIdArray entitiesAround() const;
    // The candidates among them: the entity itself, or a wall entity's two faces.
    void addCandidate(cad::ObjectId entity);

    const FCRefInfo& m_block;
    cad::ObjectId m_wall;
    cad::ObjectIdArray m_candidates;
    cad::ObjectIdArray m_temporaryFaces;
};
