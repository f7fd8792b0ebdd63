#pragma once

// The range fields hold four decimals from -100000 to 100000; the command line
// takes its ranges within the same bounds.
constexpr double RANGE_FIELD_LIMIT = 100000;
constexpr int RANGE_FIELD_DECIMALS = 4;
