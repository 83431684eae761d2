// The block analysis: which blocks it lists, what its dialog refuses, the ignore table, and the
// replacement of blocks by their statistic names (centres kept, scaled by the ratio of sizes, or
// placed anew from the library at a fixed scale); and lblk.

#include "BlocksFixture.h"

#include "app/blocks/BlockAnalysis.h"
#include "app/blocks/BlockReplacement.h"
#include "app/blocks/DLGBKFX.h"
#include "app/core/EntityTags.h"

#include "entities/trays/equipref/FNCRef.h"
#include "entities/trays/facades/CKQRef.h"

#include "config/DbBase.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CXData.h"
#include "toolkit/KQGridARX.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "os/Resources.h"
#include "testing/Input.h"
#include "ui/MessageBox.h"
#include "ui/frame/PropertiesPalette.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using testsupport::BlocksHost;
using testsupport::kBoxBlock;

// Tolerance for every coordinate, scale and angle comparison below.
constexpr double kTolerance = 1e-6;

class BlockAnalysis : public BlocksHost {
protected:
    // A block of that name: a closed rectangle from the origin, width by height.
    static cad::ObjectId rectangleBlock(const std::string& name, double width, double height) {
        // The outline is handed to testsupport::addBlock; this helper does not delete it.
        auto* outline = new cad::Polyline;
        for (const geom::Point2d corner : {geom::Point2d{0, 0}, {width, 0}, {width, height}, {0, height}})
            outline->addVertexAt(outline->numVerts(), corner);
        outline->setClosed(true);
        return testsupport::addBlock(drawing(), name, {outline});
    }
    // Rotation is in radians about the insertion point.
    static cad::ObjectId reference(cad::ObjectId block, const geom::Point3d& at, double rotation = 0) {
        auto* placed = new cad::BlockReference(at, block);
        placed->setRotation(rotation);
        return testsupport::addEntity(drawing(), placed);
    }
    // What a test checks about one reference after a run: block name, insertion point, scale
    // factors and rotation.
    struct Seen {
        std::string block;
        geom::Point3d position;
        cad::Scale3d scale;
        double rotation = 0;
    };
    // Returns an all-default Seen when the id no longer opens as a block reference, for example
    // after it was erased.
    static Seen seen(cad::ObjectId id) {
        cad::ObjectPtr<cad::BlockReference> ref(id, cad::OpenMode::ForRead);
        if (!ref)
            return {};
        return {CKQBlk::GetBlkRecName(ref->blockTableRecord()), ref->position(), ref->scaleFactors(),
                ref->rotation()};
    }
    static void expectNear(const geom::Point3d& a, const geom::Point3d& b) {
        EXPECT_NEAR(a.x, b.x, kTolerance);
        EXPECT_NEAR(a.y, b.y, kTolerance);
    }
    // Renders each entry as "name:count", e.g. "A:2" for a block with two references, so a list
    // compares in one assertion.
    static std::vector<std::string> names(const std::vector<BKFXData>& entries) {
        std::vector<std::string> found;
        for (const BKFXData& entry : entries)
            found.push_back(entry.blockName + ":" + std::to_string(entry.refCount));
        return found;
    }
    // Builds an entry as the dialog would fill it, with the block's record looked up by name; the
    // tests set the statistic name themselves.
    static BKFXData entry(const std::string& block, const std::string& statName) {
        BKFXData data;
        data.blockName = block;
        data.statName = statName;
        CKQBlk::GetRecid(block, data.record);
        return data;
    }
    static cad::StringArray ignored() {
        cad::StringArray list;
        KQGridARX::open(kIgnoreTable, list);
        return list;
    }
    // Empty string when no message box has been shown since the last clear.
    static std::string lastMessage() {
        const auto& shown = ui::shownMessageBoxes();
        return shown.empty() ? std::string() : shown.back().text;
    }
};

// C has no reference and so is not listed; D's only reference is skipped through the lower-case
// "d" in the ignore table.
TEST_F(BlockAnalysis, ListsTheReferencedBlocksThatAreNotIgnored) {
    const cad::ObjectId a = rectangleBlock("A", 10, 10);
    const cad::ObjectId b = rectangleBlock("B", 20, 10);
    rectangleBlock("C", 5, 5);
    const cad::ObjectId d = rectangleBlock("D", 5, 5);
    reference(a, {0, 0, 0});
    reference(a, {50, 0, 0});
    reference(b, {100, 0, 0});
    reference(d, {200, 0, 0});
    // Ignored names match whatever their letter case.
    KQGridARX::Save(kIgnoreTable, cad::StringArray{"d"});
    DLGBKFX dialog;
    CollectBlockAnalysis(dialog);
    EXPECT_EQ(names(dialog.m_entries), (std::vector<std::string>{"A:2", "B:1"}));
    // An entry's statistic name starts out as its block name.
    EXPECT_EQ(dialog.m_entries[0].statName, "A");
}

TEST_F(BlockAnalysis, ClosesThePropertiesPaletteAndShowsNothingWithoutReferencedBlocks) {
    rectangleBlock("A", 10, 10);
    ui::showPropertiesPalette();
    RunBlockAnalysis(false);
    EXPECT_FALSE(ui::isPropertiesPaletteShown());
    testsupport::expectResourcesBalanced();
}

TEST_F(BlockAnalysis, RemovedRowsAreIgnoredUntilTheIgnoredBlocksAreRestored) {
    const cad::ObjectId a = rectangleBlock("A", 10, 10);
    const cad::ObjectId b = rectangleBlock("B", 20, 10);
    reference(a, {0, 0, 0});
    const cad::ObjectId ofB = reference(b, {100, 0, 0});

    // FCMOutBmp asks first; Yes, then B's row removed and the dialog cancelled.
    testsupport::feed("@dlg yes click\n@dlg 890346 click 2,1\n@dlg 234 click\n@dlg cancel click\n");
    FCMOutBmp();
    testsupport::expectResourcesBalanced();
    // The row removed in the dialog is stored in the ignore table even though the dialog was
    // cancelled.
    EXPECT_EQ(ignored(), cad::StringArray{"B"});

    // "恢复被忽略的图块" ends the first dialog as cancelled and shows a fresh one, where B is back:
    // its statistic name "A" makes its reference one of A.
    testsupport::feed("@dlg 259 click\n@dlg yes click\n@dlg 890346 edit 2,3 A\n@dlg ok click\n");
    RunBlockAnalysis(false);
    testsupport::expectResourcesBalanced();
    // Restoring empties the list and deletes the table itself, so no table id remains.
    EXPECT_TRUE(ignored().empty());
    EXPECT_TRUE(KQGridARX::getDataTableId(kIgnoreTable).isNull());
    const Seen replaced = seen(ofB);
    EXPECT_EQ(replaced.block, "A");
    // The factors are the ratio of the sizes: B is 20 by 10 and A is 10 by 10, giving 2 in x and 1
    // in y.
    EXPECT_NEAR(replaced.scale.x, 2, kTolerance);
    EXPECT_NEAR(replaced.scale.y, 1, kTolerance);
    expectNear(replaced.position, {100, 0, 0});
}

// One case of a refused OK: a name for SCOPED_TRACE, the dialog steps that set the bad value, and
// the message expected.
struct Refusal {
    const char* what;
    const char* script;
    const char* message;
};

const Refusal kRefusals[] = {
    {"an empty statistic name", "@dlg 890346 edit 1,3 \n", "统计名\"\"不能用作图块名称,请重新输入"},
    {"a statistic name with a slash", "@dlg 890346 edit 1,3 A/B\n",
     "统计名\"A/B\"不能用作图块名称,请重新输入"},
    {"a statistic name with a star", "@dlg 890346 edit 1,3 A*\n", "统计名\"A*\"不能用作图块名称,请重新输入"},
    {"a fixed scale below 0.1", "@dlg 239 check 1\n@dlg 238 text 0.05\n", "你设置的比例太小，请重新调整"},
    {"a fixed scale that is no number", "@dlg 239 check 1\n@dlg 238 text x\n",
     "你设置的比例太小，请重新调整"},
};

TEST_F(BlockAnalysis, OkRefusesWhatCannotBeReplacedAndTheDialogStays) {
    const cad::ObjectId a = rectangleBlock("A", 10, 10);
    const cad::ObjectId ofA = reference(a, {0, 0, 0});
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.what);
        ui::clearShownMessageBoxes();
        // The trailing cancel closes the dialog that stayed open, so no replacement may have
        // happened.
        testsupport::feed(std::string(refusal.script) + "@dlg ok click\n@dlg ok click\n@dlg cancel click\n");
        RunBlockAnalysis(false);
        testsupport::expectResourcesBalanced();
        EXPECT_EQ(lastMessage(), refusal.message);
        // The reference still uses A, showing the refused input changed nothing.
        EXPECT_EQ(seen(ofA).block, "A");
    }
}

TEST_F(BlockAnalysis, ABlockBecomesTheExistingBlockOfItsStatisticName) {
    const cad::ObjectId a = rectangleBlock("A", 10, 10);
    const cad::ObjectId b = rectangleBlock("B", 20, 10);
    const cad::ObjectId ofA = reference(a, {0, 0, 0});
    const cad::ObjectId ofB = reference(b, {100, 0, 0}, 0.5);
    BKFXRun run;
    run.entries = {entry("A", "A"), entry("B", "A")};
    run.Run();
    // An entry whose statistic name is its own block name leaves its reference on that block.
    EXPECT_EQ(seen(ofA).block, "A");
    const Seen replaced = seen(ofB);
    EXPECT_EQ(replaced.block, "A");
    EXPECT_NEAR(replaced.scale.x, 2, kTolerance);
    EXPECT_NEAR(replaced.scale.y, 1, kTolerance);
    EXPECT_NEAR(replaced.rotation, 0.5, kTolerance);
    // B's centre (10,5) stays where it was: A's centre (5,5), scaled by 2 in x, lands there.
    const geom::Point3d centre = geom::Point3d{10, 5, 0}.transformedBy(
        geom::Matrix3d::translation({100, 0, 0}) * geom::Matrix3d::rotation(0.5, {0, 0, 1}, {0, 0, 0}));
    cad::ObjectPtr<cad::BlockReference> ref(ofB, cad::OpenMode::ForRead);
    expectNear(geom::Point3d{5, 5, 0}.transformedBy(ref->blockTransform()), centre);
}

// Neither A nor B is named C, so A's record is renamed C and B's reference is switched to it,
// scaled by 20 / 10 = 2 in x.
TEST_F(BlockAnalysis, AGroupWithoutANamesakeTakesTheBlockOfItsFirstMember) {
    const cad::ObjectId a = rectangleBlock("A", 10, 10);
    const cad::ObjectId b = rectangleBlock("B", 20, 10);
    const cad::ObjectId ofA = reference(a, {0, 0, 0}, 0.3);
    const cad::ObjectId ofB = reference(b, {100, 0, 0});
    BKFXRun run;
    run.fixedZeroAngle = true;
    run.entries = {entry("A", "C"), entry("B", "C")};
    run.Run();
    // A is now C, its reference untouched.
    EXPECT_EQ(CKQBlk::GetBlkRecName(a), "C");
    const Seen first = seen(ofA);
    EXPECT_EQ(first.block, "C");
    EXPECT_NEAR(first.rotation, 0.3, kTolerance);
    EXPECT_NEAR(first.scale.x, 1, kTolerance);
    const Seen second = seen(ofB);
    EXPECT_EQ(second.block, "C");
    EXPECT_NEAR(second.scale.x, 2, kTolerance);
    // fixedZeroAngle gives the switched reference rotation 0; the renamed block's reference keeps
    // its 0.3.
    EXPECT_NEAR(second.rotation, 0, kTolerance);
}

// L is a vertical line of height 5 and no width. The x factor stays 1 instead of dividing by a
// zero width, and y becomes 10 / 5 = 2.
TEST_F(BlockAnalysis, ATargetWithoutWidthKeepsTheWidthFactor) {
    const cad::ObjectId b = rectangleBlock("B", 20, 10);
    testsupport::addBlock(drawing(), "L", {new cad::Line({0, 0, 0}, {0, 5, 0})});
    const cad::ObjectId ofB = reference(b, {100, 0, 0});
    BKFXRun run;
    run.entries = {entry("B", "L")};
    run.Run();
    const Seen replaced = seen(ofB);
    EXPECT_EQ(replaced.block, "L");
    EXPECT_NEAR(replaced.scale.x, 1, kTolerance);
    EXPECT_NEAR(replaced.scale.y, 2, kTolerance);
    EXPECT_TRUE(std::isfinite(replaced.position.x));
}

// With a fixed scale, the reference is not re-pointed but erased. A new library insertion of the
// configured block takes its place at scale 2, on that block's configured layer and tagged with
// its system.
TEST_F(BlockAnalysis, AFixedScalePlacesAConfiguredBlockAnewFromTheLibrary) {
    configure({blockRecord("PAS", kBoxBlock, "0")});
    // The drawing holds the library's block, the statistic name's namesake.
    ASSERT_FALSE(CKQBlk::InsertBlockFromDwg(&drawing(), libraryPath(), kBoxBlock, "", false).isNull());
    const cad::ObjectId x = rectangleBlock("X", 10, 10);
    const cad::ObjectId ofX = reference(x, {300, 0, 0});
    BKFXRun run;
    run.fixedScale = true;
    run.scale = 2;
    run.entries = {entry("X", kBoxBlock)};
    run.Run();
    EXPECT_TRUE(ofX.isErased());
    // After the run, model space holds only the new insertion, so the X reference left nothing
    // else behind.
    EXPECT_EQ(modelSpaceKinds(), std::vector<std::string>{"KQNINSERT"});
    cad::ObjectIdArray placed;
    {
        cad::ObjectPtr<cad::BlockTableRecord> space(drawing().modelSpaceId(), cad::OpenMode::ForRead);
        placed = space->entityIds();
    }
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(CKQRef::GetBlkRefName(placed[0]), kBoxBlock);
    cad::ObjectPtr<FNCRef> ref(placed[0], cad::OpenMode::ForRead);
    ASSERT_TRUE(ref);
    EXPECT_NEAR(ref->scaleFactors().x, 2, kTolerance);
    EXPECT_EQ(ref->layer(), DbBase::instance()->GetBLKlayer(kBoxBlock));
    // The reference is closed before its extended data is read through its id.
    ref.close();
    EXPECT_EQ(CXData::GetXData(placed[0], kBlockSystemTag), "PAS");
}

TEST_F(BlockAnalysis, LblkGivesThePickedReferenceTheSourcesBlock) {
    const cad::ObjectId a = rectangleBlock("A", 10, 10);
    const cad::ObjectId b = rectangleBlock("B", 20, 10);
    reference(a, {0, 0, 0});
    const cad::ObjectId ofB = reference(b, {100, 0, 0}, 0.5);
    // A pick into empty space asks again for the reference to change.
    testsupport::feed("0,0\n500,500\n100,0\n");
    lblk();
    const Seen changed = seen(ofB);
    EXPECT_EQ(changed.block, "A");
    // Position and rotation carry over from the old reference.
    expectNear(changed.position, {100, 0, 0});
    EXPECT_NEAR(changed.rotation, 0.5, kTolerance);

    // A missed first pick ends the command.
    testsupport::feed("500,500\n100,0\n");
    lblk();
    EXPECT_EQ(seen(ofB).block, "A");
    testsupport::clearInput();
}

} // namespace
