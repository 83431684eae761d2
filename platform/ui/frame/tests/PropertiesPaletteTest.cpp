// The host's Properties palette: closed by a module when it shows, with its line in the transcript.
#include "ui/frame/PropertiesPalette.h"

#include "shared/CommandLine.h"
#include "shared/HostServices.h"

#include <gtest/gtest.h>

namespace {

class PropertiesPaletteTest : public ::testing::Test {
protected:
    void SetUp() override { shared::HostServices::instance().resetAll(); }
    void TearDown() override { shared::HostServices::instance().resetAll(); }
};

TEST_F(PropertiesPaletteTest, ClosingAShownPaletteIsWrittenAndClosingAHiddenOneDoesNothing) {
    EXPECT_FALSE(ui::isPropertiesPaletteShown());
    // Closing a hidden palette returns false and writes nothing, so the transcript stays empty.
    EXPECT_FALSE(ui::closePropertiesPalette());
    EXPECT_EQ(shared::CommandLine::instance().transcript(), "");

    ui::showPropertiesPalette();
    EXPECT_TRUE(ui::isPropertiesPaletteShown());
    EXPECT_TRUE(ui::closePropertiesPalette());
    EXPECT_FALSE(ui::isPropertiesPaletteShown());
    EXPECT_FALSE(ui::closePropertiesPalette());
    // Only the close of the shown palette wrote its line; the second close added nothing.
    EXPECT_EQ(shared::CommandLine::instance().transcript(), "\n[properties palette closed]");
}

TEST_F(PropertiesPaletteTest, TheHostsResetHidesIt) {
    ui::showPropertiesPalette();
    // The reset alone hides the palette; no close is called.
    shared::HostServices::instance().resetAll();
    EXPECT_FALSE(ui::isPropertiesPaletteShown());
}

} // namespace
