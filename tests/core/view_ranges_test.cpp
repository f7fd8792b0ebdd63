#include "view_ranges.h"

#include <gtest/gtest.h>

// Rows count from the top, where y is largest; the ends of each range lie
// on the outermost points.
TEST(ViewRanges, PointsRunRightAndUp) {
    constexpr int width = 101;
    constexpr int height = 51;
    const ViewRanges view{{-1, 1}, {0, 5}};
    EXPECT_EQ(CALC_ViewX(view, width, 0), -1);
    EXPECT_EQ(CALC_ViewX(view, width, width - 1), 1);
    EXPECT_EQ(CALC_ViewX(view, width, 50), 0);
    EXPECT_EQ(CALC_ViewY(view, height, 0), 5);
    EXPECT_EQ(CALC_ViewY(view, height, height - 1), 0);
}
