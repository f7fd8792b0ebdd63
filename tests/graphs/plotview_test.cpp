#include "plotview.h"

#include <gtest/gtest.h>

namespace {

constexpr int WIDTH = 101;
constexpr int HEIGHT = 51;

} // namespace

TEST(PlotView, ZoomBoxAndPan) {
    const ViewRanges view{{-1, 1}, {0, 5}};
    const ViewRanges in = GRAPH_PlotZoomAt(view, WIDTH, HEIGHT, {75, 0}, 1);
    EXPECT_DOUBLE_EQ(in.x.to - in.x.from, 1);
    EXPECT_DOUBLE_EQ(in.x.from, 0.5 - 0.75); // about x = 0.5
    EXPECT_DOUBLE_EQ(in.y.to, 5);            // about the top row
    EXPECT_DOUBLE_EQ(in.y.to - in.y.from, 2.5);
    const ViewRanges out = GRAPH_PlotZoomAt(in, WIDTH, HEIGHT, {75, 0}, -1);
    EXPECT_DOUBLE_EQ(out.x.from, view.x.from);
    EXPECT_DOUBLE_EQ(out.x.to, view.x.to);

    const ViewRanges box = GRAPH_PlotZoomToBox(view, WIDTH, HEIGHT, {100, 0}, {50, 10});
    EXPECT_EQ(box, (ViewRanges{{0, 1}, {4, 5}}));

    // Dragging right and down shows what lay left and above.
    const ViewRanges moved = GRAPH_PlotPan(view, WIDTH, HEIGHT, {10, 5});
    EXPECT_DOUBLE_EQ(moved.x.from, -1.2);
    EXPECT_DOUBLE_EQ(moved.y.from, 0.5);
}

// Deep zooms stop at about 1e-12 of the values; far-out ones change nothing.
TEST(PlotView, ZoomStopsAtItsLimits) {
    ViewRanges view{{1000, 1001}, {-1, 1}};
    for (int k = 0; k < 80; ++k)
        view = GRAPH_PlotZoomAt(view, WIDTH, HEIGHT, {50, 25}, 1);
    EXPECT_GT(view.x.to - view.x.from, 1000 * 0.9e-12);
    EXPECT_LT(view.x.to - view.x.from, 1000 * 2e-12);
    EXPECT_LT(view.x.from, view.x.to);
    const ViewRanges wide{{-1e15, 1e15}, {0, 1}};
    EXPECT_EQ(GRAPH_PlotZoomAt(wide, WIDTH, HEIGHT, {50, 25}, -1), wide);
}

TEST(PlotView, EqualUnitsWidenTheShorterAxis) {
    const ViewRanges equal = GRAPH_PlotEqualUnits({{-1, 1}, {-1, 1}}, 201, 101);
    EXPECT_DOUBLE_EQ(equal.x.from, -2);
    EXPECT_DOUBLE_EQ(equal.x.to, 2);
    EXPECT_DOUBLE_EQ(equal.y.from, -1);
    EXPECT_DOUBLE_EQ(equal.y.to, 1);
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
        {"x reversed and longer", {{5, -5}, {0, 1}}, 800, 600},
        {"y reversed and longer", {{0, 1}, {1, -1}}, 800, 600},
        {"both reversed", {{1, -1}, {3, -3}}, 201, 101},
        {"ascending", {{-1, 1}, {-1, 1}}, 201, 101},
        {"x of zero width", {{2, 2}, {0, 1}}, 11, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewRanges equal = GRAPH_PlotEqualUnits(c.view, c.width, c.height);
        const ViewRanges given = GRAPH_PlotAscending(c.view);
        const ViewRanges shown = GRAPH_PlotAscending(equal);
        EXPECT_EQ(equal.x.from > equal.x.to, c.view.x.from > c.view.x.to);
        EXPECT_EQ(equal.y.from > equal.y.to, c.view.y.from > c.view.y.to);
        EXPECT_TRUE(shown.x.from <= given.x.from && shown.x.to >= given.x.to);
        EXPECT_TRUE(shown.y.from <= given.y.from && shown.y.to >= given.y.to);
        EXPECT_TRUE((equal.x.from == c.view.x.from && equal.x.to == c.view.x.to) ||
                    (equal.y.from == c.view.y.from && equal.y.to == c.view.y.to));
        const double perColumn = (shown.x.to - shown.x.from) / (c.width - 1);
        const double perRow = (shown.y.to - shown.y.from) / (c.height - 1);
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
        EXPECT_EQ(GRAPH_PlotRangeHolds({c.from, c.to}), c.holds) << c.from << ":" << c.to;
}

// A picture moved into other ranges puts each point's pixel centre on the
// centre of the pixel of its x and y there.
TEST(PlotView, APictureMovesWhereItsPointsFallInOtherRanges) {
    const ViewRanges view{{-1, 1}, {0, 5}};
    const ViewRanges others[] = {
        GRAPH_PlotZoomAt(view, WIDTH, HEIGHT, {75, 10}, 1),
        GRAPH_PlotZoomAt(view, WIDTH, HEIGHT, {20, 40}, -2),
        GRAPH_PlotZoomToBox(view, WIDTH, HEIGHT, {10, 5}, {60, 45}),
        GRAPH_PlotPan(view, WIDTH, HEIGHT, {-7, 3}),
    };
    for (const ViewRanges& other : others) {
        const QTransform moved = GRAPH_PlotMoved(view, other, WIDTH, HEIGHT);
        for (const QPoint point : {QPoint(0, 0), QPoint(WIDTH - 1, HEIGHT - 1), QPoint(30, 17)}) {
            const double x = CALC_ViewX(view, WIDTH, point.x());
            const double y = CALC_ViewY(view, HEIGHT, point.y());
            const double column = (x - other.x.from) / (other.x.to - other.x.from) * (WIDTH - 1);
            const double row = (other.y.to - y) / (other.y.to - other.y.from) * (HEIGHT - 1);
            const QPointF centre = moved.map(QPointF(point.x() + 0.5, point.y() + 0.5));
            EXPECT_NEAR(centre.x(), column + 0.5, 1e-9) << point.x();
            EXPECT_NEAR(centre.y(), row + 0.5, 1e-9) << point.y();
        }
    }
    // Over the same ranges it stays.
    EXPECT_TRUE(GRAPH_PlotMoved(view, view, WIDTH, HEIGHT).isIdentity());
}
