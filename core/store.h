#pragma once

#include <cstdint>

// The result store shared by the whole program: fixed global arrays that live
// from start to exit. Only the window's thread (the main thread, where there
// is no window) writes or reads them: a sweep computes into a SweepGrid of its
// own on whatever thread runs it, and CALC_StoreGrid copies it in afterwards.

constexpr int GRID_SIZE = 101;

// Every byte of a cell that no evaluation has written.
constexpr std::uint8_t RESET_BYTE = 0x01;

struct ret_cell {
    int8_t err; // 0: val is a valid, finite result
    double val;
    double plot; // the value drawn: val, or val folded
};

struct pos_pair {
    double x;
    double y;
};

// First index x sample, second index y sample.
extern ret_cell ret_2d[GRID_SIZE][GRID_SIZE];
// The row shown in the 1D graph.
extern ret_cell ret_1d[GRID_SIZE];
// Element i holds the i-th x sample and, independently, the i-th y sample.
extern pos_pair pos_xy[GRID_SIZE];
// The plotted value range of the last map drawing.
extern double ret_2d_min;
extern double ret_2d_max;
