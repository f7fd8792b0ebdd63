#pragma once

// The range fields, and the command line's ranges, hold values of four
// decimals from -100000 to 100000.
constexpr double RANGE_LIMIT = 100000;
constexpr int RANGE_DECIMALS = 4;
constexpr double RANGE_STEP = 0.0001;

// v rounded to the fields' decimals exactly as a field rounds what it is given.
double GRAPH_FieldRounded(double v);
