#pragma once

#include "store.h"
#include "view_ranges.h"

#include <cstddef>
#include <vector>

// A sweep's results as a value of its own, of any size, so that the thread
// that computes them touches no shared state. Cells are reset until a point
// is evaluated into them.
struct SweepGrid {
    int width = 0;  // x samples
    int height = 0; // y samples
    std::vector<double> xs{};
    std::vector<double> ys{};
    // Cell (i, j) for x sample i and y sample j, x index outer as in ret_2d.
    std::vector<ret_cell> cells{};

    ret_cell& At(int i, int j) { return cells[Index(i, j)]; }
    const ret_cell& At(int i, int j) const { return cells[Index(i, j)]; }
    std::size_t Index(int i, int j) const {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(height) +
               static_cast<std::size_t>(j);
    }
};

// width x height evenly spaced samples of the two ranges (each end included,
// a single sample at the start of its range), every cell reset. The
// samples of a 101 x 101 grid are those of CALC_SetGrid, bit for bit.
// Throws std::invalid_argument for a size below 1.
SweepGrid CALC_MakeGrid(int width, int height, const ViewRanges& ranges);

// Copies a GRID_SIZE x GRID_SIZE grid into the store: its cells into ret_2d,
// its samples into pos_xy. Throws std::invalid_argument for any other size.
void CALC_StoreGrid(const SweepGrid& grid);
