// Inserting a configured block where the user drags it (tagged with its record, on its system's
// layer, placed by its wall setting), and the wall commands kqmoveblk and kqcifmovq.

#include "BlocksFixture.h"

#include "app/blocks/BlockPlacement.h"
#include "app/core/EntityTags.h"

#include "entities/trays/facades/CKQRef.h"

#include "config/DbBase.h"
#include "toolkit/CXData.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQT.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/ResBuf.h"
#include "hostapp/selection/SelectionSets.h"
#include "os/Resources.h"
#include "testing/Input.h"

#include <cmath>
#include <numbers>

namespace {

using testsupport::BlocksHost;
using testsupport::kBoxBlock;
using testsupport::kUnconfiguredBlock;

constexpr double kTolerance = 1e-6;
// The layer that a block of the "PAS" system is expected to land on, together with every entity
// inside its definition.
constexpr const char* kBroadcastLayer = "03-广播系统";

class BlockPlacement : public BlocksHost {
protected:
    void SetUp() override {
        BlocksHost::SetUp();
        // The count of selection sets open at setup is the baseline that expectBalanced compares
        // against.
        openSets = cad::SelectionSets::instance().openCount();
    }
    // Every command gives back the resources and selection sets it took.
    void expectBalanced() const {
        EXPECT_EQ(os::resourceStackDepth(), 0u);
        EXPECT_EQ(cad::SelectionSets::instance().openCount(), openSets);
    }
    // The one equipment reference of model space; null when there is none or more.
    static cad::ObjectId placedBlock() {
        const cad::ObjectIdArray placed = blocksOfModelSpace();
        return placed.size() == 1 ? placed.front() : cad::ObjectId();
    }
    static cad::ObjectIdArray blocksOfModelSpace() {
        cad::ObjectIdArray found;
        cad::ObjectPtr<cad::BlockTableRecord> space(drawing().modelSpaceId(), cad::OpenMode::ForRead);
        // Only entities whose block record id is not null are counted, so the wall lines added by
        // addLine are not.
        for (const cad::ObjectId id : space->entityIds())
            if (!CKQRef::GetBlkRecId(id).isNull())
                found.push_back(id);
        return found;
    }
    static std::string configRecordText(cad::ObjectId block) {
        const cad::ResBufPtr chain(KQT::ReadXRecord(block, kBlockConfigRecord));
        // Returns the first item of the config xrecord when it is an ASCII string. Otherwise,
        // including when the xrecord is missing, it returns "".
        return chain && chain->restype == cad::dxf::kXdAsciiString ? chain->resval.rstring : "";
    }
    int openSets = 0;
};

TEST_F(BlockPlacement, AConfiguredBlockIsTaggedPutOnItsSystemsLayerAndSnappedOntoTheWall) {
    configure({blockRecord("PAS", kBoxBlock, "1")});
    // A wall at y 1230 above the dragged point (1000,1000). Setting "1" moves the box to y 1130,
    // 100 below the wall, without turning it.
    addLine({0, 1230, 0}, {3000, 1230, 0});
    testsupport::feed("1000,1000\n");
    InsertConfiguredBlock(kBoxBlock);
    EXPECT_NE(shared::CommandLine::instance().transcript().find("\n插入:308-端子箱,请选择插入点"),
              std::string::npos);
    const cad::ObjectId block = placedBlock();
    ASSERT_FALSE(block.isNull());
    const testsupport::Placement placed = placementOf(block);
    EXPECT_NEAR(placed.position.x, 1000, kTolerance);
    EXPECT_NEAR(placed.position.y, 1130, kTolerance);
    EXPECT_NEAR(placed.rotation, 0, kTolerance);
    EXPECT_EQ(CXData::GetXData(block, kBlockSystemTag), "PAS");
    // The whole record is stored on the reference as its class2str text.
    EXPECT_EQ(configRecordText(block), blockRecord("PAS", kBoxBlock, "1").class2str());
    EXPECT_EQ(KQLayer::GetlayerName(block), kBroadcastLayer);
    for (const cad::ObjectId inside : CKQRef::GetAllEnt(CKQRef::GetBlkRecId(block)))
        EXPECT_EQ(KQLayer::GetlayerName(inside), kBroadcastLayer);
    expectBalanced();
}

// The wall setting decides the placement: the box dragged to (1000,1000) below a wall at y 1230.
struct WallSettingCase {
    const char* name;
    const char* wall;
    geom::Point3d position;
    double rotation;
};

class WallSetting : public BlockPlacement, public ::testing::WithParamInterface<WallSettingCase> {};

TEST_P(WallSetting, PlacesTheInsertedBlock) {
    configure({blockRecord("PAS", kBoxBlock, GetParam().wall)});
    addLine({0, 1230, 0}, {3000, 1230, 0});
    testsupport::feed("1000,1000\n");
    InsertConfiguredBlock(kBoxBlock);
    const testsupport::Placement placed = placementOf(placedBlock());
    EXPECT_NEAR(placed.position.x, GetParam().position.x, kTolerance);
    EXPECT_NEAR(placed.position.y, GetParam().position.y, kTolerance);
    // std::remainder by 2π compares angles modulo a full turn, so 3π/2 and -π/2 both pass.
    EXPECT_NEAR(std::remainder(placed.rotation - GetParam().rotation, 2 * std::numbers::pi), 0, kTolerance);
}

// "x" behaves like "0" and leaves the block at the dragged point. With "2" the box sits on the
// wall line at y 1230, turned by 3π/2 - atan2(50,100) ≈ 4.712 - 0.464 ≈ 4.249 rad.
INSTANTIATE_TEST_SUITE_P(Settings, WallSetting,
                         ::testing::Values(WallSettingCase{"None", "0", {1000, 1000, 0}, 0},
                                           WallSettingCase{"Other", "x", {1000, 1000, 0}, 0},
                                           WallSettingCase{"Snap", "1", {1000, 1130, 0}, 0},
                                           WallSettingCase{"TurnAway",
                                                           "2",
                                                           {1000, 1230, 0},
                                                           3 * std::numbers::pi / 2 -
                                                               std::atan2(50.0, 100.0)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockPlacement, AnUnconfiguredBlockStaysUntaggedOnItsOwnLayersWhereItIsDragged) {
    configure({blockRecord("PAS", kBoxBlock, "1")});
    // A wall 30 above the point would be within reach, yet the unconfigured block stays at y 1000.
    addLine({0, 1030, 0}, {3000, 1030, 0});
    testsupport::feed("1000,1000\n");
    InsertConfiguredBlock(kUnconfiguredBlock);
    const cad::ObjectId block = placedBlock();
    ASSERT_FALSE(block.isNull());
    EXPECT_NEAR(placementOf(block).position.y, 1000, kTolerance);
    EXPECT_EQ(CXData::GetXData(block, kBlockSystemTag), "");
    EXPECT_EQ(configRecordText(block), "");
    EXPECT_EQ(KQLayer::GetlayerName(block), "0");
    for (const cad::ObjectId inside : CKQRef::GetAllEnt(CKQRef::GetBlkRecId(block)))
        EXPECT_EQ(KQLayer::GetlayerName(inside), "0");
}

TEST_F(BlockPlacement, ADragTheUserCancelsPlacesNothing) {
    configure({blockRecord("PAS", kBoxBlock, "1")});
    // Cancelling the drag must still give back resources and selection sets.
    testsupport::feed("*cancel*\n");
    InsertConfiguredBlock(kBoxBlock);
    EXPECT_TRUE(blocksOfModelSpace().empty());
    expectBalanced();
}

TEST_F(BlockPlacement, KqmoveblkSnapsTheSelectedConfiguredBlocksWhateverTheirWallSetting) {
    // Setting "0", so both inserted boxes stay at y 1000 until kqmoveblk moves them.
    configure({blockRecord("PAS", kBoxBlock, "0")});
    addLine({0, 1230, 0}, {6000, 1230, 0});
    testsupport::feed("1000,1000\n3000,1000\n");
    InsertConfiguredBlock(kBoxBlock);
    InsertConfiguredBlock(kBoxBlock);
    FCRefInfo untagged = placeBlock(kBoxBlock, {5000, 1000, 0});
    const cad::ObjectIdArray placed = blocksOfModelSpace();
    ASSERT_EQ(placed.size(), 3u);
    std::string picks;
    // Each reference is picked by "#" plus its handle, and the empty line after the picks ends the
    // selection.
    for (const cad::ObjectId id : placed)
        picks += "#" + id.handle().text() + "\n";
    testsupport::feed(picks + "\n");
    kqmoveblk();
    EXPECT_NEAR(placementOf(placed[0]).position.y, 1130, kTolerance);
    EXPECT_NEAR(placementOf(placed[1]).position.y, 1130, kTolerance);
    // The untagged reference was picked too, yet it stays at y 1000.
    EXPECT_NEAR(placementOf(untagged.id).position.y, 1000, kTolerance) << "only tagged blocks are selected";
    expectBalanced();
}

// The two names containing "地插" are expected to become "0", and every other name, including one
// with an empty setting, "1".
TEST_F(BlockPlacement, KqcifmovqSetsFloorBoxesToStayAndEveryOtherBlockToSnapForTheNextStartToo) {
    // Name, wall setting before, after.
    const std::vector<std::array<std::string, 3>> cases = {{"1-地插座", "1", "0"},
                                                           {"2-地插", "2", "0"},
                                                           {"3-端子箱", "0", "1"},
                                                           {"4-喇叭", "2", "1"},
                                                           {"5-灯", "", "1"}};
    EntDBarr& table = DbBase::instance()->blocks;
    table.records.clear();
    for (const auto& [name, before, after] : cases)
        table.records.push_back(blockRecord("PAS", name, before));
    // The table is written both as INI text and to the database before the command, so the two
    // stores agree at the start.
    table.class2str();
    table.WriteFile();
    table.class2db();
    table.Writedb();
    kqcifmovq();
    // Getdata reloads the settings into the same table that `table` refers to, so the checks below
    // see what was stored rather than what is in memory.
    DbBase::instance()->Getdata();
    ASSERT_EQ(table.records.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(table.records[i].BMOVEQ, cases[i][2]) << cases[i][0] << " loaded again";
    EntDBarr written;
    written.RedFile();
    // Reads the INI file's text back into records to check the file separately from the reload.
    written.str2class();
    ASSERT_EQ(written.records.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(written.records[i].BMOVEQ, cases[i][2]) << cases[i][0] << " in the INI file";
}

} // namespace
