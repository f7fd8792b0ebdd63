/*
 * Checks how mouse pixels turn into new view ranges: dragging a box, turning the wheel, panning,
 * and going back through earlier views. Table cases go through Swept, which sets the grid to the
 * current ranges before the zoom function is entered, since arguments are evaluated first. Two
 * pixels make a cell and cells run from 0 to 100, so pixel 20 is cell 10, or 0.1 on a 0 to 1 axis.
 * Expected ranges are compared for equality, without a tolerance.
 */
#include "grid.h"
#include "range_field.h"
#include "zoom.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <iomanip>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup, which would not look into the unnamed
// namespace below. Seventeen digits tell apart any two unequal doubles, so a mismatch in the last
// bit shows in the message.
inline void PrintTo(const ViewRanges& r, std::ostream* out) {
    *out << std::setprecision(17) << "x " << r.x.from << ".." << r.x.to << ", y " << r.y.from
         << ".." << r.y.to;
}

namespace {

constexpr ViewRanges UNIT{{0, 1}, {0, 1}};

// The ranges of the sweep the pictures show.
ViewRanges Swept(ViewRanges ranges) {
    CALC_SetGrid(ranges.x.from, ranges.x.to, ranges.y.from, ranges.y.to);
    return ranges;
}

TEST(Zoom, ABoxTakesThePositionsOfItsCornerCells) {
    struct Case {
        const char* name;
        ViewRanges now;
        int px0, py0, px1, py1;
        ZoomAxes axes;
        ViewRanges expected;
    };
    // Pixels 121 and 181 fall in cells 60 and 90, hence 0.6 and 0.9. A box inside one cell would
    // have no width, so it opens to 0.0001 in the axis's own direction, or downwards where 100000
    // leaves no room above.
    const Case cases[] = {
        {"ascending", UNIT, 20, 40, 121, 181, ZoomAxes::Both, {{0.1, 0.6}, {0.2, 0.9}}},
        {"corners swapped", UNIT, 121, 181, 20, 40, ZoomAxes::Both, {{0.1, 0.6}, {0.2, 0.9}}},
        {"descending x", {{1, 0}, {-5, 5}}, 20, 0, 121, 201, ZoomAxes::Both, {{0.9, 0.4}, {-5, 5}}},
        {"one cell wide", UNIT, 20, 40, 21, 181, ZoomAxes::Both, {{0.1, 0.1001}, {0.2, 0.9}}},
        {"one cell wide, descending",
         {{1, 0}, {0, 1}},
         20,
         40,
         21,
         181,
         ZoomAxes::Both,
         {{0.9001, 0.9}, {0.2, 0.9}}},
        {"outside the picture", UNIT, -30, -3, 400, 250, ZoomAxes::Both, UNIT},
        {"x only", UNIT, 20, 40, 121, 181, ZoomAxes::XOnly, {{0.1, 0.6}, {0, 1}}},
        {"at the upper limit",
         {{99999.99, 100000}, {0, 1}},
         200,
         0,
         201,
         201,
         ZoomAxes::Both,
         {{99999.9999, 100000}, {0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GRAPH_ZoomToBox(Swept(c.now), c.px0, c.py0, c.px1, c.py1, c.axes), c.expected);
    }
}

TEST(Zoom, TheWheelHalvesOrDoublesAroundTheCellUnderThePointer) {
    struct Case {
        const char* name;
        ViewRanges now;
        int px, py, steps;
        ZoomAxes axes;
        ViewRanges expected;
    };
    // The value under the pointer stays put while the width changes by a factor of two per step:
    // -4..4 is 8 wide, and two steps around 0 leave -1..1. Doubling -60000..100000 around 20000
    // would give -140000..180000, so each end is held at its limit. A width of 0.0001 cannot
    // shrink further.
    const Case cases[] = {
        {"in at the centre", UNIT, 101, 100, 1, ZoomAxes::Both, {{0.25, 0.75}, {0.25, 0.75}}},
        {"out at the centre", UNIT, 100, 101, -1, ZoomAxes::Both, {{-0.5, 1.5}, {-0.5, 1.5}}},
        {"in at the top left", UNIT, 0, 0, 1, ZoomAxes::Both, {{0, 0.5}, {0, 0.5}}},
        {"out at the bottom right", UNIT, 201, 201, -1, ZoomAxes::Both, {{-1, 1}, {-1, 1}}},
        {"two steps in", {{-4, 4}, {0, 8}}, 100, 0, 2, ZoomAxes::Both, {{-1, 1}, {0, 2}}},
        {"x only", UNIT, 100, 0, 1, ZoomAxes::XOnly, {{0.25, 0.75}, {0, 1}}},
        {"out at the limits",
         {{-100000, 100000}, {-60000, 100000}},
         100,
         100,
         -1,
         ZoomAxes::Both,
         {{-100000, 100000}, {-100000, 100000}}},
        {"in past the fields' precision",
         {{0.5, 0.5001}, {2, 2.0001}},
         100,
         100,
         3,
         ZoomAxes::Both,
         {{0.5, 0.5001}, {2, 2.0001}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GRAPH_ZoomAt(Swept(c.now), c.px, c.py, c.steps, c.axes), c.expected);
    }
}

// However many steps, at any cell, the ranges stay finite, within the
// fields' limits and decimals, and never empty.
TEST(Zoom, AnyNumberOfStepsAtAnyCellGivesRangesTheFieldsHold) {
    const ViewRanges starts[] = {{{-1, 1}, {-1, 1}},
                                 {{-100000, 100000}, {-100000, 100000}},
                                 {{99999.9999, 100000}, {-3, -2.9999}}};
    const int corners[][2] = {{0, 0}, {201, 201}, {0, 201}, {201, 0}, {0, 100}, {100, 201}};
    // Two to the power 1024 overflows a double and two to the power -1075 rounds to zero, so these
    // counts sit on both sides of those edges. INT_MIN has no positive counterpart in int, so
    // negating it would overflow.
    const int stepCounts[] = {1023,  1024,  1075,  5000,     INT_MAX, -1023,
                              -1024, -1075, -5000, -INT_MAX, INT_MIN};
    const auto holds = [](double v) {
        return std::isfinite(v) && std::fabs(v) <= RANGE_LIMIT && GRAPH_FieldRounded(v) == v;
    };
    for (const ViewRanges& start : starts) {
        for (const auto& [px, py] : corners) {
            for (const int steps : stepCounts) {
                const ViewRanges r = GRAPH_ZoomAt(Swept(start), px, py, steps, ZoomAxes::Both);
                SCOPED_TRACE(::testing::Message() << steps << " steps at " << px << ", " << py);
                EXPECT_TRUE(holds(r.x.from) && holds(r.x.to) && holds(r.y.from) && holds(r.y.to))
                    << ::testing::PrintToString(r);
                // The starts all ascend, so a strict comparison catches an empty range as well as
                // a reversed one.
                EXPECT_LT(r.x.from, r.x.to);
                EXPECT_LT(r.y.from, r.y.to);
            }
        }
    }
}

TEST(Zoom, APanMovesTheRangesWithThePointer) {
    struct Case {
        const char* name;
        ViewRanges now;
        int dx, dy;
        ZoomAxes axes;
        ViewRanges expected;
    };
    // The ranges move against the drag: 20 pixels right are 10 cells, which takes 0.1 off both
    // ends. At a limit the range keeps its width instead of being cut, so 99990..100000 stays
    // whole.
    const Case cases[] = {
        {"right and down", UNIT, 20, 40, ZoomAxes::Both, {{-0.1, 0.9}, {-0.2, 0.8}}},
        {"left and up", {{0, 1}, {0, 10}}, -20, -40, ZoomAxes::Both, {{0.1, 1.1}, {2, 12}}},
        {"descending", {{1, 0}, {0, 1}}, 20, 0, ZoomAxes::Both, {{1.1, 0.1}, {0, 1}}},
        {"x only", UNIT, 20, 40, ZoomAxes::XOnly, {{-0.1, 0.9}, {0, 1}}},
        {"stops at the limit",
         {{99990, 100000}, {-100000, -99000}},
         -200,
         200,
         ZoomAxes::Both,
         {{99990, 100000}, {-100000, -99000}}},
        {"reaches the limit",
         {{99980, 99990}, {0, 1}},
         -200,
         0,
         ZoomAxes::Both,
         {{99990, 100000}, {0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GRAPH_Pan(Swept(c.now), c.dx, c.dy, c.axes), c.expected);
    }
}

TEST(Zoom, PixelsBelongToTheirCellsWithinThePicture) {
    const int pixels[][2] = {{-3, 0}, {-1, 0},    {0, 0},     {1, 0},
                             {2, 1},  {201, 100}, {202, 100}, {500, 100}};
    for (const auto& [pixel, cell] : pixels)
        EXPECT_EQ(GRAPH_CellAt(pixel), cell) << pixel;
}

// Going back gives the ranges newest first, as far back as 100 steps.
TEST(ZoomTrail, GivesBackTheLast100StepsNewestFirst) {
    ZoomTrail trail;
    EXPECT_EQ(trail.Back(), std::nullopt);
    for (int k = 0; k < 103; ++k)
        trail.Push({{0, double(k + 1)}, {0, 1}});
    // Of 103 pushes the oldest three, ending at 1, 2 and 3, have dropped out, so the last one
    // given back ends at 4.
    for (int k = 102; k >= 3; --k)
        EXPECT_EQ(trail.Back(), (ViewRanges{{0, double(k + 1)}, {0, 1}})) << k;
    EXPECT_EQ(trail.Back(), std::nullopt);
    trail.Push({{0, 2}, {0, 1}});
    trail.Clear();
    EXPECT_EQ(trail.Back(), std::nullopt);
}

} // namespace
