/*
 * Pins the fixed system metrics and the classic-scheme colours, including 0 for a metric id that
 * is not known and black for a colour index outside the scheme.
 */
#include "ui/dc/SystemMetrics.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;

TEST(SystemMetricsTest, MetricsHaveTheirFixedValues) {
    // The screen size follows the desktop window's rectangle.
    EXPECT_EQ(systemMetric(SmCxScreen), 1920);
    EXPECT_EQ(systemMetric(SmCyScreen), 1080);
    EXPECT_EQ(systemMetric(SmCxVScroll), 17);
    EXPECT_EQ(systemMetric(SmCyHScroll), 17);
    EXPECT_EQ(systemMetric(SmCxHScroll), 17);
    EXPECT_EQ(systemMetric(SmCxDrag), 4);
    EXPECT_EQ(systemMetric(SmCyDrag), 4);
    EXPECT_EQ(systemMetric(999), 0);
}

TEST(SystemMetricsTest, ColoursFollowTheClassicScheme) {
    EXPECT_EQ(systemColor(ColorBtnFace), rgb(212, 208, 200));
    EXPECT_EQ(systemColor(ColorWindow), rgb(255, 255, 255));
    EXPECT_EQ(systemColor(ColorWindowText), rgb(0, 0, 0));
    EXPECT_EQ(systemColor(ColorHighlight), rgb(10, 36, 106));
    EXPECT_EQ(systemColor(ColorInfoBk), rgb(255, 255, 225));
    // An index below zero is outside the scheme and gives black.
    EXPECT_EQ(systemColor(-1), rgb(0, 0, 0));
}

} // namespace
