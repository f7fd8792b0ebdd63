#pragma once

// The gap between neighbouring doubles just below the larger magnitude of
// `low` and `high`. Multiples of a step at least this wide that lie between
// them are different doubles, and their factors stay within 2^53, where
// counting in doubles still moves on.
double CALC_DoubleGap(double low, double high);
