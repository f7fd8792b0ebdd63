/*
 * Makes a grid with its samples and reset cells, and copies a finished one into the global store.
 */
#include "sweep_grid.h"

#include "grid.h"

#include <cstring>
#include <stdexcept>

SweepGrid CALC_MakeGrid(int width, int height, const ViewRanges& ranges) {
    if (width < 1 || height < 1)
        throw std::invalid_argument("a sweep grid needs at least one sample each way");
    SweepGrid grid{.width = width, .height = height};
    grid.xs.resize(static_cast<std::size_t>(width));
    grid.ys.resize(static_cast<std::size_t>(height));
    for (int i = 0; i < width; ++i)
        grid.xs[static_cast<std::size_t>(i)] = CALC_Sample(i, width, ranges.x.from, ranges.x.to);
    for (int j = 0; j < height; ++j)
        grid.ys[static_cast<std::size_t>(j)] = CALC_Sample(j, height, ranges.y.from, ranges.y.to);
    grid.cells.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // The resize zeroes the new cells, and err 0 would mark them as valid results, so they have to
    // be reset before use.
    CALC_Reset(grid.cells);
    return grid;
}

void CALC_StoreGrid(const SweepGrid& grid) {
    if (grid.width != GRID_SIZE || grid.height != GRID_SIZE)
        throw std::invalid_argument("the store holds a 101 x 101 grid");
    for (int i = 0; i < GRID_SIZE; ++i) {
        pos_xy[i] = {grid.xs[static_cast<std::size_t>(i)], grid.ys[static_cast<std::size_t>(i)]};
        // Cells with the same x index lie side by side, so one copy moves 101 of them: i = 2
        // starts at cell 202.
        std::memcpy(ret_2d[i], &grid.At(i, 0), sizeof ret_2d[i]);
    }
}
