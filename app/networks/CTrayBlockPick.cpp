/*
 * Turns the user's block selection into tray-count records. pick builds one record per selected
 * block, and the group variant folds those records into one, so records holds whatever the last
 * selection produced.
 */
#include "app/networks/CTrayBlockPick.h"

#include "entities/trays/equipref/FCRefInfo.h"

bool CTrayBlockPick::pick() {
    // Cleared first so that a failed or repeated selection never leaves records from an earlier
    // pick.
    records.clear();
    cad::ObjectIdArray blocks;
    if (!selection.GetBLKss("\n请选择要统计的块", "", blocks))
        return false;
    for (const cad::ObjectId id : blocks) {
        const FCRefInfo block(id);
        TrayCountRecord record;
        record.name = block.blockName;
        record.names = {block.blockName};
        record.point = block.centre;
        records.push_back(std::move(record));
    }
    return !records.empty();
}

bool CTrayBlockPick::SelectBlocks() {
    return pick();
}

bool CTrayBlockPick::SelectBlocksAsGroup() {
    if (!pick())
        return false;
    TrayCountRecord group;
    for (const TrayCountRecord& block : records) {
        group.names.push_back(block.name);
        group.point.x += block.point.x;
        group.point.y += block.point.y;
    }
    group.name = TrayCountRecord::JoinNames(group.names);
    // pick returned true, so records holds at least one block and the averages never divide by
    // zero.
    group.point.x /= static_cast<double>(records.size());
    group.point.y /= static_cast<double>(records.size());
    records = {group};
    return true;
}
