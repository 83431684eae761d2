// Window classes are registered once by name, whatever its case.

#include "ui/WindowClass.h"

#include <gtest/gtest.h>

namespace {

// Registering a name already present fails, even with a different style, and the stored class
// keeps its first values.
TEST(WindowClassTest, ANameIsRegisteredOnceAndFoundWhateverItsCase) {
    ui::WindowClass preview;
    preview.name = "TestPreviewClass";
    preview.style = ui::CsDblClks;
    preview.backgroundColor = 15;
    EXPECT_TRUE(ui::registerWindowClass(preview));
    const ui::WindowClass* found = ui::findWindowClass("testpreviewclass");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->style, ui::CsDblClks);
    EXPECT_EQ(found->backgroundColor, 15);

    preview.style = ui::CsHRedraw;
    EXPECT_FALSE(ui::registerWindowClass(preview));
    // A default-constructed class is refused as well.
    EXPECT_FALSE(ui::registerWindowClass(ui::WindowClass{}));
    for (int i = 0; i < 50; ++i) { // more classes leave the first where it was
        ui::WindowClass more;
        more.name = "TestClass" + std::to_string(i);
        ui::registerWindowClass(more);
    }
    // The same pointer after fifty more registrations: a found class stays at one address as the
    // registry grows.
    EXPECT_EQ(ui::findWindowClass("TestPreviewClass"), found);
    EXPECT_EQ(found->style, ui::CsDblClks);
    EXPECT_EQ(ui::findWindowClass("NoSuchClass"), nullptr);
}

} // namespace
