// BLOCKICON: which blocks get a new preview icon, what the icon shows, and a program running it
// from its own command, as the modules do.

#include "EditTestSupport.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/ResBuf.h"
#include "cad/Vocabulary.h"
#include "gfx/Dib.h"
#include "hostapp/commands/BlockIcon.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/session/CommandStack.h"
#include "shared/CommandLine.h"
#include "testing/Drawing.h"

#include <gtest/gtest.h>

namespace {

using namespace cad;
using testsupport::addBlock;
using testsupport::circle;
using testsupport::line;

// The block's preview icon bytes, or an empty vector when the block cannot be opened, so a missing
// block reads the same as one without an icon.
std::vector<std::uint8_t> iconOf(ObjectId block) {
    ObjectPtr<BlockTableRecord> record(block, OpenMode::ForRead);
    return record ? record->previewIcon() : std::vector<std::uint8_t>{};
}

// Three blocks: two diagonals crossing from -10,-10 to 10,10 under a name outside ASCII, a circle
// of radius 5, and a block with no entities.
class BlockIconTest : public testsupport::EditCommandTest {
protected:
    void SetUp() override {
        EditCommandTest::SetUp();
        cross = addBlock(*db, "桥架连接点", {line(-10, -10, 10, 10), line(-10, 10, 10, -10)});
        ring = addBlock(*db, "RING", {circle(0, 0, 5)});
        empty = addBlock(*db, "EMPTY", {});
    }
    ObjectId cross, ring, empty;
};

// "r*" picking RING shows that patterns match regardless of case. An empty answer takes every
// block, the empty one and the one named outside ASCII included.
TEST_F(BlockIconTest, APatternChoosesTheBlocksThatGetAnIcon) {
    const struct {
        const char* answer;
        bool cross, ring, empty;
        const char* said;
    } cases[] = {
        {"RING", false, true, false, "\n1 block updated."},
        {"r*", false, true, false, "\n1 block updated."},
        {"NONE", false, false, false, "\n0 blocks updated."},
        {"", true, true, true, "\n3 blocks updated."}, // Enter: every block
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.answer);
        // Every icon is cleared before each answer, so only the blocks this answer chooses have
        // one afterwards.
        for (ObjectId block : {cross, ring, empty}) {
            ObjectPtr<BlockTableRecord> record(block, OpenMode::ForWrite);
            record->setPreviewIcon({});
        }
        // The transcript is cleared too, so the count searched for is the one this run printed.
        shared::CommandLine::instance().clear();
        ASSERT_EQ(run(std::string("BLOCKICON\n") + each.answer + "\n"), "");
        EXPECT_EQ(!iconOf(cross).empty(), each.cross);
        EXPECT_EQ(!iconOf(ring).empty(), each.ring);
        EXPECT_EQ(!iconOf(empty).empty(), each.empty);
        EXPECT_NE(shared::CommandLine::instance().transcript().find(each.said), std::string::npos);
    }
    // The layouts keep what they had: none.
    EXPECT_TRUE(iconOf(db->modelSpaceId()).empty());
}

TEST_F(BlockIconTest, TheIconShowsTheBlockFittedInBlackOnWhite) {
    ASSERT_EQ(run("BLOCKICON\n*\n"), "");
    const std::optional<gfx::Image> image = gfx::readPackedDib(iconOf(cross));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, kBlockIconSize);
    ASSERT_EQ(image->height, kBlockIconSize);
    const gfx::Rgb white{255, 255, 255};
    // The icon is black on white, so a red channel below 128 is enough to tell ink from paper.
    auto dark = [&](int x, int y) { return image->at(x, y).red < 128; };
    // The two diagonals cross in the middle and reach near the corners; the edges' middles are
    // paper.
    EXPECT_TRUE(dark(15, 15) || dark(16, 16));
    EXPECT_TRUE(dark(3, 3) || dark(2, 2));
    EXPECT_TRUE(dark(28, 3) || dark(29, 2));
    // The middles of the edges lie away from both diagonals, so they stay white.
    EXPECT_EQ(image->at(16, 1), white);
    EXPECT_EQ(image->at(1, 16), white);
    // An empty block draws nothing: all paper.
    const std::optional<gfx::Image> blank = gfx::readPackedDib(iconOf(empty));
    ASSERT_TRUE(blank);
    EXPECT_TRUE(std::ranges::all_of(blank->pixels, [&](const gfx::Rgb& pixel) { return pixel == white; }));
}

// Builds a result-buffer chain of the command name and its "*" answer and runs it through
// Editor::runCommand, as a module's command does.
void iconsFromCode() {
    ResBufPtr command(buildRbChain({{RTSTR, std::string("BLOCKICON")}, {RTSTR, std::string("*")}}));
    Editor::instance().runCommand(command.get());
}

// KQBICON is registered under its own group, run once, and the group is removed again before the
// icons are checked.
TEST_F(BlockIconTest, AProgramRunsItFromItsOwnCommand) {
    ASSERT_EQ(CommandStack::instance().addCommand("TESTICONS", "KQBICON", "KQBICON", CommandFlag::Modal,
                                                  &iconsFromCode),
              Status::Ok);
    ASSERT_EQ(run("KQBICON\n"), "");
    CommandStack::instance().removeGroup("TESTICONS");
    EXPECT_FALSE(iconOf(cross).empty());
    EXPECT_FALSE(iconOf(ring).empty());
}

} // namespace
