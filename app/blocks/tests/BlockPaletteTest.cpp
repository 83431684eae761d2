// The block palette: ShowBLK makes a palette per system of the block table with a picture button
// per block, and a scale field; a button's click cancels what runs and starts kqinstrblk, which
// inserts the clicked block; the scale field takes numbers above 0 only.

#include "BlocksFixture.h"

#include "app/blocks/BlockPalette.h"
#include "app/blocks/ToolSetBLK.h"

#include "config/DbBase.h"
#include "services/CIniFileEx.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "gfx/BmpFile.h"
#include "hostapp/display/DisplayRequests.h"
#include "hostapp/session/HostLoop.h"
#include "os/Resources.h"
#include "testing/TempFolder.h"
#include "ui/dialog/ScriptedUser.h"
#include "ui/frame/PaletteActions.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testsupport::BlocksHost;
using testsupport::kBoxBlock;
using testsupport::kSpeakerBlock;

class BlockPalette : public BlocksHost {
protected:
    // The shown palette set of the module; null when there is none.
    static const ToolSetBLK* shownSet() {
        // Looks through every palette set for a visible ToolSetBLK. A hidden one counts as none.
        for (const ui::PaletteSet* set : ui::paletteSets())
            if (const auto* blocks = dynamic_cast<const ToolSetBLK*>(set); blocks && blocks->isVisible())
                return blocks;
        return nullptr;
    }
    // A picture of the block in the project's picture folder: a 64 x 64 bitmap.
    static void writePicture(const std::string& block) {
        // A 64 x 64 solid blue bitmap. The buttons are expected to show such pictures at 32 x 32.
        const gfx::Image image{64, 64, std::vector<gfx::Rgb>(64 * 64, gfx::Rgb{0, 0, 255})};
        const auto bytes = gfx::writeBmp(image);
        ASSERT_TRUE(bytes);
        std::filesystem::create_directories(testsupport::installation().root.file("blkbmp"));
        testsupport::writeBytes(testsupport::installation().root.file("blkbmp/" + block + ".bmp"),
                                std::string(bytes->begin(), bytes->end()));
    }
    static bool act(const std::string& control, const std::string& action, const std::string& value = {}) {
        // The result of performPaletteAction is negated, so act is true when that call returns a
        // value that converts to false.
        return !ui::performPaletteAction(ui::dialogAction(control, action, value));
    }
};

// A flat view of one button. The defaulted == compares all five fields, and operator<< makes gtest
// print mismatches readably.
struct ButtonView {
    std::string palette;
    int id = 0;
    std::string tooltip;
    int bitmapWidth = 0;
    int bitmapHeight = 0;
    bool operator==(const ButtonView&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ButtonView& button) {
    return out << button.palette << ": " << button.id << " " << button.tooltip << " " << button.bitmapWidth
               << "x" << button.bitmapHeight;
}

// Buttons are listed palette by palette, each in button order.
std::vector<ButtonView> buttonsOf(const ToolSetBLK& set) {
    std::vector<ButtonView> found;
    for (const std::unique_ptr<ToolBLK>& palette : set.palettes())
        for (const std::unique_ptr<ToolBLKButton>& button : palette->buttons())
            found.push_back({palette->name(), button->id(), button->tooltipText(), button->bitmap().width,
                             button->bitmap().height});
    return found;
}

TEST_F(BlockPalette, HasAPalettePerSystemInOrderOfFirstAppearanceAndAButtonPerBlock) {
    // System "B" first appears between the two "A" blocks, yet "A" keeps a single palette listed
    // first. Ids run on from 20001 across palettes, so the speaker in "A" gets 20002 and "B1" gets
    // 20003.
    configure({blockRecord("A", kBoxBlock, "1"), blockRecord("B", "B1", "0"),
               blockRecord("A", kSpeakerBlock, "0")});
    writePicture(kBoxBlock);
    ShowBLK();
    const ToolSetBLK* set = shownSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->name(), "图块管理");
    EXPECT_EQ(set->dockSide(), ui::DockSide::Right);
    EXPECT_EQ(set->activePalette(), set->palette(0));
    EXPECT_EQ(buttonsOf(*set), (std::vector<ButtonView>{{"A", 20001, kBoxBlock, 32, 32},
                                                        {"A", 20002, kSpeakerBlock, 0, 0},
                                                        {"B", 20003, "B1", 0, 0}}))
        << "a block without a picture has no bitmap";
    EXPECT_EQ(set->palettes()[0]->buttons()[0]->transparentColor(), ui::rgb(255, 255, 255));
    EXPECT_EQ(set->palettes()[0]->buttons()[0]->picturePath(),
              testsupport::installation().root.file("blkbmp/308-端子箱.bmp"));
    EXPECT_EQ(os::resourceStackDepth(), 0u);
}

TEST_F(BlockPalette, IsMadeOnceAndShownAgainWithTheBlocksOfThatTime) {
    configure({blockRecord("A", kBoxBlock, "1")});
    ShowBLK();
    const ToolSetBLK* set = shownSet();
    ASSERT_NE(set, nullptr);
    // Hidden, not destroyed, so the second ShowBLK can find and reuse the same set.
    const_cast<ToolSetBLK*>(set)->showWindow(false);
    configure({blockRecord("C", kSpeakerBlock, "1")});
    ShowBLK();
    EXPECT_EQ(shownSet(), set);
    // The set is not rebuilt: its buttons still come from the first call's records, and block "C"
    // has no palette.
    EXPECT_EQ(buttonsOf(*set), (std::vector<ButtonView>{{"A", 20001, kBoxBlock, 0, 0}}));
}

// Texts typed into the scale field: the block scale and the INI file's value afterwards.
struct ScaleCase {
    const char* typed;
    double scale;
    const char* written;
};

class ScaleField : public BlockPalette, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleField, TakesANumberAboveZeroAtOnce) {
    DbBase::instance()->blockScale = 2;
    configure({blockRecord("A", kBoxBlock, "1")});
    ShowBLK();
    const std::string ini = testsupport::installation().root.file("kqcfg.ini");
    // Showing the palette writes the scale to the INI file with two decimals: 2 becomes "2.00".
    EXPECT_EQ(CIniFileEx::ReadKey("KQCFG", "BLKSC", "", ini), "2.00") << "the field shows the scale";
    ASSERT_TRUE(act(std::to_string(ToolSetBLK::kScaleEditId), "text", GetParam().typed));
    EXPECT_EQ(DbBase::instance()->blockScale, GetParam().scale);
    EXPECT_EQ(CIniFileEx::ReadKey("KQCFG", "BLKSC", "", ini), GetParam().written);
}

// Only "1.5" is above zero, so it replaces the scale and is written as typed. "0", "-3", "abc" and
// "" are all rejected, leaving 2 and "2.00".
INSTANTIATE_TEST_SUITE_P(Texts, ScaleField,
                         ::testing::Values(ScaleCase{"1.5", 1.5, "1.5"}, ScaleCase{"0", 2, "2.00"},
                                           ScaleCase{"-3", 2, "2.00"}, ScaleCase{"abc", 2, "2.00"},
                                           ScaleCase{"", 2, "2.00"}));

TEST_F(BlockPalette, AButtonCancelsWhatRunsThenStartsTheInsertionOfItsBlock) {
    configure({blockRecord("PAS", kSpeakerBlock, "0"), blockRecord("PAS", kBoxBlock, "0")});
    ShowBLK();
    cad::clearDisplayRequests();
    cad::CommandStack::instance().clearSentLog();
    // Button 20002 is the second record's block, the box.
    ASSERT_TRUE(act("20002", "click"));
    EXPECT_EQ(cad::displayRequests(), std::vector<std::string>{"focusMainWindow"});
    const std::vector<cad::SentString>& sent = cad::CommandStack::instance().sentLog();
    ASSERT_EQ(sent.size(), 2u);
    cad::Document* current = cad::DocumentManager::instance().currentDocument();
    for (const cad::SentString& each : sent) {
        EXPECT_EQ(each.document, current);
        EXPECT_FALSE(each.activate);
        EXPECT_TRUE(each.wrapUpInactiveDoc);
        EXPECT_TRUE(each.echo);
    }
    // Two escapes are sent first to cancel any running command, then the insertion command, each
    // to the current document with echo on.
    EXPECT_EQ(sent[0].text, "\x1b\x1b");
    EXPECT_EQ(sent[1].text, "kqinstrblk\n");
}

TEST_F(BlockPalette, TheClickedBlockIsInsertedByKqinstrblkAndNothingBeforeAnyClick) {
    configure({blockRecord("PAS", kSpeakerBlock, "0"), blockRecord("PAS", kBoxBlock, "0")});
    cad::HostLoop loop;
    // kqinstrblk run before any click inserts nothing. Only the click's run asks for a point, so
    // the transcript holds exactly one "插入:" prompt.
    EXPECT_EQ(testsupport::runScript(loop, "kqinstrblk\nShowBLK\n@dlg 20002 click\n1000,1000\n"), "");
    const std::string transcript = shared::CommandLine::instance().transcript();
    EXPECT_EQ(transcript.find("插入:"), transcript.rfind("插入:")) << transcript;
    EXPECT_NE(transcript.find("\n插入:308-端子箱,请选择插入点"), std::string::npos) << transcript;
    cad::ObjectPtr<cad::BlockTableRecord> space(drawing().modelSpaceId(), cad::OpenMode::ForRead);
    const std::vector<cad::ObjectId> placed = space->entityIds();
    ASSERT_EQ(placed.size(), 1u);
    const FCRefInfo block(placed.front());
    EXPECT_EQ(block.blockName, kBoxBlock);
    // Wall setting "0", so the block stays at the point given.
    EXPECT_EQ(block.position, (geom::Point3d{1000, 1000, 0}));
}

TEST_F(BlockPalette, ShutDownDestroysThePalette) {
    configure({blockRecord("A", kBoxBlock, "1")});
    ShowBLK();
    ASSERT_NE(shownSet(), nullptr);
    // After unloading, no ToolSetBLK may remain among the palette sets.
    unloadVossik();
    EXPECT_TRUE(
        std::none_of(ui::paletteSets().begin(), ui::paletteSets().end(), [](const ui::PaletteSet* set) {
            return dynamic_cast<const ToolSetBLK*>(set) != nullptr;
        }));
}

} // namespace
