/*
 * Defines the shared result arrays and plot range, zero at start.
 */
#include "store.h"

ret_cell ret_2d[GRID_SIZE][GRID_SIZE];
ret_cell ret_1d[GRID_SIZE];
pos_pair pos_xy[GRID_SIZE];
double ret_2d_min = 0;
double ret_2d_max = 0;
