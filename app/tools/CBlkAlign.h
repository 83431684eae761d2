#pragma once
// Block alignment (kqpb1 to kqpb8): the selected block references and equipment references are
// lined up on the left, right or first block, or spread evenly, in x (modes 1 to 4) or in y (modes
// 5 to 8). Each block moves by a translation only; the lines attached at an equipment reference's
// link points follow it.

#include "cad/Vocabulary.h"
#include "geom/Point3d.h"
#include "geom/Vector3d.h"

#include <vector>

// One selected block: its id, and its insertion point now and where it is to go.
struct AlignRecord {
    cad::ObjectId id;
    geom::Point3d current;
    geom::Point3d target;
};

class CBlkAlign {
public:
    // Modes 1 to 4 in x, 5 to 8 in y, each in this order: to the smallest value, to the largest, to
    // the first block selected, spread evenly from the smallest to the largest.
    void Run(int mode);

    // Asks for the blocks and makes one record per block, in selection order; false, with nothing
    // done, when fewer than two are selected.
    bool Select();
    // Orders the records (by the coordinate, ascending, equal ones kept in selection order; the
    // modes on the first block keep the selection order) and sets their targets.
    void ComputeTargets();
    // Moves every block to its target, with the automatic line dragging off around each move.
    void MoveAll();
    // Moves one block by the offset: an equipment reference drags the lines that ended at its link
    // points before the move; a block reference moves alone; anything else stays.
    void MoveBlock(cad::ObjectId id, const geom::Vector3d& offset);

private:
    int m_mode = 0;
    std::vector<AlignRecord> m_records;
};
