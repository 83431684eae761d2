#include "app/blocks/BlockPlacement.h"

#include "app/blocks/BlockLibrary.h"
#include "app/blocks/WallPlacement.h"
#include "app/core/EntityTags.h"

#include "entities/trays/equipref/FCRefInfo.h"
#include "entities/trays/facades/CKQRef.h"

#include "config/DbBase.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQLayer.h"

#include "hostapp/session/CommandStack.h"
#include "shared/CommandLine.h"

namespace {

// The wall settings that place a block.
constexpr const char* kSnapToWall = "1";
constexpr const char* kTurnFromWall = "2";
// Blocks whose name holds this stay where they are placed after kqcifmovq: floor boxes.
constexpr const char* kFloorBox = "地插";

} // namespace

void InsertConfiguredBlock(const std::string& blockName) {
    shared::CommandLine::instance().print("\n插入:" + blockName + ",请选择插入点");
    FCRefInfo block;
    if (block.insterbF(BlockLibraryPath(), blockName, 0, DbBase::instance()->blockScale) == 0)
        return;
    EntDB record;
    if (GetBlockConfig(blockName, record)) {
        SetBlockConfigTag(block.id, record);
        const std::string layer = DbBase::instance()->GetBLKlayer(blockName);
        KQLayer::SetEntLayer(CKQRef::GetAllEnt(CKQRef::GetBlkRecId(block.id)), layer);
        KQLayer::SetEntLayer(block.id, layer);
    }
    if (record.BMOVEQ == kSnapToWall)
        MoveBlockToWall(block);
    else if (record.BMOVEQ == kTurnFromWall)
        TurnBlockFromWall(block);
}

void kqmoveblk() {
    cad::ObjectIdArray blocks;
    FSsget().GetBLKss("请选择要靠墙的块", kBlockSystemTag, blocks);
    for (const cad::ObjectId id : blocks) {
        FCRefInfo block(id);
        MoveBlockToWall(block);
    }
}

void kqcifmovq() {
    EntDBarr& table = DbBase::instance()->blocks;
    for (EntDB& record : table.records)
        record.BMOVEQ = record.BBNAME.find(kFloorBox) != std::string::npos ? "0" : kSnapToWall;
    table.class2str();
    const bool stored = table.WriteFile();
    // The store loads the blocks from the database table, so the table carries the change too.
    table.class2db();
    // Either one not stored (said on the command line) fails the command.
    if (!table.Writedb() || !stored)
        cad::CommandStack::instance().failCommand();
}
