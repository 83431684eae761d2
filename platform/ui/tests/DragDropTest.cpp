// The drag loop of a data source: it ends at the button's release, lets the mouse go and drops
// nothing; every drag is logged with what it offered.

#include "ui/DragDrop.h"

#include "ui/MessageQueue.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

namespace {

TEST(DragDropTest, TheLoopTakesTheReleaseFromTheQueueAndDropsNothing) {
    ui::clearDragLog();
    ui::Window source;
    ui::Window other;
    source.setCapture();
    other.postMessage(ui::WmMouseMove);
    other.postMessage(ui::WmLButtonUp);
    ui::DataSource data;
    data.cacheText(ui::CfText, "泵");
    EXPECT_EQ(data.doDragDrop(ui::DropEffectCopy), ui::DropEffectNone);
    EXPECT_EQ(ui::captureWindow(), nullptr);
    ui::Message left;
    EXPECT_FALSE(ui::peekMessage(left, nullptr, ui::WmLButtonUp, ui::WmLButtonUp, false));
    EXPECT_TRUE(ui::peekMessage(left, nullptr, ui::WmMouseMove, ui::WmMouseMove, true));

    EXPECT_EQ(data.doDragDrop(ui::DropEffectCopy | ui::DropEffectMove), ui::DropEffectNone);
    ASSERT_EQ(ui::dragLog().size(), 2u);
    EXPECT_EQ(ui::dragLog()[0].data.at(ui::CfText), "泵");
    EXPECT_TRUE(ui::dragLog()[0].released);
    EXPECT_FALSE(ui::dragLog()[1].released);
    EXPECT_EQ(ui::dragLog()[1].allowedEffects, 3u);
    ui::clearDragLog();
    EXPECT_TRUE(ui::dragLog().empty());
}

} // namespace
