#pragma once
// CTrayBlockPick: the equipment the tray statistics count, picked by the user as block and
// equipment references: one record per block, or one record for all of them together.

#include "app/networks/TrayCountRecord.h"

#include "toolkit/FSsget.h"

#include <vector>

class CTrayBlockPick {
public:
    // "\n请选择要统计的块": a record per block, named by its block name and standing at the centre
    // of its block box. False when nothing was picked.
    bool SelectBlocks();
    // The same selection as one record: the block names joined with "+", every block name counted,
    // standing at the average of the blocks' centres (x and y, z 0). False when nothing was picked.
    bool SelectBlocksAsGroup();

    FSsget selection;
    std::vector<TrayCountRecord> records;

private:
    // The picked blocks' records.
    bool pick();
};
