// The progress bar: its range, position and step, and the bar a dialog description makes.

#include "ui/controls/ProgressControl.h"

#include "ui/dialog/Dialog.h"

#include <gtest/gtest.h>

namespace {

// Each move returns the position before it. setPos and offsetPos clamp into the range, while a
// step past the upper end wraps to the lower one: 20 + 10 exceeds 25, so the position goes to 0.
TEST(ProgressControlTest, MovesStopAtTheEndsAndAStepPastTheUpperEndStartsOver) {
    ui::ProgressControl bar;
    EXPECT_EQ(bar.lower(), 0);
    EXPECT_EQ(bar.upper(), 100);
    EXPECT_EQ(bar.step(), 10);
    ASSERT_TRUE(bar.setRange(0, 25));
    // The moves are applied in turn to the same bar, each with the position expected before and
    // after it.
    const struct {
        const char* move;
        int (*act)(ui::ProgressControl&);
        int before;
        int after;
    } moves[] = {
        {"setPos", [](ui::ProgressControl& b) { return b.setPos(12); }, 0, 12},
        {"setPos past the end", [](ui::ProgressControl& b) { return b.setPos(40); }, 12, 25},
        {"offsetPos below the start", [](ui::ProgressControl& b) { return b.offsetPos(-30); }, 25, 0},
        {"stepIt", [](ui::ProgressControl& b) { return b.stepIt(); }, 0, 10},
        {"stepIt", [](ui::ProgressControl& b) { return b.stepIt(); }, 10, 20},
        {"stepIt past the end", [](ui::ProgressControl& b) { return b.stepIt(); }, 20, 0},
    };
    for (const auto& each : moves) {
        EXPECT_EQ(each.act(bar), each.before) << each.move;
        EXPECT_EQ(bar.pos(), each.after) << each.move;
    }
    // Stepping backwards below the start starts over at the end.
    bar.setStep(-5);
    // From 0, a step of -5 goes below the lower end and wraps to 25.
    EXPECT_EQ(bar.stepIt(), 0);
    EXPECT_EQ(bar.pos(), 25);
}

// Narrowing the range clamps the old position of 80 to the new upper end, 50. A range with equal
// ends is refused and the old range stays. setStep returns the previous step.
TEST(ProgressControlTest, ANewRangeTakesThePositionInsideAndAnEmptyRangeIsRefused) {
    ui::ProgressControl bar;
    bar.setPos(80);
    ASSERT_TRUE(bar.setRange(-5, 50));
    EXPECT_EQ(bar.pos(), 50);
    EXPECT_FALSE(bar.setRange(7, 7));
    EXPECT_EQ(bar.lower(), -5);
    EXPECT_EQ(bar.upper(), 50);
    EXPECT_EQ(bar.setStep(3), 10);
    EXPECT_EQ(bar.step(), 3);
}

// A template entry of kProgressKind makes a ProgressControl under id 225 that starts at position
// 0. destroyWindow ends the modeless dialog before the dialog object goes out of scope.
TEST(ProgressControlTest, ADialogDescriptionNamingTheKindMakesABar) {
    ui::Dialog dialog(ui::DialogTemplate{"Progress",
                                         {0, 0, 200, 100},
                                         ui::WsPopup,
                                         {{225, ui::kProgressKind, "", {10, 10, 190, 30}, ui::WsVisible}}});
    ASSERT_TRUE(dialog.createModeless());
    auto* bar = dynamic_cast<ui::ProgressControl*>(dialog.control(225));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->pos(), 0);
    dialog.destroyWindow();
}

} // namespace
