/*
 * Checks how a sweep's grid is made and how it is copied into the global store. CALC_MakeGrid
 * spaces samples over two ranges and fills the cells with the reset byte; CALC_StoreGrid copies a
 * grid of the main size into ret_2d and pos_xy, and refuses another size. The tests write to that
 * global store, so each sets what it reads.
 */
#include "grid.h"
#include "sweep_grid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace {

bool AllBytesAre(const void* data, std::size_t size, unsigned char byte) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t k = 0; k < size; ++k) {
        if (bytes[k] != byte)
            return false;
    }
    return true;
}

} // namespace

TEST(SweepGridTest, TheMainGridsSamplesAreThoseOfTheStoreBitForBit) {
    const SweepGrid grid = CALC_MakeGrid(GRID_SIZE, GRID_SIZE, {{-1.3, 2.9}, {7, -0.1}});
    CALC_SetGrid(-1.3, 2.9, 7, -0.1);
    for (int k = 0; k < GRID_SIZE; ++k) {
        SCOPED_TRACE(k);
        // Comparing bytes also tells zero from negative zero, which == does not.
        EXPECT_EQ(std::memcmp(&grid.xs[k], &pos_xy[k].x, sizeof(double)), 0);
        EXPECT_EQ(std::memcmp(&grid.ys[k], &pos_xy[k].y, sizeof(double)), 0);
    }
}

TEST(SweepGridTest, AnySizeHasEvenlySpacedSamplesAndResetCells) {
    struct Case {
        int count;
        double from, to;
        std::vector<double> expected;
    };
    // A single sample sits at the start of its range, and a range may run downwards.
    const Case cases[] = {
        {1, 3, 5, {3}},
        {2, 3, 5, {3, 5}},
        {5, 1, -1, {1, 0.5, 0, -0.5, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const SweepGrid grid = CALC_MakeGrid(c.count, 3, {{c.from, c.to}, {0, 1}});
        EXPECT_EQ(grid.xs, c.expected);
        EXPECT_EQ(grid.ys, (std::vector<double>{0, 0.5, 1}));
        ASSERT_EQ(grid.cells.size(), static_cast<std::size_t>(c.count) * 3);
        EXPECT_TRUE(AllBytesAre(grid.cells.data(), grid.cells.size() * sizeof(ret_cell), 0x01));
    }
    EXPECT_THROW(CALC_MakeGrid(0, 3, {{0, 1}, {0, 1}}), std::invalid_argument);
    EXPECT_THROW(CALC_MakeGrid(3, -1, {{0, 1}, {0, 1}}), std::invalid_argument);
}

TEST(SweepGridTest, StoringCopiesCellsAndSamplesOfTheMainGridOnly) {
    SweepGrid grid = CALC_MakeGrid(GRID_SIZE, GRID_SIZE, {{0, 1}, {2, 3}});
    grid.At(3, 97) = {0, 4.5, 0.25};
    CALC_StoreGrid(grid);
    EXPECT_EQ(ret_2d[3][97].val, 4.5);
    EXPECT_EQ(ret_2d[3][97].plot, 0.25);
    // The mirrored cell is still reset, so column and row were not swapped on the way.
    EXPECT_TRUE(AllBytesAre(&ret_2d[97][3], sizeof(ret_cell), 0x01));
    EXPECT_EQ(pos_xy[100].x, 1);
    EXPECT_EQ(pos_xy[50].y, 2.5);
    // One row short of the main size is enough to be refused.
    EXPECT_THROW(CALC_StoreGrid(CALC_MakeGrid(GRID_SIZE, 100, {{0, 1}, {0, 1}})),
                 std::invalid_argument);
}
