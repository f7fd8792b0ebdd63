/*
 * Checks how a grid's finest filled step is reported, once for points handed out and once for
 * points computed, against a plain search of the lattices. A RefinementOrder hands out points, and
 * the test marks them in a table of its own or adds them to a ViewPoints. After each point the
 * reported step must equal what FinestComplete finds from those marks. Both reports start at 0,
 * when not even the coarsest lattice is whole, and end at 1.
 */
#include "refinement.h"
#include "view_points.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Size {
    int width;
    int height;
    std::size_t firstPoints;
};

// One more than a power of two, as in 33 x 17, puts lattice points on the far edges; 5 x 9 has
// fewer points than its first lattice may hold.
const Size SIZES[] = {{13, 7, 4}, {8, 8, 1}, {16, 3, 6}, {1, 1, 1}, {33, 17, 40}, {5, 9, 100}};

// The finest step of the order whose lattice points all pass `done`, by
// looking at every one.
template <typename Done>
int FinestComplete(const RefinementOrder& order, int width, int height, Done done) {
    // Stays 0 when the coarsest lattice itself has a gap.
    int complete = 0;
    // Each lattice contains the coarser one before it, so the first gap ends the search. On 13 x
    // 7, step 4 means columns 0, 4, 8, 12 and rows 0, 4.
    for (int step = order.FirstStep(); step >= 1; step /= 2) {
        for (int row = 0; row < height; row += step) {
            for (int column = 0; column < width; column += step) {
                if (!done(column, row))
                    return complete;
            }
        }
        complete = step;
    }
    return complete;
}

} // namespace

TEST(Refinement, TheCompleteStepIsTheFinestLatticeHandedOutWhole) {
    for (const Size& size : SIZES) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        RefinementOrder order(size.width, size.height, size.firstPoints);
        std::vector<std::vector<bool>> given(size.height, std::vector<bool>(size.width));
        EXPECT_EQ(order.CompleteStep(), 0);
        std::vector<ViewPoint> points;
        while (!order.Finished()) {
            points.clear();
            // One point at a time, so that the step is checked just before and just after each
            // lattice is filled.
            order.Next(1, points);
            for (const ViewPoint p : points)
                given[p.row][p.column] = true;
            EXPECT_EQ(order.CompleteStep(),
                      FinestComplete(order, size.width, size.height,
                                     [&](int c, int r) { return bool(given[r][c]); }))
                << order.Given() << " given";
        }
        EXPECT_EQ(order.CompleteStep(), 1);
    }
}

// Points are computed in the order handed out, some behind it, as a
// refiner's batches are.
TEST(Refinement, TheComputedStepIsTheFinestLatticeComputedWhole) {
    for (const Size& size : SIZES) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        RefinementOrder order(size.width, size.height, size.firstPoints);
        ViewPoints computed(size.width, size.height);
        EXPECT_EQ(CALC_ComputedStep(computed, order), 0);
        std::vector<ViewPoint> given;
        order.Next(order.Total(), given);
        for (std::size_t k = 0; k < given.size(); ++k) {
            // Failed points and texts are computed as much as numbers.
            const PointState state = k % 3 == 0   ? PointState::Failed
                                     : k % 3 == 1 ? PointState::NotANumber
                                                  : PointState::Value;
            computed.Add({given[k], state, 1, 1, u"x"});
            EXPECT_EQ(
                CALC_ComputedStep(computed, order),
                FinestComplete(
                    order, size.width, size.height,
                    [&](int c, int r) {
                        return computed.State(computed.Index({c, r})) != PointState::NotComputed;
                    }))
                << k + 1 << " computed";
        }
        EXPECT_EQ(CALC_ComputedStep(computed, order), 1);
    }
}
