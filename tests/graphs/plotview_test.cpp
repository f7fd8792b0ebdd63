#include "plotview.h"

#include <gtest/gtest.h>

namespace {

constexpr int WIDTH = 101;
constexpr int HEIGHT = 51;

} // namespace

// Rows count from the top, where y is largest; the ends of each range lie
// on the outermost pixels.
TEST(PlotView, PixelsRunRightAndUp) {
    const ViewRanges view{-1, 1, 0, 5};
    EXPECT_EQ(GRAPH_PlotX(view, WIDTH, 0), -1);
    EXPECT_EQ(GRAPH_PlotX(view, WIDTH, WIDTH - 1), 1);
    EXPECT_EQ(GRAPH_PlotX(view, WIDTH, 50), 0);
    EXPECT_EQ(GRAPH_PlotY(view, HEIGHT, 0), 5);
    EXPECT_EQ(GRAPH_PlotY(view, HEIGHT, HEIGHT - 1), 0);
}

TEST(PlotView, ZoomBoxAndPan) {
    const ViewRanges view{-1, 1, 0, 5};
    const ViewRanges in = GRAPH_PlotZoomAt(view, WIDTH, HEIGHT, {75, 0}, 1);
    EXPECT_DOUBLE_EQ(in.x1 - in.x0, 1);
    EXPECT_DOUBLE_EQ(in.x0, 0.5 - 0.75); // about x = 0.5
    EXPECT_DOUBLE_EQ(in.y1, 5);          // about the top row
    EXPECT_DOUBLE_EQ(in.y1 - in.y0, 2.5);
    const ViewRanges out = GRAPH_PlotZoomAt(in, WIDTH, HEIGHT, {75, 0}, -1);
    EXPECT_DOUBLE_EQ(out.x0, view.x0);
    EXPECT_DOUBLE_EQ(out.x1, view.x1);

    const ViewRanges box = GRAPH_PlotZoomToBox(view, WIDTH, HEIGHT, {100, 0}, {50, 10});
    EXPECT_EQ(box, (ViewRanges{0, 1, 4, 5}));

    // Dragging right and down shows what lay left and above.
    const ViewRanges moved = GRAPH_PlotPan(view, WIDTH, HEIGHT, {10, 5});
    EXPECT_DOUBLE_EQ(moved.x0, -1.2);
    EXPECT_DOUBLE_EQ(moved.y0, 0.5);
}

// Deep zooms stop at about 1e-12 of the values; far-out ones change nothing.
TEST(PlotView, ZoomStopsAtItsLimits) {
    ViewRanges view{1000, 1001, -1, 1};
    for (int k = 0; k < 80; ++k)
        view = GRAPH_PlotZoomAt(view, WIDTH, HEIGHT, {50, 25}, 1);
    EXPECT_GT(view.x1 - view.x0, 1000 * 0.9e-12);
    EXPECT_LT(view.x1 - view.x0, 1000 * 2e-12);
    EXPECT_LT(view.x0, view.x1);
    const ViewRanges wide{-1e15, 1e15, 0, 1};
    EXPECT_EQ(GRAPH_PlotZoomAt(wide, WIDTH, HEIGHT, {50, 25}, -1), wide);
}

TEST(PlotView, EqualUnitsWidenTheShorterAxis) {
    const ViewRanges equal = GRAPH_PlotEqualUnits({-1, 1, -1, 1}, 201, 101);
    EXPECT_DOUBLE_EQ(equal.x0, -2);
    EXPECT_DOUBLE_EQ(equal.x1, 2);
    EXPECT_DOUBLE_EQ(equal.y0, -1);
    EXPECT_DOUBLE_EQ(equal.y1, 1);
}

// Equal units only widen: each range keeps its direction and covers what it
// covered, the axis with the larger unit stays as it was, and a unit then
// spans as many pixels across as up.
TEST(PlotView, EqualUnitsKeepEachRangesDirection) {
    const struct {
        const char* name;
        ViewRanges view;
        int width;
        int height;
    } cases[] = {
        {"x reversed and longer", {5, -5, 0, 1}, 800, 600},
        {"y reversed and longer", {0, 1, 1, -1}, 800, 600},
        {"both reversed", {1, -1, 3, -3}, 201, 101},
        {"ascending", {-1, 1, -1, 1}, 201, 101},
        {"x of zero width", {2, 2, 0, 1}, 11, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewRanges equal = GRAPH_PlotEqualUnits(c.view, c.width, c.height);
        const ViewRanges given = GRAPH_PlotAscending(c.view);
        const ViewRanges shown = GRAPH_PlotAscending(equal);
        EXPECT_EQ(equal.x0 > equal.x1, c.view.x0 > c.view.x1);
        EXPECT_EQ(equal.y0 > equal.y1, c.view.y0 > c.view.y1);
        EXPECT_TRUE(shown.x0 <= given.x0 && shown.x1 >= given.x1);
        EXPECT_TRUE(shown.y0 <= given.y0 && shown.y1 >= given.y1);
        EXPECT_TRUE((equal.x0 == c.view.x0 && equal.x1 == c.view.x1) ||
                    (equal.y0 == c.view.y0 && equal.y1 == c.view.y1));
        const double perColumn = (shown.x1 - shown.x0) / (c.width - 1);
        const double perRow = (shown.y1 - shown.y0) / (c.height - 1);
        EXPECT_NEAR(perColumn, perRow, perRow * 1e-12);
    }
}

// A view's range spans at least the width zooms stop at, in either direction.
TEST(PlotView, ARangeHoldsDownToTheNarrowestZoom) {
    const struct {
        double from;
        double to;
        bool holds;
    } cases[] = {
        {0, 1, true},
        {1, 0, true},
        {1, 1, false},
        {-1e-7, 1e-7, true},
        {1000, 1000 + 2e-9, true},
        {1000, 1000 + 5e-10, false},
        {1e-301, 2e-301, false},
        {-1e15, 1e15, true},
        {0, 2e15, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GRAPH_PlotRangeHolds(c.from, c.to), c.holds) << c.from << ":" << c.to;
}
