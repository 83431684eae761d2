#include "ui/controls/Cursor.h"

#include "os/Resources.h"

#include <gtest/gtest.h>

namespace {

TEST(CursorTest, ResourceCursorsComeFromTheCurrentResourceModule) {
    os::ResourceModule& module = os::resourceModule("CursorTest.arx");
    module.add(os::kCursorResource, 9001, {0, 0});
    EXPECT_FALSE(ui::loadCursor(9001));
    {
        os::ResourceScope scope(module);
        EXPECT_EQ(ui::loadCursor(9001), (ui::Cursor{"CursorTest.arx", 9001}));
        EXPECT_FALSE(ui::loadCursor(9002));
    }
    EXPECT_EQ(ui::loadSystemCursor(ui::IdcNo), (ui::Cursor{"", ui::IdcNo}));
    EXPECT_FALSE(ui::loadSystemCursor(1));

    const ui::Cursor before = ui::setCursor(ui::loadSystemCursor(ui::IdcNo));
    EXPECT_EQ(ui::currentCursor().id, ui::IdcNo);
    EXPECT_EQ(ui::setCursor(before).id, ui::IdcNo);
}

} // namespace
