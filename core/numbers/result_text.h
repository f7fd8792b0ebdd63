#pragma once

#include <string_view>

struct ParsedResult {
    bool isNumber;
    double value; // 0 when the text is not a number
};

// Reads the evaluator's result text with fixed rules: a point as decimal
// separator, ',' as group separator, Infinity, -Infinity and NaN.
ParsedResult CALC_ParseResult(std::u16string_view text);
