#pragma once

#include <cstdint>
#include <string>

enum class PointState : std::uint8_t { NotComputed, Value, NotANumber, Failed };

// A point by its x and y indexes: a view's column and row.
struct ViewPoint {
    int column;
    int row;
};

struct PointOutcome {
    ViewPoint at;
    PointState state;
    double value;        // the result read as a number, rounded for a sweep's integer formats
    double plot;         // a Value's value as drawn: value, or value folded
    std::u16string text; // NotANumber: the result; Failed: the description
};
